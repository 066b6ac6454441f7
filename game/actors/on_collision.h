#pragma once

#include "engine/core/component.h"

namespace pelloran {

struct TypeInfo;

/// A carrier (a moving plank) that picks up the first object named "bottle" touching it, so the
/// bottle rides along.
class OnCollision : public Component {
 public:
  static void reflect(TypeInfo& type);

  void onCollisionEnter(const Collision& collision) override;

 private:
  /// No bottle has been picked up yet.
  bool collisionOver = true;
};

}  // namespace pelloran
