#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class AudioSource;
class Explodable;
class GameManager;

/// A target bottle or mug: counts once when it first touches the ground, shatters half a second
/// later, clears the level when it brings the count up to the target, fails the level in water,
/// and clinks when fragments or the ball strike it.
class Pig : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Plays the breaking sound.
  Ref<AudioSource> audioSource;
  /// The level-cleared panel. This and the other panel references below that a scene leaves
  /// unset are taken from the level controller's when the scene starts.
  Ref<GameObject> gameOverPanel;
  /// In-level buttons, hidden at the result.
  Ref<GameObject> pauseBtn;
  Ref<GameObject> replayBtn;
  /// The level controller of the scene.
  static inline Ref<GameManager> gameMngr;
  /// The zero-stars image of the failed panel.
  Ref<GameObject> star0;
  /// Breaking clip (a file under sounds/), put on `audioSource` at scene start.
  std::string broke;

  /// Kept for the scenes; no behaviour reads them.
  float health = 150.0f;
  std::string spriteShownWhenHurt;
  float changeSpriteHealth = 0.0f;
  Ref<GameObject> star1;
  Ref<GameObject> star2;
  Ref<GameObject> star3;
  int count = 0;
  bool firstTime = true;
  bool bottlesfound = false;
  bool hitonce = false;

  /// Plays the star animation for `count` stars.
  void ShowStars(int starCount);
  /// Shatters the bottle into fragments with a blast at its position.
  void explodebottle();
  /// Opens the clink gate.
  void startSound();
  /// Plays the star sound.
  void PlayStarSound();

  void start() override;
  void update() override;
  void onCollisionEnter(const Collision& collision) override;
  void onTriggerEnter(const Collider& other) override;

 private:
  /// Contact with the ground: counts the bottle once and schedules its shattering.
  void groundContact();
  void levelCleared(int sound);
  void takePanelsFrom(const GameManager* manager);
  void clink();
  void ballHit();
  void fellIntoWater();
  /// A bottle of this level fell into water: it stays lost whatever falls after.
  bool levelLostInWater() const;

  Ref<Explodable> _explodable;
  /// Clinks played so far; starts above the limit so the gate stays shut until startSound.
  int bottleSoundCount = 10;
  /// The star images of the cleared panel, in order.
  std::vector<Ref<GameObject>> stars;
};

}  // namespace pelloran
