// Checks on the committed sounds that a listener would notice: broken files, clipping, levels
// far off, clicks at the start or end of an effect, and a click where a loop joins itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tools/soundmaker/ogg_reader.h"
#include "tests/tools/soundmaker/wav_reader.h"
#include "tools/soundmaker/sound_set.h"

namespace pelloran::soundmaker {
namespace {

namespace fs = std::filesystem;
using testing::WavData;

double dbfs(double linear) { return 20.0 * std::log10(linear / 32767.0); }

double peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int p = 0;
  for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(int(s[i])));
  return p;
}

double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(to - from));
}

}  // namespace

// Names the sound in test output instead of dumping its bytes.
void PrintTo(const SoundInfo& info, std::ostream* os) { *os << info.fileName; }

namespace {

class CommittedSound : public ::testing::TestWithParam<SoundInfo> {
 protected:
  void SetUp() override {
    const fs::path path = fs::path(PELLORAN_TEST_DATA_DIR) / ".." / "content" / "sounds" /
                          std::string(info().fileName);
    wav = info().format == SoundFormat::Wav ? testing::parseWav(testing::readBytes(path))
                                            : testing::readOgg(path);
    ASSERT_TRUE(wav.valid) << info().fileName << ": " << wav.problem;
  }
  const SoundInfo& info() const { return GetParam(); }
  std::size_t ms(double milliseconds) const {
    return std::size_t(milliseconds * wav.sampleRate / 1000.0);
  }
  WavData wav;
};

TEST_P(CommittedSound, HeaderRateAndLengthSuitTheKind) {
  EXPECT_EQ(wav.sampleRate, info().sampleRate);
  EXPECT_EQ(int(wav.channels.size()), info().channels);
  if (info().kind == SoundKind::Loop) {
    // Long enough that a player on one level for minutes is not hearing the same bars over.
    EXPECT_EQ(wav.sampleRate, 44100);
    EXPECT_EQ(wav.channels.size(), 2u);
    EXPECT_GE(wav.seconds(), 90.0);
    EXPECT_LE(wav.seconds(), 180.0);
  } else {
    EXPECT_EQ(wav.sampleRate, 44100);
    EXPECT_GE(wav.seconds(), 0.03);
    EXPECT_LE(wav.seconds(), 4.0);
  }
}

TEST_P(CommittedSound, LevelsAreGentleAndNothingClips) {
  const std::size_t n = wav.frames();
  double peakDb = -200.0;
  for (const auto& channel : wav.channels) peakDb = std::max(peakDb, dbfs(peak(channel, 0, n)));
  EXPECT_LT(peakDb, -1.0) << "too close to clipping";
  if (info().kind == SoundKind::Loop) {
    for (const auto& channel : wav.channels) {
      const double rmsDb = dbfs(rms(channel, 0, n));
      EXPECT_GT(rmsDb, -18.0);
      EXPECT_LT(rmsDb, -12.0);
    }
  } else {
    EXPECT_GT(peakDb, -7.0) << "too quiet to hear beside the others";
  }
}

using CommittedEffect = CommittedSound;
using CommittedLoop = CommittedSound;

TEST_P(CommittedEffect, StartsPromptlyFromSilenceAndEndsInSilence) {
  for (const auto& s : wav.channels) {
    const std::size_t n = s.size();
    EXPECT_LE(std::abs(int(s.front())), 8);
    EXPECT_LE(std::abs(int(s.back())), 8);
    // The game plays effects on the contact itself: a late start would sound like lag.
    const std::size_t onset = std::size_t(
        std::find_if(s.begin(), s.end(), [](std::int16_t v) { return std::abs(int(v)) > 1036; }) -
        s.begin());
    EXPECT_LT(onset, ms(20.0)) << "no sound above -30 dBFS in the first 20 ms";
    EXPECT_LT(dbfs(rms(s, n - ms(10.0), n)), -45.0) << "still sounding when cut off";
  }
}

TEST_P(CommittedLoop, JoinsWithoutAClickOrAGap) {
  for (const auto& s : wav.channels) {
    const std::size_t n = s.size();
    // A click is a kink the waveform does not otherwise have: compare the bend (second
    // difference) across the seam with the typical bend of the 2 ms either side. Notes starting
    // right at the seam make the largest bends there, so the median is the fair yardstick.
    const auto at = [&](long i) { return int(s[std::size_t((i + long(n)) % long(n))]); };
    const auto bend = [&](long i) { return std::abs(at(i + 1) - 2 * at(i) + at(i - 1)); };
    std::vector<int> nearby;
    for (long i = 2; i <= long(ms(2.0)); ++i) {
      nearby.push_back(bend(i));
      nearby.push_back(bend(-i));
    }
    std::nth_element(nearby.begin(), nearby.begin() + long(nearby.size() / 2), nearby.end());
    const int typical = nearby[nearby.size() / 2];
    const int seam = std::max(bend(-1), bend(0));
    EXPECT_LE(seam, 8 * typical + 30) << "bend at the seam " << seam << ", typical " << typical;
    // No fade-out or silence at either end: the loudness carries on across the join.
    const double head = rms(s, 0, ms(100.0));
    const double tail = rms(s, n - ms(100.0), n);
    EXPECT_GT(dbfs(head), -30.0);
    EXPECT_GT(dbfs(tail), -30.0);
    EXPECT_LT(std::fabs(dbfs(head) - dbfs(tail)), 12.0);
  }
}

// A piece in sections: a quieter part stands out from the rest, and no stretch is silent.
TEST_P(CommittedLoop, HasAQuieterPartAndNoSilentStretch) {
  const auto& s = wav.channels[0];
  const std::size_t tenth = s.size() / 10;
  double loudest = -200.0;
  double quietest = 0.0;
  for (std::size_t i = 0; i < 10; ++i) {
    const double level = dbfs(rms(s, i * tenth, (i + 1) * tenth));
    loudest = std::max(loudest, level);
    quietest = std::min(quietest, level);
  }
  EXPECT_GT(loudest - quietest, 2.5) << "no quieter part";
  EXPECT_GT(quietest, -26.0) << "a stretch of near silence";
}

std::string nameOf(const ::testing::TestParamInfo<SoundInfo>& p) {
  std::string name(p.param.fileName);
  name = name.substr(0, name.find('.'));
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

std::vector<SoundInfo> soundsOfKind(SoundKind kind) {
  std::vector<SoundInfo> out;
  for (const SoundInfo& info : soundList()) {
    if (info.kind == kind) out.push_back(info);
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(AllSounds, CommittedSound, ::testing::ValuesIn(soundList()), nameOf);
INSTANTIATE_TEST_SUITE_P(Effects, CommittedEffect,
                         ::testing::ValuesIn(soundsOfKind(SoundKind::Effect)), nameOf);
INSTANTIATE_TEST_SUITE_P(Loops, CommittedLoop, ::testing::ValuesIn(soundsOfKind(SoundKind::Loop)),
                         nameOf);

}  // namespace
}  // namespace pelloran::soundmaker
