/*
 * Loads the real level selection scene in a headless engine and checks what it shows and where its
 * buttons lead. The tests first write star counts to the engine's store and choices to Global,
 * then call open(), which loads the scene and runs a frame; the helpers then read star rows, locks
 * and totals from the object tree. State changed after open() may need another open() to show.
 * Clicks are judged by the active scene's name a frame later.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "game/menus/audio_manager.h"
#include "game/menus/level_menu_controller.h"
#include "game/menus/scroll_snap_rect.h"
#include "game/text/result_texts.h"
#include "platform/system_language.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

constexpr const char* kEmptyScene = R"({"objects": [{"name": "Somewhere"}]})";

// The committed level selection, with stand-ins for the scenes it leads to: levels that are
// still being made must be reachable all the same.
class LevelMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGameStatics();
    registerGameComponents();
    engine->addSceneSource([](std::string_view name) -> std::optional<SceneDocument> {
      if (name == kMainMenuScene || levelFromSceneName(name)) return SceneDocument{kEmptyScene, std::string(name) + ".json", {}};
      return std::nullopt;
    });
  }
  void TearDown() override { resetGameStatics(); }

  void stars(int level, int value) { engine->store().setInt(levelStarsKey(level), value); }
  void clearStars() {
    // The keys are deleted rather than set to 0, because a stored 0 still opens the next level.
    for (int level : LevelMenuController::levels()) engine->store().deleteKey(levelStarsKey(level));
  }
  // Can be called repeatedly in one test: the scene is loaded anew while the store and Global keep
  // their values. A failed ASSERT here leaves this helper, not the calling test.
  void open() {
    ASSERT_TRUE(engine->loadSceneNow(kLevelSelectScene)) << engine->lastSceneError();
    engine.frames(1);
  }
  // A level number does not tell its page, so pages 1 to 9 of the three worlds are tried in turn.
  // Panels that are hidden are searched too. The Canvas returned after a failure merely gives the
  // reference something to bind to, since ADD_FAILURE does not stop the test.
  GameObject& button(int level) {
    for (const char* world : {"World N", "World D", "World S"})
      for (int page = 1; page <= 9; ++page)
        if (GameObject* b = engine->find("Canvas")->findPath(std::string(world) + "/Pager/Pages/Page " +
                                                             std::to_string(page) + "/Level " + std::to_string(level)))
          return *b;
    ADD_FAILURE() << "no button for level " << level;
    return *engine->find("Canvas");
  }
  // Reads the lock's own flag, so levels in a world that is not on show can be checked as well.
  bool locked(int level) { return button(level).child("Lock")->activeSelf(); }
  /// The star row shown, or -1 when none is.
  int shownRow(int level) {
    int shown = -1;
    // With rows 1 and 3 both active, shown goes from -1 to 1 and then to 99, which matches no
    // expected row, so a doubled row fails the test.
    for (int k = 0; k <= 3; ++k)
      if (button(level).child("Stars " + std::to_string(k))->activeSelf()) shown = shown < 0 ? k : 99;
    return shown;
  }
  std::string total(const char* chip) {
    return engine->find(std::string("Canvas/") + chip + "/Count")->getComponent<UILabel>()->text;
  }
  bool panelShown(const char* panel) { return engine->find("Canvas")->child(panel)->activeSelf(); }
  /// Clicks a level's button and runs the frame that would load a scene.
  std::string click(int level) {
    // Presses the component directly, so the button need not be on the visible page.
    button(level).getComponent<UIButton>()->click();
    engine.frames(1);
    return engine->activeSceneName();
  }

  testing::HeadlessEngine engine;
};

TEST_F(LevelMenuTest, AFreshInstallOpensOnlyLevelOne) {
  // Set to true beforehand so that the check after open() proves the menu resets it.
  Global::tutorialDisplaye = true;
  open();
  EXPECT_FALSE(Global::tutorialDisplaye);
  EXPECT_TRUE(panelShown("World N"));
  EXPECT_FALSE(panelShown("World D"));
  EXPECT_FALSE(panelShown("World S"));
  for (const char* chip : {"Forest Stars", "Desert Stars", "Snow Stars"}) EXPECT_EQ(total(chip), "0") << chip;
  EXPECT_FALSE(locked(1));
  EXPECT_EQ(shownRow(1), 0);
  for (int level : LevelMenuController::levels()) {
    if (level == 1) continue;
    EXPECT_TRUE(locked(level)) << level;
    EXPECT_EQ(shownRow(level), -1) << level;
  }
  engine->store().setInt(kSoundKey, 1);
  // Locked levels are clicked first: the click on level 1 leaves this scene, and its buttons with
  // it.
  EXPECT_EQ(click(2), kLevelSelectScene);
  EXPECT_TRUE(AudioManager::Instance->ClickSound->isPlaying());  // a locked level only clicks
  EXPECT_EQ(click(114), kLevelSelectScene);
  EXPECT_EQ(click(1), "LEVEL1");
  EXPECT_EQ(Global::currentLevel, 0);  // the level's own scene sets it
}

TEST_F(LevelMenuTest, StoredStarsShowAndOpenTheNextLevels) {
  // Levels absent from rows or locks are not checked. In locks, true means locked.
  struct Case {
    const char* what;
    std::map<int, int> stored;
    std::map<int, int> rows;  // level → row shown (-1: none)
    std::map<int, bool> locks;
  };
  // Levels 12 and 24 each lead to two levels: 12 to 13 and 113, 24 to 25 and 213. The odd values 9
  // and -1 show row 0 yet still open the next level, so having a stored value is what counts, not
  // its size.
  const Case cases[] = {
      {"12 with two stars opens 13 and 113", {{12, 2}}, {{12, 2}, {13, 0}, {113, 0}, {114, -1}}, {{12, false}, {13, false}, {113, false}, {14, true}, {114, true}}},
      {"24 opens 25 and 213", {{24, 1}}, {{24, 1}, {25, 0}, {213, 0}}, {{25, false}, {213, false}, {214, true}}},
      {"the last levels open nothing", {{36, 3}, {150, 3}, {224, 3}}, {{36, 3}, {150, 3}, {224, 3}}, {{13, true}, {25, true}}},
      {"a stored 0 shows no stars and still opens", {{5, 0}}, {{5, 0}, {6, 0}}, {{6, false}, {7, true}}},
      {"an odd value shows no stars", {{7, 9}, {8, -1}}, {{7, 0}, {8, 0}, {9, 0}}, {{8, false}, {9, false}}},
      {"a cleared level never shows two rows", {{1, 3}, {2, 2}, {3, 1}}, {{1, 3}, {2, 2}, {3, 1}, {4, 0}}, {{4, false}, {5, true}}},
      {"149 opens 150, 223 opens 224", {{149, 2}, {223, 2}}, {{150, 0}, {224, 0}}, {{150, false}, {224, false}}},
      // Stars of its own open a level whose predecessor has none: never stars under a lock.
      {"a level with stars is open", {{20, 2}, {140, 1}}, {{20, 2}, {140, 1}}, {{19, true}, {20, false}, {140, false}, {139, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one store. Without this, the 24 stored by the second case would keep level
    // 25 open in the third, which expects it locked.
    clearStars();
    for (auto [level, value] : c.stored) stars(level, value);
    open();
    for (auto [level, row] : c.rows) EXPECT_EQ(shownRow(level), row) << level;
    for (auto [level, isLocked] : c.locks) EXPECT_EQ(locked(level), isLocked) << level;
  }
}

// Levels 1 and 150 give the forest 3 + 2 = 5, levels 13 and 224 give the desert 1 + 3 = 4, and
// level 36 gives the snow 2. The three sums differ, so swapped worlds would be noticed.
TEST_F(LevelMenuTest, TotalsAddUpEachWorld) {
  stars(1, 3);
  stars(150, 2);
  stars(13, 1);
  stars(224, 3);
  stars(36, 2);
  open();
  EXPECT_EQ(total("Forest Stars"), "5");
  EXPECT_EQ(total("Desert Stars"), "4");
  EXPECT_EQ(total("Snow Stars"), "2");
}

TEST_F(LevelMenuTest, LaterLevelsOpenFromTheirStoredKeys) {
  Global::world = "D";
  stars(24, 3);
  open();
  EXPECT_EQ(click(214), kLevelSelectScene);
  EXPECT_EQ(click(213), "LEVEL213");

  clearStars();
  stars(12, 3);
  stars(113, 1);
  open();
  EXPECT_EQ(click(115), kLevelSelectScene);
  EXPECT_EQ(click(114), "LEVEL114");
}

TEST_F(LevelMenuTest, ShowsTheWorldLastChosen) {
  struct Case {
    const char* world;
    bool n, d, s;
  };
  // Anything else leaves the panels as the scene has them (the forest one).
  const Case cases[] = {{"N", true, false, false}, {"D", false, true, false}, {"S", false, false, true}, {"X", true, false, false}};
  // "X" comes straight after "S", so it also shows that a reload starts from the scene's own
  // panels and not from the last ones shown.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    Global::world = c.world;
    open();
    EXPECT_EQ(panelShown("World N"), c.n);
    EXPECT_EQ(panelShown("World D"), c.d);
    EXPECT_EQ(panelShown("World S"), c.s);
  }
}

TEST_F(LevelMenuTest, AWorldWhoseLastLevelIsClearedShowsItIsCompleted) {
  struct Case {
    const char* world;
    int cleared;
    bool completed;
  };
  // The badge needs the last level of the world on show: 35 is one short for the snow, and 36 says
  // nothing about the forest, which ends at 150.
  const Case cases[] = {{"S", 36, true}, {"S", 35, false}, {"N", 36, false}, {"N", 150, true}, {"D", 224, true}, {"X", 36, false}};
  const CatalogueLanguage language = playerLanguage(engine->config().language);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.world) + " after " + std::to_string(c.cleared));
    clearStars();
    stars(c.cleared, 3);
    Global::world = c.world;
    open();
    GameObject& badge = *engine->find("Canvas")->child("World Completed");
    EXPECT_EQ(badge.activeSelf(), c.completed);
    if (c.completed) {
      // An unknown code such as "X" never gets here, since its case expects no badge; the
      // dereference relies on that.
      const World world = *worldFromCode(c.world);
      const std::string_view expected = world == World::Snow   ? snowWorldCompletedText(language)
                                        : world == World::Forest ? forestWorldCompletedText(language)
                                                                 : desertWorldCompletedText(language);
      EXPECT_EQ(badge.child("Text")->getComponent<UILabel>()->text, expected);
    }
  }
}

TEST_F(LevelMenuTest, TheShownWorldsPagerStepsOnToTheLevelLastPlayed) {
  Global::world = "D";
  Global::currentLevel = 220;
  open();
  // Gives the pager time to finish its glide; the button's position is only meaningful once it
  // rests.
  engine.frames(120);
  const ScrollSnapRect& pager = *engine->find("Canvas/World D/Pager")->getComponent<ScrollSnapRect>();
  EXPECT_EQ(pager.currentPage(), 3);
  EXPECT_FALSE(pager.gliding());
  // Level 220's button is in the middle of the view now.
  EXPECT_NEAR(button(220).getComponent<UIRect>()->screenRect().center().x, 640.0f, 1.0f);
  // Page 3 is the desert's last, so there is nothing to step on to.
  EXPECT_FALSE(engine->find("Canvas")->findPath("World D/Next")->activeSelf());
}

TEST_F(LevelMenuTest, BackKeyAndMenuButtonReturnToTheMainMenu) {
  // A value other than 1, so that the change to 1 on leaving can be seen.
  Global::currentLevel = 117;
  open();
  engine->input().pressBack();
  engine.frames(2);
  EXPECT_EQ(engine->activeSceneName(), kMainMenuScene);
  EXPECT_EQ(Global::currentLevel, 1);
  EXPECT_TRUE(Global::fromLevelSelection);

  // Clears what the back key left in Global; otherwise the checks below would pass even if the
  // menu button set nothing.
  resetGameStatics();
  open();
  engine->find("Canvas/Menu")->getComponent<UIButton>()->click();
  engine.frames(1);
  EXPECT_EQ(engine->activeSceneName(), kMainMenuScene);
  EXPECT_EQ(Global::currentLevel, 1);
  EXPECT_TRUE(Global::fromLevelSelection);
}

TEST_F(LevelMenuTest, ATapOnAnOpenLevelStartsIt) {
  stars(1, 2);
  open();
  // Unlike click(), this goes through pointer input: press and release fall in separate frames at
  // the same point, and the button has to be found under it.
  const Vec2 centre = button(2).getComponent<UIRect>()->screenRect().center();
  engine->input().pressPointer(centre);
  engine.frames(1);
  engine->input().releasePointer(centre);
  engine.frames(2);
  EXPECT_EQ(engine->activeSceneName(), "LEVEL2");
}

}  // namespace
}  // namespace pelloran
