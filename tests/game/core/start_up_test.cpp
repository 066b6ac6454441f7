#include <gtest/gtest.h>

#include "game/core/global.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// Loading a level touches neither the store nor the sound output, so the window can show the
// level before either starts (OpenAL alone takes several milliseconds to open).
TEST(StartUp, LoadingALevelOpensNeitherStoreNorSound) {
  Global::resetToStartValues();
  testing::HeadlessEngine engine;
  prepareGame(*engine);
  ASSERT_TRUE(engine->loadSceneNow("LEVEL2")) << engine->lastSceneError();
  EXPECT_FALSE(engine->storeOpened());
  EXPECT_FALSE(engine->audioOpened());
  engine.frames(1);
  EXPECT_TRUE(engine->storeOpened()) << "the level reads the sound setting in its first frame";
  Global::resetToStartValues();
}

}  // namespace
}  // namespace pelloran
