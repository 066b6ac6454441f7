#pragma once

#include "engine/core/component.h"

namespace pelloran {

struct TypeInfo;

/// A box that is removed 2 s after it touches the ground.
class BoxDestroy : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Removes the box.
  void destritBox();

  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace pelloran
