#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "game/core/game_states.h"

namespace pelloran {

struct TypeInfo;
class LineRenderer;
class Animator;

/// Handler of the slingshot's throw event.
using BirdThrown = std::function<void()>;

/// Turns the player's drag on the loaded ball into a throw: pull circle, bands, pouch,
/// predicted flight, lean and wobble.
class SlingShot : public Component {
 public:
  static void reflect(TypeInfo& type);
  /// The scene's slingshot, switched on or not; nullptr when there is none.
  static SlingShot* inScene(const Engine& engine);

  /// Waiting for a grab, being pulled, or the ball is in flight.
  SlingshotState slingShootState = SlingshotState::Idle;
  /// Anchors of the left and right band on the fork tips.
  Ref<GameObject> leftSlingShootOrigin;
  Ref<GameObject> rightSlingShootOrigin;
  /// Sets the direction in which the bands wrap behind the ball.
  Ref<GameObject> leftOrgin2;
  /// Kept for the scenes; nothing reads it.
  Ref<GameObject> rightOrigin2;
  /// Left and right band: point 0 on the anchor (following the fork as it leans), point 1
  /// behind the ball.
  Ref<LineRenderer> slingShootLineRenderer1;
  Ref<LineRenderer> slingShootLineRenderer2;
  /// The predicted flight (line mode).
  Ref<LineRenderer> trajectoryLineRenderer;
  /// The pouch: point 0 at the ball's centre, point 1 behind it.
  Ref<LineRenderer> slingBeltRenderer;
  /// The ball loaded now (set by the level controller).
  Ref<GameObject> birdToThrow;
  /// Where a loaded ball rests.
  Ref<GameObject> birdWaitPosition;
  /// Launch gain: speed = throwSpeed × pull².
  float throwSpeed = 10.0f;
  /// Game clock at the last release.
  float timeSinceThrown = 0.0f;
  /// The first touch, copied each frame while pulling.
  Touch firstTouch;
  /// Ball x when the player last pressed; the lean is measured from it.
  float startX = 0.0f;
  /// The slingshot's wobble after a throw (integer parameter "Action").
  Ref<Animator> animator;
  bool moveLeft = false;
  bool moveRight = false;
  /// The player has pressed at least once in this scene.
  bool userReady = false;
  /// The first touch's movement in the last frame it moved.
  Vec2 dragDist{0.0f};

  /// Adds a handler called once per throw, after the ball's velocity is set.
  void addBirdThrown(BirdThrown handler) { birdThrown.push_back(std::move(handler)); }

  /// Puts the loaded ball on the rest position, state Idle, and clears away broken objects' fragments.
  void InitializeBird();
  /// Lean, bands and pouch for the ball's current position; the bands start on the fork tips
  /// as they lean.
  void DisplaySlingshootLineRenderers();
  /// Switches both bands and the pouch on or off.
  void SetSlingshotLinerenderersActive(bool active);
  /// Shows the predicted flight for a pull of `distance`.
  void DisplayTrajectoryLineRenderer(float distance);
  void SetTrajectoryLineRendererActive(bool active);
  /// Dots mode: places one dot per point, making the dots on first use.
  void CreateDotsLine(std::span<const Vec2> points);
  /// Dots mode: removes the dots.
  void ClearDots();
  /// Launches the loaded ball for a pull of `distance`.
  void ThrowBird(float distance);
  /// Ends the wobble: "Action" back to 0 after 0.5 s, animation off 1 s later.
  Routine reseting();

  /// The band middle: centre of the pull circle and aim point.
  Vec3 bandMiddle() const { return slingShootMiddleVector; }
  /// The predicted launch velocity of the current pull.
  Vec2 predictedVelocity() const { return segVelocity; }
  /// Dots mode: the dot objects of the current pull.
  const std::vector<Ref<GameObject>>& dots() const { return spots; }

  void awake() override;
  void update() override;

  /// Trajectory point spacing, in fixed physics steps.
  static constexpr float kInterval = 0.7f;
  static constexpr int kTrajectoryPoints = 25;

 private:
  void updateIdle(GameObject& bird);
  void updatePulling(GameObject& bird);
  void playPullSound();
  bool pointerWorld(Vec3& out) const;
  /// Where the player pulls to, in the world: the pointer, or the band middle plus the aim of
  /// the keys or stick. The rest of the pull is the same for both.
  bool pullPoint(Vec3& out) const;
  /// The pull goes on: the pointer is held, or no confirm key has released a key pull and the
  /// stick steering it has not been let go.
  bool pullHeld() const;
  /// The stick steered this pull and is back in its dead zone.
  bool stickLetGo() const;
  /// The game is paused (time scale 0): no press, key or stick starts a pull.
  bool paused() const;
  /// An arrow key or the stick takes hold of the resting ball; true when it did.
  bool startKeyPull(GameObject& bird);
  /// Moves the key aim by the held arrows (or puts it where the stick is), inside the circle.
  void stepAim();
  /// The ball is held: small collider, state UserPulling.
  void grab(GameObject& bird);
  /// Records a press: the lean's start and that the player has pressed.
  void notePress(const GameObject& bird);
  void placeThrowEffect();
  void anchorBands();
  /// Ties a band's free end to the pouch at `end`, thinner the farther it is stretched.
  void tieToPouch(const Ref<LineRenderer>& band, Vec2 end);
  /// Leans the slingshot by `degrees` about its foot.
  void leanTo(float degrees);
  /// Line mode: the predicted path from where it leaves the ball (`gap` from its centre) on.
  void drawTrajectoryAhead(LineRenderer& trajectory, float gap) const;

  Vec3 slingShootMiddleVector{0.0f};
  /// Where the slingshot stands upright; leaning turns it about its foot below.
  Vec3 uprightPosition{0.0f};
  /// The bands' start and end widths while slack, as the scene gives them.
  Vec2 slackWidths{0.1f};
  bool ribbonPullSoundPlayed = false;
  /// The current pull is made with the arrow keys or the stick, not the pointer.
  bool keyPull = false;
  /// The key pull's ball offset from the band middle, world units.
  Vec2 aim{0.0f};
  /// The stick has steered the current key pull.
  bool stickSteered = false;
  Vec2 segVelocity{0.0f};
  /// The predicted flight of the current pull, kept so that aiming allocates nothing.
  std::array<Vec2, kTrajectoryPoints> trajectoryPoints{};
  /// true: the trajectory is one line; false: a row of dot objects.
  bool oldLine = true;
  float scaleDecreaseRate = 0.01f;
  /// Template copied for each trajectory dot.
  Ref<GameObject> _dot;
  std::vector<Ref<GameObject>> spots;
  bool created = false;
  std::vector<Ref<GameObject>> objs;
  std::vector<BirdThrown> birdThrown;
};

}  // namespace pelloran
