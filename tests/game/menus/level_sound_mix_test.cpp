// The game's own output over a recorded clear, mixed by OpenAL's loopback device as a player's
// speakers would get it: every bottle breaking, block struck and star stands clearly above the
// music, and the music makes room for the level-cleared jingle.
//
// Mixing is linear, so each kind of sound is heard alone by replaying the same recording with
// every other source muted (muting changes no timing: a muted source plays on in silence).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "engine/store/key_value_store.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran::testing {
namespace {

constexpr int kRate = 44100;
constexpr int kFramesPerStep = kRate / 60;  // one engine frame of sound
constexpr int kSteps = 60 * 21;             // the clear, the stars and the jingle's end

/// Which sources a run lets through, by the clip they play.
using Listen = std::function<bool(const std::string& clip)>;

/// One sound of the run: the step it started at, and the clip it played.
struct Onset {
  int step = 0;
  std::string clip;
};

/// The run's output (left and right summed to mono) and every sound it started.
struct Mix {
  std::vector<float> samples;
  std::vector<Onset> onsets;
};

std::string readRecording(const std::string& name) {
  std::ifstream in(std::string(PELLORAN_TEST_DATA_DIR) + "/recordings/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Plays level `level` from a fresh game with sound on and its recording replayed, hearing only
/// the sources `listen` lets through (every sound's start is noted, heard or not).
Mix playLevel(int level, const std::string& recording, const Listen& listen) {
  resetGameStatics();
  if (level == 1) Global::tutorialDisplaye = true;  // played as a replay is: tutorial seen
  HeadlessEngine engine;
  EXPECT_TRUE(engine->audio().openLoopback(kRate));
  prepareGame(*engine);
  engine->store().setInt(kSoundKey, 1);
  std::string error;
  std::unique_ptr<InputScript> script = InputScript::parse(readRecording(recording), error);
  EXPECT_TRUE(script) << error;
  if (!script) return {};
  engine->playInput(std::move(script));
  EXPECT_TRUE(engine->loadSceneNow(levelSceneName(level))) << engine->lastSceneError();

  Mix mix;
  std::map<const AudioSource*, float> wasAt;  // sounding sources and their place in the clip
  for (int step = 0; step < kSteps; ++step) {
    engine.frames(1);
    std::map<const AudioSource*, float> at;
    for (AudioSource* source : engine->findObjectsOfType<AudioSource>()) {
      source->setMute(!listen(source->clip()));
      if (!source->isPlaying()) continue;
      at[source] = source->time();
      const auto before = wasAt.find(source);
      // New, or played again from the start while it sounded.
      const bool started = before == wasAt.end() || source->time() < before->second;
      if (started && !source->loop()) mix.onsets.push_back({step, source->clip()});
    }
    wasAt = std::move(at);
    const std::vector<float> block = engine->audio().renderLoopback(kFramesPerStep);
    for (std::size_t i = 0; i + 1 < block.size(); i += 2)
      mix.samples.push_back(0.5f * (block[i] + block[i + 1]));
  }
  EXPECT_TRUE(engine->store().getInt(levelStarsKey(level)) > 0) << "the recording cleared it";
  return mix;
}

double dbfs(double rms) { return 20.0 * std::log10(std::max(rms, 1e-9)); }

/// RMS of samples [from, to), clamped to the run.
double rmsOf(const std::vector<float>& s, long from, long to) {
  from = std::max(0L, from);
  to = std::min(static_cast<long>(s.size()), to);
  if (to <= from) return 0.0;
  double sum = 0.0;
  for (long i = from; i < to; ++i) sum += double(s[std::size_t(i)]) * s[std::size_t(i)];
  return std::sqrt(sum / double(to - from));
}

/// The loudest 10 ms of a sound in the 150 ms from its start: how loud the hit is heard.
double hitLevel(const std::vector<float>& s, long start) {
  const long window = kRate / 100;
  double loudest = 0.0;
  for (long at = start; at < start + kRate * 15 / 100; at += window / 2)
    loudest = std::max(loudest, rmsOf(s, at, at + window));
  return dbfs(loudest);
}

long sampleOf(int step) { return long(step) * kFramesPerStep; }

class LevelSoundMix : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto only = [](std::vector<std::string> clips) {
      return [clips](const std::string& clip) {
        return std::find(clips.begin(), clips.end(), clip) != clips.end();
      };
    };
    music = std::make_unique<Mix>(playLevel(
        kLevel, kRecording, [](const std::string& clip) { return clip.rfind("music_", 0) == 0; }));
    hits = std::make_unique<Mix>(
        playLevel(kLevel, kRecording, only({"bottle_break.wav", "block_hit.wav", "star.wav"})));
  }
  static void TearDownTestSuite() {
    music.reset();
    hits.reset();
  }

  /// Each onset of `clip` in the hits run, with its level over the music's level around it.
  static std::vector<double> marginsOf(const char* clip) {
    std::vector<double> margins;
    for (const Onset& o : hits->onsets) {
      if (o.clip != clip) continue;
      const long at = sampleOf(o.step) - kFramesPerStep;  // it began within the step before
      const double around = dbfs(rmsOf(music->samples, at - kRate / 2, at + kRate / 2));
      margins.push_back(hitLevel(hits->samples, at) - around);
    }
    return margins;
  }

  // A clear that breaks bottles, strikes blocks that feel it and earns stars, in a forest level.
  static constexpr int kLevel = 146;
  static constexpr const char* kRecording = "level146_clear.txt";
  static inline std::unique_ptr<Mix> music;
  static inline std::unique_ptr<Mix> hits;
};

TEST_F(LevelSoundMix, BottlesBlocksAndStarsStandSixDecibelsOverTheMusic) {
  ASSERT_FALSE(music->samples.empty());
  EXPECT_GT(dbfs(rmsOf(music->samples, 0, long(music->samples.size()))), -40.0)
      << "the level's music plays";
  for (const char* clip : {"bottle_break.wav", "block_hit.wav", "star.wav"}) {
    SCOPED_TRACE(clip);
    const std::vector<double> margins = marginsOf(clip);
    ASSERT_FALSE(margins.empty()) << "the clear plays it";
    const double weakest = *std::min_element(margins.begin(), margins.end());
    RecordProperty(std::string("weakest_margin_db_") + clip, std::to_string(weakest));
    EXPECT_GE(weakest, 6.0) << margins.size() << " plays, the weakest " << weakest
                            << " dB over the music";
  }
}

TEST_F(LevelSoundMix, TheMusicDucksUnderTheClearedJingleAndComesBack) {
  // The jingle is muted in the music run, yet it ducks the music as it does in the game.
  const auto jingle = std::find_if(hits->onsets.begin(), hits->onsets.end(),
                                   [](const Onset& o) { return o.clip == "level_cleared.ogg"; });
  ASSERT_NE(jingle, hits->onsets.end()) << "the level-cleared jingle plays";
  const long start = sampleOf(jingle->step);
  const double before = dbfs(rmsOf(music->samples, start - kRate, start - kRate / 10));
  const double under = dbfs(rmsOf(music->samples, start + kRate / 4, start + 3 * kRate));
  EXPECT_LT(under, before - 6.0) << "before " << before << " dB, under the jingle " << under;
  // The jingle lasts 3.3 s; the music is back to full a second after it.
  const long after = start + 4 * kRate + kRate / 2;
  ASSERT_LT(after + kRate, long(music->samples.size()));
  const double back = dbfs(rmsOf(music->samples, after, after + kRate));
  EXPECT_GT(back, under + 6.0) << "after the jingle " << back << " dB";
}

}  // namespace
}  // namespace pelloran::testing
