// Every menu and panel of the game walked with the keys alone (and the main way with a gamepad's
// buttons alone), on the real scenes: from where the focus first shows, the arrows reach every
// button of the panel in front, and each press below is made by walking the focus there with the
// arrows and pressing Enter (or A).

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_focus.h"
#include "game/actors/slingshot.h"
#include "game/core/pop_up_manager.h"
#include "game/menus/audio_manager.h"
#include "game/menus/scroll_snap_rect.h"
#include "tests/game/services/services_fixture.h"

namespace pelloran::testing {
namespace {

std::string pathOf(const GameObject& o) { return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name(); }

struct Arrow {
  EngineKey key;
  Vec2 direction;
};
constexpr Arrow kArrows[] = {{EngineKey::Left, {-1.0f, 0.0f}}, {EngineKey::Right, {1.0f, 0.0f}},
                             {EngineKey::Up, {0.0f, 1.0f}}, {EngineKey::Down, {0.0f, -1.0f}}};

PadButton padButtonFor(EngineKey key) {
  switch (key) {
    case EngineKey::Back: return PadButton::B;
    case EngineKey::Pause: return PadButton::Start;
    case EngineKey::Skip: return PadButton::Y;
    case EngineKey::Left: return PadButton::DpadLeft;
    case EngineKey::Right: return PadButton::DpadRight;
    case EngineKey::Up: return PadButton::DpadUp;
    case EngineKey::Down: return PadButton::DpadDown;
    default: return PadButton::A;
  }
}

enum class Device { Keyboard, Gamepad };

class KeyWalkTest : public ServicesLevelTest {
 protected:
  void SetUp() override {
    ServicesLevelTest::SetUp();
    configure(withEmptyNetworks({}));
  }

  Device device = Device::Keyboard;

  /// A key, or the gamepad button standing for it, goes down or up.
  void set(EngineKey key, bool down) {
    const auto button = static_cast<float>(padButtonFor(key));
    using Kind = InputEvent::Kind;
    if (device == Device::Gamepad) engine->input().inject({down ? Kind::PadPress : Kind::PadRelease, Vec2(0.0f), 0, button});
    else if (down) engine->input().pressKey(key);
    else engine->input().releaseKey(key);
  }
  /// Pressed for a frame and let go for a frame.
  void press(EngineKey key) {
    set(key, true);
    engine.frames(1);
    set(key, false);
    engine.frames(1);
  }
  /// Held for `seconds` of game time.
  void hold(EngineKey key, float seconds) {
    set(key, true);
    engine.seconds(seconds);
    set(key, false);
    engine.frames(1);
  }

  UIButton* focused() { return Canvas::focusedButton(*engine); }
  UIButton& button(const std::string& path) {
    GameObject* o = engine->find(path);
    EXPECT_TRUE(o && o->getComponent<UIButton>()) << "no button " << path;
    return o && o->getComponent<UIButton>() ? *o->getComponent<UIButton>() : engine->createObject("missing").addComponent<UIButton>();
  }
  bool on(const std::string& path) {
    const GameObject* o = engine->find(path);
    return o && o->activeInHierarchy();
  }
  /// Frames until `path` is on screen, and a little more so that its panel has come to rest.
  bool waitFor(const std::string& path) {
    if (!until([&] { return on(path); })) return false;
    engine.frames(45);
    return true;
  }
  bool reaches(const std::string& scene) {
    return until([&] { return engine->activeSceneName() == scene; });
  }

  /// Shows the focus if it is not shown yet (the first arrow only shows it).
  UIButton* showFocus() {
    if (!focused()) press(EngineKey::Down);
    return focused();
  }

  /// The arrows a player presses to take the focus from `from` to each button it can reach,
  /// fewest first (the panel in front as it stands).
  std::map<UIButton*, std::vector<EngineKey>> routesFrom(UIButton& from) {
    const std::vector<UIButton*> buttons = UIFocus::focusableButtons(*engine);
    std::map<UIButton*, std::vector<EngineKey>> ways{{&from, {}}};
    std::deque<UIButton*> open{&from};
    while (!open.empty()) {
      UIButton* at = open.front();
      open.pop_front();
      for (const Arrow& arrow : kArrows) {
        UIButton* next = UIFocus::neighbour(buttons, *at, arrow.direction);
        if (!next || ways.contains(next)) continue;
        ways[next] = ways[at];
        ways[next].push_back(arrow.key);
        open.push_back(next);
      }
    }
    return ways;
  }

  /// From where the focus shows, every button in front can be reached with the arrows.
  void expectArrowsReachEveryButton() {
    UIButton* start = showFocus();
    ASSERT_TRUE(start) << "the arrows show no focus";
    std::set<std::string> reached;
    for (const auto& [button, keys] : routesFrom(*start)) reached.insert(pathOf(button->gameObject()));
    std::set<std::string> all;
    for (UIButton* b : UIFocus::focusableButtons(*engine)) all.insert(pathOf(b->gameObject()));
    EXPECT_EQ(reached, all);
  }

  /// Walks the focus onto the button with the arrows and presses confirm.
  void pressWithKeys(const std::string& path) {
    SCOPED_TRACE(path);
    UIButton& target = button(path);
    UIButton* start = showFocus();
    ASSERT_TRUE(start) << "the arrows show no focus";
    const auto routes = routesFrom(*start);
    const auto way = routes.find(&target);
    ASSERT_NE(way, routes.end()) << "no arrows lead from " << pathOf(start->gameObject());
    for (EngineKey key : way->second) press(key);
    ASSERT_EQ(focused(), &target);
    press(EngineKey::Confirm);
  }

  /// An ad overlay's close button, pressed with the keys once it shows.
  void closeAdWithKeys(const std::string& overlay) {
    const std::string close = "Platform services/Ad overlay/" + overlay + "/Close";
    ASSERT_TRUE(until([&] { return on(close); })) << "no close button on " << overlay;
    pressWithKeys(close);
    engine.frames(1);
    EXPECT_FALSE(on("Platform services/Ad overlay/" + overlay));
  }

  /// The main menu, from the splash on a first visit: its interstitial comes first, closed with
  /// the keys.
  void openMainMenu(bool firstVisit = true) {
    ASSERT_TRUE(engine->loadSceneNow(firstVisit ? kFirstScene : kMainMenuScene)) << engine->lastSceneError();
    ASSERT_TRUE(reaches(kMainMenuScene));
    if (firstVisit) closeAdWithKeys("Interstitial");
  }

  ScrollSnapRect& pager() { return *engine->findObjectOfType<ScrollSnapRect>(); }
  SlingShot& sling() { return *SlingShot::inScene(*engine); }
};

class KeyWalkByDevice : public KeyWalkTest, public ::testing::WithParamInterface<Device> {
 protected:
  KeyWalkByDevice() { device = GetParam(); }
};

// The main way: the main menu's buttons, the quit question, the world cards and the locked
// worlds' pop-ups, the level selection's pages, a locked level and level 1.
TEST_P(KeyWalkByDevice, FromTheMainMenuThroughTheWorldsAndThePagesIntoLevelOne) {
  openMainMenu();
  expectArrowsReachEveryButton();
  pressWithKeys("Canvas/UIComponents/Sound On");
  EXPECT_EQ(engine->store().getInt(kSoundKey), 0);
  pressWithKeys("Canvas/UIComponents/Sound Off");
  EXPECT_EQ(engine->store().getInt(kSoundKey), 1);

  pressWithKeys("Canvas/UIComponents/Quit");
  ASSERT_TRUE(waitFor("Canvas/Exit Panel"));
  expectArrowsReachEveryButton();
  pressWithKeys("Canvas/Exit Panel/Board/No");
  engine.frames(2);
  EXPECT_FALSE(on("Canvas/Exit Panel"));
  EXPECT_FALSE(engine->quitRequested());

  pressWithKeys("Canvas/UIComponents/Play");
  ASSERT_TRUE(waitFor("Canvas/WorldPanel"));
  expectArrowsReachEveryButton();
  const struct {
    const char* card;
    const char* popup;
  } lockedWorlds[] = {{"Desert", "Canvas/Lock Popup"}, {"Snow", "Canvas/Snow Lock Popup"}};
  for (const auto& locked : lockedWorlds) {
    pressWithKeys(std::string("Canvas/WorldPanel/") + locked.card);
    ASSERT_TRUE(waitFor(locked.popup)) << locked.card;
    expectArrowsReachEveryButton();
    pressWithKeys(std::string(locked.popup) + "/Board/Ok");
    engine.frames(2);
    EXPECT_FALSE(on(locked.popup));
    EXPECT_EQ(engine->activeSceneName(), kMainMenuScene);
  }

  pressWithKeys("Canvas/WorldPanel/Forest");
  ASSERT_TRUE(reaches(kLevelSelectScene));
  ASSERT_TRUE(waitFor("Canvas/World N/Next"));
  expectArrowsReachEveryButton();
  EXPECT_EQ(pager().currentPage(), 0);
  pressWithKeys("Canvas/World N/Next");
  engine.frames(60);
  EXPECT_EQ(pager().currentPage(), 1);
  expectArrowsReachEveryButton();
  pressWithKeys("Canvas/World N/Prev");
  engine.frames(60);
  EXPECT_EQ(pager().currentPage(), 0);

  // A locked level answers a key as it answers a tap: the click, and it stays shut.
  pressWithKeys("Canvas/World N/Pager/Pages/Page 1/Level 2");
  EXPECT_TRUE(AudioManager::Instance->ClickSound->isPlaying());
  engine.frames(60);
  EXPECT_EQ(engine->activeSceneName(), kLevelSelectScene);
  pressWithKeys("Canvas/World N/Pager/Pages/Page 1/Level 1");
  EXPECT_TRUE(reaches(levelSceneName(1)));
}

INSTANTIATE_TEST_SUITE_P(Devices, KeyWalkByDevice, ::testing::Values(Device::Keyboard, Device::Gamepad),
                         [](const auto& info) { return info.param == Device::Keyboard ? "Keyboard" : "Gamepad"; });

TEST_F(KeyWalkTest, TheRatePromptAnswersToTheKeys) {
  engine->store().setInt(levelStarsKey(24), 2);
  Global::fromLevelSelection = true;
  openMainMenu(false);
  ASSERT_TRUE(waitFor("Canvas/WorldPanel"));
  pressWithKeys("Canvas/WorldPanel/Back");
  ASSERT_TRUE(waitFor("Canvas/Rate Popup"));
  expectArrowsReachEveryButton();
  pressWithKeys("Canvas/Rate Popup/Board/Later");
  engine.frames(2);
  EXPECT_FALSE(on("Canvas/Rate Popup"));
  EXPECT_TRUE(on("Canvas/UIComponents"));
}

constexpr const char* kPausePanel = "Level/Canvas/GamePausePanel";
constexpr const char* kPauseButtons = "Level/Canvas/GamePausePanel/Panel/";

// P (or Start) brings the pause panel and takes it away again. While it shows, the arrows walk
// its buttons and leave a pull under way alone, and the confirm that resumes throws nothing.
TEST_P(KeyWalkByDevice, ThePausePanelComesAndGoesWithItsKeyAndLeavesAPullAlone) {
  loadLevel(2);
  ASSERT_TRUE(until([&] { return sling().enabled() && GameManager::gameState == GameState::Playing; }));
  hold(EngineKey::Left, 1.2f);
  ASSERT_EQ(sling().slingShootState, SlingshotState::UserPulling);
  const Vec2 held = sling().birdToThrow->transform().position2D();

  press(EngineKey::Pause);
  ASSERT_EQ(engine->time().timeScale, 0.0f);
  ASSERT_TRUE(waitFor(kPausePanel));
  expectArrowsReachEveryButton();
  pressWithKeys(std::string(kPauseButtons) + "Sound");
  EXPECT_EQ(engine->store().getInt(kSoundKey), 0);
  pressWithKeys(std::string(kPauseButtons) + "Mute");
  EXPECT_EQ(engine->store().getInt(kSoundKey), 1);
  pressWithKeys(std::string(kPauseButtons) + "Resume");
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  EXPECT_EQ(sling().slingShootState, SlingshotState::UserPulling);
  EXPECT_EQ(sling().birdToThrow->transform().position2D(), held);

  press(EngineKey::Pause);
  EXPECT_EQ(engine->time().timeScale, 0.0f);
  press(EngineKey::Pause);
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  EXPECT_FALSE(on(kPausePanel));
  EXPECT_TRUE(on("Level/Canvas/PauseButton"));
  press(EngineKey::Confirm);
  EXPECT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
}

// A button of a panel and the scene it leads to.
struct WayOut {
  const char* button;
  const char* scene;
};

class PauseWayOut : public KeyWalkTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(PauseWayOut, LeadsWhereItsTapLeadsWithTheClockRunning) {
  loadLevel(2);
  engine.frames(60);
  press(EngineKey::Pause);
  ASSERT_TRUE(waitFor(kPausePanel));
  pressWithKeys(std::string(kPauseButtons) + GetParam().button);
  EXPECT_TRUE(reaches(GetParam().scene));
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  EXPECT_EQ(Global::noOfTries, std::string(GetParam().button) == "Replay" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseWayOut,
                         ::testing::Values(WayOut{"LevelSelection", kLevelSelectScene}, WayOut{"Home", kMainMenuScene},
                                           WayOut{"Replay", "LEVEL2"}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(KeyWalkTest, TheTutorialsDoneButtonAnswersToTheKeys) {
  loadLevel(1);
  ASSERT_TRUE(waitFor("Tutorial/Done"));
  expectArrowsReachEveryButton();
  pressWithKeys("Tutorial/Done");
  EXPECT_TRUE(until([&] { return GameManager::gameState == GameState::Playing; })) << "the first ball comes";
}

class ClearedPanelButton : public KeyWalkTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(ClearedPanelButton, LeadsWhereItsTapLeads) {
  play(2, "level2_clear.txt", [this] { return shown(level().retry); });
  engine.frames(45);
  expectArrowsReachEveryButton();
  pressWithKeys(std::string("Level/Canvas/GameOverPanel/") + GetParam().button);
  EXPECT_TRUE(reaches(GetParam().scene));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClearedPanelButton,
                         ::testing::Values(WayOut{"Next", "LEVEL3"}, WayOut{"Retry", "LEVEL2"},
                                           WayOut{"Menu", kLevelSelectScene}),
                         [](const auto& info) { return std::string(info.param.button); });

// Lost two bottles short: the extra-ball offer, then the failed panel; the offer's video closed
// early with the keys.
TEST_F(KeyWalkTest, TheExtraBallOfferTheVideoAndTheFailedPanelAnswerToTheKeys) {
  play(2, "level2_all_balls_lost.txt", [this] { return shown(level().rewardCanvas); });
  engine.frames(45);
  expectArrowsReachEveryButton();
  pressWithKeys("Level/Canvas/RewardCanvas/Watch");
  ASSERT_TRUE(ads().overlay());
  engine.seconds(0.5f);
  closeAdWithKeys("Rewarded video");
  ASSERT_TRUE(until([&] { return shown(level().failRetry); }));
  engine.frames(45);
  expectArrowsReachEveryButton();
  pressWithKeys("Level/Canvas/GameFailedPanel/Retry");
  EXPECT_TRUE(reaches(levelSceneName(2)));
  EXPECT_EQ(Global::noOfTries, 1);
}

// After enough failures the skip offer shows while the level is played: the arrows pull the
// ball there, so S (or Y) takes it; its pop-up is walked with the arrows.
TEST_F(KeyWalkTest, TheSkipOfferTakesItsKeyAndItsPopUpTheArrows) {
  Global::noOfTries = Global::retryCountForLevel(2);
  Global::retryCount = Global::retryCountForLevel(2);
  loadLevel(2);
  ASSERT_TRUE(until([&] { return PopUpManager::skipbtn && shown(PopUpManager::skipbtn); }));
  press(EngineKey::Skip);
  ASSERT_TRUE(waitFor(pathOf(*PopUpManager::watchVideoPup)));
  expectArrowsReachEveryButton();
  pressWithKeys(pathOf(*PopUpManager::watchVideoPup) + "/Watch");
  ASSERT_TRUE(ads().overlay());
  EXPECT_TRUE(reaches(levelSceneName(3)));
}

// The continue offer over the cleared panel, its video closed early with the keys.
TEST_F(KeyWalkTest, TheContinueOfferAndItsVideoAnswerToTheKeys) {
  play(2, "level2_clear.txt", [this] { return shown(level().retry); });
  ASSERT_TRUE(PopUpManager::continueVideoPup);
  PopUpManager::continueVideoPup->setActive(true);
  Global::isContinuePopActive = true;
  engine.frames(45);
  expectArrowsReachEveryButton();
  pressWithKeys(pathOf(*PopUpManager::continueVideoPup) + "/Watch");
  ASSERT_TRUE(ads().overlay());
  engine.seconds(0.5f);
  closeAdWithKeys("Rewarded video");
  EXPECT_TRUE(reaches(levelSceneName(3)));
}

}  // namespace
}  // namespace pelloran::testing
