// The comfort settings panel, through the committed main menu and level scenes: taps, keys,
// what is stored, and what the stored choices change in the next run of the game.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "game/core/comfort_settings.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "game/menus/main_menu_controller.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

constexpr const char* kMenuPanel = "/Canvas/Comfort/Panel";
constexpr const char* kLevelPanel = "/Level/Canvas/Comfort/Panel";

class ComfortPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { startGame(); }
  void TearDown() override { resetGameStatics(); }

  // A fresh process of the game over the same saved data.
  void startGame(const char* language = "en") {
    // The statics belong to the process and outlive an engine, so they are reset by hand to make
    // the next engine start as a new run would.
    resetGameStatics();
    // Set after the reset, so that the reset cannot undo it.
    Global::isLaunchAdDisplayed = true;
    EngineConfig config;
    config.language = language;
    config.dataDir = data.str();
    engine = std::make_unique<testing::HeadlessEngine>(config);
    prepareGame(**engine);
  }
  // The first star opens the unique_ptr, the second asks the HeadlessEngine for the Engine it
  // wraps.
  Engine& game() { return **engine; }
  void load(const std::string& scene) {
    ASSERT_TRUE(game().loadSceneNow(scene)) << game().lastSceneError();
    engine->frames(2);
  }
  GameObject& object(const std::string& path) {
    GameObject* o = testing::findShownOrHidden(game(), path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Read from the layout at every call, because the left-handed setting moves buttons while a test
  // runs.
  Vec2 centreOf(const std::string& path) { return object(path).getComponent<UIRect>()->screenRect().center(); }
  // Press and release fall in separate frames, so the game sees each of them. The point is worked
  // out once, before the press, so the release lands on the same spot even if the press moves or
  // hides the button.
  void tap(const std::string& path) {
    const Vec2 at = centreOf(path);
    game().input().pressPointer(at);
    engine->frames(1);
    game().input().releasePointer(at);
    engine->frames(1);
  }
  void back() {
    game().input().pressBack();
    engine->frames(2);
  }
  std::string text(const std::string& path) { return object(path).getComponent<UILabel>()->text; }
  bool shown(const std::string& path) { return object(path).activeSelf(); }
  // Needs a level scene already loaded, and leaves the pause panel open for the caller.
  void pauseLevel() {
    engine->seconds(1.0f);
    tap("/Level/Canvas/PauseButton");
    ASSERT_TRUE(shown("/Level/Canvas/GamePausePanel"));
  }

  // Kept apart from the engine and declared before it, so it outlasts every engine that startGame
  // puts in place. This is how a choice stored in one run is found by the next one.
  testing::TempDir data;
  std::unique_ptr<testing::HeadlessEngine> engine;
};

// Follows the choices from the taps to the labels and the renderer, then into the store, and from
// there into a second run that opens a level without visiting the menu.
TEST_F(ComfortPanelTest, ChoicesMadeInTheMainMenuAreStoredAndKeptByTheNextRun) {
  load(kMainMenuScene);
  const std::string board = std::string(kMenuPanel) + "/Board/";
  EXPECT_FALSE(shown(kMenuPanel));
  tap("/Canvas/UIComponents/Settings");
  ASSERT_TRUE(shown(kMenuPanel));
  EXPECT_FALSE(shown("/Canvas/UIComponents")) << "the panel stands in for the menu's controls";
  EXPECT_EQ(text(board + "Title"), "Settings");
  EXPECT_EQ(text(board + "Text Size/Value/Text"), "100%");
  EXPECT_EQ(text(board + "Left Handed/Value/Text"), "Off");

  tap(board + "Reduce Effects/Value");
  // Sizes step up by one per tap, so two taps take 100% through 125% to 150%.
  tap(board + "Text Size/Value");
  tap(board + "Text Size/Value");
  tap(board + "Left Handed/Value");
  EXPECT_EQ(text(board + "Reduce Effects/Value/Text"), "On");
  EXPECT_EQ(text(board + "Text Size/Value/Text"), "150%");
  EXPECT_EQ(text(board + "Left Handed/Value/Text"), "On");
  EXPECT_FLOAT_EQ(game().renderer().labelTextScale(), 1.5f) << "the text grows at once";
  tap(board + "Close");
  EXPECT_FALSE(shown(kMenuPanel));
  EXPECT_TRUE(shown("/Canvas/UIComponents"));

  startGame();
  // A new engine draws at 1.0 until a scene is loaded. The 1.5 after the load below therefore
  // comes from the scene applying the stored size, not from anything left over from the first run.
  EXPECT_FLOAT_EQ(game().renderer().labelTextScale(), 1.0f);
  load("LEVEL2");
  EXPECT_FLOAT_EQ(game().renderer().labelTextScale(), 1.5f);
  const ComfortSettings stored = ComfortSettings::of(game());
  EXPECT_TRUE(stored.reduceEffects);
  EXPECT_EQ(stored.textSizePercent, 150);
  EXPECT_TRUE(stored.leftHanded);
  // 640 is the middle of the 1280 wide screen, so a pause button to the right of it has already
  // been mirrored by the time the level is up.
  EXPECT_GT(centreOf("/Level/Canvas/PauseButton").x, 640.0f) << "the buttons start on the left-handed side";
}

// 140 is not one of the sizes offered, so it reads as 100. The panel steps on from that reading
// and not from the raw number: the first tap gives 125%, the second 150%, and the third wraps
// round to 100%.
TEST_F(ComfortPanelTest, TextSizesGoRoundAndAnUnknownStoredSizeReadsAsTheDesignedOne) {
  game().store().setInt(kTextSizeKey, 140);
  EXPECT_EQ(ComfortSettings::of(game()).textSizePercent, 100);
  load(kMainMenuScene);
  tap("/Canvas/UIComponents/Settings");
  const std::string size = std::string(kMenuPanel) + "/Board/Text Size/Value";
  for (const char* expected : {"125%", "150%", "100%"}) {
    tap(size);
    EXPECT_EQ(text(size + "/Text"), expected);
  }
  // The taps have also replaced the odd 140 in the store, where reading alone would not show it.
  EXPECT_EQ(game().store().getInt(kTextSizeKey), 100);
}

// Escape closes the panel and nothing else: not the quit confirmation in the menu, not the
// level in a level, where it goes back to the pause panel.
TEST_F(ComfortPanelTest, TheBackKeyClosesThePanelAlone) {
  load(kMainMenuScene);
  tap("/Canvas/UIComponents/Settings");
  back();
  EXPECT_FALSE(shown(kMenuPanel));
  EXPECT_TRUE(shown("/Canvas/UIComponents"));
  EXPECT_FALSE(MainMenuController::isExitClicked);
  EXPECT_FALSE(shown("/Canvas/Exit Panel"));

  load("LEVEL2");
  pauseLevel();
  tap("/Level/Canvas/GamePausePanel/Panel/Settings");
  ASSERT_TRUE(shown(kLevelPanel));
  EXPECT_FALSE(shown("/Level/Canvas/GamePausePanel/Panel"));
  back();
  // The same key press would leave the level if it got past the settings panel, so the scene name
  // is checked as well as the panel.
  EXPECT_EQ(game().activeSceneName(), "LEVEL2");
  EXPECT_FALSE(shown(kLevelPanel));
  EXPECT_TRUE(shown("/Level/Canvas/GamePausePanel/Panel")) << "back on the pause panel";
  back();
  engine->frames(2);
  EXPECT_EQ(game().activeSceneName(), kLevelSelectScene) << "the pause panel's back key is the level's own";
}

// The arrows (or the d-pad) walk the panel's buttons, confirm (or A) presses the focused one,
// back (or B) closes the panel.
struct Steering {
  const char* name;
  // The flag is true for the key going down and false for letting it go.
  std::function<void(Input&, EngineKey, bool)> send;
};

const Steering kSteerings[] = {
    {"keyboard", [](Input& in, EngineKey k, bool down) { down ? in.pressKey(k) : in.releaseKey(k); }},
    {"gamepad", [](Input& in, EngineKey k, bool down) {
       // Holds just the four keys the test below sends. Looking up another one with at() throws,
       // so a new key in the test needs an entry here too.
       const std::map<EngineKey, PadButton> pad = {{EngineKey::Up, PadButton::DpadUp}, {EngineKey::Down, PadButton::DpadDown},
                                                   {EngineKey::Confirm, PadButton::A}, {EngineKey::Back, PadButton::B}};
       // The button travels as a number in the event's last field, hence the cast to float.
       in.inject({down ? InputEvent::Kind::PadPress : InputEvent::Kind::PadRelease, Vec2(0.0f), 0,
                  static_cast<float>(pad.at(k))});
     }},
};

TEST_F(ComfortPanelTest, KeysAndTheGamepadWalkPressAndCloseThePanel) {
  for (const Steering& steering : kSteerings) {
    SCOPED_TRACE(steering.name);
    startGame();
    // Both passes share one data directory. The keyboard pass leaves Reduce Effects on and the
    // text at 125%, so without writing the defaults back the gamepad pass would switch the effects
    // option off and reach 150%.
    ComfortSettings().save(game().store());
    load(kMainMenuScene);
    tap("/Canvas/UIComponents/Settings");
    const std::string board = std::string(kMenuPanel) + "/Board/";
    const auto press = [&](EngineKey k) {
      steering.send(game().input(), k, true);
      engine->frames(1);
      steering.send(game().input(), k, false);
      engine->frames(1);
    };
    // The opening Down brings up the focus and the three Ups take it to the top button, Reduce
    // Effects, which Confirm turns on. One more Down then lands on Text Size, where Confirm makes
    // 100% into 125%.
    for (const EngineKey k : {EngineKey::Down, EngineKey::Up, EngineKey::Up, EngineKey::Up, EngineKey::Confirm}) press(k);
    EXPECT_EQ(text(board + "Reduce Effects/Value/Text"), "On") << "the top button pressed";
    press(EngineKey::Down);
    press(EngineKey::Confirm);
    EXPECT_EQ(text(board + "Text Size/Value/Text"), "125%");
    EXPECT_TRUE(ComfortSettings::of(game()).reduceEffects);
    press(EngineKey::Back);
    EXPECT_FALSE(shown(kMenuPanel));
    EXPECT_FALSE(MainMenuController::isExitClicked);
  }
}

// The pause panel's settings move the in-level buttons at once, mirrored about the middle of
// the screen, and back; the slingshot stays where it is.
TEST_F(ComfortPanelTest, LeftHandedMirrorsTheInLevelButtons) {
  load("LEVEL2");
  // Taken while the layout is still right-handed, which holds because each test starts with its
  // own data directory and nothing stored in it.
  const Vec2 pause = centreOf("/Level/Canvas/PauseButton");
  const Vec2 replay = centreOf("/Level/Canvas/ReplayButton");
  const Vec2 slingshot = object("/Level/Slingshot").transform().position2D();
  pauseLevel();
  tap("/Level/Canvas/GamePausePanel/Panel/Settings");
  const std::string hand = std::string(kLevelPanel) + "/Board/Left Handed/Value";
  tap(hand);
  EXPECT_TRUE(ComfortSettings::of(game()).leftHanded);
  // Mirroring turns x into 1280 - x and leaves y alone: a button centred at 100 would move to
  // 1180.
  EXPECT_FLOAT_EQ(centreOf("/Level/Canvas/PauseButton").x, 1280.0f - pause.x);
  EXPECT_FLOAT_EQ(centreOf("/Level/Canvas/PauseButton").y, pause.y);
  EXPECT_FLOAT_EQ(centreOf("/Level/Canvas/ReplayButton").x, 1280.0f - replay.x);
  EXPECT_EQ(object("/Level/Slingshot").transform().position2D(), slingshot);
  // The second tap must bring back the exact starting positions, so switching to and fro does not
  // let the buttons drift.
  tap(hand);
  EXPECT_FLOAT_EQ(centreOf("/Level/Canvas/PauseButton").x, pause.x);
  EXPECT_FLOAT_EQ(centreOf("/Level/Canvas/ReplayButton").x, replay.x);
}

// Right to left, each option's name stands on the right of its value button; the other
// languages read from the left.
TEST_F(ComfortPanelTest, ArabicReadsEachOptionFromTheRight) {
  for (const char* language : {"en", "ar"}) {
    SCOPED_TRACE(language);
    // The language is part of the engine's configuration, so each one needs a run of its own.
    startGame(language);
    load(kMainMenuScene);
    tap("/Canvas/UIComponents/Settings");
    for (const char* row : {"Reduce Effects", "Text Size", "Left Handed"}) {
      const std::string at = std::string(kMenuPanel) + "/Board/" + row;
      // Compares centres, so the widths of the name and the button do not matter. The result has
      // to be true for English and false for Arabic in all three rows.
      const bool nameFirst = centreOf(at + "/Name").x < centreOf(at + "/Value").x;
      EXPECT_EQ(nameFirst, std::string(language) == "en") << row;
    }
  }
}

}  // namespace
}  // namespace pelloran
