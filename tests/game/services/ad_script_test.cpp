// The ad controller in real levels: the result buttons once the level is over, the replay,
// and the one controller that outlives every scene.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "engine/store/key_value_store.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "game/services/ad_script.h"
#include "game/services/services_host.h"
#include "platform/ads/ad_mediation.h"
#include "platform/notifications/local_notifications.h"
#include "tests/support/headless_engine.h"

namespace pelloran::testing {
namespace {

std::string readRecording(const std::string& name) {
  std::ifstream in(std::string(PELLORAN_TEST_DATA_DIR) + "/recordings/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

class AdScriptLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGameStatics();
    prepareGame(*engine);
  }

  AdMediation& ads() { return ServicesHost::of(*engine).ads(); }

  void loadLevel(int level) { ASSERT_TRUE(engine->loadSceneNow(levelSceneName(level))) << engine->lastSceneError(); }

  /// LEVEL2 cleared by its committed recording, up to the stored stars.
  void clearLevel2() {
    std::string error;
    std::unique_ptr<InputScript> script = InputScript::parse(readRecording("level2_clear.txt"), error);
    ASSERT_TRUE(script) << error;
    const InputScript& input = *script;
    engine->playInput(std::move(script));
    loadLevel(2);
    for (int frame = 0; frame < 60 * 30; ++frame) {
      if (input.finished() && engine->store().getInt(levelStarsKey(2)) > 0) return;
      engine.frames(1);
    }
    FAIL() << "LEVEL2 was not cleared";
  }

  GameManager& level() { return *engine->findObjectOfType<GameManager>(); }

  HeadlessEngine engine;
};

TEST_F(AdScriptLevelTest, ClearedLevelShowsEveryResultButtonOnceItIsOver) {
  clearLevel2();
  GameManager& cleared = level();
  for (const Ref<GameObject>* button : {&cleared.retry, &cleared.menu, &cleared.failMenu, &cleared.failRetry})
    EXPECT_FALSE(shown(*button)) << "the ads reveal the buttons, not the clear";

  // What the panel's countdown does when it runs out.
  GameScript::isGameOver = true;
  engine.frames(1);
  for (const Ref<GameObject>* button : {&cleared.retry, &cleared.menu, &cleared.failMenu, &cleared.failRetry})
    EXPECT_TRUE(shown(*button));
  EXPECT_TRUE(AdScript::instance->hasShownAdOneTime);
  EXPECT_EQ(Global::AdInterval, Global::AdGap1);
  // A few seconds into the game is inside the interval: the banner, but no interstitial.
  EXPECT_FALSE(ads().overlay());
  ASSERT_TRUE(ads().banner());
  EXPECT_EQ(ads().banner()->position, BannerPosition::Bottom);
  EXPECT_EQ(ads().banner()->type, BannerType::Smart);
}

TEST_F(AdScriptLevelTest, ReplayLoadsTheNamedSceneOnceWithoutAnInterstitial) {
  loadLevel(2);
  engine.seconds(2.0f);
  const Ref<GameManager> first(&level());
  Global::AdInterval = 7.0f;
  Global::lastAdDisplayTime = -1000.0f;
  GameScript::sceneName = levelSceneName(2);
  GameScript::isReplay = true;
  engine.frames(2);
  EXPECT_FALSE(first) << "the level was loaded again";
  EXPECT_EQ(engine->activeSceneName(), levelSceneName(2));
  EXPECT_EQ(Global::AdInterval, Global::AdGap1);
  EXPECT_FALSE(ads().overlay());

  // The reset a frame later lets the next replay through, and the handled one loads nothing more.
  const Ref<GameManager> second(&level());
  engine.frames(10);
  EXPECT_TRUE(second);
  EXPECT_FALSE(AdScript::instance->hasShownReplayAd);
}

TEST_F(AdScriptLevelTest, OneControllerOutlivesTheLevelsAndItsCopiesGo) {
  loadLevel(2);
  engine.frames(2);
  AdScript* controller = AdScript::instance.get();
  ASSERT_TRUE(controller);
  const auto notifications = ServicesHost::of(*engine).notifications().pending();
  ASSERT_EQ(notifications.size(), 1u);
  EXPECT_EQ(notifications[0].smallIcon, "icon_0");
  EXPECT_EQ(notifications[0].largeIcon, "icon_1");
  EXPECT_EQ(notifications[0].title, controller->gameName);

  loadLevel(3);
  engine.frames(2);
  EXPECT_EQ(AdScript::instance.get(), controller);
  int controllers = 0;
  engine->forEachObject([&](GameObject& o) { controllers += o.getComponent<AdScript>() ? 1 : 0; });
  EXPECT_EQ(controllers, 1);
  // The copy neither cancelled the notification nor scheduled a second; the one controller
  // follows the new level.
  EXPECT_EQ(ServicesHost::of(*engine).notifications().pending().size(), 1u);
  EXPECT_EQ(AdScript::gm.get(), &level());
}

}  // namespace
}  // namespace pelloran::testing
