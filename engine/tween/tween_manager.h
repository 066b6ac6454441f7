#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace pelloran {

class GameObject;

/// Runs every tween on the game clock (Engine::tweens()). Tweens advance in creation order once a
/// frame, after the delayed calls and routines; a time scale of 0 holds them all.
///
/// A new tween starts with the next update: ease OutQuad, no delay, one play. Its start values
/// are read when it starts (after its delay). Callbacks may start and kill tweens; tweens started
/// from a callback first advance in the next update.
class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// Advances every tween by `dt` seconds of game time.
  void update(float dt);
  /// Kills every tween without completing it (a new engine run).
  void clear();

  /// Starts a tween from its definition.
  TweenRef create(TweenDef def);

  // Transforms. Angles are in degrees.
  /// Moves the world position to `to`.
  TweenRef move(GameObject& object, Vec3 to, float duration);
  /// Moves the local position to `to`.
  TweenRef localMove(GameObject& object, Vec3 to, float duration);
  /// Moves one coordinate of the world or local position, leaving the others free.
  TweenRef moveX(GameObject& object, float to, float duration);
  TweenRef moveY(GameObject& object, float to, float duration);
  TweenRef localMoveX(GameObject& object, float to, float duration);
  TweenRef localMoveY(GameObject& object, float to, float duration);
  /// Turns the world or local rotation to an angle about z (any other tilt is dropped).
  TweenRef rotateZ(GameObject& object, float degrees, float duration,
                   RotateMode mode = RotateMode::Shortest);
  TweenRef localRotateZ(GameObject& object, float degrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
  /// Turns the local rotation to `to` along the shortest arc.
  TweenRef localRotate(GameObject& object, Quat to, float duration);
  /// Scales the local scale to `to`.
  TweenRef scale(GameObject& object, Vec3 to, float duration);
  TweenRef scale(GameObject& object, float to, float duration);

  // Anything with a colour. `target` (may be null) stops the tween when it is destroyed.
  /// Fades the whole colour (alpha included) to `to`.
  TweenRef color(GameObject* target, std::function<Color()> get, std::function<void(Color)> set,
                 Color to, float duration);
  /// Fades only the alpha to `alpha`; the colour channels are read afresh each update.
  TweenRef fade(GameObject* target, std::function<Color()> get, std::function<void(Color)> set,
                float alpha, float duration);
  /// Drives any number from `from` to `to` through `set`.
  TweenRef tweenFloat(GameObject* target, float from, float to, float duration,
                      std::function<void(float)> set);

  // Shakes and punches: the local position or scale moves about its start and ends on it.
  /// Shakes the local position by up to `strength` on each axis; `vibrato` movements a second,
  /// each turned up to `randomness` degrees from the opposite of the last. Repeatable: the path
  /// comes from the tween's id.
  TweenRef shakePosition(GameObject& object, float duration, Vec3 strength, int vibrato = 10,
                         float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
  /// As above, in the play plane (x and y by `strength`, z still).
  TweenRef shakePosition(GameObject& object, float duration, float strength = 1.0f,
                         int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                         bool fadeOut = true);
  /// Pushes the local scale or position by `punch` and lets it spring back, rebounding past the
  /// start by `elasticity` (0…1) of each swing; `vibrato` swings a second.
  TweenRef punchScale(GameObject& object, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
  TweenRef punchPosition(GameObject& object, Vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);

  // Killing.
  /// Kills the tweens driving `object`; with `complete` they jump to their end values and fire
  /// their completion callbacks first. Returns how many there were.
  int killTweensOf(GameObject& object, bool complete = false);
  /// Kills every tween (completing them first with `complete`).
  void killAll(bool complete = false);
  /// True when some tween is driving `object`.
  bool isTweening(GameObject& object) const;
  /// Tweens still running or waiting for their delay.
  std::size_t activeCount() const;

 private:
  TweenRef transformTween(GameObject& object, TweenProperty property, glm::vec4 to, float duration);
  void collect();
  template <class Visit>
  void forEachPlaying(Visit visit);

  // Slots are reused and never move (a deque keeps references on growth), so a callback's Tween&
  // stays valid while new tweens are added; `order` keeps creation order across reuse.
  std::deque<std::optional<Tween>> pool;
  std::vector<std::uint32_t> freeSlots;
  std::vector<std::uint32_t> order;
  std::uint64_t nextId = 1;
};

}  // namespace pelloran
