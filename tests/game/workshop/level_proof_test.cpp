// Proof before sharing, through the headless engine: the workshop proves the level with the
// solver in a child process while frames go on, shares only a proven level, marks the piece of a
// level that moves on its own, and proves an imported level afresh whatever proof came with it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_label.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/game_app.h"
#include "game/workshop/level_workshop.h"
#include "game/workshop/share_code.h"
#include "game/workshop/shared_level.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

using State = LevelProof::State;

/// The palette's wooden block and green bottle, and the steps up that stand the bottle on the
/// block (both are placed on the ground where structures stand).
constexpr int kBlock = 4;
constexpr int kBottle = 28;
constexpr int kStepsOntoTheBlock = 5;

class LevelProofTest : public ::testing::Test {
 protected:
  void SetUp() override { open(); }
  void TearDown() override { resetGameStatics(); }

  /// A game on a data folder of its own, in the workshop.
  void open() {
    engine = std::make_unique<testing::HeadlessEngine>();
    resetGameStatics();
    prepareGame(**engine);
    ASSERT_TRUE((*engine)->loadSceneNow(kWorkshopScene)) << (*engine)->lastSceneError();
    engine->frames(1);
  }
  void tap(EngineKey key) {
    (*engine)->input().pressKey(key);
    engine->frames(1);
    (*engine)->input().releaseKey(key);
    engine->frames(1);
  }
  void taps(EngineKey key, int times) {
    for (int i = 0; i < times; ++i) tap(key);
  }
  void click(Vec2 at) {
    (*engine)->input().pressPointer(at);
    engine->frames(1);
    (*engine)->input().releasePointer(at);
    engine->frames(1);
  }
  /// Frames go on, as in the game, until the solver has said what it found (or a minute).
  State untilProofSettles() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (proof().state == State::Proving && std::chrono::steady_clock::now() < until) {
      engine->frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    engine->frames(1);
    return proof().state;
  }
  const LevelProof& proof() const { return LevelWorkshop::session().prover->proof(); }
  const WorkshopLevel& level() const { return LevelWorkshop::session().level; }
  LevelWorkshop& workshop() { return *(*engine)->findObjectOfType<LevelWorkshop>(); }
  std::string labelText(const char* path) {
    GameObject* object = (*engine)->find(path);
    return object ? object->getComponent<UILabel>()->text : "(hidden)";
  }

  /// A block with a bottle standing on it, with keys alone.
  void buildWithKeys(int bottleSteps = kStepsOntoTheBlock) {
    taps(EngineKey::NextPiece, kBlock);
    tap(EngineKey::Confirm);
    taps(EngineKey::NextPiece, kBottle - kBlock);
    tap(EngineKey::Confirm);
    taps(EngineKey::Up, bottleSteps);
    tap(EngineKey::Back);
  }
  /// Imports a code (a copy: the first game's session goes) in a second game with a data folder of its own and plays the clearing play.
  void importAndPlayElsewhere(std::string code, std::string built) {
    engine.reset();
    open();
    ASSERT_TRUE(workshop().importShared(code));
    EXPECT_EQ(level().levelText(), built);
    EXPECT_FALSE(LevelWorkshop::proven());
    ASSERT_EQ(untilProofSettles(), State::Proven) << proof().error;
    tap(EngineKey::ReplayShot);
    ASSERT_TRUE((*engine)->holding());
    for (int i = 0; i < 60 * 40 && (*engine)->holding(); ++i) engine->frames(1);
    EXPECT_FALSE((*engine)->holding());
    EXPECT_TRUE(LevelWorkshop::session().watchCleared);
    // The workshop comes back as it was, its statics its own again.
    EXPECT_EQ(level().levelText(), built);
    tap(EngineKey::Pause);
    EXPECT_EQ((*engine)->activeSceneName(), kWorkshopPlayScene);
  }

  std::unique_ptr<testing::HeadlessEngine> engine;
};

TEST_F(LevelProofTest, KeysAloneBuildAProvenLevelThatIsSharedAndPlayedElsewhere) {
  buildWithKeys();
  EXPECT_EQ(proof().state, State::Proving);
  tap(EngineKey::ShareLevel);
  EXPECT_TRUE(LevelWorkshop::session().sharedCode.empty()) << "shared before it was proven";
  ASSERT_EQ(untilProofSettles(), State::Proven) << proof().error;
  EXPECT_EQ(proof().ballsUsed, 1);
  EXPECT_EQ(proof().balls, 3);
  EXPECT_EQ(labelText("Canvas/Proof/Figures/Balls"), "1/3");
  tap(EngineKey::ShareLevel);
  const WorkshopSession& s = LevelWorkshop::session();
  ASSERT_EQ(s.sharedCode.rfind("PLW1-", 0), 0u);
  // The file holds the level and its proof, and reads back to the same bytes.
  std::string error;
  const std::optional<SharedLevel> file = readSharedLevelFile(s.sharedFile, error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->recording, proof().recording);
  EXPECT_EQ(file->build, thisBuild());
  std::string bytes;
  {
    std::ifstream in(s.sharedFile, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(sharedLevelText(file->level, file->recording), bytes);
  importAndPlayElsewhere(s.sharedCode, level().levelText());
}

TEST_F(LevelProofTest, TheMouseAloneBuildsAProvenLevelThatIsSharedAndPlayedElsewhere) {
  // The panel's buttons, in design pixels from the bottom left.
  const Vec2 place(530.0f, 650.0f);
  const Vec2 nextPiece(650.0f, 650.0f);
  const Vec2 share(190.0f, 530.0f);
  for (int i = 0; i < kBlock; ++i) click(nextPiece);
  click(place);
  for (int i = kBlock; i < kBottle; ++i) click(nextPiece);
  click(place);
  ASSERT_EQ(level().pieces().size(), 2u);
  const Camera* camera = Camera::main(**engine);
  const Vec2 from = level().pieces()[1].position;
  // Dropped a little above the block, off the grid: it comes to rest on the block's top (the
  // block's centre 0.5 below it, the bottle's foot 0.64 below its centre).
  const Vec2 above = level().pieces()[0].position + Vec2(0.0f, 1.25f);
  (*engine)->input().pressPointer(Vec2(camera->worldToScreenPoint(Vec3(from, 0.0f))));
  engine->frames(1);
  (*engine)->input().movePointer(Vec2(camera->worldToScreenPoint(Vec3(above, 0.0f))));
  engine->frames(1);
  (*engine)->input().releasePointer(Vec2(camera->worldToScreenPoint(Vec3(above, 0.0f))));
  engine->frames(1);
  ASSERT_NEAR(level().pieces()[1].position.y, level().pieces()[0].position.y + 0.5f + 0.64f, 1e-4f);
  ASSERT_EQ(untilProofSettles(), State::Proven) << proof().error;
  click(share);
  ASSERT_FALSE(LevelWorkshop::session().sharedCode.empty());
  importAndPlayElsewhere(LevelWorkshop::session().sharedCode, level().levelText());
}

TEST_F(LevelProofTest, ALevelThatMovesOnItsOwnIsNotSharedAndItsPieceIsMarked) {
  buildWithKeys(kStepsOntoTheBlock + 2);  // the bottle drops onto the block
  ASSERT_EQ(untilProofSettles(), State::Moves);
  EXPECT_FALSE(LevelWorkshop::proven());
  tap(EngineKey::ShareLevel);
  EXPECT_TRUE(LevelWorkshop::session().sharedCode.empty());
  GameObject* placed = (*engine)->find("Placed");
  std::vector<Color> tints;
  for (const auto& view : placed->children())
    if (!view->isDestroying()) tints.push_back(view->getComponentInChildren<SpriteRenderer>()->color);
  ASSERT_EQ(tints.size(), 2u);
  EXPECT_FLOAT_EQ(tints[0].g, 1.0f) << "the block stands still";
  EXPECT_LT(tints[1].g, 0.5f) << "the bottle moves: marked red";
  // Put right, the level is proven afresh.
  tap(EngineKey::Undo);  // the deselection is no edit: this undoes the last step up
  tap(EngineKey::Undo);
  EXPECT_EQ(untilProofSettles(), State::Proven) << proof().error;
}

TEST_F(LevelProofTest, AProofThatCameWithALevelIsNotTakenOnTrust) {
  // A proven level's play, sent with a level that moves: the file claims a proof it has not.
  buildWithKeys();
  ASSERT_EQ(untilProofSettles(), State::Proven) << proof().error;
  const std::string play = proof().recording;
  WorkshopLevel falling = level();
  falling.select(1);
  falling.nudgeSelected(Vec2(0.0f, 1.0f));
  const std::string forged = sharedLevelText(falling, play);
  engine.reset();
  open();
  ASSERT_TRUE(workshop().importShared(forged));
  EXPECT_EQ(level().levelText(), falling.levelText());
  EXPECT_FALSE(LevelWorkshop::proven());
  tap(EngineKey::ShareLevel);
  EXPECT_TRUE(LevelWorkshop::session().sharedCode.empty());
  EXPECT_EQ(untilProofSettles(), State::Moves);
  EXPECT_FALSE(LevelWorkshop::proven());
}

TEST_F(LevelProofTest, AHostileImportChangesNothing) {
  buildWithKeys();
  const std::string built = level().levelText();
  for (const std::string& text : {std::string("PLW1-!!!"), std::string("{\"pelloranWorkshopLevel\": 2}"), std::string("hello")})
    EXPECT_FALSE(workshop().importShared(text)) << text;
  EXPECT_EQ(level().levelText(), built);
}

TEST_F(LevelProofTest, ClosingTheWorkshopStopsTheSolver) {
  buildWithKeys();
  ASSERT_TRUE(LevelWorkshop::session().prover->working());
  tap(EngineKey::Back);
  EXPECT_EQ(LevelWorkshop::session().prover, nullptr);
}

}  // namespace
}  // namespace pelloran
