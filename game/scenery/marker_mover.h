#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace pelloran {

class Engine;
class GameObject;

/// Movers turn toward their next destination once this close to it (local units).
inline constexpr float kMoverArrival = 0.1f;

/// Moves `moved`'s local position straight toward `target` by at most `speed` × the frame time,
/// landing exactly on it when the step is longer than what is left. True once within
/// `kMoverArrival` of `target`. A destroyed object does not move and is never there.
bool stepToward(const Engine& engine, const Ref<GameObject>& moved, Vec3 target, float speed);

/// The local position of `object`, or zero when it is gone.
Vec3 localPositionOf(const Ref<GameObject>& object);

/// Puts `object` at `position` (local) at once; nothing when it is gone.
void placeAt(const Ref<GameObject>& object, Vec3 position);

/// The shared shape of the one-marker movers: `childTransf` moves at `speed` (local units per
/// second) toward the marker `transfB`; what happens on arrival is the member's own.
class MarkerMover : public Component {
 public:
  void start() override;

  /// Where the moved object starts, where the marker stands (read once, at scene start), and the
  /// current target.
  Vec3 posA{0.0f};
  Vec3 posB{0.0f};
  Vec3 nextPosition{0.0f};

 protected:
  /// Registers the family's saved fields under the member's `name`.
  static void reflectFields(TypeInfo& type, const char* name);
  /// One step toward `nextPosition`; true on arrival.
  bool step() { return stepToward(engine(), childTransf, nextPosition, speed); }
  const Ref<GameObject>& moved() const { return childTransf; }

 private:
  float speed = 1.0f;
  Ref<GameObject> transfB;
  Ref<GameObject> childTransf;
};

}  // namespace pelloran
