#pragma once

#include "engine/core/component.h"

namespace pelloran {

struct TypeInfo;

/// Applies the stored comfort choices when its scene starts, for a scene that can be the
/// first one shown and has no comfort panel of its own.
class ComfortSettingsLoader : public Component {
 public:
  static void reflect(TypeInfo& type);

  void start() override;
};

}  // namespace pelloran
