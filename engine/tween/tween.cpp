/*
 * Plays a change of a value over time. advance() uses up the delay, begin() fixes the start value,
 * loops are counted off, and applyProgress() turns the time within the loop into an eased value
 * that write() hands to the target. Values travel in a vec4, with read() and write() agreeing on
 * the layout per property. A tween leaves the Playing state once, finished or killed, and TweenRef
 * then treats it as gone.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tween/tween_paths.h"

namespace pelloran {
namespace {

// Summed frame times land a hair short of a duration (60 × 1/60 s); without this slack a tween
// would end a frame late.
constexpr double kEndSlack = 1e-6;

// For these the end vector feeds the offset rather than being a value to reach, so from(),
// incremental shifts and the final value treat them apart.
bool isShakeOrPunch(TweenProperty p) {
  return p == TweenProperty::ShakePosition || p == TweenProperty::PunchPosition ||
         p == TweenProperty::PunchScale;
}

bool isAngle(TweenProperty p) {
  return p == TweenProperty::WorldAngleZ || p == TweenProperty::LocalAngleZ;
}

glm::vec4 fromVec3(Vec3 v) { return {v.x, v.y, v.z, 0.0f}; }
glm::vec4 fromQuat(Quat q) { return {q.x, q.y, q.z, q.w}; }
// The constructor takes w first while the vector keeps it last; fromQuat() and this must agree.
Quat toQuat(glm::vec4 v) { return Quat(v.w, v.x, v.y, v.z); }
glm::vec4 fromColor(Color c) { return {c.r, c.g, c.b, c.a}; }
Color toColor(glm::vec4 v) { return Color{v.x, v.y, v.z, v.w}; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// TweenRef

TweenRef::TweenRef(Tween& t) : tween(&t) {}

// A finished or killed tween counts as none, so the calls below do nothing on it and the getters
// return 0.
Tween* TweenRef::get() const {
  Tween* t = tween.get();
  return t && t->isPlaying() ? t : nullptr;
}

TweenRef TweenRef::ease(Ease e) const {
  if (Tween* t = get()) t->definition().ease = e;
  return *this;
}

TweenRef TweenRef::delay(float seconds) const {
  if (Tween* t = get()) t->definition().delay = seconds;
  return *this;
}

TweenRef TweenRef::loops(int count, LoopType type) const {
  if (Tween* t = get()) {
    t->definition().loops = count;
    t->definition().loopType = type;
  }
  return *this;
}

TweenRef TweenRef::onComplete(TweenCallback callback) const {
  if (Tween* t = get()) t->definition().onComplete = std::move(callback);
  return *this;
}

TweenRef TweenRef::onUpdate(TweenCallback callback) const {
  if (Tween* t = get()) t->definition().onUpdate = std::move(callback);
  return *this;
}

TweenRef TweenRef::from() const {
  if (Tween* t = get()) t->startFromEnd();
  return *this;
}

void TweenRef::kill(bool complete) const {
  if (Tween* t = get()) t->kill(complete);
}

void TweenRef::complete() const {
  if (Tween* t = get()) t->complete();
}

float TweenRef::elapsed() const {
  const Tween* t = get();
  return t ? t->elapsed() : 0.0f;
}

float TweenRef::duration() const {
  const Tween* t = get();
  return t ? t->duration() : 0.0f;
}

std::uint64_t TweenRef::id() const {
  const Tween* t = get();
  return t ? t->id() : 0;
}

// ---------------------------------------------------------------------------------------------
// Tween

Tween::Tween(Key, TweenDef def, std::uint64_t id) : settings(std::move(def)), number(id) {
  end = settings.to;
  start = glm::vec4(settings.from, 0.0f, 0.0f, 0.0f);
  // A float has a given start and no getter, so begin() must not read one.
  startGiven = settings.property == TweenProperty::Float;
}

// The delay is not counted: 0.5 s into the third loop of 2 s gives 4.5.
float Tween::elapsed() const {
  return static_cast<float>(static_cast<double>(loopsDone) * settings.duration + loopTime);
}

bool Tween::targetLost() const { return !settings.target.isUnset() && !settings.target.get(); }

// Without `complete` the value stays where it is and no callback runs.
void Tween::kill(bool complete) {
  if (complete) {
    this->complete();
    return;
  }
  if (state == State::Playing) state = State::Killed;
}

void Tween::complete() {
  if (state != State::Playing) return;
  if (targetLost()) {
    state = State::Killed;
    return;
  }
  if (!started) begin();
  if (settings.loops > 0) {
    // Jumps to the last loop so that incremental and yoyo loops end where full play would. With 3
    // loops and none done, ahead is 2; an endless tween ends its current loop.
    const int ahead = std::max(0, settings.loops - 1 - loopsDone);
    shiftForIncrement(ahead);
    loopsDone += ahead;
  }
  finish();
}

void Tween::advance(float seconds) {
  if (state != State::Playing) return;
  if (targetLost()) {
    // Its object went with a scene or a destroy: nothing is left to finish for.
    state = State::Killed;
    return;
  }
  double step = seconds;
  if (!started) {
    delayDone += step;
    if (delayDone < settings.delay) return;
    // The part of the step past the delay counts as play: delay 0.5 with two steps of 0.3 leaves
    // 0.1.
    step = delayDone - settings.delay;
    begin();
  }
  loopTime += step;
  const double length = settings.duration;
  while (loopTime >= length - kEndSlack) {
    if (!hasMoreLoops()) {
      finish();
      return;
    }
    ++loopsDone;
    // The slack can end a loop slightly early, which would leave a tiny negative time.
    loopTime = std::max(0.0, loopTime - length);
    shiftForIncrement(1);
    // A zero-length endless tween plays one loop per update instead of spinning here.
    if (length <= 0.0) break;
  }
  applyProgress(length > 0.0 ? static_cast<float>(loopTime / length) : 1.0f, loopsDone);
  if (settings.onUpdate) settings.onUpdate(*this);
}

void Tween::startFromEnd() {
  // Too late once playing has begun; a second call would swap the ends back.
  if (started || reversed || isShakeOrPunch(settings.property)) return;
  reversed = true;
  const glm::vec4 given = end;
  // Read while start is still untouched, since read() falls back to it. A move to 5 on an object
  // at 0 now runs from 5 to 0.
  end = read();
  start = given;
  startGiven = true;
  alignAngle();
  // Written at once, so the object does not show its old value during a delay.
  write(start);
}

void Tween::begin() {
  started = true;
  // Read after the delay, so changes made meanwhile are taken as the start.
  if (!startGiven) start = read();
  alignAngle();
}

void Tween::alignAngle() {
  if (!isAngle(settings.property) || settings.rotateMode != RotateMode::Shortest) return;
  // The remainder lies in [-180, 180]: from 350 to 10 it is 20, so end becomes 370 and the turn
  // crosses 0 instead of going back. A half turn is made positive whichever sign it comes out
  // with.
  const float turn = std::remainder(end.x - start.x, 360.0f);
  end.x = start.x + (turn == -180.0f ? 180.0f : turn);
}

bool Tween::hasMoreLoops() const { return settings.loops < 0 || loopsDone + 1 < settings.loops; }

void Tween::shiftForIncrement(int loopsAhead) {
  if (settings.loopType != LoopType::Incremental || loopsAhead <= 0) return;
  // The end vector of a shake or punch is no place to move on from, and adding quaternion
  // components would not repeat a turn.
  if (isShakeOrPunch(settings.property) || settings.property == TweenProperty::LocalRotation)
    return;
  // Taken before either end moves, so the distance stays the same: 0 to 5 becomes 5 to 10.
  const glm::vec4 change = (end - start) * static_cast<float>(loopsAhead);
  start += change;
  end += change;
}

void Tween::finish() {
  // Runs before the count goes up, as a yoyo needs the index of the loop being ended: with 2 loops
  // it is 1 and the value ends at start.
  applyProgress(1.0f, loopsDone);
  ++loopsDone;
  loopTime = 0.0;
  // Set before the callbacks, so that a kill() or complete() made from one finds nothing left to
  // do.
  state = State::Finished;
  if (settings.onUpdate) settings.onUpdate(*this);
  if (settings.onComplete) settings.onComplete(*this);
}

void Tween::applyProgress(float t, int loopIndex) {
  const bool backwards = settings.loopType == LoopType::Yoyo && loopIndex % 2 == 1;
  // Time is turned round before easing, so a yoyo retraces the same curve.
  write(valueAt(evaluateEase(settings.ease, backwards ? 1.0f - t : t)));
}

glm::vec4 Tween::valueAt(float p) const {
  // Exact at the ends, so a finished tween sits precisely on its start or end values; shakes and
  // punches end where they began.
  if (p == 0.0f) return start;
  if (p == 1.0f) return isShakeOrPunch(settings.property) ? start : end;
  switch (settings.property) {
    case TweenProperty::LocalRotation:
      return fromQuat(glm::slerp(toQuat(start), toQuat(end), p));
    case TweenProperty::ShakePosition: {
      const ShakePath path{Vec3(end),
                           settings.vibrato,
                           settings.duration,
                           settings.randomness,
                           settings.snapping,
                           settings.fadeOut,
                           number};
      return start + fromVec3(shakeOffset(path, std::clamp(p, 0.0f, 1.0f)));
    }
    case TweenProperty::PunchPosition:
    case TweenProperty::PunchScale:
      return start + fromVec3(punchOffset(Vec3(end), settings.vibrato, settings.duration,
                                          settings.elasticity, std::clamp(p, 0.0f, 1.0f)));
    default:
      // p can leave [0, 1] with back and elastic easings, and the value then overshoots its ends;
      // the offsets above are clamped instead.
      return start * (1.0f - p) + end * p;
  }
}

// Must mirror write(): single numbers sit in x. A missing target or getter yields start, so
// nothing changes.
glm::vec4 Tween::read() const {
  GameObject* object = settings.target.get();
  const Transform* tr = object ? &object->transform() : nullptr;
  switch (settings.property) {
    case TweenProperty::WorldPosition:
      return tr ? fromVec3(tr->worldPosition()) : start;
    case TweenProperty::WorldX:
      return tr ? glm::vec4(tr->worldPosition().x, 0.0f, 0.0f, 0.0f) : start;
    case TweenProperty::WorldY:
      return tr ? glm::vec4(tr->worldPosition().y, 0.0f, 0.0f, 0.0f) : start;
    case TweenProperty::LocalX:
      return tr ? glm::vec4(tr->localPosition().x, 0.0f, 0.0f, 0.0f) : start;
    case TweenProperty::LocalY:
      return tr ? glm::vec4(tr->localPosition().y, 0.0f, 0.0f, 0.0f) : start;
    case TweenProperty::LocalPosition:
    case TweenProperty::ShakePosition:
    case TweenProperty::PunchPosition:
      return tr ? fromVec3(tr->localPosition()) : start;
    case TweenProperty::WorldAngleZ:
      return tr ? glm::vec4(angleZ(tr->worldRotation()), 0.0f, 0.0f, 0.0f) : start;
    case TweenProperty::LocalAngleZ:
      return tr ? glm::vec4(angleZ(tr->localRotation()), 0.0f, 0.0f, 0.0f) : start;
    case TweenProperty::LocalRotation:
      return tr ? fromQuat(tr->localRotation()) : start;
    case TweenProperty::LocalScale:
    case TweenProperty::PunchScale:
      return tr ? fromVec3(tr->localScale()) : start;
    case TweenProperty::Color:
      return settings.colorGetter ? fromColor(settings.colorGetter()) : start;
    case TweenProperty::Alpha:
      return settings.colorGetter ? glm::vec4(settings.colorGetter().a, 0.0f, 0.0f, 0.0f) : start;
    case TweenProperty::Float:
      return start;
  }
  return start;
}

void Tween::write(glm::vec4 v) {
  GameObject* object = settings.target.get();
  Transform* tr = object ? &object->transform() : nullptr;
  switch (settings.property) {
    case TweenProperty::WorldPosition:
      if (tr) tr->setWorldPosition(Vec3(v));
      return;
    case TweenProperty::LocalPosition:
    case TweenProperty::ShakePosition:
    case TweenProperty::PunchPosition:
      if (tr) tr->setLocalPosition(Vec3(v));
      return;
    case TweenProperty::WorldX:
    case TweenProperty::WorldY:
      if (tr) {
        // The other axes are read fresh, so tweens of X and Y can run side by side.
        Vec3 p = tr->worldPosition();
        (settings.property == TweenProperty::WorldX ? p.x : p.y) = v.x;
        tr->setWorldPosition(p);
      }
      return;
    case TweenProperty::LocalX:
    case TweenProperty::LocalY:
      if (tr) {
        Vec3 p = tr->localPosition();
        (settings.property == TweenProperty::LocalX ? p.x : p.y) = v.x;
        tr->setLocalPosition(p);
      }
      return;
    case TweenProperty::WorldAngleZ:
      if (tr) tr->setWorldRotation(rotationZ(v.x));
      return;
    case TweenProperty::LocalAngleZ:
      if (tr) tr->setLocalRotation(rotationZ(v.x));
      return;
    case TweenProperty::LocalRotation:
      if (tr) tr->setLocalRotation(glm::normalize(toQuat(v)));
      return;
    case TweenProperty::LocalScale:
    case TweenProperty::PunchScale:
      if (tr) tr->setLocalScale(Vec3(v));
      return;
    case TweenProperty::Color:
      if (settings.colorSetter) settings.colorSetter(toColor(v));
      return;
    case TweenProperty::Alpha:
      if (settings.colorSetter) {
        // Only the alpha is ours: the colour is read fresh so a colour tween can run alongside.
        Color c = settings.colorGetter ? settings.colorGetter() : Color{};
        c.a = v.x;
        settings.colorSetter(c);
      }
      return;
    case TweenProperty::Float:
      if (settings.floatSetter) settings.floatSetter(v.x);
      return;
  }
}

}  // namespace pelloran
