#include "game/core/tutorial_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/actors/slingshot.h"

namespace pelloran {

namespace {

// The round, in seconds: the hand comes to the ball, takes it, pulls, lets go, then a rest.
constexpr float kReachEnd = 0.6f;
constexpr float kGripEnd = 0.9f;
constexpr float kPullEnd = 2.0f;
constexpr float kFlightEnd = 2.9f;
/// Where the hand starts, design pixels from the ball (down and to the right, off the fork).
constexpr Vec2 kHandAway{110.0f, -90.0f};
/// The hand closes a little while it holds the ball.
constexpr float kGripScale = 0.88f;
/// Seconds of flight between two dots, as far apart as the slingshot's own.
constexpr float kDotSpacing = 0.07f;
/// The far dots fade, as the real aim does.
constexpr float kFarthestDotAlpha = 0.35f;
constexpr Vec2 kDesignScreen{1280.0f, 720.0f};

float smoothstep(float from, float to, float t) {
  const float x = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

void place(UIRect& rect, Vec2 design) {
  // The animated parts are anchored to the bottom-left of a full-screen panel, so their
  // anchored position is their place on the design screen.
  rect.anchorMin = Vec2(0.0f);
  rect.anchorMax = Vec2(0.0f);
  rect.anchoredPosition = design;
}

}  // namespace

void TutorialAnimation::reflect(TypeInfo& type) {
  Reflector<TutorialAnimation>(type, "TutorialAnimation")
      .field("hand", &TutorialAnimation::hand)
      .field("fingertip", &TutorialAnimation::fingertip)
      .field("ball", &TutorialAnimation::ball)
      .field("path", &TutorialAnimation::path)
      .field("pull", &TutorialAnimation::pull);
}

float TutorialAnimation::pullFraction() const {
  if (clock >= kPullEnd) return 1.0f;
  return smoothstep(kGripEnd, kPullEnd, clock);
}

void TutorialAnimation::start() {
  if (const SlingShot* slingshot = SlingShot::inScene(engine())) throwSpeed = slingshot->throwSpeed;
}

void TutorialAnimation::update() {
  clock = std::fmod(clock + engine().time().deltaTime, kLoopSeconds);
  Vec3 rest{0.0f};
  if (!findRest(rest)) return;
  placeHandAndBall(rest);
  placeDots(rest);
}

bool TutorialAnimation::findRest(Vec3& rest) const {
  const SlingShot* slingshot = SlingShot::inScene(engine());
  if (!slingshot || !slingshot->birdWaitPosition || !Camera::main(engine())) return false;
  rest = slingshot->birdWaitPosition->transform().worldPosition();
  return true;
}

Vec2 TutorialAnimation::toDesign(Vec3 world) const {
  const Vec3 viewport = Camera::main(engine())->worldToViewportPoint(world);
  return Vec2(viewport.x, viewport.y) * kDesignScreen;
}

Vec3 TutorialAnimation::flightPoint(Vec3 rest, float t) const {
  // The slingshot's own launch for this pull: towards the rest, speed = gain × pull².
  const Vec2 offset = pull * pullFraction();
  const Vec2 velocity = -offset * throwSpeed * glm::length(offset);
  const Vec2 gravity = engine().physics().gravity();
  const Vec2 p = Vec2(rest) + offset + velocity * t + 0.5f * gravity * t * t;
  return Vec3(p.x, p.y, 0.0f);
}

void TutorialAnimation::placeHandAndBall(Vec3 rest) {
  UIRect* handRect = hand.get();
  UIRect* ballRect = ball.get();
  if (!handRect || !ballRect) return;
  const Vec2 restOnScreen = toDesign(rest);
  const Vec2 pulled = toDesign(rest + Vec3(pull * pullFraction(), 0.0f));
  const bool flying = clock >= kPullEnd;
  const Vec2 ballAt = flying ? toDesign(flightPoint(rest, clock - kPullEnd)) : pulled;
  ballRect->gameObject().setActive(clock < kFlightEnd);
  place(*ballRect, ballAt);

  // The hand reaches the ball, holds it through the pull, and stays where it let go.
  const Vec2 reach = restOnScreen + kHandAway * (1.0f - smoothstep(0.0f, kReachEnd, clock));
  const Vec2 fingertipOnBall = (clock < kGripEnd ? reach : pulled) - fingertip;
  place(*handRect, fingertipOnBall);
  const bool gripping = clock >= kReachEnd && clock < kPullEnd;
  handRect->transform().setLocalScale(Vec3(gripping ? kGripScale : 1.0f));
}

void TutorialAnimation::placeDots(Vec3 rest) {
  GameObject* dots = path.get();
  if (!dots) return;
  const auto& children = dots->children();
  const int count = static_cast<int>(children.size());
  // The path grows with the pull and stays drawn while the ball follows it.
  const bool drawn = clock >= kGripEnd && clock < kFlightEnd;
  const int shown = drawn ? static_cast<int>(std::ceil(pullFraction() * static_cast<float>(count))) : 0;
  for (int i = 0; i < count; ++i) {
    GameObject* dot = children[static_cast<std::size_t>(i)].get();
    if (!dot) continue;
    dot->setActive(i < shown);
    if (i >= shown) continue;
    if (UIRect* rect = dot->getComponent<UIRect>()) place(*rect, toDesign(flightPoint(rest, kDotSpacing * static_cast<float>(i + 1))));
    if (UIGraphic* graphic = dot->getComponent<UIGraphic>()) {
      const float along = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
      graphic->color.a = 1.0f + (kFarthestDotAlpha - 1.0f) * along;
    }
  }
}

}  // namespace pelloran
