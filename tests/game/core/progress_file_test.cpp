/*
 * Moves a player's progress out of one store and into another through real files, links, FIFOs and
 * devices in a temporary folder. Stores are opened by name inside that folder, so a single test
 * can hold a source and a target side by side. Each export or import returns whether it worked and
 * puts the reason in a string, which the tests match by a part of the text. The cases run from the
 * plain round trip and the largest export to refused documents, unreadable paths and a store that
 * failed to open.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/core/levels.h"
#include "game/core/progress_file.h"
#include "game/workshop/my_levels.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that the bytes compare as written. A file that can't be opened gives an empty
// string, and on a FIFO the call waits for a writer and reads until that writer closes.
std::string readText(const fs::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

class ProgressFile : public ::testing::Test {
 protected:
  ProgressFile() { log.setEchoToStderr(false); }
  // The name becomes a folder of its own, so "from" and "to" are separate databases within the one
  // temporary folder.
  std::unique_ptr<KeyValueStore> openStore(const std::string& name) {
    return KeyValueStore::open((dir.path() / name / "prefs.sqlite3").string(), log);
  }
  testing::TempDir dir;
  Log log;
};

// The two stores disagree in each way that matters: level 1 rises from 1 to 3, level 113 keeps its
// 3 against the file's 2, and level 25 is new to the target.
TEST_F(ProgressFile, ExportedProgressImportsIntoAnotherStoreWithoutLoweringAnything) {
  auto from = openStore("from");
  from->setInt(levelStarsKey(1), 3);
  from->setInt(levelStarsKey(113), 2);
  from->setInt(levelStarsKey(25), 1);
  from->setInt(kSoundKey, 1);
  // Compared as exact text after the trip, so it is spelled without spaces and with its keys in
  // alphabetical order.
  const std::string built =
      R"({"balls":2,"bottles":[{"kind":"mug","position":[9.0,-2.25],"rotation":0.0}],"level":26,"pieces":[],"target":1,"world":"S"})";
  // Kept as a store from before the list of my levels kept it.
  from->setString(kWorkshopLevelKey, built);
  const std::string file = (dir.path() / "progress.json").string();
  std::string error;
  ASSERT_TRUE(exportProgressFile(file, *from, error)) << error;

  auto to = openStore("to");
  to->setInt(levelStarsKey(1), 1);
  to->setInt(levelStarsKey(113), 3);
  ASSERT_TRUE(importProgressFile(file, *to, error)) << error;
  EXPECT_EQ(to->getInt(levelStarsKey(1)), 3);
  EXPECT_EQ(to->getInt(levelStarsKey(113)), 3) << "never lowered";
  EXPECT_EQ(to->getInt(levelStarsKey(25)), 1);
  // The source never had stars for level 2, so the import must not leave an entry for it either.
  EXPECT_FALSE(to->hasKey(levelStarsKey(2)));
  EXPECT_FALSE(to->hasKey(kSoundKey)) << "settings are not progress";
  std::string dropped;
  EXPECT_EQ(MyLevels::read(*to, dropped).level(0).levelText(), built) << "the builder's level goes with the progress";
  // Exporting the target shows the merged values: 113 comes out as 3, though the imported file
  // said 2.
  const std::string exported = exportProgress(*to);
  for (const char* line : {"\"1\": 3", "\"113\": 3", "\"25\": 1", "\"progress\": 1"})
    EXPECT_NE(exported.find(line), std::string::npos) << exported;
}

TEST_F(ProgressFile, MyLevelsAtTheirFullestGoThroughAFile) {
  // 50 levels of 200 pieces with the longest kinds and numbers: the largest export there can be.
  Json piece{{"kind", "crate_chain_stone"}, {"position", {-9.123456, -3.123456}}, {"rotation", -359.123456}};
  Json bottle{{"kind", "bottle_purple"}, {"position", {39.123456, 19.123456}}, {"rotation", 359.123456}};
  Json level{{"level", 2}, {"world", "N"}, {"balls", 9}, {"target", 100},
             {"pieces", Json::array()}, {"bottles", Json::array()}};
  // Half of the allowance goes to pieces and half to bottles, so both limits are reached together.
  for (int i = 0; i < WorkshopLevel::kMostPieces / 2; ++i) {
    level["pieces"].push_back(piece);
    level["bottles"].push_back(bottle);
  }
  Json list = Json::array();
  for (int i = 0; i < MyLevels::kMostLevels; ++i) {
    // Shifts the first piece by a quarter for each level, from -9.0 to 3.25 at the fiftieth, so no
    // two levels in the list are equal.
    level["pieces"][0]["position"][0] = -9.0 + 0.25 * i;
    list.push_back(level);
  }
  auto from = openStore("from");
  from->setString(kMyLevelsKey, list.dump());
  const std::string file = (dir.path() / "progress.json").string();
  std::string error;
  ASSERT_TRUE(exportProgressFile(file, *from, error)) << error;
  EXPECT_GT(fs::file_size(file), std::size_t{1} << 20) << "a file as large as this is worth the test";
  auto to = openStore("to");
  ASSERT_TRUE(importProgressFile(file, *to, error)) << error;
  std::string dropped;
  // Checked together with the empty text below: all levels arrive and the reader reports none as
  // dropped.
  EXPECT_EQ(MyLevels::read(*to, dropped).count(), MyLevels::kMostLevels);
  EXPECT_TRUE(dropped.empty()) << dropped;
}

TEST_F(ProgressFile, RefusedDocumentsStoreNothingAndNameTheKey) {
  // Several rows put a valid star for level 1 before the bad entry, so an import that stored while
  // it was still reading would be caught. 4294967299 is 2^32 + 3 and would pass as 3 if cut to 32
  // bits; "01" and " 2" would pass as levels under a lenient number conversion.
  const std::pair<std::string, const char*> cases[] = {
      {"not json", "parse error"},
      {"[1]", "not a JSON object"},
      {R"({"progress": 1, "stars": {}, "coins": 9})", "unknown key 'coins'"},
      {R"({"stars": {"1": 3}})", "\"progress\": is missing"},
      {R"({"progress": 2, "stars": {"1": 3}})", "\"progress\": the whole number 2 is out of range"},
      {R"({"progress": 1, "stars": [3]})", "\"stars\": expected an object"},
      {R"({"progress": 1, "stars": {"1": 3, "40": 3}})", "\"stars\" > \"40\": not a level"},
      {R"({"progress": 1, "stars": {"1": 3, "01": 3}})", "\"stars\" > \"01\": not a level"},
      {R"({"progress": 1, "stars": {"1": 3, " 2": 3}})", "\"stars\" > \" 2\": not a level"},
      {R"({"progress": 1, "stars": {"1": 3, "2": 4}})", "\"stars\" > \"2\": the whole number 4 is out of range (from 0 to 3)"},
      {R"({"progress": 1, "stars": {"1": 3, "2": 4294967299}})", "\"stars\" > \"2\": the whole number 4294967299"},
      {R"({"progress": 1, "stars": {"1": 3, "2": 2.5}})", "\"stars\" > \"2\": expected a whole number"},
      {R"({"progress": 1, "stars": {"1": 3, "2": 1e400}})", "number overflow"},
      {R"({"progress": 1, "stars": )" + std::string(30000, '[') + std::string(30000, ']') + "}", "nested deeper"},
      {R"({"progress": 1, "stars": {"1": 3}, "workshop": {"level": 26, "world": "S", "balls": 3, "target": 1,
           "bottles": [{"kind": "Ball", "position": [9, -2]}]}})",
       "\"workshop\": bottles[0]: not a kind"},
  };
  auto store = openStore("s");
  for (const auto& [text, expected] : cases) {
    std::string error;
    // The message is cut to 60 characters because the nested document alone is over 60000 long.
    EXPECT_FALSE(importProgress(text, *store, error)) << text.substr(0, 60);
    EXPECT_NE(error.find(expected), std::string::npos) << error;
    EXPECT_FALSE(store->hasKey(levelStarsKey(1))) << "a refused document stores nothing: " << text.substr(0, 60);
  }
}

// Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so an import
// that simply opened and read these would hang the test instead of failing it.
TEST_F(ProgressFile, FilesThatCannotBeReadAreRefusedAtOnce) {
  auto store = openStore("s");
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::pair<std::string, const char*> cases[] = {
      {(dir.path() / "missing.json").string(), "missing.json: cannot be read (No such file"},
      {fifo.string(), "fifo: cannot be read (not a regular file)"},
      {"/dev/zero", "/dev/zero: cannot be read (not a regular file)"},
      {dir.path().string(), "cannot be read (not a regular file)"},
  };
  for (const auto& [path, expected] : cases) {
    std::string error;
    EXPECT_FALSE(importProgressFile(path, *store, error)) << path;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

TEST_F(ProgressFile, AnExportWritesThroughWhatIsNoFileKeepsTheModeAndSaysWhatIsWrong) {
  auto store = openStore("s");
  store->setInt(levelStarsKey(2), 3);
  const std::string expected = exportProgress(*store);
  const fs::path file = dir.path() / "kept.json";
  // The temporary stream closes at the end of the statement, so the old text is on disk before the
  // mode is narrowed and the export replaces it.
  std::ofstream(file) << "old";
  fs::permissions(file, fs::perms(0600));
  const fs::path link = dir.path() / "link.json";
  fs::create_symlink(file, link);
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  struct Case {
    const char* what;
    std::string target;
    const char* errorPart;  // empty: written
  };
  const Case cases[] = {
      {"a private file", file.string(), ""},
      {"a link to the file", link.string(), ""},
      {"a device", "/dev/null", ""},
      {"a FIFO no program reads", fifo.string(), "no program reads from it"},
      {"a missing folder", (dir.path() / "nowhere" / "p.json").string(), "no such folder '"},
      {"a folder", dir.path().string(), "it is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    // An empty errorPart means the export must succeed. The search below then passes whatever the
    // error holds, since an empty string is found at position 0.
    EXPECT_EQ(exportProgressFile(c.target, *store, error), *c.errorPart == '\0');
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
  }
  // The file has been written twice by now, once by its own name and once through the link, and
  // must hold just one document.
  EXPECT_EQ(readText(file), expected);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0600)) << "the player's private file stays private";
  EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
  // An export that put a new file in place of its target would have turned the device or the FIFO
  // into a regular file.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_fifo(fifo));

  // A FIFO a program reads gets the document; so does the standard output for "-".
  std::string piped;
  // Needs its own thread, as opening the FIFO to read blocks until the export opens it to write.
  std::thread reader([&] { piped = readText(fifo); });
  std::string error;
  bool written = false;
  // The export refuses the FIFO until the thread has it open, so it is tried again every 2 ms, up
  // to 500 times or about a second.
  for (int attempt = 0; attempt < 500 && !written; ++attempt) {
    written = exportProgressFile(fifo.string(), *store, error);
    if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The thread fills piped, so it must have ended before the text is compared.
  reader.join();
  EXPECT_TRUE(written) << error;
  EXPECT_EQ(piped, expected);
  ::testing::internal::CaptureStdout();
  EXPECT_TRUE(exportProgressFile("-", *store, error)) << error;
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), expected);
  // "-" must not also become a file of that name in the working folder.
  EXPECT_FALSE(fs::exists("-"));
}

TEST_F(ProgressFile, AStoreThatCouldNotBeOpenedExportsNothing) {
  const fs::path backup = dir.path() / "backup.json";
  std::ofstream(backup) << R"({"progress": 1, "stars": {"1": 3}})";
  // A folder stands where the database file belongs, so the open fails, yet openStore still
  // returns a store to export from.
  fs::create_directories(dir.path() / "broken" / "prefs.sqlite3");
  auto store = openStore("broken");
  std::string error;
  EXPECT_FALSE(exportProgressFile(backup.string(), *store, error));
  EXPECT_NE(error.find("could not be opened"), std::string::npos) << error;
  EXPECT_EQ(readText(backup), R"({"progress": 1, "stars": {"1": 3}})") << "the good backup is kept";
}

}  // namespace
}  // namespace pelloran
