// The level's goal in the corner: a bottle for each that must fall, filling as they fall, clear
// of every button in every language, text size and hand.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/input/input_script.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "game/core/bottle_goal.h"
#include "game/core/comfort_settings.h"
#include "tests/game/core/in_level_fixture.h"
#include "tests/game/services/services_fixture.h"

namespace pelloran::testing {
namespace {

// The lookup is dereferenced unchecked, so a level holding a BottleGoal must be loaded before this
// is called.
const BottleGoal& goalOf(Engine& engine) { return *engine.findObjectOfType<BottleGoal>(); }

// Expects the bottle to have a child named Fill with a UIImage; neither lookup is checked.
float fillOf(const Ref<GameObject>& bottle) {
  return bottle->findPath("Fill")->getComponent<UIImage>()->fillAmount;
}

// Rectangles that only share an edge count as apart: with a.max.x and b.min.x both 100 the first
// comparison already holds.
bool apart(const DesignRect& a, const DesignRect& b) {
  return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}

class BottleGoalTest : public InLevelTest {};

TEST_F(BottleGoalTest, FillsOneBottleForEachThatFalls) {
  std::string error;
  std::unique_ptr<InputScript> script = InputScript::parse(readRecording("level2_clear.txt"), error);
  ASSERT_TRUE(script) << error;
  engine->playInput(std::move(script));
  play(2);
  const BottleGoal& goal = goalOf(*engine);
  ASSERT_EQ(static_cast<int>(goal.icons().size()), Global::target);
  // With a single bottle the loop below could not show them filling one after another.
  ASSERT_GE(Global::target, 2);
  // The bound is 1200 frames, 20 s at 60 frames a second, so a recording that misses ends the loop
  // instead of hanging it.
  for (int frame = 0; frame < 60 * 20 && Global::count < Global::target; ++frame) {
    int started = 0;
    for (const Ref<GameObject>& bottle : goal.icons()) {
      EXPECT_TRUE(bottle->activeSelf());
      // A bottle still part way through its filling counts as started, so the sum can match the
      // count at once.
      started += fillOf(bottle) > 0.0f ? 1 : 0;
    }
    EXPECT_EQ(started, Global::count) << "a bottle fills for each that has fallen, in order";
    engine.frames(1);
  }
  // Tells a reached target from a loop that ran out of frames.
  ASSERT_GE(Global::count, Global::target);
  // The last bottle may still be filling when the count is reached; half a second lets it finish
  // before an exact 1 is expected.
  engine.seconds(0.5f);
  for (const Ref<GameObject>& bottle : goal.icons()) EXPECT_FLOAT_EQ(fillOf(bottle), 1.0f);
}

TEST_F(BottleGoalTest, WaitsForLevelOnesTutorial) {
  play(1);
  engine.seconds(1.0f);
  for (const Ref<GameObject>& bottle : goalOf(*engine).icons()) EXPECT_FALSE(bottle->activeSelf());
  tap("Tutorial/Done");
  for (const Ref<GameObject>& bottle : goalOf(*engine).icons()) EXPECT_TRUE(bottle->activeSelf());
}

struct Layout {
  std::string language;
  int textSize;
  bool leftHanded;
};

// Thirteen languages, two text sizes and two hands give 52 layouts.
std::vector<Layout> everyLayout() {
  std::vector<Layout> layouts;
  for (const char* code : {"en", "fr", "ar", "nl", "de", "it", "ja", "pl", "pt", "ru", "es", "tr", "zh"})
    for (int size : {100, 150})
      for (bool left : {false, true}) layouts.push_back({code, size, left});
  return layouts;
}

/// The level that needs the most bottles: the widest goal.
int widestGoalLevel() {
  // Level 1 is the answer if no file yields a positive target; on a tie the level met first stays,
  // since only a larger target replaces it.
  int widest = 1;
  int most = 0;
  for (World world : {World::Forest, World::Desert, World::Snow})
    for (int level : levelsOfWorld(world)) {
      std::ifstream file(std::string(PELLORAN_CONTENT_DIR) + "/levels/" + std::to_string(level) + ".json");
      // With exceptions turned off, a missing or malformed file gives a discarded value, which the
      // next line skips.
      const nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
      if (document.is_discarded() || !document.contains("target")) continue;
      if (document["target"].get<int>() > most) {
        most = document["target"].get<int>();
        widest = level;
      }
    }
  return widest;
}

// Uses no fixture, because the language is part of the engine's configuration and so each layout
// needs an engine of its own.
TEST(BottleGoalLayout, StaysOnScreenAndClearOfEveryButton) {
  const int level = widestGoalLevel();
  for (const Layout& layout : everyLayout()) {
    SCOPED_TRACE(layout.language + " " + std::to_string(layout.textSize) + (layout.leftHanded ? " left" : ""));
    // The game's statics outlive an engine, so they are reset before each new one.
    resetGameStatics();
    EngineConfig config;
    config.language = layout.language;
    HeadlessEngine engine(config);
    prepareGame(*engine);
    // Text size and hand are stored before the level loads, so its layout starts from them.
    engine->store().setInt(kTextSizeKey, layout.textSize);
    engine->store().setInt(kLeftHandedKey, layout.leftHanded ? 1 : 0);
    ASSERT_TRUE(engine->loadSceneNow(levelSceneName(level))) << engine->lastSceneError();
    engine.seconds(2.0f);
    const BottleGoal& goal = goalOf(*engine);
    ASSERT_EQ(static_cast<int>(goal.icons().size()), Global::target);
    std::vector<DesignRect> bottles;
    for (const Ref<GameObject>& bottle : goal.icons()) bottles.push_back(UIRect::frameOf(*bottle).rect());
    const DesignRect screen{{0.0f, 0.0f}, {1280.0f, 720.0f}};
    for (const DesignRect& b : bottles) {
      EXPECT_TRUE(screen.contains(b.min) && screen.contains(b.max));
    }
    // Reading order: the first to fill is the leftmost, or the rightmost when read from the right.
    const bool fillsFromTheRight = layout.language == "ar";
    // Compares the left edges of the first and last bottle. It takes at least two bottles to see
    // the right-to-left case, as one bottle compared with itself gives false.
    EXPECT_EQ(bottles.front().min.x > bottles.back().min.x, fillsFromTheRight);
    // Every button of the level's canvas, shown now or later (the panels' buttons included).
    engine->forEachObject([&](GameObject& o) {
      if (!o.getComponent<UIButton>() || !o.getComponent<UIRect>()) return;
      // An inactive button is compared only if it has no parent or sits directly under an object
      // named Canvas; an active one is compared wherever it is.
      if (!o.activeInHierarchy() && o.parent() && o.parent()->name() != "Canvas") return;
      const DesignRect button = UIRect::frameOf(o).rect();
      for (const DesignRect& b : bottles) EXPECT_TRUE(apart(b, button)) << o.name();
    });
  }
  // Leaves no statics of the last layout to the tests that follow.
  resetGameStatics();
}

}  // namespace
}  // namespace pelloran::testing
