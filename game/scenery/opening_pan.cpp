/*
 * Decides once whether the level's structure reaches past the opening view and, if so, glides the
 * camera out to it and rests there. The first holdsTheBall() or update() settles the target
 * through farX(), which keeps it in `decided`. `started` then lets a single routine run, and
 * `finished`, set at its end, releases the ball.
 */
#include "game/scenery/opening_pan.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/core/level_buildup.h"
#include "game/scenery/camera_follow.h"
#include "game/scenery/reset.h"

namespace pelloran {

namespace {

/// The right edge of a part's drawing as it stands, turned.
float rightEdge(GameObject& part, SpriteRenderer& sprite) {
  const Vec2 half = sprite.worldSize() * 0.5f;
  const float angle = glm::radians(part.transform().angleZDegrees());
  // Absolute values keep the reach positive at any angle: a 4 by 2 sprite turned 90 degrees
  // reaches 1 to the right, not 2.
  return part.transform().position2D().x + std::abs(half.x * std::cos(angle)) + std::abs(half.y * std::sin(angle));
}

void widenToParts(GameObject& object, std::optional<float>& right) {
  // The first sprite seeds the maximum with its own edge, so a structure at negative x is not
  // measured against 0.
  if (SpriteRenderer* sprite = object.getComponent<SpriteRenderer>())
    right = std::max(right.value_or(rightEdge(object, *sprite)), rightEdge(object, *sprite));
  for (const auto& child : object.children()) widenToParts(*child, right);
}

}  // namespace

void OpeningPan::reflect(TypeInfo& type) {
  Reflector<OpeningPan>(type, "OpeningPan")
      .field("cameraFollow", &OpeningPan::cameraFollow)
      .field("margin", &OpeningPan::margin)
      .field("speed", &OpeningPan::speed)
      .field("holdSeconds", &OpeningPan::holdSeconds);
}

std::optional<float> OpeningPan::structureRight() const {
  const LevelBuildup* buildup = engine().findObjectOfType<LevelBuildup>();
  if (!buildup) return std::nullopt;
  std::optional<float> right;
  // Hidden parts count too: the build-up shows them one by one.
  for (const auto& part : buildup->gameObject().children()) widenToParts(*part, right);
  return right;
}

std::optional<float> OpeningPan::farX() {
  if (decided) return *decided;
  // Stores an empty inner value, meaning no pan, before the lookups, so a missing camera or
  // structure is a final answer too.
  decided.emplace();
  const CameraFollow* follow = cameraFollow.get();
  const Camera* camera = follow ? follow->gameObject().getComponent<Camera>() : nullptr;
  const std::optional<float> right = structureRight();
  if (!camera || !right) return std::nullopt;
  // The view the level opens with: the scene's zoom widened once, just after the start.
  const Reset* zoom = follow->gameObject().getComponent<Reset>();
  const float openingSize = zoom ? zoom->openingSize() : camera->orthographicSize;
  // Size 5.8 and aspect 2 give 11.6; starting at x 0 with a right edge at 15, the target is 15 +
  // 0.6 - 11.6 = 4.
  const float halfWidth = openingSize * camera->aspect();
  // A structure that fits, however closely, keeps the opening as it is.
  if (*right > follow->startingPosition.x + halfWidth) decided.emplace(*right + margin - halfWidth);
  return *decided;
}

bool OpeningPan::holdsTheBall() { return farX().has_value() && !finished; }

void OpeningPan::update() {
  if (started || !holdsTheBall()) return;
  // The pan shows the structure standing complete.
  const LevelBuildup* buildup = engine().findObjectOfType<LevelBuildup>();
  if (buildup && !buildup->built()) return;
  started = true;
  startRoutine(Pan(*farX()));
}

Routine OpeningPan::Pan(float x) {
  if (CameraFollow* follow = cameraFollow.get()) {
    GameObject& camera = follow->gameObject();
    const Vec3 from = camera.transform().worldPosition();
    // The floor of 0.1 prevents a division by zero; 4 units at speed 10 take 0.4 seconds.
    const float seconds = std::abs(x - from.x) / std::max(speed, 0.1f);
    engine().tweens().move(camera, Vec3(x, from.y, from.z), seconds).ease(Ease::InOutSine);
    co_await waitSeconds(seconds + holdSeconds);
  }
  // Reached without a camera as well, so the ball is not held for good.
  finished = true;
}

}  // namespace pelloran
