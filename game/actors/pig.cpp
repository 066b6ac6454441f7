/*
 * Turns a bottle's contacts into sounds, a count and a level result. The first touch of the ground
 * enters the bottle in the Global list, raises the shared count and schedules the shattering; the
 * touch that brings the count to the target also opens the cleared panel, works out the stars and
 * animates them. A fall into water marks the level as failed on the controller that all bottles
 * share, and that mark blocks a later clear. Meanwhile update polls the shared result panels and
 * brings up the level-up object once the retry object shows.
 */
#include "game/actors/pig.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/explodable.h"
#include "engine/store/key_value_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_label.h"
#include "game/actors/shatter.h"
#include "game/actors/shatter_glint.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/level_stars.h"
#include "game/core/levels.h"
#include "game/menus/audio_manager.h"
#include "game/menus/sounds_handler.h"
#include "game/text/catalogue_language.h"
#include "game/text/result_texts.h"
#include "game/text/world_completed_title.h"
#include "platform/system_language.h"

namespace pelloran {

namespace {

constexpr float kClinkSilenceSeconds = 2.0f;
/// The gate counts 0 … 3, so a bottle clinks at most four times.
constexpr int kLastClink = 3;
constexpr float kClinkVolume = 2.0f;
constexpr float kShatterDelay = 0.5f;

// Callers test the reference first, because this dereferences it directly; show and hide below
// accept an empty one.
bool shown(const Ref<GameObject>& object) { return object->activeSelf(); }
void show(const Ref<GameObject>& object) {
  if (GameObject* o = object.get()) o->setActive(true);
}
void hide(const Ref<GameObject>& object) {
  if (GameObject* o = object.get()) o->setActive(false);
}

/// The rotation whose forward axis (+z) points from `from` to `to`.
Quat lookingAt(Vec3 from, Vec3 to) {
  const Vec3 forward = to - from;
  // Coinciding points give no direction, and normalising a zero vector would divide by zero, so
  // the identity rotation stands in.
  if (glm::length(forward) < 1e-6f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  const Vec3 f = glm::normalize(forward);
  Vec3 up(0.0f, 1.0f, 0.0f);
  // A nearly vertical direction is almost parallel to +y, and their cross product would be too
  // short to normalise. Looking straight down, f = (0, -1, 0) gives a dot product of -1, so +z
  // serves as up and right becomes (1, 0, 0).
  if (std::abs(glm::dot(f, up)) > 0.999f) up = Vec3(0.0f, 0.0f, 1.0f);
  const Vec3 right = glm::normalize(glm::cross(up, f));
  return glm::quat_cast(glm::mat3(right, glm::cross(f, right), f));
}

/// One star of the result landing: its sound, when sound is on.
void playStarSound(Engine& game) {
  if (game.store().getInt(kSoundKey) != 1) return;
  if (SoundsHandler* handler = SoundsHandler::Instance.get()) handler->PlaySource1Clip(0, 0.0f);
}

}  // namespace

void Pig::reflect(TypeInfo& type) {
  Reflector<Pig>(type, "Pig")
      .field("audioSource", &Pig::audioSource)
      .field("gameOverPanel", &Pig::gameOverPanel)
      .field("pauseBtn", &Pig::pauseBtn)
      .field("replayBtn", &Pig::replayBtn)
      .field("star0", &Pig::star0)
      .field("broke", &Pig::broke)
      .field("health", &Pig::health)
      .field("spriteShownWhenHurt", &Pig::spriteShownWhenHurt)
      .field("star1", &Pig::star1)
      .field("star2", &Pig::star2)
      .field("star3", &Pig::star3)
      .field("stars", &Pig::stars)
      .operation("explodebottle", &Pig::explodebottle)
      .operation("startSound", &Pig::startSound)
      .operation("PlayStarSound", &Pig::PlayStarSound);
}

void Pig::start() {
  changeSpriteHealth = health - 30.0f;
  // Scheduled ahead of the early return below, so a bottle without a sound source still gets its
  // clink gate opened.
  invoke("startSound", kClinkSilenceSeconds);
  gameMngr = Ref<GameManager>(engine().findObjectOfType<GameManager>());
  takePanelsFrom(gameMngr.get());
  // Without a sound source the rest of the set-up is skipped, as any failure here would.
  auto* source = gameObject().getComponent<AudioSource>();
  // Leaving here keeps _explodable empty: such a bottle still counts on the ground, but its
  // shattering is never scheduled.
  if (!source) return;
  source->playOnAwake = false;
  source->stop();
  source->setClip(broke);
  _explodable = Ref<Explodable>(gameObject().getComponent<Explodable>());
  audioSource = Ref<AudioSource>(source);
}

void Pig::takePanelsFrom(const GameManager* manager) {
  // Every bottle of a level shows the same panels as the controller, so the shared bottle
  // templates leave them unset and a level only names them to differ.
  if (!manager) return;
  if (gameOverPanel.isUnset()) gameOverPanel = manager->gameOverPanel;
  if (pauseBtn.isUnset()) pauseBtn = manager->pauseBtn;
  if (replayBtn.isUnset()) replayBtn = manager->replayBtn;
  if (star0.isUnset()) star0 = manager->star0;
  if (stars.empty()) stars = manager->stars;
}

void Pig::startSound() { bottleSoundCount = 0; }

void Pig::onCollisionEnter(const Collision& collision) {
  firstTime = false;
  if (!collision.gameObject) return;
  const std::string& tag = collision.gameObject->tag();
  if (tag == "pig") clink();
  if (tag == "Bird") ballHit();
  if (tag == "ground") groundContact();
}

void Pig::clink() {
  if (bottleSoundCount > kLastClink) return;
  // The count rises even when no source is found below, so a silent contact uses up one of the
  // clinks too.
  ++bottleSoundCount;
  if (AudioSource* s = AudioManager::soundSource(engine(), &AudioManager::bottleBottle)) {
    s->setVolume(std::clamp(kClinkVolume, 0.1f, 4.0f));
    s->play();
  }
}

void Pig::ballHit() {
  if (AudioSource* s = AudioManager::soundSource(engine(), &AudioManager::ballToBottle)) s->play();
}

void Pig::groundContact() {
  const int sound = engine().store().getInt(kSoundKey);
  const Ref<GameObject> self(gameObject());
  // Membership in the shared list is what makes a bottle count once: a bottle that bounces finds
  // itself here and changes nothing more.
  const bool counted = std::find(Global::botList.begin(), Global::botList.end(), self) != Global::botList.end();
  if (sound == 1 && !counted && audioSource) audioSource->play();
  if (counted) return;
  ++Global::count;
  Global::isBottleCollission = true;
  Global::botList.push_back(self);
  // The count is raised before this test, so the bottle that reaches the target clears the level
  // itself. With a target of 3, the third bottle opens the panel; a fourth finds it showing and is
  // only counted and shattered.
  if (Global::count >= Global::target && !levelLostInWater() && gameOverPanel && !shown(gameOverPanel))
    levelCleared(sound);
  if (_explodable) invoke("explodebottle", kShatterDelay);
}

void Pig::levelCleared(int sound) {
  // A missing panel or label is skipped rather than ending the step: the stars must still be
  // stored, since the controller's own result check stands aside once this panel shows.
  show(GameManager::blackBg2);
  show(gameOverPanel);
  if (sound == 1 && AudioManager::Instance)
    if (AudioSource* s = AudioManager::Instance->LevClear.get()) s->play();
  hide(pauseBtn);
  hide(replayBtn);
  if (UILabel* title = GameManager::txt2.get()) {
    const CatalogueLanguage language = playerLanguage(engine().config().language);
    title->setText(std::string(levelClearedTextForLevel(language, Global::currentLevel)));
  }
  const int n = earnedStarsOnLevel(leftoverBalls(), Global::currentLevel);
  const GameManager* manager = engine().findObjectOfType<GameManager>();
  // A controller with campaign off still gets the panel and the stars, but nothing is stored. A
  // scene without a controller is stored like a campaign level.
  if (manager == nullptr || manager->campaign) storeClear(engine(), Global::currentLevel, n);
  ShowStars(n);
}

void Pig::ShowStars(int starCount) {
  engine().log().info("Show Stars" + std::to_string(starCount));
  TweenManager& tweens = engine().tweens();
  for (int i = 0; i < starCount; ++i) {
    // The first missing image ends the whole animation, so three earned stars with two images in
    // the list show two.
    if (i >= static_cast<int>(stars.size()) || !stars[static_cast<std::size_t>(i)]) return;
    GameObject& star = *stars[static_cast<std::size_t>(i)];
    star.setActive(true);
    const float step = static_cast<float>(i);
    Quat facing = lookingAt(star.transform().worldPosition(), Vec3(0.0f, 0.0f, -1.0f));
    // The facing was worked out in world space while the tween turns the star locally, so the
    // parent's rotation is taken out first.
    if (const GameObject* parent = star.parent())
      facing = glm::inverse(parent->transform().worldRotation()) * facing;
    // The bottle itself shatters (and is gone) before its stars land: the sound must not hang
    // on it.
    Engine& game = engine();
    // The delays grow with the index so the stars land one after another. For the third star (i =
    // 2) the turn waits 0.84 s and lasts 0.8 s, which puts its sound at about 1.64 s; its scaling
    // runs from 1.5 s to 2.7 s.
    tweens.localRotate(star, facing, 0.8f)
        .from()
        .delay(0.42f * step)
        .ease(Ease::OutBounce)
        .onComplete([&game](Tween&) { playStarSound(game); });
    tweens.localMoveY(star, 500.0f, 1.2f).from().delay(0.3f * step + 0.5f).ease(Ease::OutBounce);
    tweens.scale(star, 0.0f, 1.2f).from().delay(0.5f * step + 0.5f).ease(Ease::OutCirc);
  }
}

void Pig::PlayStarSound() { playStarSound(engine()); }

void Pig::update() {
  if (Global::count < Global::target) return;
  if (!gameOverPanel || !shown(gameOverPanel)) return;
  // The last level of a world also has its title laid out, again on each frame while the panel
  // shows; other levels go on to the plain check below.
  if (isLastLevelOfWorld(Global::currentLevel)) {
    if (!GameManager::txt2) return;
    const GameManager* controller = engine().findObjectOfType<GameManager>();
    layOutWorldCompletedTitle(*GameManager::txt2, controller ? controller->levelNo.get() : nullptr);
    if (!GameManager::retry2 || !GameManager::levelup2) return;
    if (shown(GameManager::retry2) && !shown(GameManager::levelup2)) GameManager::levelup2->setActive(true);
    return;
  }
  if (!GameManager::retry2 || !GameManager::levelup2) return;
  if (!shown(GameManager::retry2)) return;
  engine().log().info("LevelUp");
  if (!shown(GameManager::levelup2)) GameManager::levelup2->setActive(true);
}

void Pig::explodebottle() {
  // Read before the shattering, since the bottle may be gone afterwards and the glint still needs
  // the place. If the fracture component is already gone, no glint plays.
  const Vec2 at = transform().position2D();
  if (shatterWithBlast(engine(), _explodable, FragmentCleanUp::WithBrokenBottles)) ShatterGlint::playIn(engine(), at);
}

void Pig::onTriggerEnter(const Collider& other) {
  if (other.gameObject().compareTag("water")) fellIntoWater();
}

bool Pig::levelLostInWater() const {
  const GameManager* manager = gameMngr.get();
  return manager && manager->failedInWater;
}

void Pig::fellIntoWater() {
  if (UILabel* message = GameManager::gameFailedMsg2.get()) {
    const CatalogueLanguage language = playerLanguage(engine().config().language);
    message->setText(std::string(levelFailedText(language)));
  }
  if (!GameManager::gameFailed2) return;
  // Set before the check for a visible panel, so the loss is recorded even if the failed panel is
  // already up. levelLostInWater reads it when a later bottle reaches the ground.
  if (GameManager* manager = gameMngr.get()) manager->failedInWater = true;
  // A second bottle in the water stops here, which keeps the failure sound from playing again
  // while the panel shows.
  if (shown(GameManager::gameFailed2)) return;
  show(GameManager::gameFailed2);
  show(star0);
  if (AudioSource* s = AudioManager::soundSource(engine(), &AudioManager::LevFail)) s->play();
  hide(pauseBtn);
  hide(replayBtn);
  if (GameManager* manager = gameMngr.get()) {
    show(manager->blackBg);
    show(manager->failMenu);
    show(manager->failRetry);
  }
}

}  // namespace pelloran
