/*
 * Drops bottles into small scenes and checks what follows: counting a fall, shattering, clinking,
 * clearing the level with stars, or losing it in water. Most scenes are JSON text, joined from a
 * shared set of panels and fragments for mugs, ground and pond, then loaded into a headless
 * engine. After loading, a test writes the shared statics (target, balls thrown, result panels),
 * lets frames run, and reads back the statics, panels, key-value store and audio sources. Because
 * the bottle is destroyed when it shatters, tests hold it through a Ref or look it up again.
 */
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/physics/explodable.h"
#include "engine/render/particle_system.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_label.h"
#include "game/core/comfort_settings.h"
#include "game/core/level_buildup.h"
#include "game/text/catalogue_language.h"
#include "game/text/result_texts.h"
#include "platform/system_language.h"
#include "targets_fixture.h"

namespace pelloran::test {
namespace {

/// Panels and buttons as a level has them, a blast, the shared sounds, and `extra` objects.
std::string levelScene(const std::string& extra) {
  // `extra` lands directly behind the UI object in the same array, so every fragment passed in
  // must begin with its own comma. Panels expected to appear start inactive, while Pause and
  // Replay start active so that a test can see them being hidden.
  return R"({"objects": [
    {"template": "AudioManager"},
    {"name": "Blast", "components": [{"type": "ExplosionForce", "force": 20, "radius": 3}]},
    {"name": "UI", "children": [
      {"name": "Cleared", "active": false},
      {"name": "BlackBg", "active": false},
      {"name": "Failed", "active": false},
      {"name": "Star0", "active": false},
      {"name": "Retry", "active": false},
      {"name": "FailRetry", "active": false},
      {"name": "FailMenu", "active": false},
      {"name": "LevelUp", "active": false},
      {"name": "Pause"},
      {"name": "Replay"},
      {"name": "StarA", "active": false, "position": [-100, 0]},
      {"name": "StarB", "active": false, "position": [0, 20]},
      {"name": "StarC", "active": false, "position": [100, 0]},
      {"name": "Title", "components": [{"type": "UILabel"}]},
      {"name": "FailMsg", "components": [{"type": "UILabel"}]},
      {"name": "LevelNo", "components": [{"type": "UILabel"}]}
    ]})" +
         extra + "]}";
}

// Has no leading comma, because mugAt puts it first in the components array. A replacement may
// hold several components separated by commas.
const char* const kFallingBody = R"({"type": "Rigidbody2D"})";

/// A mug whose panels are those of levelScene, dropped from `height` above y = 0 at `x`.
std::string mugAt(float x, float height, const std::string& body = kFallingBody) {
  // The origin sits 0.33 above the requested height: mug(1.0f) starts at y 1.33, which is where
  // the clink test aims its pieces.
  return R"(,{"template": "bottles/mug", "name": "Mug", "position": [)" + std::to_string(x) + ", " +
         std::to_string(0.33f + height) + R"(], "components": [)" + body + R"(, {"type": "Pig",
      "gameOverPanel": "/UI/Cleared", "pauseBtn": "/UI/Pause", "replayBtn": "/UI/Replay",
      "star0": "/UI/Star0", "stars": ["/UI/StarA", "/UI/StarB", "/UI/StarC"]}]})";
}

std::string mug(float height, const std::string& body = kFallingBody) { return mugAt(0.0f, height, body); }

// The "ground" tag matters as much as the edge: the plank test uses a surface without it, and
// there the bottle never counts.
const char* const kGround =
    R"(,{"name": "Ground", "tag": "ground", "components": [{"type": "EdgeCollider2D", "points": [[-50, 0], [50, 0]]}]})";

/// A pond under x = 0 and a level controller with the panels of levelScene; `fields` adds to its own.
std::string pondAndController(int level, const std::string& fields = "") {
  // `fields` is pasted between "target" and "blackBg", so a non-empty value must end with a comma.
  return R"(,{"template": "Water", "position": [0, -1]},
    {"name": "Controller", "components": [{"type": "GameManager", "currentLevel": )" +
         std::to_string(level) + R"(, "target": 1, )" + fields + R"(
      "blackBg": "/UI/BlackBg", "failMenu": "/UI/FailMenu", "failRetry": "/UI/FailRetry",
      "gameFailed": "/UI/Failed", "gameFailedMsg": "/UI/FailMsg", "txt": "/UI/Title",
      "levelNo": "/UI/LevelNo", "levelNoFail": "/UI/LevelNo", "retry": "/UI/Retry", "levelup": "/UI/LevelUp"}]})";
}

class PigTest : public ActorsTest {
 protected:
  // Searches below the UI object, which also finds panels that are still inactive.
  GameObject& ui(std::string_view name) {
    GameObject* o = object("UI").findPath(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  /// The statics the level controller hands to the bottles when its scene starts.
  void shareResultPanels() {
    // Call this after load, since the panels are looked up in the running scene. Scenes with
    // pondAndController do without it, because there the controller fills these statics itself.
    GameManager::blackBg2 = ui("BlackBg");
    GameManager::retry2 = ui("Retry");
    GameManager::levelup2 = ui("LevelUp");
    GameManager::gameFailed2 = ui("Failed");
    GameManager::txt2 = ui("Title").getComponent<UILabel>();
    GameManager::gameFailedMsg2 = ui("FailMsg").getComponent<UILabel>();
  }
  // Lets expected titles come from the catalogue in the configured language instead of being
  // spelled out in the tests.
  CatalogueLanguage language() {
    return playerLanguage(engine->config().language);
  }
};

TEST_F(PigTest, BottleBouncingOnTheGroundCountsSoundsAndShattersOnce) {
  soundOn();
  // The bouncy box is there to get a second contact in before the bottle shatters. Falling 0.15
  // takes about 0.17 s, and leaving the ground at 0.9 of the landing speed brings the mug back
  // about 0.31 s later, within the half second checked below.
  load(levelScene(std::string(kGround) +
                  mug(0.15f, R"({"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "bounciness": 0.9})")));
  shareResultPanels();
  // With a target of 5 a single bottle cannot clear the level, so the cleared panel must still be
  // hidden at the end.
  Global::target = 5;
  GameObject& bottle = object("Mug");
  // Turns false once the bottle is destroyed. The plain `bottle` reference and `breaking` must not
  // be used after that.
  const Ref<GameObject> bottleRef(bottle);
  const Ref<Explodable> explodable(bottle.getComponent<Explodable>());
  AudioSource* breaking = bottle.getComponent<AudioSource>();
  std::vector<bool> breakingAtContact;
  // Notes at each ground contact whether the breaking sound is playing, then stops it. A later
  // entry can therefore be true only if a bounce started the sound again, not because the first
  // one is still running.
  bottle.addComponent<ContactProbe>().onContact = [&](const Collision& c) {
    if (!c.gameObject->compareTag("ground")) return;
    breakingAtContact.push_back(breaking->isPlaying());
    breaking->stop();
  };
  float firstContact = -1.0f;
  // The 3 s limit ends the loop if the bottle never shatters, and the assertion after it then
  // reports the failure.
  while (bottleRef && engine->time().time < 3.0f) {
    engine.frames(1);
    // -1 means no contact has counted yet, so only the first frame with a raised count sets the
    // time.
    if (firstContact < 0.0f && Global::count > 0) firstContact = engine->time().time;
  }
  ASSERT_FALSE(bottleRef) << "the bottle shattered";
  EXPECT_NEAR(engine->time().time - firstContact, 0.5f, 0.05f);
  ASSERT_GE(breakingAtContact.size(), 2u) << "the bottle bounced before shattering";
  EXPECT_TRUE(breakingAtContact[0]) << "breaking sound at the counting contact";
  for (std::size_t i = 1; i < breakingAtContact.size(); ++i) EXPECT_FALSE(breakingAtContact[i]) << "bounce " << i;
  EXPECT_EQ(Global::count, 1);
  EXPECT_TRUE(Global::isBottleCollission);
  EXPECT_EQ(Global::botList.size(), 1u);
  ASSERT_EQ(Global::brokenBotList.size(), 1u);
  EXPECT_TRUE(Global::brokenBotList[0] == explodable);
  // Case matters in these tags: "Pig" marks a whole bottle, "pig" a fragment.
  const std::size_t fragments = engine->findObjectsWithTag("pig").size();
  EXPECT_GE(fragments, 2u) << "shattered into pieces (small sprites get fewer, larger ones)";
  // One second is twice the shatter delay, long enough for a second shattering set off by a bounce
  // to show up as extra fragments.
  engine.seconds(1.0f);
  EXPECT_EQ(engine->findObjectsWithTag("pig").size(), fragments) << "no second shattering";
  EXPECT_EQ(Global::count, 1) << "fragments on the ground count nothing";
  EXPECT_FALSE(ui("Cleared").activeSelf());
}

// A mug that falls and shatters beside the level's one glint effect.
class PigGlintTest : public PigTest {
 protected:
  // The mug's last place before it shattered.
  Vec2 shatterMug() {
    // The glint starts at (30, 30), far from the mug, so particles found near the mug prove that
    // the burst was moved there. Zero start speed and a lifetime of 0.5 s keep them in place to be
    // measured.
    load(levelScene(std::string(kGround) + mug(0.15f) + R"(,{"name": "Glint", "position": [30, 30], "components": [
        {"type": "ParticleSystem", "lifetime": 0.5, "startSpeedMin": 0, "startSpeedMax": 0},
        {"type": "ShatterGlint", "glint": ".", "particles": 8}]})"));
    shareResultPanels();
    Global::target = 5;
    const Ref<GameObject> bottle(object("Mug"));
    Vec2 last{0.0f};
    while (bottle && engine->time().time < 3.0f) {
      // Read before each frame, because the bottle may be gone after it. The result is at most one
      // frame old, which the 0.5 tolerance in the glint test allows for.
      last = bottle->transform().position2D();
      engine.frames(1);
    }
    EXPECT_FALSE(bottle) << "the bottle shattered";
    return last;
  }
  const ParticleSystem& glint() { return *object("Glint").getComponent<ParticleSystem>(); }
};

// The glint bursts where the bottle was when it shatters.
TEST_F(PigGlintTest, ShatteringBurstsTheLevelsGlintWhereTheBottleWas) {
  const Vec2 last = shatterMug();
  ASSERT_EQ(glint().particleCount(), 8);
  for (int i = 0; i < glint().particleCount(); ++i) EXPECT_LT(glm::distance(glint().particle(i).position, last), 0.5f);
}

TEST_F(PigGlintTest, CalmerEffectsShatterWithoutTheGlint) {
  ComfortSettings calmer;
  calmer.reduceEffects = true;
  // Saved before shatterMug loads the scene, so the setting is already stored whenever the game
  // reads it.
  calmer.save(engine->store());
  shatterMug();
  EXPECT_EQ(glint().particleCount(), 0);
}

TEST_F(PigTest, BottleKnockedOverOnAPlankNeverCounts) {
  soundOn();
  // The plank is 0.2 thick and centred at y -0.1, so its top is y = 0 and the mug starts out
  // standing on it.
  load(levelScene(R"(,{"name": "Plank", "position": [0, -0.1],
      "components": [{"type": "BoxCollider2D", "size": [30, 0.2]}]})" + mug(0.0f)));
  shareResultPanels();
  // Here one wrongly counted bottle would be enough to clear the level, so the hidden panel at the
  // end is a second check on the count.
  Global::target = 1;
  engine.seconds(0.3f);
  body("ball", "Bird", Vec2(-0.9f, 0.55f), Vec2(15.0f, 0.0f), 0.25f).getComponent<Rigidbody2D>()->setGravityScale(1.0f);
  // At 15 units a second the ball needs less than 0.06 s for the 0.9 to the mug's centre. Six
  // frames, 0.1 s at 60 a second, cover the hit while its sound is still playing.
  engine.frames(6);
  EXPECT_TRUE(AudioManager::Instance->ballToBottle->isPlaying()) << "the ball's hit sounds";
  engine.seconds(3.0f);
  ASSERT_NE(engine->find("Mug"), nullptr);
  const Vec3 at = object("Mug").transform().worldPosition();
  // The plank reaches to x 15, so the mug has room to slide without dropping off the end.
  EXPECT_GT(at.x, 2.0f) << "the hit sent it sliding";
  EXPECT_GT(at.y, 0.0f) << "still on the plank";
  EXPECT_EQ(Global::count, 0);
  EXPECT_TRUE(Global::botList.empty());
  EXPECT_TRUE(engine->findObjectsWithTag("pig").empty());
  EXPECT_FALSE(ui("Cleared").activeSelf());
}

TEST_F(PigTest, ClinksAreSilentForTwoSecondsThenAtMostFourAndOnlyForFragments) {
  soundOn();
  // The scene has no ground, so nothing here can raise the count. The mug has to stay at its
  // height, since all the pieces are sent at the same spot.
  load(levelScene(mug(1.0f, R"({"type": "Rigidbody2D", "bodyType": 1})")));
  Global::target = 5;
  engine.frames(1);
  AudioSource* clinkSource = AudioManager::Instance->bottleBottle.get();
  ASSERT_NE(clinkSource, nullptr);
  int clinks = 0;
  // Shoots one piece with this tag at the mug. It starts 1.2 to the left at 8 units a second,
  // arrives within 0.15 s and is destroyed after 0.3 s, before the 24 frames end, so pieces of
  // successive hits never mix.
  auto hit = [&](const char* tag) {
    GameObject& b = body("piece", tag, Vec2(-1.2f, 1.33f), Vec2(8.0f, 0.0f), 0.15f);
    engine->destroy(b, 0.3f);
    for (int i = 0; i < 24; ++i) {
      engine.frames(1);
      // Stopping the source after counting makes one clink count once, however many frames its
      // sound would last.
      if (clinkSource->isPlaying()) {
        ++clinks;
        clinkSource->stop();
      }
    }
  };
  hit("pig");
  hit("pig");
  // Guards the premise: both hits must have ended while the gate was still shut, or the zero below
  // would prove nothing.
  ASSERT_LT(engine->time().time, 2.0f);
  EXPECT_EQ(clinks, 0) << "the gate is shut for the first 2 s";
  engine.seconds(2.1f - engine->time().time);
  hit("Pig");
  EXPECT_EQ(clinks, 0) << "a whole bottle does not clink";
  // Six hits are two more than the limit, so a count of exactly 4 shows the cap at work.
  for (int i = 0; i < 6; ++i) hit("pig");
  EXPECT_EQ(clinks, 4);
  EXPECT_EQ(Global::count, 0);
}

// One row of the star table. `thrown` can exceed the three balls when the extra ball was used, and
// `storedAfter` can exceed `shown` because a poorer replay leaves the better result in the store.
struct StarCase {
  int level;
  int thrown;
  int storedBefore;
  int shown;
  int storedAfter;
};

// GoogleTest finds this through the namespace of StarCase and prints the row with it when a case
// fails.
void PrintTo(const StarCase& c, std::ostream* os) {
  *os << "level " << c.level << ", " << c.thrown << " of 3 balls thrown, stored " << c.storedBefore;
}

class PigStarsTest : public PigTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(PigStarsTest, TargetBottleClearsTheLevelWithStarsByBallsLeft) {
  const StarCase row = GetParam();
  soundOn();
  load(levelScene(std::string(kGround) + mug(0.3f)));
  shareResultPanels();
  // The next-level button is shown only in step with the retry button, which levelScene leaves
  // inactive.
  ui("Retry").setActive(true);
  Global::currentLevel = row.level;
  Global::target = 1;
  Global::TotalbirdCount = 3;
  Global::birdCount = row.thrown;
  // A 0 in the row stands for a level never cleared, so no key is written at all.
  if (row.storedBefore > 0) engine->store().setInt(levelStarsKey(row.level), row.storedBefore);
  // The mug falls 0.3 in about 0.25 s and shatters half a second later, so one second covers both.
  engine.seconds(1.0f);
  ASSERT_EQ(Global::count, 1);
  EXPECT_TRUE(ui("Cleared").activeSelf());
  EXPECT_TRUE(ui("BlackBg").activeSelf());
  EXPECT_FALSE(ui("Pause").activeSelf());
  EXPECT_FALSE(ui("Replay").activeSelf());
  EXPECT_TRUE(AudioManager::Instance->LevClear->isPlaying());
  EXPECT_EQ(engine->store().getInt(levelStarsKey(row.level)), row.storedAfter);
  const std::vector<const char*> stars{"StarA", "StarB", "StarC"};
  // Stars fill from the first: with 2 shown, StarA and StarB are active and StarC is not.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ui(stars[static_cast<std::size_t>(i)]).activeSelf(), i < row.shown) << i;
  EXPECT_EQ(ui("Title").getComponent<UILabel>()->text, std::string(levelClearedTextForLevel(language(), row.level)));
  EXPECT_TRUE(ui("LevelUp").activeSelf()) << "next-level button follows the retry button";
  const bool worldEnd = isLastLevelOfWorld(row.level);
  // Comparing the two booleans checks both directions: the last level of a world must use size 25,
  // and other levels must not.
  EXPECT_EQ(ui("Title").getComponent<UILabel>()->fontSize == 25, worldEnd);
  engine.seconds(3.0f);
  const Transform& star = ui("StarB").transform();
  // StarB is the second star, so it has only been animated when at least two are shown. Its
  // resting height of 20 comes from levelScene.
  if (row.shown >= 2) {
    EXPECT_NEAR(star.localPosition().y, 20.0f, 1e-3f) << "stars settle where they were placed";
    EXPECT_NEAR(star.localScale().x, 1.0f, 1e-3f);
  }
}

// The bottle shatters half a second after it lands, long before its stars have turned in.
TEST_F(PigTest, EachStarLandsWithItsSoundThoughTheBottleHasShattered) {
  soundOn();
  load(levelScene(std::string(kGround) + R"(,{"template": "SoundsHandler"})" + mug(0.3f)));
  shareResultPanels();
  ui("Retry").setActive(true);
  Global::currentLevel = 7;
  Global::target = 1;
  Global::TotalbirdCount = 3;
  Global::birdCount = 1;  // three stars
  int starSounds = 0;
  float before = -1.0f;  // where the star sound was a frame ago; -1 when silent
  for (int frame = 0; frame < 4 * 60; ++frame) {
    engine.frames(1);
    const SoundsHandler* handler = SoundsHandler::Instance.get();
    ASSERT_NE(handler, nullptr);
    const AudioSource& sound = *handler->AudioSource1;
    // A start is either sound after silence or a playback position that jumped back. If one star's
    // sound is cut off at 0.30 s and restarts at 0.02 s for the next, that still counts as a new
    // star.
    if (sound.isPlaying() && (before < 0.0f || sound.time() < before)) ++starSounds;
    before = sound.isPlaying() ? sound.time() : -1.0f;
  }
  EXPECT_EQ(Global::count, 1);
  EXPECT_EQ(engine->findObjectOfType<Pig>(), nullptr) << "the bottle is gone";
  EXPECT_EQ(starSounds, 3);
}

// On level 7 the stars are 4 minus the balls thrown, but never below 1: 2 thrown give 2, while 3
// and 4 thrown both give 1.
INSTANTIATE_TEST_SUITE_P(Rows, PigStarsTest,
                         ::testing::Values(StarCase{7, 1, 0, 3, 3},    // first of three balls
                                           StarCase{7, 2, 0, 2, 2},    // one ball still waiting
                                           StarCase{7, 3, 0, 1, 1},    // the last ball
                                           StarCase{7, 4, 0, 1, 1},    // the extra ball
                                           StarCase{135, 3, 0, 3, 3},  // always three here
                                           StarCase{213, 4, 0, 3, 3},
                                           StarCase{7, 3, 3, 1, 3},    // a replay keeps the best
                                           StarCase{7, 2, 1, 2, 2},
                                           StarCase{150, 1, 0, 3, 3}));  // world-completed title

TEST_F(PigTest, WaterFailsTheLevelEvenAfterTheTargetWasReached) {
  soundOn();
  load(levelScene(pondAndController(1) + mug(0.0f)));
  // Puts the level in the state after a clear, with the count at the controller's target of 1 and
  // the panel showing, before the mug reaches the water.
  Global::count = 1;
  ui("Cleared").setActive(true);
  engine.seconds(2.0f);
  ASSERT_TRUE(GameManager::gameFailed2) << "the controller shared its panels";
  EXPECT_TRUE(ui("Failed").activeSelf());
  EXPECT_TRUE(ui("Star0").activeSelf());
  EXPECT_TRUE(ui("BlackBg").activeSelf());
  EXPECT_TRUE(ui("FailMenu").activeSelf());
  EXPECT_TRUE(ui("FailRetry").activeSelf());
  EXPECT_FALSE(ui("Pause").activeSelf());
  EXPECT_FALSE(ui("Replay").activeSelf());
  EXPECT_EQ(ui("FailMsg").getComponent<UILabel>()->text, std::string(levelFailedText(language())));
  EXPECT_TRUE(AudioManager::Instance->LevFail->isPlaying());
  EXPECT_NEAR(engine->audio().musicGain(), AudioSystem::kDuckGain, 1e-6f)
      << "the music makes room for the level-failed jingle";
  EXPECT_EQ(Global::count, 1) << "water counts nothing";
}

TEST_F(PigTest, ABottleDownAfterTheLevelFailedInWaterDoesNotClearIt) {
  soundOn();
  const int level = 7;
  // The bank begins at x 6, which leaves the pond open under the mug at x 0 and catches the one at
  // x 10.
  const char* const bank =
      R"(,{"name": "Bank", "tag": "ground", "components": [{"type": "EdgeCollider2D", "points": [[6, 0], [50, 0]]}]})";
  // The first mug drops into the pond; the second lands on the bank a moment later.
  load(levelScene(pondAndController(level, R"("gameOverPanel": "/UI/Cleared", "pauseBtn": "/UI/Pause",
      "replayBtn": "/UI/Replay", "star0": "/UI/Star0", "star3": "/UI/StarC",)") +
                  bank + mugAt(0.0f, 0.0f) + mugAt(10.0f, 4.0f)));
  Global::TotalbirdCount = 3;
  Global::birdCount = 1;  // a clear now would earn three stars
  // The second mug falls 4 units in about 0.9 s, so it lands well after the first has reached the
  // pond and well within these 2 s.
  engine.seconds(2.0f);
  ASSERT_TRUE(ui("Failed").activeSelf()) << "the first mug fell into the pond";
  ASSERT_EQ(Global::count, 1) << "the second mug reached the ground, and with it the target";
  EXPECT_FALSE(ui("Cleared").activeSelf());
  EXPECT_FALSE(AudioManager::Instance->LevClear->isPlaying());
  for (const char* star : {"StarA", "StarB", "StarC"}) EXPECT_FALSE(ui(star).activeSelf()) << star;
  GameManager* controller = engine->findObjectOfType<GameManager>();
  ASSERT_NE(controller, nullptr);
  // Called by hand because it is a second way to a clear: with the count at the target, only the
  // earlier failure holds it back.
  controller->checkResult();  // as the timer after the last shot calls it
  EXPECT_FALSE(ui("Cleared").activeSelf()) << "the controller's result check keeps it lost";
  EXPECT_FALSE(ui("StarC").activeSelf());
  EXPECT_TRUE(ui("Failed").activeSelf());
  EXPECT_EQ(engine->store().getInt(levelStarsKey(level)), 0) << "no stars stored";
}

TEST_F(PigTest, BottlesOfALevelFileClearItWithTheControllersPanels) {
  soundOn();
  prepareGame(*engine);
  ASSERT_TRUE(engine->loadSceneNow(levelSceneName(2))) << engine->lastSceneError();
  // The bottles are in play once the structure has built up.
  engine.frames(1);
  ASSERT_TRUE(LevelBuildup::Instance);
  // Waits for the structure to finish, for at most 600 frames, so a build-up that never ends
  // cannot hang the test.
  for (int frame = 0; frame < 600 && !LevelBuildup::Instance->built(); ++frame) engine.frames(1);
  const std::vector<GameObject*> bottles = engine->findObjectsWithTag("Pig");
  ASSERT_EQ(bottles.size(), 2u);
  ASSERT_EQ(Global::target, 2);
  // Set each bottle down beside the structure, where it drops onto the ground.
  for (std::size_t i = 0; i < bottles.size(); ++i) {
    // The bottles go down one at a time, at x 16 and then 18. The 1.5 s between them let the first
    // land and shatter, so the count can be checked after each. A shattered bottle's pointer is
    // not used again.
    bottles[i]->transform().setLocalPosition(Vec3(16.0f + 2.0f * static_cast<float>(i), -2.5f, 0.0f));
    engine.seconds(1.5f);
    EXPECT_EQ(Global::count, static_cast<int>(i) + 1);
  }
  GameObject* panel = engine->find("Level/Canvas/GameOverPanel");
  ASSERT_NE(panel, nullptr) << "the cleared panel is shown";
  EXPECT_EQ(engine->store().getInt(levelStarsKey(2)), 3) << "no ball thrown yet";
  EXPECT_TRUE(engine->findObjectsWithTag("Pig").empty());
  EXPECT_EQ(Global::brokenBotList.size(), 2u);
}

}  // namespace
}  // namespace pelloran::test
