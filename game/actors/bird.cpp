#include "game/actors/bird.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/collision.h"
#include "engine/physics/explodable.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/store/key_value_store.h"
#include "game/actors/slingshot.h"
#include "game/core/game_variables.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/menus/audio_manager.h"

namespace pelloran {

namespace {
constexpr float kTapSpeed = 1.5f;
constexpr int kTapContacts = 4;
constexpr int kGroundTapContacts = 6;
constexpr float kTapPitchDivisor = 0.1f;

bool soundOn(Engine& engine) { return engine.store().getInt(kSoundKey) == 1; }

// A trail drawn over its ball leaves a white wedge on it at rest: it goes just behind the ball's
// own sprite. Without a sprite there is nothing to hide, and the trail keeps the front layer.
void placeTrailBehind(TrailRenderer& trail, const SpriteRenderer* sprite) {
  if (!sprite) {
    trail.sortingLayer = "Foreground";
    return;
  }
  trail.sortingLayer = sprite->sortingLayer;
  trail.orderInLayer = sprite->orderInLayer - 1;
}
}  // namespace

void deleteBrokenFragments(Engine& engine) {
  for (const Ref<Explodable>& broken : Global::brokenBotList) Explodable::deleteFragments(engine, broken);
}

float tapVolume(float speed) { return std::clamp(speed * speed / 10.0f, 0.1f, 4.0f); }

float Bird::flightTimeLimit(int level) { return level == 118 || level == 223 ? 9.5f : 7.0f; }

void Bird::reflect(TypeInfo& type) {
  Reflector<Bird>(type, "Bird")
      .operation("OnThrow", &Bird::OnThrow)
      .operation("destroyball", &Bird::destroyball)
      .operation("InitializeVariables", &Bird::InitializeVariables);
}

void Bird::awake() { InitializeVariables(); }

void Bird::InitializeVariables() {
  GameObject& self = gameObject();
  lineRenderer = self.getComponent<TrailRenderer>();
  myBody = self.getComponent<Rigidbody2D>();
  myCollider = self.getComponent<CircleCollider2D>();
  audioSource = self.getComponent<AudioSource>();
  if (TrailRenderer* trail = lineRenderer.get()) {
    trail->setEnabled(false);
    placeTrailBehind(*trail, self.getComponent<SpriteRenderer>());
  }
  if (Rigidbody2D* body = myBody.get()) body->setBodyType(RigidbodyType2D::Kinematic);
  if (CircleCollider2D* collider = myCollider.get()) collider->setRadius(GameVariables::BirdColliderRadiusBig);
  state = BirdState::BeforeThrown;
}

void Bird::start() {
  const Camera* camera = Camera::main(engine());
  if (!camera) return;
  orthoCurr = camera->orthographicSize;
  orthoOrg = orthoCurr;
  posOrg = camera->worldToViewportPoint(transform().worldPosition());
}

void Bird::update() {
  if (transform().worldPosition().x > kRemoveX) {
    engine().destroy(gameObject());
    return;
  }
  followZoom();
  if (state == BirdState::Thrown && atRest()) startRestRemoval();
}

void Bird::followZoom() {
  const Camera* camera = Camera::main(engine());
  if (!camera || camera->orthographicSize == orthoCurr) return;
  orthoCurr = camera->orthographicSize;
  if (state != BirdState::BeforeThrown || isLoaded()) return;
  // A waiting ball keeps its place across the screen while the player zooms, so the row stays in
  // view and in throwing order; it keeps its height in the world, which is the ground it lies on:
  // kept on the screen's height it would sink into the ground on zooming out.
  const Vec3 world = camera->viewportToWorldPoint(posOrg);
  const Vec3 here = transform().worldPosition();
  transform().setWorldPosition(Vec3(world.x, here.y, here.z));
}

// The slingshot holds its loaded ball on the rest position; moved by the zoom it would show
// away from the slingshot for a frame.
bool Bird::isLoaded() const {
  const SlingShot* sling = SlingShot::inScene(engine());
  return sling && sling->birdToThrow.get() == &gameObject();
}

void Bird::fixedUpdate() {
  if (state != BirdState::Thrown) return;
  if (atRest()) {
    startRestRemoval();
  } else if (!flightLimitStarted) {
    // Only the earliest pending removal matters, so each timer is started once.
    flightLimitStarted = true;
    invoke("destroyball", flightTimeLimit(Global::currentLevel));
  }
}

bool Bird::atRest() const {
  const Rigidbody2D* body = myBody.get();
  if (!body) return false;
  const Vec2 v = body->velocity();
  return v.x * v.x + v.y * v.y <= GameVariables::MinVelocity;
}

void Bird::startRestRemoval() {
  if (restRemovalStarted) return;
  restRemovalStarted = true;
  startRoutine(DestroyAfterDelay(kRestRemovalDelay));
}

Routine Bird::DestroyAfterDelay(float delay) {
  co_await waitSeconds(delay);
  deleteBrokenFragments(engine());
  engine().destroy(gameObject());
}

void Bird::destroyball() {
  if (gameObject().activeSelf() && !gameObject().isDestroying()) engine().destroy(gameObject());
}

void Bird::OnThrow() {
  if (soundOn(engine())) {
    if (AudioSource* sound = audioSource.get()) sound->play();
  }
  if (TrailRenderer* trail = lineRenderer.get()) trail->setEnabled(true);
  if (Rigidbody2D* body = myBody.get()) body->setBodyType(RigidbodyType2D::Dynamic);
  if (CircleCollider2D* collider = myCollider.get()) collider->setRadius(GameVariables::BirdColliderRadiusNormal);
  state = BirdState::Thrown;
}

void Bird::onCollisionEnter(const Collision& collision) {
  const float x = transform().worldPosition().x;
  if (x <= kContactMinX || x >= kContactMaxX) return;
  const Rigidbody2D* body = myBody.get();
  const GameObject* other = collision.gameObject;
  if (!body || !other) return;
  const Vec2 v = body->velocity();
  const float speed = std::sqrt(v.x * v.x + v.y * v.y);
  const std::string& tag = other->tag();
  if (tag == "ground") {
    ++groundCollisionCount;
    if (groundCollisionCount <= kGroundTapContacts && speed > kTapSpeed) playGroundTap(speed);
  } else if (tag != "pig" && tag != "borderwall") {
    maximumVelo = std::max(maximumVelo, speed);
    AudioManager* audio = AudioManager::Instance.get();
    AudioSource* tap = audio ? audio->GroundTap.get() : nullptr;
    if (audio && !tap) return;
    if (tap) tap->setPitch(speed / kTapPitchDivisor);
    ++ballCollsionCount;
    if (ballCollsionCount <= kTapContacts && speed > kTapSpeed) playTap(speed);
  }
}

void Bird::playTap(float speed) {
  AudioManager* audio = AudioManager::Instance.get();
  if (!soundOn(engine()) || !audio) return;
  AudioSource* tap = audio->GroundTap.get();
  if (!tap) return;
  tap->setVolume(tapVolume(speed));
  tap->play();
}

void Bird::playGroundTap(float speed) {
  AudioManager* audio = AudioManager::Instance.get();
  if (!soundOn(engine()) || !audio) return;
  AudioSource* tap = audio->WoodTap.get();
  if (!tap) return;
  tap->setVolume(tapVolume(speed));
  tap->play();
}

}  // namespace pelloran
