// The cleared panel of each world's last level: the three-line congratulations and the level
// number never meet, in all thirteen languages, at the smallest and the largest text size.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "engine/ui/ui_label.h"
#include "game/core/comfort_settings.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "tests/game/text/text_block.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// Each parameter is one level at one text size, and its single test runs a whole game per
// language: store the size, load the level, force the win, then compare the two labels' text
// blocks on the cleared panel.
constexpr std::array<const char*, 13> kLanguageCodes = {"en", "fr", "ar", "nl", "de", "it", "ja",
                                                        "pl", "pt", "ru", "es", "tr", "zh"};

// A gap on one axis is enough, and touching edges count as apart: y ranges 100 to 200 and 200 to
// 240 do not meet.
bool apart(const DesignRect& a, const DesignRect& b) {
  return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}

struct PanelCase {
  int level;
  int textSizePercent;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in PanelCase's namespace.
void PrintTo(const PanelCase& c, std::ostream* out) { *out << "level " << c.level << " at " << c.textSizePercent << " %"; }

class WorldCompletedTitleTest : public ::testing::TestWithParam<PanelCase> {
 protected:
  void TearDown() override { resetGameStatics(); }
};

TEST_P(WorldCompletedTitleTest, NumberAndTextNeverMeetInAnyLanguage) {
  const PanelCase c = GetParam();
  for (const char* code : kLanguageCodes) {
    SCOPED_TRACE(std::string("level ") + std::to_string(c.level) + " in " + code + " at " +
                 std::to_string(c.textSizePercent) + " %");
    // The statics outlive each engine, and the previous language left count equal to target. The
    // flag is set after the reset so that the reset cannot undo it.
    resetGameStatics();
    Global::isLaunchAdDisplayed = true;
    EngineConfig config;
    config.language = code;
    testing::HeadlessEngine engine(config);
    prepareGame(*engine);
    ComfortSettings size;
    size.textSizePercent = c.textSizePercent;
    // Saved before the scene loads, so that its labels start out at this size.
    size.save(engine->store());
    ASSERT_TRUE(engine->loadSceneNow(levelSceneName(c.level))) << engine->lastSceneError();
    engine.frames(3);
    GameManager& controller = *engine->findObjectOfType<GameManager>();
    // Stands in for play: with count at the target, checkResult takes the level as cleared. The
    // target is read only after the load.
    Global::count = Global::target;
    controller.checkResult();
    engine.frames(2);
    const UILabel& title = *controller.txt;
    const UILabel& number = *controller.levelNo;
    // Guards against an empty pass, since a one-line title could clear the number easily. A failed
    // ASSERT also ends the remaining languages, while the EXPECT below lets them run.
    ASSERT_NE(title.text.find('\n'), std::string::npos) << "the world-completed text";
    ASSERT_FALSE(number.text.empty());
    const DesignRect titleBlock = testing::textBlockOf(*engine, title);
    const DesignRect numberBlock = testing::textBlockOf(*engine, number);
    EXPECT_TRUE(apart(titleBlock, numberBlock))
        << "title [" << titleBlock.min.y << ", " << titleBlock.max.y << "], number [" << numberBlock.min.y << ", "
        << numberBlock.max.y << "]";
  }
}

// Fields fill by position: in PanelCase{150, 150} the first is the level, the second the
// percentage.
INSTANTIATE_TEST_SUITE_P(LastLevels, WorldCompletedTitleTest,
                         ::testing::Values(PanelCase{150, 100}, PanelCase{224, 100}, PanelCase{36, 100},
                                           PanelCase{150, 150}, PanelCase{224, 150}, PanelCase{36, 150}));

}  // namespace
}  // namespace pelloran
