/*
 * Stores tweens in a pool of reusable slots and walks them in creation order. The builders turn
 * their arguments into a TweenDef and hand it to create(), which places the tween in a slot and
 * appends that slot to `order`. update() advances the tweens through forEachPlaying() and then
 * lets collect() take back the slots of those no longer playing. Killing only changes a tween's
 * state, so its slot stays taken until the next update(). That delay lets callbacks kill or create
 * tweens in the middle of a walk.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"

namespace pelloran {

// Visits playing tweens in creation order. State is checked just before each visit, so a tween
// killed by an earlier callback in the same walk is skipped.
template <class Visit>
void TweenManager::forEachPlaying(Visit visit) {
  // Counted up front: tweens made by callbacks during the walk wait for the next update.
  const std::size_t count = order.size();
  // Indexed rather than iterator-based, because a callback that creates a tween appends to `order`
  // and may reallocate it.
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<Tween>& slot = pool[order[i]];
    if (slot && slot->isPlaying()) visit(*slot);
  }
}

// Must not be called from a tween callback: the nested collect() would shrink `order` under the
// outer walk and could destroy the tween whose callback is running.
void TweenManager::update(float dt) {
  if (dt > 0.0f) forEachPlaying([dt](Tween& t) { t.advance(dt); });
  // Runs even when `dt` is 0, so slots of tweens killed during a pause are still reclaimed.
  collect();
}

// Compacts `order` in place, keeping its sequence. With slots {4, 7, 2} and 7 finished, `order`
// becomes {4, 2} and 7 goes to `freeSlots`. Writing while iterating is sound because `kept` never
// passes the element being read.
void TweenManager::collect() {
  std::size_t kept = 0;
  for (const std::uint32_t slot : order) {
    std::optional<Tween>& tween = pool[slot];
    if (tween && tween->isPlaying()) {
      order[kept++] = slot;
    } else {
      // Destroys the tween along with the callbacks and captures it holds, before the slot is
      // offered for reuse.
      tween.reset();
      freeSlots.push_back(slot);
    }
  }
  order.resize(kept);
}

void TweenManager::clear() { killAll(false); }

// Only stores the tween and does not advance it, which leaves the caller time to adjust it through
// the returned handle. A free slot is absent from `order`, so reuse cannot overwrite a tween that
// a running walk has yet to reach.
TweenRef TweenManager::create(TweenDef def) {
  std::uint32_t slot = 0;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(pool.size());
    pool.emplace_back();
  }
  // Ids start at 1 and are not reused with the slot, leaving 0 for an empty handle.
  Tween& tween = pool[slot].emplace(Tween::Key{}, std::move(def), nextId++);
  order.push_back(slot);
  return tween.ref();
}

// Fields not set here keep their TweenDef defaults; builders needing others change them through
// the handle afterwards.
TweenRef TweenManager::transformTween(GameObject& object, TweenProperty property, glm::vec4 to,
                                      float duration) {
  TweenDef def;
  def.property = property;
  def.target = Ref<GameObject>(object);
  def.to = to;
  def.duration = duration;
  return create(std::move(def));
}

TweenRef TweenManager::move(GameObject& object, Vec3 to, float duration) {
  return transformTween(object, TweenProperty::WorldPosition, glm::vec4(to, 0.0f), duration);
}

TweenRef TweenManager::localMove(GameObject& object, Vec3 to, float duration) {
  return transformTween(object, TweenProperty::LocalPosition, glm::vec4(to, 0.0f), duration);
}

TweenRef TweenManager::moveX(GameObject& object, float to, float duration) {
  return transformTween(object, TweenProperty::WorldX, glm::vec4(to, 0.0f, 0.0f, 0.0f), duration);
}

TweenRef TweenManager::moveY(GameObject& object, float to, float duration) {
  return transformTween(object, TweenProperty::WorldY, glm::vec4(to, 0.0f, 0.0f, 0.0f), duration);
}

TweenRef TweenManager::localMoveX(GameObject& object, float to, float duration) {
  return transformTween(object, TweenProperty::LocalX, glm::vec4(to, 0.0f, 0.0f, 0.0f), duration);
}

TweenRef TweenManager::localMoveY(GameObject& object, float to, float duration) {
  return transformTween(object, TweenProperty::LocalY, glm::vec4(to, 0.0f, 0.0f, 0.0f), duration);
}

TweenRef TweenManager::rotateZ(GameObject& object, float degrees, float duration, RotateMode mode) {
  TweenRef ref = transformTween(object, TweenProperty::WorldAngleZ,
                                glm::vec4(degrees, 0.0f, 0.0f, 0.0f), duration);
  // Still in time, since the angle is first worked out when the tween starts in a later update.
  ref->definition().rotateMode = mode;
  return ref;
}

TweenRef TweenManager::localRotateZ(GameObject& object, float degrees, float duration,
                                    RotateMode mode) {
  TweenRef ref = transformTween(object, TweenProperty::LocalAngleZ,
                                glm::vec4(degrees, 0.0f, 0.0f, 0.0f), duration);
  ref->definition().rotateMode = mode;
  return ref;
}

TweenRef TweenManager::localRotate(GameObject& object, Quat to, float duration) {
  // Components are named one by one to give the x, y, z, w order that TweenDef::to expects.
  return transformTween(object, TweenProperty::LocalRotation, glm::vec4(to.x, to.y, to.z, to.w),
                        duration);
}

TweenRef TweenManager::scale(GameObject& object, Vec3 to, float duration) {
  return transformTween(object, TweenProperty::LocalScale, glm::vec4(to, 0.0f), duration);
}

TweenRef TweenManager::scale(GameObject& object, float to, float duration) {
  return scale(object, Vec3(to), duration);
}

// With a null `target` no object's destruction ends the tween, so whatever `get` and `set` capture
// must stay valid until it finishes or is killed.
TweenRef TweenManager::color(GameObject* target, std::function<Color()> get,
                             std::function<void(Color)> set, Color to, float duration) {
  TweenDef def;
  def.property = TweenProperty::Color;
  def.target = Ref<GameObject>(target);
  def.to = glm::vec4(to.r, to.g, to.b, to.a);
  def.duration = duration;
  def.colorGetter = std::move(get);
  def.colorSetter = std::move(set);
  return create(std::move(def));
}

TweenRef TweenManager::fade(GameObject* target, std::function<Color()> get,
                            std::function<void(Color)> set, float alpha, float duration) {
  TweenDef def;
  def.property = TweenProperty::Alpha;
  def.target = Ref<GameObject>(target);
  def.to = glm::vec4(alpha, 0.0f, 0.0f, 0.0f);
  def.duration = duration;
  def.colorGetter = std::move(get);
  def.colorSetter = std::move(set);
  return create(std::move(def));
}

TweenRef TweenManager::tweenFloat(GameObject* target, float from, float to, float duration,
                                  std::function<void(float)> set) {
  TweenDef def;
  def.property = TweenProperty::Float;
  def.target = Ref<GameObject>(target);
  def.from = from;
  def.to = glm::vec4(to, 0.0f, 0.0f, 0.0f);
  def.duration = duration;
  def.floatSetter = std::move(set);
  return create(std::move(def));
}

TweenRef TweenManager::shakePosition(GameObject& object, float duration, Vec3 strength, int vibrato,
                                     float randomness, bool snapping, bool fadeOut) {
  TweenDef def;
  def.property = TweenProperty::ShakePosition;
  def.target = Ref<GameObject>(object);
  def.to = glm::vec4(strength, 0.0f);
  def.duration = duration;
  def.vibrato = vibrato;
  def.randomness = randomness;
  def.snapping = snapping;
  def.fadeOut = fadeOut;
  return create(std::move(def));
}

TweenRef TweenManager::shakePosition(GameObject& object, float duration, float strength,
                                     int vibrato, float randomness, bool snapping, bool fadeOut) {
  // The zero z strength cancels the random depth that shakePoint() computes, keeping the shake in
  // the plane.
  return shakePosition(object, duration, Vec3(strength, strength, 0.0f), vibrato, randomness,
                       snapping, fadeOut);
}

// With `vibrato` 10, `duration` 0.5 and `elasticity` 1, punchOffset() has 5 segments: the offset
// peaks at the full punch, then at -0.75, 0.5 and -0.25 of it, and ends at zero.
TweenRef TweenManager::punchScale(GameObject& object, Vec3 punch, float duration, int vibrato,
                                  float elasticity) {
  TweenRef ref =
      transformTween(object, TweenProperty::PunchScale, glm::vec4(punch, 0.0f), duration);
  ref->definition().vibrato = vibrato;
  ref->definition().elasticity = elasticity;
  return ref;
}

TweenRef TweenManager::punchPosition(GameObject& object, Vec3 punch, float duration, int vibrato,
                                     float elasticity) {
  TweenRef ref =
      transformTween(object, TweenProperty::PunchPosition, glm::vec4(punch, 0.0f), duration);
  ref->definition().vibrato = vibrato;
  ref->definition().elasticity = elasticity;
  return ref;
}

// Tweens that completion callbacks start on `object` during this call lie beyond the walk's count
// and survive. Ones killed by such a callback are not included in the result.
int TweenManager::killTweensOf(GameObject& object, bool complete) {
  const Ref<GameObject> target(object);
  int killed = 0;
  forEachPlaying([&](Tween& t) {
    // Looked at again: an earlier completion callback may have killed this one already.
    if (!(t.targetRef() == target) || !t.isPlaying()) return;
    t.kill(complete);
    ++killed;
  });
  return killed;
}

// With `complete`, tweens started by the completion callbacks are left running.
void TweenManager::killAll(bool complete) {
  forEachPlaying([complete](Tween& t) { t.kill(complete); });
}

// A tween waiting for its delay counts too. Dereferencing the slot unchecked relies on `order`
// listing only filled slots: create() fills one before appending it, and collect() drops those it
// empties.
bool TweenManager::isTweening(GameObject& object) const {
  const Ref<GameObject> target(object);
  return std::any_of(order.begin(), order.end(), [&](std::uint32_t slot) {
    return pool[slot]->isPlaying() && pool[slot]->targetRef() == target;
  });
}

// Counted rather than taken from order.size(), which still includes ended tweens until the next
// collect().
std::size_t TweenManager::activeCount() const {
  return static_cast<std::size_t>(std::count_if(
      order.begin(), order.end(), [&](std::uint32_t slot) { return pool[slot]->isPlaying(); }));
}

}  // namespace pelloran
