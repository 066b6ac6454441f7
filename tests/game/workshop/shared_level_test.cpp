// Shared level files: the level and its proof go out and come back byte for byte, and a hostile
// file is refused with a reason; what a file claims of its proof is only carried, never trusted.

#include "game/workshop/shared_level.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/store/key_value_store.h"
#include "game/game_app.h"
#include "game/workshop/level_workshop.h"
#include "game/workshop/my_levels.h"
#include "game/workshop/share_code.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// Holds real line breaks, since it is handed to sharedLevelText as a recording and not pasted into
// JSON by hand.
const std::string kPlay = "# a clearing play\n70 press 251 235\n71 move 247 237\n96 release 200 200\n";
// A smallest sound level, written by hand: one bottle and a target of one.
const std::string kLevel = R"({"level":14,"world":"D","balls":3,"target":1,"bottles":[{"kind":"bottle_red","position":[9,-1]}]})";

// The level and the proof go in as raw JSON without any checking, so a case can pass text that no
// WorkshopLevel would write.
std::string file(const std::string& level, const std::string& proof) {
  return R"({"pelloranWorkshopLevel":1,"level":)" + level + R"(,"proof":)" + proof + "}";
}

// Nothing is escaped here, so a recording must already be written as the inside of a JSON string,
// with a line break as a backslash and an n.
std::string proofOf(const std::string& recording, const std::string& build = "pelloran 0.1") {
  return R"({"recording":")" + recording + R"(","build":")" + build + R"("})";
}

std::string repeatedPieces(int count) {
  std::string out;
  // The std::string is needed: without it the line would add two character pointers, which does
  // not compile.
  for (int i = 0; i < count; ++i) out += std::string(i ? "," : "") + R"({"kind":"block_wood","position":[9,-3]})";
  return out;
}

TEST(SharedLevelTest, ALevelAndItsProofComeBackByteForByte) {
  WorkshopLevel level(World::Snow);
  level.place({"block_ice", false, Vec2(9.0f, -3.5f), 0.0f});
  level.place({"mug_mint", true, Vec2(9.0f, -2.25f), 0.0f});
  const std::string text = sharedLevelText(level, kPlay);
  testing::TempDir dir;
  const std::string path = (dir.path() / "level.json").string();
  // Binary mode keeps line ends as they are on each platform. The unnamed stream closes at the end
  // of the statement, so the whole text is on disk before it is read back.
  std::ofstream(path, std::ios::binary) << text;
  std::string error;
  const std::optional<SharedLevel> back = readSharedLevelFile(path, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->level.levelText(), level.levelText());
  EXPECT_EQ(back->recording, kPlay);
  // The test never passes a build; sharedLevelText puts in the running one itself.
  EXPECT_EQ(back->build, thisBuild());
  // Writing the level and recording that were read gives the same file again, so passing it on
  // changes nothing.
  EXPECT_EQ(sharedLevelText(back->level, back->recording), text);
  // A clipboard may hold the file's text or the code: both give the level.
  for (const std::string& held : {text, shareCodeOf(level)}) {
    // One function takes both forms, so the caller need not know which of them was copied.
    const std::optional<WorkshopLevel> taken = levelOfSharedText(held, error);
    ASSERT_TRUE(taken) << error;
    EXPECT_EQ(taken->levelText(), level.levelText());
  }
}

TEST(SharedLevelTest, HostileFilesAreRefused) {
  // In a raw string the \n stays two characters, which JSON then reads as a line break. With real
  // line breaks the JSON would be invalid, and the closing check would fail.
  const std::string play = R"(70 press 251 235\n96 release 200 200\n)";
  const std::string proof = proofOf(play);
  const std::string pieces = repeatedPieces(5000);
  // Each case spoils one part of the file: its frame, its proof or its level. The parts not under
  // test come from kLevel and proof, which the last check shows to be sound.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"oversized", file(kLevel, proofOf(std::string(500 * 1024, 'A')))},
      {"deep", std::string(5000, '[') + std::string(5000, ']')},
      {"not an object", "[1,2,3]"},
      {"no format", R"({"level":)" + kLevel + R"(,"proof":)" + proof + "}"},
      {"a later format", R"({"pelloranWorkshopLevel":2,"level":)" + kLevel + R"(,"proof":)" + proof + "}"},
      {"an unknown key", R"({"pelloranWorkshopLevel":1,"scene":{},"level":)" + kLevel + R"(,"proof":)" + proof + "}"},
      {"no proof", R"({"pelloranWorkshopLevel":1,"level":)" + kLevel + "}"},
      {"an unknown key in the proof", file(kLevel, R"({"recording":"","build":"x","proven":true})")},
      {"a recording that is none", file(kLevel, proofOf(R"(70 explode 1 2\n)"))},
      {"a recording too long", file(kLevel, proofOf(std::string(300 * 1024, '#')))},
      {"a build too long", file(kLevel, proofOf(play, std::string(500, 'b')))},
      {"a level that is text", file("\"" + kLevel + "\"", proof)},
      {"an unknown kind", file(R"({"level":14,"world":"D","balls":3,"target":1,"pieces":[{"kind":"Ball","position":[9,-3]}]})", proof)},
      {"a NaN position", file(R"({"level":14,"world":"D","balls":3,"target":1,"bottles":[{"kind":"bottle_red","position":[NaN,-1]}]})", proof)},
      {"an overflowing position",
       file(R"({"level":14,"world":"D","balls":3,"target":1,"bottles":[{"kind":"bottle_red","position":[1e400,-1]}]})", proof)},
      {"thousands of pieces", file(R"({"level":14,"world":"D","balls":3,"target":1,"pieces":[)" + pieces + "]}", proof)},
  };
  for (const auto& c : cases) {
    // A fresh text for each case, so an earlier reason cannot hide a refusal that gives none.
    std::string error;
    EXPECT_FALSE(readSharedLevel(c.text, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // The same frame with a sound body is taken, so each case is refused for its own fault.
  std::string error;
  EXPECT_TRUE(readSharedLevel(file(kLevel, proof), error)) << error;
}

TEST(SharedLevelTest, TheCommandLineImportKeepsTheLevelToBuildOn) {
  WorkshopLevel level(World::Desert);
  level.place({"box_wood", false, Vec2(10.0f, -3.5f), 0.0f});
  testing::TempDir dir;
  const std::string path = (dir.path() / "shared.json").string();
  std::ofstream(path, std::ios::binary) << sharedLevelText(level, kPlay);
  EngineConfig config;
  config.quietLog = true;
  config.dataDir = (dir.path() / "data").string();
  // With this path set, runGame takes in the level and returns, and the test goes on from its exit
  // code.
  config.importLevelFile = path;
  // Static state from an earlier test in this process would otherwise carry over into the run.
  resetGameStatics();
  ASSERT_EQ(runGame(config), 0);
  // The same config serves again with the import taken out, so the second engine opens the same
  // data folder and only reads what the first run stored.
  config.importLevelFile.clear();
  config.headless = true;
  Engine game(config);
  std::string dropped;
  const MyLevels mine = MyLevels::read(game.store(), dropped);
  // The imported level must be the open one, not merely somewhere in the list, so that the builder
  // lands on it.
  EXPECT_EQ(mine.level(mine.open()).levelText(), level.levelText());
  resetGameStatics();
}

TEST(SharedLevelTest, OnlyARegularFileIsRead) {
  testing::TempDir dir;
  std::string error;
  // The path exists but is a folder, so a check for existence alone would not be enough.
  EXPECT_FALSE(readSharedLevelFile(dir.str(), error));
  EXPECT_FALSE(readSharedLevelFile((dir.path() / "missing.json").string(), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace pelloran
