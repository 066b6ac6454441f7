/*
 * Runs the result countdown and the splash countdown in a headless engine and checks what they do
 * at given moments of game time. Short JSON scenes isolate one component, while the later tests go
 * through prepareGame and load scenes by name. Time moves only through the engine's frames and
 * seconds calls, so each check sits just before or just after the tick it is about. The results
 * are read from the label text, the active scene name, the log and two statics,
 * GameScript::isGameOver and SceneLoader::Instance.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/ui/ui_label.h"
#include "game/core/global.h"
#include "game/game_app.h"
#include "game/menus/scene_loader.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

constexpr const char* kMenuStandIn = R"({"objects": [{"name": "Menu stand-in"}]})";

// Answers "MainMenu" with a one-object scene, so the splash has somewhere to go whatever the
// content folder holds.
void addMenuStandIn(Engine& engine) {
  engine.addSceneSource([](std::string_view name) -> std::optional<SceneDocument> {
    if (name != "MainMenu") return std::nullopt;
    return SceneDocument{kMenuStandIn, "menu.json", {}};
  });
}

class CountDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // isGameOver and SceneLoader::Instance are static and outlive an engine, so the state is reset
    // before and after each test. Component types have to be registered before a scene names them.
    resetGameStatics();
    registerGameComponents();
  }
  void TearDown() override { resetGameStatics(); }

  // The argument is a complete JSON component object, spliced into the Counter's component list. A
  // failed assertion here leaves only this helper, and the calling test carries on.
  void loadCounter(const std::string& counter) {
    ASSERT_TRUE(engine->loadSceneFromText(
        "Counter", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UIRect"}], "children": [
          {"name": "Label", "components": [{"type": "UIRect"}, {"type": "UILabel"}]},
          {"name": "Counter", "components": [)" + counter + "]}]}]}",
        "t.json"))
        << engine->lastSceneError();
  }
  std::string label() { return engine->find("Canvas/Label")->getComponent<UILabel>()->text; }

  testing::HeadlessEngine engine;
};

TEST_F(CountDownTest, ResultCountdownShowsEverySecondAndRaisesGameOverBelowOne) {
  // Starting from a stopped clock proves that the counter itself sets the scale back to 1. Without
  // that the later waits would bring no ticks.
  engine->time().timeScale = 0.0f;
  loadCounter(R"({"type": "CountDown", "countdown": "/Canvas/Label"})");
  engine.frames(1);
  EXPECT_EQ(engine->time().timeScale, 1.0f) << "the counter runs the clock";
  EXPECT_EQ(label(), "1.5");
  // One frame plus 0.9 s is about 0.92 s, just short of the first tick; the next 0.15 s passes it,
  // taking the label from 1.5 to 0.5.
  engine.seconds(0.9f);
  EXPECT_FALSE(GameScript::isGameOver);
  engine.seconds(0.15f);
  EXPECT_EQ(label(), "0.5");
  EXPECT_TRUE(GameScript::isGameOver);
  engine.seconds(1.0f);
  EXPECT_EQ(label(), "-0.5") << "the counter goes on below zero";
  // Each wait ends on a frame, so the seconds drift by up to a frame each.
  engine.seconds(2.1f);
  EXPECT_EQ(label(), "-2.5");
}

TEST_F(CountDownTest, SplashOpensTheMenuOnlyWhenItLandsOnExactlyOne) {
  struct Case {
    const char* start;
    // Seconds of game time until the menu opens; 0 means within the first frame.
    float opensAfter;  // < 0: never
  };
  // The count drops by one each second and has to equal one: 3 goes 2, 1 and opens after two
  // seconds, while 2.5 goes 1.5, 0.5 and steps over it.
  for (const Case c : {Case{"3", 2.0f}, Case{"2", 1.0f}, Case{"1", 0.0f}, Case{"2.5", -1.0f}, Case{"0.5", -1.0f}}) {
    testing::HeadlessEngine fresh;
    addMenuStandIn(*fresh);
    ASSERT_TRUE(fresh->loadSceneFromText(
        "Splash", std::string(R"({"objects": [{"name": "Splash", "components": [{"type": "CountDownSplash", "timeLeft": )") +
                      c.start + "}]}]}",
        "t.json"));
    if (c.opensAfter > 0.0f) {
      // Looks 0.05 s before the expected moment and again 0.15 s after it, so opening early fails
      // as well as opening late.
      fresh.seconds(c.opensAfter - 0.05f);
      EXPECT_EQ(fresh->activeSceneName(), "Splash") << c.start << " opens nothing early";
      fresh.seconds(0.2f);
    } else {
      fresh.frames(1);
      // Six seconds take 2.5 well past zero, which shows that the menu does not open later either.
      if (c.opensAfter < 0.0f) fresh.seconds(6.0f);
    }
    EXPECT_EQ(fresh->activeSceneName(), c.opensAfter >= 0.0f ? "MainMenu" : "Splash") << "start value " << c.start;
  }
}

TEST_F(CountDownTest, SplashWithoutAMenuLogsTheMissingSceneOnceAndStays) {
  EngineConfig config;
  config.contentDir = engine.data.str();
  testing::HeadlessEngine bare(config);
  ASSERT_TRUE(bare->loadSceneFromText(
      "Splash", R"({"objects": [{"name": "Splash", "components": [{"type": "CountDownSplash", "timeLeft": 2}]}]})", "t.json"));
  // The count reaches one after a second; the two seconds left would show up repeated attempts as
  // more log lines.
  bare.seconds(3.0f);
  EXPECT_EQ(bare->activeSceneName(), "Splash");
  int mentions = 0;
  // The comparison adds 1 for each line that holds the name, so lines are counted, not
  // occurrences.
  for (const std::string& line : bare->log().lines()) mentions += line.find("MainMenu") != std::string::npos;
  EXPECT_EQ(mentions, 1);
}

TEST_F(CountDownTest, TheGameOpensOnTheSplashWhichLeadsToTheMenuAndKeepsTheOverlay) {
  prepareGame(*engine);
  addMenuStandIn(*engine);
  ASSERT_TRUE(engine->loadSceneNow(kFirstScene)) << engine->lastSceneError();
  // 1.9 s and then 2.1 s bracket the moment at which the splash hands over.
  engine.seconds(1.9f);
  EXPECT_EQ(engine->activeSceneName(), "Splash");
  ASSERT_TRUE(SceneLoader::Instance) << "the splash brings the loading overlay";
  engine.seconds(0.2f);
  EXPECT_EQ(engine->activeSceneName(), "MainMenu");
  EXPECT_NE(engine->find("Menu stand-in"), nullptr);
  EXPECT_TRUE(SceneLoader::Instance) << "the overlay outlives the splash";
}

TEST_F(CountDownTest, EachResultPanelRaisesGameOverASecondAfterItShows) {
  prepareGame(*engine);
  for (const char* panel : {"GameOverPanel", "GameFailedPanel"}) {
    // The flag is static, so the first panel's true would otherwise carry over and fail the early
    // check for the second.
    GameScript::isGameOver = false;
    ASSERT_TRUE(engine->loadSceneNow("LEVEL2")) << engine->lastSceneError();
    engine.frames(2);
    GameObject* shown = nullptr;
    // The walk does not stop at a match; if several objects had the name, the last one visited
    // would be kept.
    engine->forEachObject([&shown, panel](GameObject& o) {
      if (o.name() == panel) shown = &o;
    });
    ASSERT_NE(shown, nullptr) << panel;
    shown->setActive(true);
    // The wait is measured from setActive, not from the level load: still false at 0.9 s, true by
    // 1.1 s.
    engine.seconds(0.9f);
    EXPECT_FALSE(GameScript::isGameOver) << panel;
    engine.seconds(0.2f);
    EXPECT_TRUE(GameScript::isGameOver) << panel;
  }
}

}  // namespace
}  // namespace pelloran
