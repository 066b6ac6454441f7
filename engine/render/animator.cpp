/*
 * Reads keyframed states, transitions and integer parameters from scene JSON and plays them on the
 * object's transform. awake records the base pose, start enters the first state, and each update
 * takes at most one transition, adds the frame's time and writes the pose. The pose is computed
 * from the base and the elapsed time, not from the previous frame's transform, so rounding does
 * not build up and changes made to the local pose elsewhere are overwritten. Integers set by other
 * code count from the next update.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflector.h"
#include "engine/core/transform.h"
#include "engine/engine.h"

namespace pelloran {

namespace detail {

/// Reads an optional member of a JSON object into `out`; an error text names the member.
template <class F>
std::string readMember(const Json& j, const char* name, F& out, const FieldContext& ctx) {
  // An absent member is no error and leaves `out` alone, which is why the codecs below reset their
  // value to its defaults first.
  const auto it = j.find(name);
  if (it == j.end()) return {};
  if (std::string error = FieldCodec<F>::read(*it, out, ctx); !error.empty()) return std::string(name) + ": " + error;
  return {};
}

}  // namespace detail

// The codecs must stand before the code that reads such values: this one before the state's, whose
// keys use it, and all of them before Animator::reflect.
template <>
struct FieldCodec<AnimationKey> {
  static std::string read(const Json& j, AnimationKey& out, const FieldContext& ctx) {
    if (!j.is_object()) return "expected a key {time, position, rotation, scale}";
    out = AnimationKey{};
    // A scale is one number (uniform) or [x, y(, z)]; a 2D scale keeps z at 1.
    if (const auto s = j.find("scale"); s != j.end() && s->is_number()) {
      // A single 2 becomes (2, 2, 2), z included, unlike the two-number form.
      out.scale = Vec3(s->get<float>());
    } else if (std::string e = detail::readMember(j, "scale", out.scale, ctx); !e.empty()) {
      return e;
    } else if (s != j.end() && s->size() == 2) {
      out.scale.z = 1.0f;
    }
    std::string error = detail::readMember(j, "time", out.time, ctx);
    if (error.empty()) error = detail::readMember(j, "position", out.position, ctx);
    if (error.empty()) error = detail::readMember(j, "rotation", out.rotation, ctx);
    return error;
  }
};

template <>
struct FieldCodec<AnimationState> {
  static std::string read(const Json& j, AnimationState& out, const FieldContext& ctx) {
    if (!j.is_object()) return "expected a state {name, loop, keys}";
    out = AnimationState{};
    std::string error = detail::readMember(j, "name", out.name, ctx);
    if (error.empty()) error = detail::readMember(j, "loop", out.loop, ctx);
    if (error.empty()) error = detail::readMember(j, "keys", out.keys, ctx);
    // pose() searches the keys in order and relies on this. Equal times pass, so two keys at 1 s
    // make a jump: the first is the goal up to 1 s, the second the start after it.
    if (error.empty() && !std::is_sorted(out.keys.begin(), out.keys.end(),
                                         [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; }))
      error = "keys: times must rise";
    return error;
  }
};

template <>
struct FieldCodec<AnimatorTransition> {
  static std::string read(const Json& j, AnimatorTransition& out, const FieldContext& ctx) {
    if (!j.is_object()) return "expected a transition {from, to, parameter, value}";
    // State names are not checked against the animator's states here; update passes over a
    // transition whose target does not exist.
    out = AnimatorTransition{};
    std::string error = detail::readMember(j, "from", out.from, ctx);
    if (error.empty()) error = detail::readMember(j, "to", out.to, ctx);
    if (error.empty()) error = detail::readMember(j, "parameter", out.parameter, ctx);
    if (error.empty()) error = detail::readMember(j, "value", out.value, ctx);
    return error;
  }
};

template <>
struct FieldCodec<AnimatorParameter> {
  static std::string read(const Json& j, AnimatorParameter& out, const FieldContext& ctx) {
    if (!j.is_object()) return "expected a parameter {name, value}";
    out = AnimatorParameter{};
    std::string error = detail::readMember(j, "name", out.name, ctx);
    if (error.empty()) error = detail::readMember(j, "value", out.value, ctx);
    return error;
  }
};

void Animator::reflect(TypeInfo& type) {
  Reflector<Animator>(type, "Animator")
      .field("states", &Animator::states)
      .field("transitions", &Animator::transitions)
      .field("parameters", &Animator::parameters)
      .field("defaultState", &Animator::defaultState);
}

void Animator::setInteger(std::string_view name, int value) {
  for (AnimatorParameter& p : parameters)
    if (p.name == name) {
      p.value = value;
      return;
    }
  // A parameter need not be declared in the scene: setting it creates it.
  parameters.push_back(AnimatorParameter{std::string(name), value});
}

int Animator::getInteger(std::string_view name) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == name) return p.value;
  // A transition that waits for 0 therefore also holds while its parameter does not exist.
  return 0;
}

const std::string& Animator::currentState() const {
  // Static because the function returns a reference, which must outlive the call. `states` must
  // not shrink while one is active, since `current` is an index into it.
  static const std::string kNone;
  return current >= 0 ? states[static_cast<std::size_t>(current)].name : kNone;
}

int Animator::stateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// The base is the pose the scene gave the object, taken before anything else moves it: an
// animator switched on later (after a throw leaned the object) must not keep that lean for good.
void Animator::awake() {
  const Transform& t = transform();
  basePosition = t.localPosition();
  baseRotation = t.localRotation();
  baseScale = t.localScale();
}

void Animator::start() {
  // Without a default name the first state is used. An unknown name, or no states at all, gives
  // -1, and pose() then leaves the object in its scene pose.
  const int first = defaultState.empty() ? (states.empty() ? -1 : 0) : stateIndex(defaultState);
  if (!defaultState.empty() && first < 0)
    engine().log().line("animator: " + gameObject().name() + ": no state '" + defaultState + "'");
  enter(first);
  pose();
}

void Animator::enter(int state) {
  current = state;
  elapsed = 0.0f;
}

void Animator::update() {
  for (const AnimatorTransition& tr : transitions) {
    if (!tr.from.empty() && tr.from != currentState()) continue;
    // Skipping a transition to the current state matters: its condition usually still holds on the
    // next frame, and taking it again would keep the state at time 0.
    if (tr.to == currentState() || getInteger(tr.parameter) != tr.value) continue;
    const int next = stateIndex(tr.to);
    if (next < 0) continue;
    enter(next);
    // One step per frame: going from A through B to C takes two updates even if both conditions
    // already hold.
    break;
  }
  elapsed += engine().time().deltaTime;
  pose();
}

void Animator::pose() {
  if (current < 0) return;
  const AnimationState& state = states[static_cast<std::size_t>(current)];
  if (state.keys.empty()) return;
  const float length = state.keys.back().time;
  float t = elapsed;
  // With a length of 2 s, 5 s elapsed gives t = 1. A length of 0 is kept out because fmod by zero
  // is NaN.
  if (state.loop && length > 0.0f) t = std::fmod(elapsed, length);
  // A state played once stops at its last key and holds it.
  t = std::min(t, length);
  // The pair of keys around t, blended linearly.
  std::size_t next = 0;
  while (next < state.keys.size() && state.keys[next].time < t) ++next;
  // `next` is the first key at or after t. With keys at 0, 1 and 3 s and t = 2, a is the key at 1,
  // b the one at 3 and s is 0.5. Before the first key both are key 0, the span is 0 and s = 1
  // gives that key.
  const AnimationKey& b = state.keys[std::min(next, state.keys.size() - 1)];
  const AnimationKey& a = state.keys[next == 0 ? 0 : next - 1];
  const float span = b.time - a.time;
  const float s = span > 0.0f ? (t - a.time) / span : 1.0f;
  Transform& tr = transform();
  tr.setLocalPosition(basePosition + glm::mix(a.position, b.position, s));
  // Degrees are blended as plain numbers, so keys from 0 to 720 make two full turns where a
  // quaternion blend would make none.
  tr.setLocalRotation(baseRotation * rotationZ(a.rotation + (b.rotation - a.rotation) * s));
  tr.setLocalScale(baseScale * glm::mix(a.scale, b.scale, s));
}

}  // namespace pelloran
