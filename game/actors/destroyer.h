#pragma once

#include "engine/core/component.h"

namespace pelloran {

struct TypeInfo;

/// A kill zone: removes balls, bottles and tracked blocks that enter its trigger area.
class Destroyer : public Component {
 public:
  static void reflect(TypeInfo& type);

  void onTriggerEnter(const Collider& other) override;
};

}  // namespace pelloran
