// A level must stand still untouched: nothing that gravity moves may shift or fall before the
// player throws, while scenery that scripts move (movers, rotors, hanging boxes) may.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/headless_engine.h"
#include "tools/levelsolver/level_solver.h"

namespace pelloran::levelsolver {
namespace {

namespace fs = std::filesystem;

constexpr int kStillFrames = 300;
constexpr float kStillMove = 0.1f;
constexpr float kStillTurn = 3.0f;

/// The game's content with level 113 replaced by `levelText`.
class ContentWithLevel {
 public:
  explicit ContentWithLevel(const std::string& levelText) {
    for (const fs::directory_entry& entry : fs::directory_iterator(PELLORAN_CONTENT_DIR))
      // Copied, not linked: the game refuses content files that resolve outside its folder.
      if (entry.path().filename() != "levels")
        fs::copy(entry.path(), dir.path() / entry.path().filename(), fs::copy_options::recursive);
    fs::create_directory(dir.path() / "levels");
    std::ofstream(dir.path() / "levels" / "113.json") << levelText;
  }
  std::string path() const { return dir.str(); }

 private:
  testing::TempDir dir;
};

Stillness standUntouched(int level, const std::string& contentDir) {
  SolverOptions options;
  options.level = level;
  options.contentDir = contentDir;
  return checkStillness(options, kStillFrames);
}

TEST(Stillness, JointedAndRoundPiecesStandStillUntouched) {
  // The level format's example of the new kinds (content/levels/README.md), as a level file.
  std::ifstream in(std::string(PELLORAN_CONTENT_DIR) + "/../tests/tools/levelsolver/jointed_level.json");
  ASSERT_TRUE(in);
  const ContentWithLevel content(std::string(std::istreambuf_iterator<char>(in), {}));
  const Stillness still = standUntouched(113, content.path());
  ASSERT_TRUE(still.loaded);
  EXPECT_EQ(still.bottlesDown, 0);
  EXPECT_LE(still.largestMove, kStillMove) << still.mostMoved;
  EXPECT_LE(still.largestTurn, kStillTurn) << still.mostMoved;
}

TEST(Stillness, ScriptedSceneryMayMoveButNothingMayFallOnItsOwn) {
  // A plank sliding on a mover with a bottle riding it, a box hanging until a script lets it go,
  // a bottle on a box.
  const std::string mover = R"({"name": "Track", "components": [{"type": "MoveLeftandRight", "speed": 2,
        "transfB": "End", "childTransf": "Slider"}], "children": [{"name": "End", "position": [9, 0]},
        {"template": "pieces/plank_wood", "name": "Slider", "position": [6, 0],
         "components": [{"type": "Rigidbody2D", "bodyType": 1}, {"type": "OnCollision"}]}]})";
  const std::string rider = R"({"kind": "bottle_blue", "name": "bottle", "position": [6, 0.842]})";
  const std::string hanging = R"({"kind": "box_wood", "name": "Hanging", "position": [2, 2],
        "components": [{"type": "Rigidbody2D", "gravityScale": 0}]})";
  const std::string bottle = R"({"kind": "bottle_green", "position": [10, -2.356]})";
  const std::string stand = R"({"kind": "box_wood", "position": [10, -3.498]}, )";
  const struct {
    const char* what;
    std::string pieces;
    const char* mostMoved;  // empty: stands still
  } cases[] = {
      {"scripted scenery", hanging, ""},
      {"a box in mid-air", R"({"kind": "box_wood", "name": "Loose", "position": [2, 2]})", "Loose"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ContentWithLevel content(R"({"level": 113, "target": 1, "balls": 1, "pieces": [)" + stand + c.pieces +
                                   R"(], "bottles": [)" + bottle + ", " + rider + R"(], "scenery": [)" + mover + "]}");
    const Stillness still = standUntouched(113, content.path());
    ASSERT_TRUE(still.loaded);
    EXPECT_EQ(still.bottlesDown, 0);
    if (*c.mostMoved) {
      EXPECT_EQ(still.mostMoved, c.mostMoved);
      EXPECT_GT(still.largestMove, 1.0f);
    } else {
      EXPECT_LE(still.largestMove, kStillMove) << still.mostMoved;
    }
  }
}

TEST(Stillness, EveryLevelStandsStillUntouched) {
  int levels = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(PELLORAN_CONTENT_DIR) / "levels")) {
    if (entry.path().extension() != ".json") continue;
    const int level = std::stoi(entry.path().stem().string());
    SCOPED_TRACE("level " + std::to_string(level));
    const Stillness still = standUntouched(level, PELLORAN_CONTENT_DIR);
    ASSERT_TRUE(still.loaded);
    EXPECT_EQ(still.bottlesDown, 0);
    EXPECT_LE(still.largestMove, kStillMove) << still.mostMoved;
    EXPECT_LE(still.largestTurn, kStillTurn) << still.mostMoved;
    ++levels;
  }
  EXPECT_GE(levels, 12);
}

}  // namespace
}  // namespace pelloran::levelsolver
