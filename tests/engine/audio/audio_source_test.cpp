/*
 * Plays short generated WAV clips on a headless engine and judges the sources by two measures,
 * engine frames and mixed samples. The first fixture writes a clip into a temporary content
 * folder, makes sources on demand and counts the frames for which they report playing. The second
 * also opens OpenAL's loopback output and takes the peak of the blocks it asks to be mixed. Engine
 * frames and mixed blocks are advanced by separate calls, so a test has to drive the one it
 * measures.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

constexpr int kRate = 8000;
// 0.21 s: not a whole number of 1/60 s frames, so each end falls clearly inside a frame.
constexpr int kClipFrames = 1680;
// kClipFrames / kRate = 1680 / 8000, written out by hand, so the three must change together. The
// frame counts expected below come from 0.21 * 60 = 12.6 frames.
constexpr float kClipSeconds = 0.21f;
constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
 protected:
  // The engine member is built before this body writes the clip, so the tests rely on sounds being
  // read on demand and not while the engine starts.
  AudioSourceTest() : engine(config()) {
    testing::writeFile(content.path() / "sounds" / "clip.wav",
                       testing::monoWav(kRate, kClipFrames));
  }
  // Called from the initialiser list while the fixture is half built, so it may use only
  // `content`.
  EngineConfig config() {
    EngineConfig c;
    c.contentDir = content.str();
    return c;
  }
  AudioSource& makeSource(const std::string& clip = "clip.wav",
                          const std::string& name = "Speaker") {
    GameObject& object = engine->createObject(name);
    AudioSource& source = object.addComponent<AudioSource>();
    source.playOnAwake = false;
    source.setClip(clip);
    return source;
  }
  /// Frames for which the source was still playing after each, stopping at `limit`.
  int framesPlaying(AudioSource& source, int limit = 200) {
    // The frame in which the source stops is not counted: 12.6 frames of sound give 12, and 0
    // means that the very next frame ended it. A result equal to `limit` means it was still
    // playing when the count gave up.
    int n = 0;
    while (n < limit) {
      engine.frames(1);
      if (!source.isPlaying()) break;
      ++n;
    }
    return n;
  }

  // Must stay declared before `engine`: members are built in this order and config() reads the
  // folder's path. Destruction runs the other way, so the engine goes before its content folder.
  testing::TempDir content;
  testing::HeadlessEngine engine;
};

TEST_F(AudioSourceTest, OneShotStopsAfterLengthOverPitchOfRealTime) {
  struct Case {
    float pitch;
    int framesPlaying;  // floor(length / pitch / frame)
  };
  // 12.6 frames divided by the pitch: 12.6, 6.3, 25.2 and 8.4, each rounded down.
  for (const Case c : {Case{1.0f, 12}, Case{2.0f, 6}, Case{0.5f, 25}, Case{1.5f, 8}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource& source = makeSource();
    source.setPitch(c.pitch);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(framesPlaying(source), c.framesPlaying);
    EXPECT_EQ(source.time(), 0.0f);
    // Sources from earlier rounds are still in the scene, so zero also shows that none of them
    // kept its voice.
    EXPECT_EQ(engine->audio().voicesInUse(), 0);
  }
}

TEST_F(AudioSourceTest, GameTimeScaleDoesNotSlowSound) {
  // A scale of 0 stops game time, yet the count stays at the usual 12, because sources advance by
  // unscaled time.
  engine->time().timeScale = 0.0f;
  AudioSource& source = makeSource();
  source.play();
  EXPECT_EQ(framesPlaying(source), 12);
}

TEST_F(AudioSourceTest, LoopingSourceKeepsPlayingAndWrapsTime) {
  AudioSource& source = makeSource();
  source.setLoop(true);
  source.play();
  engine.frames(100);  // 1.667 s: 7 whole passes and 0.197 s
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 100 * kFrame - 7 * kClipSeconds, 1e-3);
  // Looping switched off mid-pass: the pass in progress is the last.
  source.setLoop(false);
  // 0.21 - 0.197 = 0.013 s is left, less than one frame of 0.0167 s, so the next frame already
  // ends it.
  EXPECT_EQ(framesPlaying(source), 0);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
  AudioSource& source = makeSource();
  source.play();
  engine.frames(6);
  EXPECT_NEAR(source.time(), 6 * kFrame, 1e-4);
  source.play();
  EXPECT_EQ(source.time(), 0.0f);
  EXPECT_EQ(framesPlaying(source), 12);  // the full length again, counted from the restart
  EXPECT_EQ(engine->audio().voicesInUse(), 0);
}

TEST_F(AudioSourceTest, PitchChangeWhilePlayingAppliesToTheRest) {
  AudioSource& source = makeSource();
  source.play();
  engine.frames(6);  // 0.1 s played, 0.11 s left
  source.setPitch(2.0f);
  // The position is in clip seconds and must not jump with the pitch. Applying 2.0 to the six
  // frames already played would give 0.2 s instead of 0.1 s.
  EXPECT_NEAR(source.time(), 6 * kFrame, 1e-4);
  engine.frames(1);
  EXPECT_NEAR(source.time(), 8 * kFrame, 1e-4);
  EXPECT_EQ(framesPlaying(source), 2);  // 0.11 s - 1/30 s left at double speed: 2.3 frames
}

TEST_F(AudioSourceTest, DelayedStartCountsAsPlayingAndStartsLater) {
  AudioSource& source = makeSource();
  source.playDelayed(0.5f);
  engine.frames(29);  // 0.483 s
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
  // While it waits, the source reports playing but holds no voice, so a delayed sound takes none
  // from the others before its start.
  EXPECT_EQ(engine->audio().voicesInUse(), 0);
  engine.frames(2);  // 0.517 s
  EXPECT_NEAR(source.time(), 31 * kFrame - 0.5f, 1e-4);
  EXPECT_EQ(engine->audio().voicesInUse(), 1);
  // Ends at 0.5 + 0.21 = 0.71 s: frame 42 is the last one short of it.
  EXPECT_EQ(framesPlaying(source), 42 - 31);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndStopRewinds) {
  AudioSource& source = makeSource();
  source.play();
  engine.frames(6);
  source.pause();
  engine.frames(30);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_NEAR(source.time(), 6 * kFrame, 1e-4);
  source.unPause();
  EXPECT_TRUE(source.isPlaying());
  // Of 12.6 frames 6 were played before the pause, and the 30 paused ones do not count, so 6.6
  // remain.
  EXPECT_EQ(framesPlaying(source), 6);  // 0.11 s left
  source.play();
  engine.frames(3);
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, PausedAudioClockHoldsEverySource) {
  AudioSource& source = makeSource();
  source.play();
  engine.frames(3);
  engine->audio().setPaused(true);
  engine.frames(60);
  // Unlike pause() on one source, holding the clock leaves isPlaying() true while the position
  // stands still. Afterwards 12.6 - 3 = 9.6 frames remain.
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 3 * kFrame, 1e-4);
  engine->audio().setPaused(false);
  EXPECT_EQ(framesPlaying(source), 9);
}

TEST_F(AudioSourceTest, DisabledOrInactiveSourceStopsAndWillNotPlay) {
  AudioSource& source = makeSource();
  source.play();
  source.setEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  source.play();
  EXPECT_FALSE(source.isPlaying());
  source.setEnabled(true);
  source.play();
  source.gameObject().setActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(engine->audio().voicesInUse(), 0);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSource) {
  testing::writeFile(content.path() / "sounds" / "other.wav", testing::monoWav(kRate, 4000));
  AudioSource& source = makeSource();
  source.play();
  // Setting the clip it already has must leave the sound running; a different one stops it.
  source.setClip("clip.wav");
  EXPECT_TRUE(source.isPlaying());
  source.setClip("other.wav");
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.clipLength(), 0.5f);
}

TEST_F(AudioSourceTest, SceneFileSourcePlaysOnAwakeAndAgainWhenReactivated) {
  ASSERT_TRUE(engine->loadSceneFromText("T", R"({"objects": [{"name": "Music", "components": [
      {"type": "AudioSource", "clip": "clip.wav", "loop": true, "volume": 0.5, "pitch": 1.25}]}]})",
                                        "t.json"));
  auto* source = engine->find("Music")->getComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  // Checked before any frame has run: loading the scene is enough to start the source.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop());
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  EXPECT_FLOAT_EQ(source->pitch(), 1.25f);
  // Five frames at pitch 1.25 reach 0.104 s, short of the wrap at 0.21 s, so the 0 read after
  // reactivation can only come from a restart.
  engine.frames(5);
  EXPECT_GT(source->time(), 0.0f);
  source->gameObject().setActive(false);
  source->gameObject().setActive(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, MissingClipLogsOnceAndStaysSilent) {
  AudioSource& a = makeSource("gone.wav", "A");
  AudioSource& b = makeSource("gone.wav", "B");
  a.play();
  b.play();
  a.play();
  engine.frames(3);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_FALSE(b.isPlaying());
  EXPECT_EQ(a.clipLength(), 0.0f);
  // Three plays by two sources give one line, so the failure is remembered across sources. ASSERT,
  // because the next line reads element 0.
  ASSERT_EQ(engine->log().lines().size(), 1u);
  EXPECT_NE(engine->log().lines()[0].find("sounds/gone.wav"), std::string::npos);
}

TEST_F(AudioSourceTest, ManyEffectsShareVoicesAndTheOldestEffectGivesWay) {
  AudioSource& music = makeSource("clip.wav", "Music");
  music.setLoop(true);
  music.play();
  std::vector<AudioSource*> effects;
  // One more effect than there are voices, plus the music. With N voices, the music and effects 0
  // to N - 2 fill them, effect N - 1 cuts effect 0 and effect N cuts effect 1. The music started
  // first of all but loops, and it is passed over.
  for (int i = 0; i < AudioSystem::kVoiceCount + 1; ++i) {
    effects.push_back(&makeSource("clip.wav", "Effect" + std::to_string(i)));
    effects.back()->play();
  }
  EXPECT_EQ(engine->audio().voicesInUse(), AudioSystem::kVoiceCount);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(effects[0]->isPlaying()) << "the oldest effect is cut for the newest";
  EXPECT_FALSE(effects[1]->isPlaying());
  for (std::size_t i = 2; i < effects.size(); ++i) EXPECT_TRUE(effects[i]->isPlaying()) << i;
}

TEST_F(AudioSourceTest, ASoundPlayedInTakesPlaysAnotherTakeEachTimeWithItsSettingsKept) {
  // Three takes of different lengths, so which one sounds can be told by its length.
  for (int take = 1; take <= 3; ++take) {
    testing::writeFile(content.path() / "sounds" / ("hit_" + std::to_string(take) + ".wav"),
                       testing::monoWav(kRate, 800 * take));
  }
  testing::writeFile(content.path() / "sounds" / "variants.json",
                     R"({"hit.wav": {"files": ["hit_1.wav", "hit_2.wav", "hit_3.wav"],
                                     "pitchCents": 40, "volumeDb": 2}})");
  AudioSource& source = makeSource("hit.wav");
  source.setVolume(0.8f);
  std::vector<float> lengths;
  for (int i = 0; i < 12; ++i) {
    source.play();
    EXPECT_TRUE(source.isPlaying());
    // After play() this is the length of the take just drawn (0.1, 0.2 or 0.3 s), while clip()
    // keeps the name that was set.
    lengths.push_back(source.clipLength());
    EXPECT_EQ(source.pitch(), 1.0f) << "the take's own pitch is not the source's";
    EXPECT_EQ(source.volume(), 0.8f);
    EXPECT_EQ(source.clip(), "hit.wav");
  }
  for (std::size_t i = 1; i < lengths.size(); ++i) EXPECT_NE(lengths[i], lengths[i - 1]) << i;
  EXPECT_EQ(std::set<float>(lengths.begin(), lengths.end()).size(), 3u);
  EXPECT_TRUE(engine->log().lines().empty());
}

TEST_F(AudioSourceTest, ATakePlaysForItsLengthAtItsOwnPitch) {
  testing::writeFile(content.path() / "sounds" / "variants.json",
                     R"({"clip.wav": {"files": ["clip.wav"], "pitchCents": 300}})");
  // With a single file in the set, only the pitch drawn at each play can change how long it lasts.
  AudioSource& source = makeSource();
  int shortest = 1000;
  int longest = 0;
  for (int i = 0; i < 8; ++i) {
    source.play();
    const int frames = framesPlaying(source);
    shortest = std::min(shortest, frames);
    longest = std::max(longest, frames);
  }
  // 0.21 s at up to three semitones either way: 0.177 s to 0.25 s, 10 to 14 frames.
  EXPECT_GE(shortest, 10);
  // The slowest take lasts 0.21 * 2^(300/1200) = 0.2497 s, or 14.98 frames, so near to 15 that the
  // limit leaves room for rounding.
  EXPECT_LE(longest, 15);
  EXPECT_LT(shortest, longest) << "every take at the same speed";
}

// --- Mixing through OpenAL's loopback device ---------------------------------------------------

constexpr int kMixRate = 44100;

float peak(const std::vector<float>& samples) {
  float p = 0.0f;
  for (float s : samples) p = std::max(p, std::abs(s));
  return p;
}

class AudioMixTest : public AudioSourceTest {
 protected:
  void SetUp() override {
    // Half a second at the mixing rate, so nothing is resampled.
    testing::writeFile(content.path() / "sounds" / "tone.wav",
                       testing::monoWav(kMixRate, kMixRate / 2, 8000));
    // Opened before a test loads its first clip. If this fails, googletest skips the test body.
    ASSERT_TRUE(engine->audio().openLoopback(kMixRate));
  }
  /// Peak of a block mixed after a settling block (the mixer ramps gain changes).
  float settledPeak() {
    // Every call moves the sound on by 2048 frames, about 46 ms, which must fit into what is left
    // of a clip that does not loop.
    engine->audio().renderLoopback(1024);
    return peak(engine->audio().renderLoopback(1024));
  }
};

TEST_F(AudioMixTest, PlayingSourceSoundsAndStoppedOrMutedOneIsSilent) {
  ASSERT_TRUE(engine->audio().hasDevice());
  AudioSource& source = makeSource("tone.wav");
  EXPECT_EQ(settledPeak(), 0.0f) << "nothing plays yet";

  // The five measurements from here on use 10240 of the tone's 22050 frames, so silence below
  // cannot be the tone's own end.
  source.play();
  const float loud = settledPeak();
  EXPECT_GT(loud, 0.1f);

  source.setVolume(0.25f);
  const float quiet = settledPeak();
  // A quarter of the volume should give about a quarter of the peak; the limits of an eighth and a
  // half leave room on both sides.
  EXPECT_GT(quiet, loud / 8.0f);
  EXPECT_LT(quiet, loud / 2.0f);

  source.setMute(true);
  EXPECT_EQ(settledPeak(), 0.0f);
  EXPECT_TRUE(source.isPlaying()) << "muting does not stop";
  source.setMute(false);
  EXPECT_GT(settledPeak(), 0.0f);

  source.stop();
  EXPECT_EQ(settledPeak(), 0.0f);
}

TEST_F(AudioMixTest, OneShotFallsSilentAfterItsEndAndDisablingSilences) {
  AudioSource& source = makeSource("tone.wav");
  source.play();
  // The tone's 22050 frames and 256 more. No engine.frames() call is made in this test, so mixing
  // alone must carry the tone to its end.
  engine->audio().renderLoopback(kMixRate / 2 + 256);
  EXPECT_EQ(peak(engine->audio().renderLoopback(1024)), 0.0f);

  source.setLoop(true);
  source.play();
  engine->audio().renderLoopback(kMixRate);  // two passes
  EXPECT_GT(peak(engine->audio().renderLoopback(1024)), 0.1f) << "a looping clip keeps sounding";
  source.setEnabled(false);
  EXPECT_EQ(settledPeak(), 0.0f);
}

TEST_F(AudioMixTest, MusicDucksUnderAJingleAndComesBackAfterIt) {
  AudioSource& music = makeSource("tone.wav", "Music");
  music.music = true;
  music.setLoop(true);
  music.play();
  engine.frames(1);
  // Later peaks are divided by this one, so the checks do not depend on how loud the tone itself
  // is.
  const float full = settledPeak();
  ASSERT_GT(full, 0.1f);

  // The jingle itself is muted here so that only the music is measured; it still ducks.
  testing::writeFile(content.path() / "sounds" / "jingle.wav",
                     testing::monoWav(kMixRate, kMixRate, 8000));
  AudioSource& jingle = makeSource("jingle.wav", "Jingle");
  jingle.ducksMusic = true;
  jingle.setMute(true);
  jingle.play();
  engine.frames(15);  // past the quick duck
  const float ducked = settledPeak();
  EXPECT_NEAR(ducked / full, AudioSystem::kDuckGain, 0.02f);
  // 15 + 55 = 70 frames, 10 past the jingle's 60. The music returns gradually, so only a rise is
  // checked here and the full level 60 frames later.
  engine.frames(55);  // the jingle (1 s) has ended; the music is coming back
  EXPECT_GT(settledPeak(), ducked);
  engine.frames(60);
  EXPECT_NEAR(settledPeak() / full, 1.0f, 0.02f) << "back to full after the release";

  // Stopping a jingle early brings the music back too.
  jingle.play();
  engine.frames(15);
  EXPECT_NEAR(settledPeak() / full, AudioSystem::kDuckGain, 0.02f);
  // Stopped 15 frames into its 60; the frames that follow give the release time to finish.
  jingle.stop();
  engine.frames(60);
  EXPECT_NEAR(settledPeak() / full, 1.0f, 0.02f);
}

}  // namespace
}  // namespace pelloran
