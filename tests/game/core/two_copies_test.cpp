// Two copies of the game on one data folder: one clears a level it started at no stars, the
// other imports progress that gives the level more while it plays.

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
#include "tests/game/services/services_fixture.h"
#include "tests/support/headless_engine.h"

namespace pelloran::testing {
namespace {

// Level 2's committed extra-ball session clears the level with its reserve ball: one star.
constexpr int kLevel = 2;

class TwoCopies : public ServicesLevelTest, public ::testing::WithParamInterface<int> {
 protected:
  /// The ads that session was recorded with.
  void SetUp() override {
    ServicesLevelTest::SetUp();
    configure(withEmptyNetworks({}));
  }

  int storedStars() { return engine->store().getInt(levelStarsKey(kLevel)); }
};

TEST_P(TwoCopies, AClearAfterTheOtherCopyImportedMoreNeverLowersTheStars) {
  const int imported = GetParam();
  // The level selection reads every level's stars, and the level starts with level 2 at none.
  ASSERT_TRUE(engine->loadSceneNow(kLevelSelectScene)) << engine->lastSceneError();
  engine.frames(2);
  ASSERT_EQ(storedStars(), 0);
  std::string error;
  std::unique_ptr<InputScript> script =
      InputScript::parse(readRecording("level2_extra_ball_watched.txt"), error);
  ASSERT_TRUE(script) << error;
  const InputScript& session = *script;
  engine->playInput(std::move(script));
  loadLevel(kLevel);
  engine.frames(30);

  // While it plays, the other copy imports.
  {
    Log log;
    log.setEchoToStderr(false);
    auto importing = KeyValueStore::open(KeyValueStore::defaultFilePath(engine.data.str()), log);
    const std::string progress = engine.data.str() + "/progress.json";
    std::ofstream(progress) << R"({"progress": 1, "stars": {")" << kLevel << R"(": )" << imported
                            << "}}";
    ASSERT_TRUE(importProgressFile(progress, *importing, error)) << error;
  }

  ASSERT_TRUE(until([&] { return session.finished() && storedStars() > 0; }, 240.0f));
  ASSERT_EQ(earnedStarsOnLevel(leftoverBalls(), kLevel), 1) << "cleared with one star";
  const int best = std::max(imported, 1);
  EXPECT_EQ(storedStars(), best) << "the clearing copy shows the best";
  Log log;
  log.setEchoToStderr(false);
  EXPECT_EQ(KeyValueStore::open(KeyValueStore::defaultFilePath(engine.data.str()), log)
                ->getInt(levelStarsKey(kLevel)),
            best)
      << "and the file keeps it";
}

INSTANTIATE_TEST_SUITE_P(Imported, TwoCopies, ::testing::Values(0, 2, 3));

}  // namespace
}  // namespace pelloran::testing
