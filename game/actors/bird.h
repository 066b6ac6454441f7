#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/game_states.h"

namespace pelloran {

struct TypeInfo;
class Engine;
class TrailRenderer;
class Rigidbody2D;
class CircleCollider2D;
class AudioSource;

/// The projectile ball: held still with a large touch radius until thrown, a free body after,
/// tap sounds on contacts, and removal at rest, out of the play area or after a long flight.
class Bird : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// A ball past this x is removed at once.
  static constexpr float kRemoveX = 30.0f;
  /// Contacts count only strictly between these x.
  static constexpr float kContactMinX = -14.0f;
  static constexpr float kContactMaxX = 25.0f;
  /// Removal delay once the ball is at rest.
  static constexpr float kRestRemovalDelay = 2.0f;

  /// The trail drawn behind the ball in flight.
  Ref<TrailRenderer> lineRenderer;
  Ref<Rigidbody2D> myBody;
  Ref<CircleCollider2D> myCollider;
  /// The ball's own throw sound.
  Ref<AudioSource> audioSource;
  /// The camera zoom last seen.
  float orthoCurr = 0.0f;
  /// The zoom when the scene started.
  float orthoOrg = 0.0f;
  /// Position in the camera's viewport when the scene started (z: depth).
  Vec3 posOrg{0.0f};
  /// Contacts with objects other than ground, fragments and border walls.
  int ballCollsionCount = 0;
  int groundCollisionCount = 0;
  /// Highest speed seen at contacts with other objects.
  float maximumVelo = 0.0f;

  BirdState birdState() const { return state; }
  void setBirdState(BirdState s) { state = s; }

  /// The throw: sound, trail on, a dynamic body with the normal radius, state Thrown.
  void OnThrow();
  /// Waits `delay` seconds, clears away broken objects' fragments, then removes the ball.
  Routine DestroyAfterDelay(float delay);
  /// Removes the ball if it still exists and is active.
  void destroyball();
  /// Finds the trail, body, collider and sound and sets the resting state.
  void InitializeVariables();

  /// The longest flight in a level, seconds.
  static float flightTimeLimit(int level);

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter(const Collision& collision) override;

 private:
  bool atRest() const;
  void startRestRemoval();
  void followZoom();
  bool isLoaded() const;
  void playTap(float speed);
  void playGroundTap(float speed);

  BirdState state = BirdState::BeforeThrown;
  bool restRemovalStarted = false;
  bool flightLimitStarted = false;
};

/// Asks the fracturing package to remove the fragments of every broken bottle and plank.
void deleteBrokenFragments(Engine& engine);

/// Tap volume for a contact at `speed`: speed² / 10 within 0.1 … 4.
float tapVolume(float speed);

}  // namespace pelloran
