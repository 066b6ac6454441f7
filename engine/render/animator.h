#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pelloran {

struct TypeInfo;

/// One keyframe: offsets from the object's scene pose at `time` seconds into the state.
struct AnimationKey {
  float time = 0.0f;
  /// Added to the local position.
  Vec3 position{0.0f};
  /// Degrees about z, added to the local rotation.
  float rotation = 0.0f;
  /// Multiplies the local scale.
  Vec3 scale{1.0f};
};

/// A state of the machine: keys blended linearly, played once or looped.
struct AnimationState {
  std::string name;
  bool loop = true;
  std::vector<AnimationKey> keys;
};

/// Moves to `to` when the integer parameter equals `value`; `from` empty means from any state.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::string parameter;
  int value = 0;
};

/// A named integer the transitions test.
struct AnimatorParameter {
  std::string name;
  int value = 0;
};

/// A small animation state machine: states of keyframed local offsets, switched by integer
/// parameters. Each frame it takes the first transition (in listed order) whose condition holds
/// and leads elsewhere, then poses the object; it owns the local pose while enabled.
class Animator : public Component {
 public:
  static void reflect(TypeInfo& type);

  std::vector<AnimationState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<AnimatorParameter> parameters;
  /// State entered at start; empty: the first state.
  std::string defaultState;

  void setInteger(std::string_view name, int value);
  /// The parameter's value, 0 when there is none by that name.
  int getInteger(std::string_view name) const;
  /// Name of the current state (empty before start or without states).
  const std::string& currentState() const;
  /// Seconds since the current state was entered.
  float stateTime() const { return elapsed; }

  void awake() override;
  void start() override;
  void update() override;

 private:
  void enter(int state);
  void pose();
  int stateIndex(std::string_view name) const;

  int current = -1;
  float elapsed = 0.0f;
  Vec3 basePosition{0.0f};
  Quat baseRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 baseScale{1.0f};
};

}  // namespace pelloran
