#pragma once

#include "engine/core/component.h"

namespace pelloran {

struct TypeInfo;

/// The main menu's workshop icon: opens the level workshop where the builder left it.
class OpenWorkshop : public Component {
 public:
  static void reflect(TypeInfo& type);

  void Open();
};

}  // namespace pelloran
