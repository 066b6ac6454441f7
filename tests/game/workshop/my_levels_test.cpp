// My levels through the headless engine: the builder keeps several levels, opens each again after
// leaving, deletes one, and carries them all to another data folder with the progress.

#include <gtest/gtest.h>

#include "engine/store/key_value_store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "game/core/levels.h"
#include "game/core/progress_file.h"
#include "game/workshop/level_workshop.h"
#include "game/workshop/my_levels.h"
#include "tests/game/workshop/workshop_fixture.h"

namespace pelloran {
namespace {

// The base fixture has already opened the workshop with one empty level before a test body runs.
// The helpers here read the static session, so they show whichever engine opened the workshop
// last, which is why openWorkshop takes the engine as an argument.
class MyLevelsTest : public testing::WorkshopFixture {
 protected:
  /// The workshop opened as the game does, its kept levels read.
  static void openWorkshop(testing::HeadlessEngine& e) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the tests go on to
    // check the levels themselves.
    ASSERT_TRUE(e->loadSceneNow(kWorkshopScene)) << e->lastSceneError();
    e.frames(3);
  }
  static const MyLevels& mine() { return LevelWorkshop::session().mine; }
  std::string countShown() {
    // A missing label gives an empty text, so the comparison fails readably instead of the test
    // crashing on a null object.
    GameObject* label = engine->find("Canvas/MyLevels/Count");
    return label != nullptr ? label->getComponent<UILabel>()->text : "";
  }
  /// Three levels: one piece in the forest, two in the forest, three in the desert.
  std::vector<std::string> buildThree() {
    std::vector<std::string> built;
    // The fixture's own empty level takes the first piece, so no NewLevel is needed before it.
    keys({EngineKey::Confirm});
    built.push_back(level().levelText());
    // Right moves on between the two Confirms, so the second piece lands at another place than the
    // first.
    keys({EngineKey::NewLevel, EngineKey::Confirm, EngineKey::Right, EngineKey::Confirm});
    built.push_back(level().levelText());
    keys({EngineKey::NewLevel, EngineKey::NextWorld});
    engine.frames(1);
    // One placed piece and two duplicates make the three.
    keys({EngineKey::Confirm, EngineKey::Duplicate, EngineKey::Duplicate});
    built.push_back(level().levelText());
    // The third level is still open here; the tests count their steps from it.
    return built;
  }
  /// Leaves for the main menu and starts the game afresh: only the store remembers.
  void leaveAndComeBack() {
    // The levels must have reached the store by the time the main menu is up, since the next step
    // drops what is in memory.
    keys({EngineKey::Back, EngineKey::Back});
    ASSERT_EQ(engine->activeSceneName(), kMainMenuScene);
    // Without this the session in memory would answer, and the test would say nothing about what
    // was saved.
    LevelWorkshop::resetStatics();
    openWorkshop(engine);
  }

};

TEST_F(MyLevelsTest, ThreeLevelsAreKeptAndEachOpensAgain) {
  const std::vector<std::string> built = buildThree();
  ASSERT_EQ(built.size(), 3u);
  EXPECT_NE(built[0], built[1]);
  leaveAndComeBack();
  // The one last open is taken up again, in its world's look.
  EXPECT_EQ(level().levelText(), built[2]);
  EXPECT_NE(engine->find("World desert"), nullptr);
  EXPECT_EQ(countShown(), "3/3");
  // The next one counts round to the first, back in the forest.
  for (std::size_t i = 0; i < built.size(); ++i) {
    // Starting from 3/3, the three taps go to 1/3, 2/3 and 3/3, so the wrap comes first and the
    // loop ends where it began.
    tap(EngineKey::NextLevel);
    engine.frames(1);
    EXPECT_EQ(level().levelText(), built[i]) << "level " << i + 1;
    EXPECT_EQ(countShown(), std::to_string(i + 1) + "/3");
  }
  EXPECT_NE(engine->find("World desert"), nullptr);
  // One step back from the third level is the second, whose look must change from desert to
  // forest.
  tap(EngineKey::PreviousLevel);
  engine.frames(1);
  EXPECT_EQ(level().levelText(), built[1]);
  EXPECT_NE(engine->find("World forest"), nullptr);
  // An edit is kept when another level is opened.
  keys({EngineKey::Confirm, EngineKey::NextLevel, EngineKey::PreviousLevel});
  // The second level had two pieces and Confirm added one. Going to the third level and back must
  // still show all three.
  EXPECT_EQ(level().pieces().size(), 3u);
}

TEST_F(MyLevelsTest, DeletingALevelOpensItsNeighbourAndTheLastGivesWayToAnEmptyOne) {
  const std::vector<std::string> built = buildThree();
  // One step back from the third level opens the second, so the deletion falls in the middle of
  // the list and has a neighbour on both sides.
  keys({EngineKey::PreviousLevel, EngineKey::DeleteLevel});
  EXPECT_EQ(mine().count(), 3) << "one press only marks the bin";
  // The mark lapses: a press after its time marks it again.
  engine.frames(static_cast<int>(LevelWorkshop::kDeleteWindow * 60.0f) + 10);
  // The wait above turns the window's seconds into frames at 60 a second, with ten to spare. This
  // press therefore counts as a first one again and deletes nothing.
  keys({EngineKey::DeleteLevel});
  EXPECT_EQ(mine().count(), 3);
  // This one comes within the window of the press before it, so it deletes.
  keys({EngineKey::DeleteLevel});
  engine.frames(1);
  EXPECT_EQ(mine().count(), 2);
  EXPECT_EQ(level().levelText(), built[2]) << "the one after the deleted one opens";
  leaveAndComeBack();
  ASSERT_EQ(mine().count(), 2);
  // After reopening, the store must hold the first and third levels in their old order, with no
  // gap where the second was.
  EXPECT_EQ(mine().level(0).levelText(), built[0]);
  EXPECT_EQ(mine().level(1).levelText(), built[2]);
  // Two pairs of mark and delete: the first pair takes the list from two to one, the second
  // removes the last level. An empty one takes its place, so the count is 1 and not 0.
  keys({EngineKey::DeleteLevel, EngineKey::DeleteLevel, EngineKey::DeleteLevel, EngineKey::DeleteLevel});
  engine.frames(1);
  EXPECT_EQ(mine().count(), 1);
  EXPECT_TRUE(level().pieces().empty());
  EXPECT_EQ(countShown(), "1/1");
}

TEST_F(MyLevelsTest, TheMouseMakesAndOpensLevelsWithTheIcons) {
  // The strip's buttons, from the window's middle (its own 1280 × 720).
  const Vec2 previous(640.0f - 400.0f - 180.0f, 360.0f + 60.0f);
  // Worked out, previous is at (60, 420), create at (330, 420) and remove at (440, 420), in the
  // pixels from the bottom left that click() takes.
  const Vec2 create(640.0f - 400.0f + 90.0f, 360.0f + 60.0f);
  const Vec2 remove(640.0f - 400.0f + 200.0f, 360.0f + 60.0f);
  // The piece makes this level's text differ from an empty one, so the later checks can tell which
  // of the two is open.
  tap(EngineKey::Confirm);
  const std::string first = level().levelText();
  click(create);
  EXPECT_EQ(mine().count(), 2);
  EXPECT_TRUE(level().pieces().empty());
  click(previous);
  EXPECT_EQ(level().levelText(), first);
  click(remove);
  EXPECT_EQ(mine().count(), 2);
  GameObject* bin = engine->find("Canvas/MyLevels/Delete");
  ASSERT_NE(bin, nullptr);
  // Only a tint other than plain white is asked for, so the mark's colour may change without
  // breaking the test.
  EXPECT_NE(bin->getComponent<UIImage>()->color, (Color{1.0f, 1.0f, 1.0f, 1.0f})) << "the bin is marked";
  click(remove);
  // The first level was the open one, so the level left over is the empty one made by the click on
  // create.
  EXPECT_EQ(mine().count(), 1);
  EXPECT_TRUE(level().pieces().empty());
}

TEST_F(MyLevelsTest, AFullListRefusesANewLevelAndKeepsEveryOne) {
  // Counting starts at 1 because the fixture's level is already in the list.
  for (int i = 1; i < MyLevels::kMostLevels; ++i) tap(EngineKey::NewLevel);
  ASSERT_EQ(mine().count(), MyLevels::kMostLevels);
  // With a piece in it, the open level cannot be mistaken for a new empty one when the texts are
  // compared.
  tap(EngineKey::Confirm);
  const std::string last = level().levelText();
  tap(EngineKey::NewLevel);
  EXPECT_EQ(mine().count(), MyLevels::kMostLevels);
  EXPECT_EQ(level().levelText(), last) << "the open level stays open";
  // The limit is spelled out here, so a change of kMostLevels has to be made in this text too.
  EXPECT_EQ(countShown(), "50/50");
  GameObject* create = engine->find("Canvas/MyLevels/New");
  ASSERT_NE(create, nullptr);
  EXPECT_LT(create->getComponent<UIImage>()->color.a, 1.0f) << "the new level button shows it is full";
}

TEST_F(MyLevelsTest, ProgressCarriesThemAllToAnotherDataFolder) {
  const std::vector<std::string> built = buildThree();
  keys({EngineKey::Back, EngineKey::Back});
  const std::string exported = exportProgress(engine->store());

  // Both engines live in one process and share the static session, so it is reset before the
  // second engine is prepared.
  resetGameStatics();
  testing::HeadlessEngine other;
  prepareGame(*other);
  std::string error;
  // The import comes before the workshop opens, because opening is what reads the list from the
  // store.
  ASSERT_TRUE(importProgress(exported, other->store(), error)) << error;
  openWorkshop(other);
  ASSERT_EQ(mine().count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mine().level(i).levelText(), built[static_cast<std::size_t>(i)]);
  // A second import of the same progress adds nothing.
  ASSERT_TRUE(importProgress(exported, other->store(), error)) << error;
  std::string dropped;
  // Read from the store and not from the session, which was filled before this second import.
  EXPECT_EQ(MyLevels::read(other->store(), dropped).count(), 3);
  EXPECT_TRUE(dropped.empty()) << dropped;
}

TEST_F(MyLevelsTest, AnOldProgressFileWithOneLevelStillImports) {
  // The level sits alone under "workshop" here, where newer progress has a list under "myLevels".
  const std::string old =
      R"({"progress": 1, "stars": {"1": 2}, "workshop": {"balls": 2, "bottles": [{"kind": "mug", "position": [9.0, -2.25],)"
      R"( "rotation": 0.0}], "level": 26, "pieces": [], "target": 1, "world": "S"}})";
  std::string error;
  ASSERT_TRUE(importProgress(old, engine->store(), error)) << error;
  // The fixture has already opened the workshop on its empty level; the reset makes the next
  // opening read the imported one.
  LevelWorkshop::resetStatics();
  openWorkshop(engine);
  EXPECT_EQ(mine().count(), 1) << "the empty level gives its place to the imported one";
  EXPECT_EQ(level().world(), World::Snow);
  // The mug was listed under "bottles" in the file, yet it is found among the pieces.
  ASSERT_EQ(level().pieces().size(), 1u);
  EXPECT_EQ(level().pieces()[0].kind, "mug");
}

TEST_F(MyLevelsTest, AKeptLevelThatNoLongerReadsCostsOnlyItself) {
  const std::vector<std::string> built = buildThree();
  keys({EngineKey::Back, EngineKey::Back});
  Json kept = Json::parse(engine->store().getString(kMyLevelsKey));
  // Only the second level is spoilt, so a good one stands before it and another after it.
  kept[1]["pieces"][0]["kind"] = "no_such_piece";
  // Written while the main menu is up and before the statics are dropped, so the next opening
  // reads the spoilt list.
  engine->store().setString(kMyLevelsKey, kept.dump());
  LevelWorkshop::resetStatics();
  openWorkshop(engine);
  ASSERT_EQ(mine().count(), 2);
  EXPECT_EQ(mine().level(0).levelText(), built[0]);
  EXPECT_EQ(mine().level(1).levelText(), built[2]);
}

TEST_F(MyLevelsTest, AnImportThatWouldOverfillTheListIsRefusedWhole) {
  for (int i = 1; i < MyLevels::kMostLevels; ++i) tap(EngineKey::NewLevel);
  tap(EngineKey::Confirm);
  keys({EngineKey::Back, EngineKey::Back});
  const std::string before = engine->store().getString(kMyLevelsKey);
  // The level is sound in itself; it is refused only because 50 kept levels and one more make 51.
  const std::string one =
      R"({"progress": 1, "stars": {"1": 3}, "myLevels": [{"balls": 2, "bottles": [], "level": 26, "pieces": [], "target": 1, "world": "S"}]})";
  std::string error;
  EXPECT_FALSE(importProgress(one, engine->store(), error));
  EXPECT_NE(error.find("more than 50"), std::string::npos) << error;
  EXPECT_EQ(engine->store().getString(kMyLevelsKey), before);
  // The same import brings 3 stars for level 1, so a 0 here shows that the stars were held back
  // along with the level.
  EXPECT_EQ(engine->store().getInt(levelStarsKey(1)), 0) << "nothing of a refused import is stored";
}

}  // namespace
}  // namespace pelloran
