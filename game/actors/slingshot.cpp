#include "game/actors/slingshot.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/key_value_store.h"
#include "game/actors/bird.h"
#include "game/actors/bird_animations.h"
#include "game/core/game_manager.h"
#include "game/core/game_variables.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/menus/audio_manager.h"

namespace pelloran {

namespace {
constexpr float kPullRadius = 1.5f;
constexpr float kThrowDistance = 1.0f;
constexpr float kForkRightMargin = 0.2f;
constexpr float kForkDrop = 0.7f;
constexpr float kWrapBehind = 0.25f;
constexpr float kLeanDegreesPerUnit = 15.0f;
constexpr float kPullSoundFingerSpeed = 150.0f;
constexpr float kPullSoundPitch = 1.5f;
constexpr float kTextureRepeatsPerUnit = 0.25f;
constexpr float kDotScale = 0.3f;
// World units a held arrow key moves the ball per second: the whole circle in a second.
constexpr float kKeyPullSpeed = 1.5f;
// The fork's centre stands this far (in its own units) above the post's foot, which stays planted
// when the slingshot leans.
constexpr float kForkAboveFoot = 1.1f;
// The pouch's two ends, where the bands tie on: a little behind the ball's centre, either side.
constexpr float kPouchEndsBehind = 0.08f;
constexpr float kPouchHalfSpan = 0.28f;
// A full pull thins the bands to this share of their slack width.
constexpr float kFullPullWidth = 0.7f;
// Room between the ball's edge and the first aim dot.
constexpr float kAimGap = 0.12f;

Vec2 planar(const GameObject& o) { return o.transform().position2D(); }

/// The way the held arrow keys (or d-pad) point, each axis −1, 0 or 1.
Vec2 arrowDirection(const Input& input) {
  // Both keys of a pair held give 1 − 1 = 0, so opposite keys cancel out.
  const auto axis = [&input](EngineKey minus, EngineKey plus) {
    return static_cast<float>(input.keyHeld(plus)) - static_cast<float>(input.keyHeld(minus));
  };
  return Vec2(axis(EngineKey::Left, EngineKey::Right), axis(EngineKey::Down, EngineKey::Up));
}

// A vector of length 1e-5 or less gives zero instead of a division by almost nothing.
Vec2 normalizedOrZero(Vec2 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 1e-5f ? v / length : Vec2(0.0f);
}

void placeOnPlane(GameObject& o, Vec2 p) { o.transform().setWorldPosition(Vec3(p.x, p.y, 0.0f)); }

Vec2 perpendicular(Vec2 v) { return Vec2(-v.y, v.x); }

/// Half the drawn width of the ball, or 0 without a sprite.
float drawnRadius(const GameObject& ball) {
  const SpriteRenderer* sprite = ball.getComponent<SpriteRenderer>();
  WorldRect bounds;
  if (!sprite || !sprite->worldBounds(bounds)) return 0.0f;
  return (bounds.max.x - bounds.min.x) * 0.5f;
}

// Moves only point 0; DisplaySlingshootLineRenderers() sets point 1.
void tieToTip(const Ref<GameObject>& tip, const Ref<LineRenderer>& band) {
  const GameObject* anchor = tip.get();
  LineRenderer* line = band.get();
  if (anchor && line) line->setPosition(0, Vec3(planar(*anchor), 0.0f));
}
}  // namespace

SlingShot* SlingShot::inScene(const Engine& engine) {
  SlingShot* found = nullptr;
  // The visit has no early exit, so the check on `found` is what keeps the first match.
  engine.forEachObject([&found](GameObject& o) {
    if (!found) found = o.getComponent<SlingShot>();
  });
  return found;
}

void SlingShot::reflect(TypeInfo& type) {
  Reflector<SlingShot>(type, "SlingShot")
      .field("leftSlingShootOrigin", &SlingShot::leftSlingShootOrigin)
      .field("rightSlingShootOrigin", &SlingShot::rightSlingShootOrigin)
      .field("leftOrgin2", &SlingShot::leftOrgin2)
      .field("rightOrigin2", &SlingShot::rightOrigin2)
      .field("slingShootLineRenderer1", &SlingShot::slingShootLineRenderer1)
      .field("slingShootLineRenderer2", &SlingShot::slingShootLineRenderer2)
      .field("trajectoryLineRenderer", &SlingShot::trajectoryLineRenderer)
      .field("slingBeltRenderer", &SlingShot::slingBeltRenderer)
      .field("birdWaitPosition", &SlingShot::birdWaitPosition)
      .field("throwSpeed", &SlingShot::throwSpeed)
      .field("oldLine", &SlingShot::oldLine)
      .field("_dot", &SlingShot::_dot)
      .field("animator", &SlingShot::animator)
      .operation("InitializeBird", &SlingShot::InitializeBird)
      .operation("DisplaySlingshootLineRenderers", &SlingShot::DisplaySlingshootLineRenderers)
      .operation("ClearDots", &SlingShot::ClearDots);
}

void SlingShot::awake() {
  Global::count = 0;
  Global::birdCount = 0;
  if (LineRenderer* trajectory = trajectoryLineRenderer.get()) trajectory->sortingLayer = "Foreground";
  ribbonPullSoundPlayed = false;
  slingShootState = SlingshotState::Idle;
  GameObject* left = leftSlingShootOrigin.get();
  GameObject* right = rightSlingShootOrigin.get();
  if (!left || !right) return;
  const Vec3 l = left->transform().worldPosition();
  const Vec3 r = right->transform().worldPosition();
  for (const Ref<LineRenderer>& line : {slingShootLineRenderer1, slingShootLineRenderer2, slingBeltRenderer})
    if (LineRenderer* two = line.get(); two && two->positionCount() < 2) two->setPositionCount(2);
  anchorBands();
  slingShootMiddleVector = Vec3((l.x + r.x) * 0.5f, (l.y + r.y) * 0.5f, 0.0f);
  uprightPosition = transform().worldPosition();
  if (const LineRenderer* band = slingShootLineRenderer1.get()) slackWidths = Vec2(band->startWidth, band->endWidth);
}

void SlingShot::update() {
  GameObject* bird = birdToThrow.get();
  if (!bird) return;
  switch (slingShootState) {
    case SlingshotState::Idle: updateIdle(*bird); break;
    case SlingshotState::UserPulling: updatePulling(*bird); break;
    case SlingshotState::BirdFlying: break;
  }
}

// Fails only for a pointer pull in a scene without a main camera.
bool SlingShot::pullPoint(Vec3& out) const {
  if (!keyPull) return pointerWorld(out);
  out = slingShootMiddleVector + Vec3(aim, 0.0f);
  return true;
}

// Letting go of the arrow keys does not end a key pull: the ball keeps its place until Confirm is
// pressed.
bool SlingShot::pullHeld() const {
  const Input& input = engine().input();
  if (!keyPull) return input.pointerHeld();
  // Confirm pressed to resume the game is no release.
  return paused() || (!input.keyDown(EngineKey::Confirm) && !stickLetGo());
}

// The stick is also at zero in a pull made with the arrows alone; without `stickSteered` such a
// pull would end at once.
bool SlingShot::stickLetGo() const { return stickSteered && engine().input().stick() == Vec2(0.0f); }

bool SlingShot::paused() const { return engine().time().timeScale == 0.0f; }

// Both flags are cleared first, so that a pointer pull starting in the same frame is not taken for
// a key pull.
bool SlingShot::startKeyPull(GameObject& bird) {
  keyPull = false;
  stickSteered = false;
  const Input& input = engine().input();
  if (paused() || (arrowDirection(input) == Vec2(0.0f) && input.stick() == Vec2(0.0f))) return false;
  // The pull starts from where the ball rests, as a press on the ball's centre would.
  keyPull = true;
  stickSteered = input.stick() != Vec2(0.0f);
  // The inverse of pullPoint(), which adds the band middle again, so the ball does not jump when
  // the keys take hold.
  aim = planar(bird) - Vec2(slingShootMiddleVector);
  grab(bird);
  return true;
}

void SlingShot::stepAim() {
  const Input& input = engine().input();
  // The stick's place is the ball's place in the circle; the arrows move the ball.
  if (const Vec2 stick = input.stick(); stick != Vec2(0.0f)) {
    aim = stick * kPullRadius;
    stickSteered = true;
    return;
  }
  // Scaled by the frame time: a frame of 0.02 s moves the ball 0.03 units along an axis. Two
  // arrows held together move it about 1.41 times as fast.
  aim += arrowDirection(input) * (kKeyPullSpeed * engine().time().deltaTime);
  const float reach = std::sqrt(aim.x * aim.x + aim.y * aim.y);
  // Shortens the aim to the rim and keeps its direction: (1.2, 1.6) has reach 2, is multiplied by
  // 0.75 and becomes (0.9, 1.2).
  if (reach > kPullRadius) aim *= kPullRadius / reach;
}

// The collider stays at this radius during the pull; updatePulling() enlarges it again when the
// pull was too short for a throw.
void SlingShot::grab(GameObject& bird) {
  if (CircleCollider2D* collider = bird.getComponent<CircleCollider2D>())
    collider->setRadius(GameVariables::BirdColliderRadiusZero);
  slingShootState = SlingshotState::UserPulling;
}

bool SlingShot::pointerWorld(Vec3& out) const {
  const Camera* camera = Camera::main(engine());
  if (!camera) return false;
  const Vec2 screen = engine().input().pointerPosition();
  out = camera->screenToWorldPoint(Vec3(screen.x, screen.y, 0.0f));
  out.z = 0.0f;
  return true;
}

void SlingShot::updateIdle(GameObject& bird) {
  InitializeBird();
  // Slack bands hold the resting ball: a ball lying on the fork without them looks unloaded.
  SetSlingshotLinerenderersActive(true);
  DisplaySlingshootLineRenderers();
  if (startKeyPull(bird)) {
    notePress(bird);
    return;
  }
  // A press while paused lands on the pause panel: a pull started under it would be a throw,
  // counted against the stars, made while the game stands still.
  if (paused() || !engine().input().pointerDown()) return;
  Vec3 p{0.0f};
  if (!pointerWorld(p)) return;
  const CircleCollider2D* collider = bird.getComponent<CircleCollider2D>();
  if (collider && engine().physics().overlapPoint(Vec2(p)) == collider) grab(bird);
  notePress(bird);
}

// Hit or missed, a press sets where the lean is measured from.
void SlingShot::notePress(const GameObject& bird) {
  startX = bird.transform().worldPosition().x;
  // Until this is set the slingshot does not lean, because `startX` would still be 0 rather than a
  // ball position.
  userReady = true;
}

void SlingShot::updatePulling(GameObject& bird) {
  SetSlingshotLinerenderersActive(true);
  playPullSound();
  DisplaySlingshootLineRenderers();
  const Vec2 m(slingShootMiddleVector);
  // Steps the aim before the pull point is read below, so the ball follows the keys in the same
  // frame. While paused the aim stands still.
  if (keyPull && !paused()) stepAim();
  if (pullHeld()) {
    Vec3 pointer{0.0f};
    if (!pullPoint(pointer)) return;
    const Vec2 p(pointer);
    const Vec2 offset = p - m;
    const float reach = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // Inside the circle the ball sits on the pull point, outside it on the rim in the same
    // direction: an offset of (3, 4) has reach 5 and becomes (0.9, 1.2).
    placeOnPlane(bird, reach > kPullRadius ? m + kPullRadius * offset / reach : p);
    GameObject* left = leftSlingShootOrigin.get();
    GameObject* right = rightSlingShootOrigin.get();
    if (!left || !right) return;
    // The tips bound the zone of the stem. With tips at (−0.5, 1) and (0.5, 1) it spans x from
    // −0.5 to 0.7 below y 0.3. The pull point itself is tested, not the ball after clamping.
    const Vec3 l = left->transform().worldPosition();
    const Vec3 r = right->transform().worldPosition();
    // Below the fork the ball would pass through the stem: it goes back to rest for this frame.
    if (p.x > l.x && p.x < r.x + kForkRightMargin && p.y < r.y - kForkDrop) {
      // Only the ball goes back: the pull itself goes on.
      if (GameObject* rest = birdWaitPosition.get()) bird.transform().setWorldPosition(rest->transform().worldPosition());
    }
    // Measured from where the ball really ended up, after the clamp or the return to rest, so the
    // preview shows what a release now would do.
    DisplayTrajectoryLineRenderer(glm::distance(m, planar(bird)));
    return;
  }
  // A stick let go springs back to the middle: the pull is a pointer dragged back and let go.
  if (keyPull && stickLetGo()) placeOnPlane(bird, m);
  // Cleared only after the stick check above, since stickLetGo() matters for key pulls alone.
  keyPull = false;
  timeSinceThrown = engine().time().time;
  // The release does not read the input position again: the ball lies where the last held frame
  // left it, or on the middle after the stick was let go. In that case the distance is 0 and the
  // ball returns to rest; with the stick, a throw takes Confirm while it is still tilted.
  const float d = glm::distance(m, planar(bird));
  if (d > kThrowDistance) {
    SetSlingshotLinerenderersActive(false);
    SetTrajectoryLineRendererActive(false);
    // Set before ThrowBird(), so the throw handlers see BirdFlying and a state they set themselves
    // is not overwritten.
    slingShootState = SlingshotState::BirdFlying;
    ThrowBird(d);
  } else {
    if (CircleCollider2D* collider = bird.getComponent<CircleCollider2D>())
      collider->setRadius(GameVariables::BirdColliderRadiusBig);
    InitializeBird();
  }
}

void SlingShot::playPullSound() {
  const Input& input = engine().input();
  if (input.touchCount() <= 0) return;
  firstTouch = input.touch(0);
  if (firstTouch.phase != TouchPhase::Moved) return;
  dragDist = firstTouch.deltaPosition;
  const float moved = std::sqrt(dragDist.x * dragDist.x + dragDist.y * dragDist.y);
  // Movement over touch time: 6 units in 0.02 s is 300 and fast enough, 2 units is 100 and too
  // slow. A zero time counts as slow, which also avoids the division. Once played, the sound waits
  // for the next throw, so a pull that is given up does not bring it back.
  const bool fast = firstTouch.deltaTime > 0.0f && moved / firstTouch.deltaTime > kPullSoundFingerSpeed;
  if (!fast || ribbonPullSoundPlayed || engine().store().getInt(kSoundKey) != 1) return;
  AudioManager* audio = AudioManager::Instance.get();
  AudioSource* pull = audio ? audio->SlingPull.get() : nullptr;
  if (!pull) return;
  pull->setPitch(kPullSoundPitch);
  pull->play();
  ribbonPullSoundPlayed = true;
}

// The state and the fragments are dealt with even when no ball or rest position is set.
void SlingShot::InitializeBird() {
  GameObject* bird = birdToThrow.get();
  GameObject* rest = birdWaitPosition.get();
  if (bird && rest) bird->transform().setWorldPosition(rest->transform().worldPosition());
  slingShootState = SlingshotState::Idle;
  deleteBrokenFragments(engine());
}

void SlingShot::DisplaySlingshootLineRenderers() {
  GameObject* bird = birdToThrow.get();
  if (!bird) return;
  const Vec2 b = planar(*bird);
  if (b.x < startX) {
    moveLeft = true;
    moveRight = false;
  } else if (b.x > startX) {
    moveLeft = false;
    moveRight = true;
  }
  if ((moveLeft || moveRight) && userReady) leanTo((startX - b.x) * kLeanDegreesPerUnit);
  anchorBands();
  GameObject* wrapReference = leftOrgin2.get();
  if (!wrapReference) return;
  const Vec2 u = normalizedOrZero(b - planar(*wrapReference));
  const Vec2 w = b + kWrapBehind * u;
  if (LineRenderer* belt = slingBeltRenderer.get()) {
    belt->setPosition(0, Vec3(b.x, b.y, 0.0f));
    belt->setPosition(1, Vec3(w.x, w.y, 0.0f));
  }
  // Each band ties on at its own end of the pouch, so the front band crosses only the ball's rim
  // and the back band disappears behind it, instead of both running through the ball's middle.
  const Vec2 ends = b + kPouchEndsBehind * u;
  const Vec2 side = kPouchHalfSpan * perpendicular(u);
  const bool upperFirst = side.y >= 0.0f;
  tieToPouch(slingShootLineRenderer1, upperFirst ? ends + side : ends - side);
  tieToPouch(slingShootLineRenderer2, upperFirst ? ends - side : ends + side);
}

void SlingShot::tieToPouch(const Ref<LineRenderer>& band, Vec2 end) {
  LineRenderer* line = band.get();
  if (!line) return;
  line->setPosition(1, Vec3(end.x, end.y, 0.0f));
  // Stretched bands grow thinner, down to kFullPullWidth of their slack width at a full pull.
  const float pull = std::min(glm::distance(Vec2(slingShootMiddleVector), end) / kPullRadius, 1.0f);
  const float thinning = 1.0f - (1.0f - kFullPullWidth) * pull;
  line->startWidth = slackWidths.x * thinning;
  line->endWidth = slackWidths.y * thinning;
}

// Turning about the fork's centre would swing the post's foot across the ground: the slingshot
// turns about its foot instead, which stays where the level planted it.
void SlingShot::leanTo(float degrees) {
  const float a = glm::radians(degrees);
  const float h = kForkAboveFoot * transform().lossyScale().y;
  transform().setWorldPosition(uprightPosition + Vec3(-h * std::sin(a), h * std::cos(a) - h, 0.0f));
  transform().setWorldRotation(rotationZ(degrees));
}

// The bands are tied to the fork tips, which move as the slingshot leans.
void SlingShot::anchorBands() {
  tieToTip(leftSlingShootOrigin, slingShootLineRenderer1);
  tieToTip(rightSlingShootOrigin, slingShootLineRenderer2);
}

void SlingShot::SetSlingshotLinerenderersActive(bool active) {
  for (const Ref<LineRenderer>& line : {slingShootLineRenderer1, slingShootLineRenderer2, slingBeltRenderer})
    if (LineRenderer* l = line.get()) l->setEnabled(active);
}

void SlingShot::SetTrajectoryLineRendererActive(bool active) {
  if (LineRenderer* trajectory = trajectoryLineRenderer.get()) trajectory->setEnabled(active);
}

void SlingShot::DisplayTrajectoryLineRenderer(float distance) {
  GameObject* bird = birdToThrow.get();
  LineRenderer* trajectory = trajectoryLineRenderer.get();
  if (!bird || !trajectory) return;
  SetTrajectoryLineRendererActive(true);
  const Vec2 b = planar(*bird);
  const Vec2 v = (Vec2(slingShootMiddleVector) - b) * throwSpeed * distance;
  segVelocity = v;
  const Vec2 g = engine().physics().gravity();
  const float step = engine().time().fixedDeltaTime;
  std::array<Vec2, kTrajectoryPoints>& points = trajectoryPoints;
  points[0] = b;
  for (int i = 1; i < kTrajectoryPoints; ++i) {
    const float t = step * static_cast<float>(i) * kInterval;
    points[static_cast<std::size_t>(i)] = points[0] + v * t + 0.5f * g * t * t;
  }
  if (oldLine) {
    drawTrajectoryAhead(*trajectory, drawnRadius(*bird) + kAimGap);
  } else {
    CreateDotsLine(points);
  }
  // One texture repeat per four units of horizontal span; the line counts repeats per unit of
  // its own length, so the span's repeats are spread over that length.
  const float repeats = std::abs(points.front().x - points.back().x) * kTextureRepeatsPerUnit;
  float length = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  trajectory->textureScale = Vec2(length > 0.0f ? repeats / length : 0.0f, 1.0f);
}

// The line starts where the path leaves the ball, so no dot is drawn over it.
void SlingShot::drawTrajectoryAhead(LineRenderer& trajectory, float gap) const {
  const Vec2 b = trajectoryPoints[0];
  std::size_t first = 1;
  while (first + 1 < trajectoryPoints.size() && glm::distance(trajectoryPoints[first], b) <= gap) ++first;
  const Vec2 from = trajectoryPoints[first - 1];
  const Vec2 to = trajectoryPoints[first];
  const float near = glm::distance(from, b);
  const float far = glm::distance(to, b);
  const float s = far > near ? std::clamp((gap - near) / (far - near), 0.0f, 1.0f) : 0.0f;
  const Vec2 start = from + (to - from) * s;
  trajectory.setPositionCount(static_cast<int>(trajectoryPoints.size() - first + 1));
  trajectory.setPosition(0, Vec3(start.x, start.y, 0.0f));
  for (std::size_t i = first; i < trajectoryPoints.size(); ++i) {
    const Vec2 p = trajectoryPoints[i];
    trajectory.setPosition(static_cast<int>(i - first + 1), Vec3(p.x, p.y, 0.0f));
  }
}

void SlingShot::CreateDotsLine(std::span<const Vec2> points) {
  // The dots are copied once and then only moved, until ClearDots() resets the flag. Without a
  // template nothing is marked as created, so the next call tries again. The first call needs at
  // least one point, because the front dot is read below.
  if (!created) {
    GameObject* dot = _dot.get();
    if (!dot) return;
    spots.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      GameObject& copy = engine().instantiate(*dot);
      // The dots shrink along the flight: at a rate of 0.01 the first has scale 0.3 and the 25th
      // 0.06. The scale would reach 0 at index 30, so more points need a smaller rate.
      const float s = kDotScale - scaleDecreaseRate * static_cast<float>(i);
      copy.transform().setLocalScale(Vec3(s, s, 1.0f));
      copy.setActive(true);
      spots.emplace_back(copy);
    }
    created = true;
    // The first point is the ball's own position, so its dot is hidden; it stays in the list to
    // keep dots and points on the same index.
    if (GameObject* first = spots.front().get()) first->setActive(false);
  }
  for (std::size_t i = 0; i < points.size() && i < spots.size(); ++i)
    if (GameObject* dot = spots[i].get()) placeOnPlane(*dot, points[i]);
}

void SlingShot::ClearDots() {
  if (oldLine) return;
  for (const Ref<GameObject>& spot : spots)
    if (GameObject* dot = spot.get()) engine().destroy(*dot);
  spots.clear();
  created = false;
}

void SlingShot::ThrowBird(float distance) {
  GameObject* bird = birdToThrow.get();
  if (!bird) return;
  if (Animator* wobble = animator.get()) {
    wobble->setEnabled(true);
    if (moveLeft) wobble->setInteger("Action", 1);
    if (moveRight) wobble->setInteger("Action", 2);
  }
  startRoutine(reseting());
  ClearDots();
  ++Global::birdCount;
  // Read before OnThrow() and the handlers run, so the launch starts from the release position
  // whatever they do to the ball.
  const Vec2 b = planar(*bird);
  if (Bird* ball = bird->getComponent<Bird>()) ball->OnThrow();
  if (Rigidbody2D* body = bird->getComponent<Rigidbody2D>())
    body->setVelocity((Vec2(slingShootMiddleVector) - b) * throwSpeed * distance);
  // A handler may subscribe another one; iterate over the handlers present at the throw.
  const std::vector<BirdThrown> handlers = birdThrown;
  for (const BirdThrown& handler : handlers) handler();
  // Lets the pull sound play again for the next ball.
  ribbonPullSoundPlayed = false;
  placeThrowEffect();
}

void SlingShot::placeThrowEffect() {
  BirdAnimations* effects = BirdAnimations::Instance.get();
  if (!effects) return;
  objs.clear();
  // Collects the effect object and all its descendants, parents before children; it is a
  // std::function because the lambda calls itself.
  std::function<void(GameObject&)> gather = [&](GameObject& o) {
    objs.emplace_back(o);
    for (const auto& child : o.children()) gather(*child);
  };
  gather(effects->gameObject());
  const GameManager* controller = engine().findObjectOfType<GameManager>();
  const int index = controller ? controller->currentBirdIndex : 0;
  const Vec3 places[] = {Vec3(4.0f, 1.0f, 0.0f), Vec3(-2.0f, 2.0f, 0.0f), Vec3(3.0f, -1.0f, 0.0f),
                         Vec3(-1.0f, 3.0f, 0.0f)};
  // Index 1 takes the first place and 4 the last. With another index, or no level controller (0),
  // the effects stay where they are but still play.
  if (index >= 1 && index <= 4)
    for (const Ref<GameObject>& o : objs)
      if (GameObject* effect = o.get()) effect->transform().setLocalPosition(places[index - 1]);
  effects->PlayAnimations();
}

// The animator is looked up again after each wait, since it may have gone in the meantime.
Routine SlingShot::reseting() {
  co_await waitSeconds(0.5f);
  if (Animator* wobble = animator.get()) wobble->setInteger("Action", 0);
  co_await waitSeconds(1.0f);
  if (Animator* wobble = animator.get()) wobble->setEnabled(false);
}

}  // namespace pelloran
