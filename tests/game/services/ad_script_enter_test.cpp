// A scene that carries AdScriptEnter starts with its "ad already shown" flag clear.

#include "game/services/ad_script_enter.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/global.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

struct SceneCase {
  const char* name;
  // Pasted as it stands between the brackets of the JSON components array, so an empty text gives
  // an object with no components.
  const char* components;
  bool flagAfterStart;
};

class AdScriptEnterTest : public ::testing::TestWithParam<SceneCase> {
 protected:
  // The component types must be registered before scene text can name them.
  void SetUp() override { registerGameComponents(); }
  void TearDown() override { Global::resetToStartValues(); }
};

TEST_P(AdScriptEnterTest, StartingTheSceneClearsTheShownAdFlagOnlyWhenItCarriesTheComponent) {
  // Starts as true, so a false afterwards can only come from the scene's start.
  AdScriptEnter::hasShownAdOneTime = true;
  testing::HeadlessEngine engine;
  const std::string scene = std::string(R"({"objects": [{"name": "Ads", "components": [)") +
                            GetParam().components + "]}]}";
  ASSERT_TRUE(engine->loadSceneFromText("T", scene, "t.json")) << engine->lastSceneError();
  engine.frames(1);
  EXPECT_EQ(AdScriptEnter::hasShownAdOneTime, GetParam().flagAfterStart);
}

// The second row is the control: without the component the flag must stay true. Row names become
// test name suffixes, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Scenes, AdScriptEnterTest,
    ::testing::Values(SceneCase{"WithIt", R"({"type": "AdScriptEnter"})", false},
                      SceneCase{"WithoutIt", "", true}),
    [](const ::testing::TestParamInfo<SceneCase>& row) { return row.param.name; });

}  // namespace
}  // namespace pelloran
