// Two copies of the game on one data folder: one clears a level it saw at no stars in the level
// selection, the other imports progress that gives the level more, in between.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/store/key_value_store.h"
#include "game/core/global.h"
#include "game/core/level_stars.h"
#include "game/core/levels.h"
#include "game/core/progress_file.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran::testing {
namespace {

// Level 9's committed clearing recording earns 1 star.
constexpr int kLevel = 9;

std::string readRecording(const std::string& name) {
  std::ifstream in(std::string(PELLORAN_TEST_DATA_DIR) + "/recordings/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TwoCopies, AClearAfterTheOtherCopyImportedMoreNeverLowersTheStars) {
  for (const int imported : {0, 2, 3}) {
    SCOPED_TRACE(imported);
    resetGameStatics();
    HeadlessEngine clearing;
    prepareGame(*clearing);
    // The level selection reads every level's stars: level 9 has none yet.
    ASSERT_TRUE(clearing->loadSceneNow(kLevelSelectScene)) << clearing->lastSceneError();
    clearing.frames(2);
    ASSERT_EQ(clearing->store().getInt(levelStarsKey(kLevel)), 0);

    {
      Log log;
      log.setEchoToStderr(false);
      auto importing = KeyValueStore::open(KeyValueStore::defaultFilePath(clearing.data.str()), log);
      const std::string progress = clearing.data.str() + "/progress.json";
      std::ofstream(progress) << R"({"progress": 1, "stars": {")" << kLevel << R"(": )" << imported << "}}";
      std::string error;
      ASSERT_TRUE(importProgressFile(progress, *importing, error)) << error;
    }
    EXPECT_EQ(clearing->store().getInt(levelStarsKey(kLevel)), 0) << "within a scene, what was read stands";
    ASSERT_TRUE(clearing->loadSceneNow(kLevelSelectScene)) << clearing->lastSceneError();
    EXPECT_EQ(clearing->store().getInt(levelStarsKey(kLevel)), imported) << "the next scene shows the import";

    std::string error;
    std::unique_ptr<InputScript> script = InputScript::parse(readRecording("level9_clear.txt"), error);
    ASSERT_TRUE(script) << error;
    const InputScript* input = script.get();
    clearing->playInput(std::move(script));
    ASSERT_TRUE(clearing->loadSceneNow(levelSceneName(kLevel))) << clearing->lastSceneError();
    // The recording's header: the result is known after 1319 frames.
    for (int frame = 0; frame < 60 * 90 && (frame < 1400 || !input->finished()); ++frame) clearing.frames(1);
    ASSERT_GE(Global::count, Global::target) << "the level was cleared";
    ASSERT_EQ(earnedStarsOnLevel(leftoverBalls(), kLevel), 1) << "with one star";

    const int best = std::max(imported, 1);
    EXPECT_EQ(clearing->store().getInt(levelStarsKey(kLevel)), best) << "the clearing copy shows the best";
    Log log;
    log.setEchoToStderr(false);
    EXPECT_EQ(KeyValueStore::open(KeyValueStore::defaultFilePath(clearing.data.str()), log)->getInt(levelStarsKey(kLevel)),
              best)
        << "and the file keeps it";
  }
}

}  // namespace
}  // namespace pelloran::testing
