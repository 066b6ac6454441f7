#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace pelloran {

struct TypeInfo;

/// The root of a level's structure: when the level opens, the pieces and bottles under it appear
/// one after another, each with a small puff, bottom first.
class LevelBuildup : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Seconds between two objects appearing.
  static constexpr float kStepSeconds = 0.2f;
  /// Seconds an appearance effect stays.
  static constexpr float kEffectSeconds = 2.0f;

  /// The build-up of the current scene.
  static inline Ref<LevelBuildup> Instance;

  /// The root, then its active descendants depth-first, as gathered when the scene started.
  std::vector<Ref<GameObject>> objs;
  /// The appearance effect; copies of it are placed and removed.
  Ref<GameObject> effect;

  /// The build-up routine: shows each gathered object in turn, then waits a step.
  Routine BuildIt();
  /// Starts BuildIt on this component (level 1 does so from its tutorial's done step).
  void startBuildIt();
  /// True once BuildIt has shown every object and waited its last step.
  bool built() const { return finished; }

  void start() override;

 private:
  void gather(GameObject& object);
  void showWithEffect(GameObject& object);
  bool finished = false;
};

}  // namespace pelloran
