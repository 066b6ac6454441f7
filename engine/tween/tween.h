#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/easing.h"

namespace pelloran {

class Tween;

/// How a tween plays its second and later loops.
enum class LoopType {
  /// Each loop starts again from the start values.
  Restart,
  /// Odd loops play backwards, so the value goes back and forth.
  Yoyo,
  /// Each loop carries on from where the last one ended, by the same change.
  Incremental,
};

/// How a z-angle tween reads its target angle.
enum class RotateMode {
  /// Turns the short way round (at most half a turn).
  Shortest,
  /// Turns from the current angle (-180…180] to exactly the given one: 0 → 360 is a full turn.
  AsGiven,
};

/// What a tween drives.
enum class TweenProperty : std::uint8_t {
  WorldPosition,
  LocalPosition,
  WorldX,
  WorldY,
  LocalX,
  LocalY,
  WorldAngleZ,
  LocalAngleZ,
  LocalRotation,
  LocalScale,
  Color,
  Alpha,
  Float,
  ShakePosition,
  PunchPosition,
  PunchScale,
};

/// Called with the tween that completed or updated.
using TweenCallback = std::function<void(Tween&)>;

/// How a tween is made (TweenManager::create). The builders of TweenManager fill one in.
struct TweenDef {
  TweenProperty property = TweenProperty::Float;
  /// The object driven; the tween stops quietly once it is destroyed. May be unset for
  /// Color / Alpha / Float tweens that drive something else.
  Ref<GameObject> target;
  /// End value (x for one-number properties; x, y, z, w of a Quat; r, g, b, a of a Color). For a
  /// shake the strength, for a punch the punch.
  glm::vec4 to{0.0f};
  /// Start value of a Float tween (other properties read theirs when they start).
  float from = 0.0f;
  /// Seconds of one loop.
  float duration = 0.0f;
  Ease ease = Ease::OutQuad;
  /// Seconds of game time before the tween starts.
  float delay = 0.0f;
  /// Number of plays; -1 plays without end.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Shortest;
  /// Shakes and punches: movements per second.
  int vibrato = 10;
  /// Shakes: how far, in degrees (0…180), each movement may turn from the opposite direction.
  float randomness = 90.0f;
  /// Punches: how far (0…1) each rebound swings past the start.
  float elasticity = 1.0f;
  /// Shakes: move by whole units only.
  bool snapping = false;
  /// Shakes: the movements shrink to nothing by the end.
  bool fadeOut = true;
  std::function<void(float)> floatSetter;
  std::function<Color()> colorGetter;
  std::function<void(Color)> colorSetter;
  TweenCallback onComplete;
  TweenCallback onUpdate;
};

/// A handle to a tween that reads as empty once the tween has finished or been killed. The
/// setters are for the moment right after creation (before the tween starts); on an empty
/// handle they do nothing.
class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(Tween& tween);

  /// The tween while it runs (or waits for its delay), else nullptr.
  Tween* get() const;
  Tween* operator->() const { return get(); }
  /// True while the tween runs or waits for its delay.
  explicit operator bool() const { return get() != nullptr; }

  /// Sets the easing (OutQuad unless set).
  TweenRef ease(Ease ease) const;
  /// Waits this many seconds of game time before starting (and reading the start values).
  TweenRef delay(float seconds) const;
  /// Plays `count` times (-1: without end) in the given way.
  TweenRef loops(int count, LoopType type = LoopType::Restart) const;
  /// Called once when the tween ends by itself or through complete(); never when it is killed.
  TweenRef onComplete(TweenCallback callback) const;
  /// Called after every update that changed the value.
  TweenRef onUpdate(TweenCallback callback) const;
  /// Turns the tween round: the value given to the builder becomes the start, set at once, and
  /// the tween ends on the value the target has now (a Float tween swaps its two values).
  TweenRef from() const;

  /// Stops the tween; with `complete`, it first jumps to its end values and completes.
  void kill(bool complete = false) const;
  /// Jumps to the end values and fires the completion callback.
  void complete() const;
  /// True until the tween finishes or is killed (also while it waits for its delay).
  bool isPlaying() const { return get() != nullptr; }
  /// Seconds played (all loops, delay excluded); 0 once the handle is empty.
  float elapsed() const;
  /// Seconds of one loop; 0 once the handle is empty.
  float duration() const;
  /// The tween's number (unique in its manager), 0 once the handle is empty.
  std::uint64_t id() const;

  friend bool operator==(const TweenRef& a, const TweenRef& b) { return a.tween == b.tween; }

 private:
  Ref<Tween> tween;
};

/// One running tween. Made by TweenManager; game code holds a TweenRef, and gets a Tween& in
/// its callbacks.
class Tween : public Object {
 public:
  /// Only TweenManager makes tweens.
  class Key {
    friend class TweenManager;
    Key() = default;
  };
  Tween(Key, TweenDef def, std::uint64_t id);

  /// The tween's number: unique in its manager, growing in creation order.
  std::uint64_t id() const { return number; }
  /// The object driven, or nullptr (none, or destroyed).
  GameObject* target() const { return settings.target.get(); }
  /// The handle of the object driven (unset for a tween without one).
  const Ref<GameObject>& targetRef() const { return settings.target; }
  /// Seconds played (all loops, delay excluded).
  float elapsed() const;
  /// Seconds of one loop.
  float duration() const { return settings.duration; }
  /// Loops played to their end.
  int completedLoops() const { return loopsDone; }
  /// True until the tween finishes, is killed or loses its object.
  bool isPlaying() const { return state == State::Playing && !targetLost(); }
  /// True once the delay is over and the start values are read.
  bool hasStarted() const { return started; }
  /// Stops the tween where it is, without the completion callback; with `complete`, as complete().
  void kill(bool complete = false);
  /// Jumps to the end values (the end of the last loop; of the current one when endless) and
  /// fires the completion callback.
  void complete();
  /// A handle to this tween.
  TweenRef ref() { return TweenRef(*this); }

 private:
  friend class TweenManager;
  friend class TweenRef;
  enum class State : std::uint8_t { Playing, Finished, Killed };

  // Advances by `seconds` of game time (TweenManager::update).
  void advance(float seconds);
  // The definition, adjusted right after creation by TweenRef's setters.
  TweenDef& definition() { return settings; }
  // Turns the tween round (TweenRef::from).
  void startFromEnd();
  bool targetLost() const;
  void begin();
  void finish();
  bool hasMoreLoops() const;
  void shiftForIncrement(int loopsAhead);
  void applyProgress(float t, int loopIndex);
  glm::vec4 valueAt(float p) const;
  glm::vec4 read() const;
  void write(glm::vec4 value);
  void alignAngle();

  TweenDef settings;
  std::uint64_t number = 0;
  glm::vec4 start{0.0f};
  glm::vec4 end{0.0f};
  double loopTime = 0.0;
  double delayDone = 0.0;
  int loopsDone = 0;
  State state = State::Playing;
  bool started = false;
  bool startGiven = false;
  bool reversed = false;
};

}  // namespace pelloran
