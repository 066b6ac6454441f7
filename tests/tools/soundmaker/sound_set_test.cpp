#include "tools/soundmaker/sound_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/tools/soundmaker/wav_reader.h"

namespace pelloran::soundmaker {
namespace {

namespace fs = std::filesystem;

fs::path committedDir() { return fs::path(PELLORAN_TEST_DATA_DIR) / ".." / "content" / "sounds"; }

// The committed sounds are the tool's output: a change to the synthesis that is not followed by
// running the tool (or a platform that renders different bits) shows up here.
TEST(SoundSet, RegeneratedFilesAreByteIdenticalToTheCommittedOnes) {
  const pelloran::testing::TempDir scratch;
  const fs::path& dir = scratch.path();
  std::string error;
  ASSERT_TRUE(writeSoundSet(dir, error)) << error;
  for (const SoundInfo& info : soundList()) {
    const std::string name(info.fileName);
    const auto fresh = testing::readBytes(dir / name);
    const auto committed = testing::readBytes(committedDir() / name);
    ASSERT_FALSE(fresh.empty()) << name << " was not written";
    ASSERT_FALSE(committed.empty()) << name << " is missing from content/sounds";
    EXPECT_TRUE(fresh == committed) << name << " differs from content/sounds: run soundmaker";
  }
  const std::string variants(kVariantsFile);
  EXPECT_TRUE(testing::readBytes(dir / variants) == testing::readBytes(committedDir() / variants))
      << variants << " differs from content/sounds: run soundmaker";
}

TEST(SoundSet, ContentHoldsExactlyTheListedSoundsWithinTheSizeBudget) {
  std::set<std::string> listed;
  for (const SoundInfo& info : soundList()) {
    EXPECT_TRUE(listed.insert(std::string(info.fileName)).second) << info.fileName << " twice";
  }
  std::set<std::string> present;
  std::uintmax_t total = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(committedDir())) {
    total += e.file_size();
    const std::string ext = e.path().extension().string();
    if (ext == ".wav" || ext == ".ogg") present.insert(e.path().filename().string());
  }
  EXPECT_EQ(present, listed) << "a stale or a missing file in content/sounds";
  // Seven minutes of stereo music: Vorbis keeps it near the size the 80 s of mono WAV had.
  EXPECT_LT(total, 6u * 1024u * 1024u);
  EXPECT_TRUE(renderSound("no_such_sound.wav").empty());
}

// Takes of one sound are different recordings of the same event, each a file of the set.
TEST(SoundSet, EveryTakeIsAListedFileAndTakesDiffer) {
  const nlohmann::json variants = nlohmann::json::parse(variantsJson());
  std::set<std::string> listed;
  for (const SoundInfo& info : soundList()) listed.insert(std::string(info.fileName));
  for (const char* family : {"bottle_break.wav", "glass_clink.wav", "ball_tap_hard.wav",
                             "ball_tap_soft.wav", "ball_to_bottle.wav", "block_hit.wav"}) {
    SCOPED_TRACE(family);
    ASSERT_TRUE(variants.contains(family));
    EXPECT_FALSE(listed.count(family)) << "a family is not a file of its own";
    const auto& files = variants[family]["files"];
    EXPECT_GE(files.size(), 3u);
    std::vector<std::uint8_t> previous;
    for (const auto& file : files) {
      const std::string name = file.get<std::string>();
      EXPECT_TRUE(listed.count(name)) << name;
      const auto bytes = renderSound(name);
      EXPECT_FALSE(bytes == previous) << name << " repeats the take before";
      previous = bytes;
    }
    EXPECT_GT(variants[family]["pitchCents"].get<double>(), 0.0);
  }
}

}  // namespace
}  // namespace pelloran::soundmaker
