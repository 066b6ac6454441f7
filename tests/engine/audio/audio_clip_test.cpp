/*
 * Checks how the audio system turns WAV and Ogg Vorbis files into clips, and how a looping clip
 * sounds once mixed. The fixture tests write small files into a temporary content directory, ask a
 * headless engine for them by name, then compare the clip's fields and the engine's log. The
 * shipped-music tests read the real content directory instead and open a loopback at 44100 Hz, so
 * mixed samples can be pulled into memory and compared without sound hardware.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

using testing::riffChunk;
using testing::riffWave;
using testing::wavFormat;

// Counts log lines, not occurrences: a line that holds the text twice still counts once.
std::size_t linesWith(const Log& log, const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(log.lines().begin(), log.lines().end(),
                    [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// The leading :: is needed, because inside pelloran a plain testing:: finds the project's own
// helper namespace rather than GoogleTest's.
class AudioClipTest : public ::testing::Test {
 protected:
  AudioClipTest() : engine(config()) {}
  EngineConfig config() {
    EngineConfig c;
    c.contentDir = content.str();
    return c;
  }
  void write(const std::string& name, const std::string& bytes) {
    testing::writeFile(content.path() / "sounds" / name, bytes);
  }
  AudioSystem& audio() { return engine->audio(); }

  // Must stay declared before engine: members are initialised in declaration order, and config()
  // reads this directory's path while engine is being constructed. Destruction runs the other way,
  // so the engine is gone before its directory object.
  testing::TempDir content;
  testing::HeadlessEngine engine;
};

struct GoodWav {
  const char* label;
  std::string bytes;
  int channels;
  int rate;
  std::size_t frames;
};

TEST_F(AudioClipTest, ReadsWavVariantsAndKnowsTheirLengthWithoutADevice) {
  // 800 data bytes at two channels of one byte each make the 400 frames expected below, which last
  // 0.05 s at 8000 Hz.
  const std::string stereo8 =
      riffChunk("fmt ", wavFormat(1, 2, 8000, 8)) + riffChunk("data", std::string(800, '\x80'));
  // Extensible format: the PCM sub-format sits 24 bytes into the chunk.
  std::string extensible = wavFormat(0xFFFE, 1, 11025, 16) + testing::littleEndian(22, 2) +
                           testing::littleEndian(16, 2) + testing::littleEndian(0, 4) +
                           testing::littleEndian(1, 2) + std::string(14, '\0');
  const GoodWav cases[] = {
      {"mono16", testing::monoWav(22050, 441), 1, 22050, 441},
      {"stereo8", riffWave(stereo8), 2, 8000, 400},
      // An odd-sized chunk before the data is padded; the reader must skip the pad byte.
      {"oddChunkFirst",
       riffWave(riffChunk("fmt ", wavFormat(1, 1, 8000, 16)) + riffChunk("LIST", "abc") +
                riffChunk("data", testing::squareWave16(160, 10, 100))),
       1, 8000, 160},
      {"extensible",
       riffWave(riffChunk("fmt ", extensible) +
                riffChunk("data", testing::squareWave16(1102, 10, 100))),
       1, 11025, 1102},
  };
  for (const GoodWav& c : cases) {
    SCOPED_TRACE(c.label);
    write(std::string(c.label) + ".wav", c.bytes);
    const AudioClip& clip = audio().clip(std::string(c.label) + ".wav");
    EXPECT_TRUE(clip.loaded);
    EXPECT_EQ(clip.channels, c.channels);
    EXPECT_EQ(clip.sampleRate, c.rate);
    EXPECT_EQ(clip.frames, c.frames);
    EXPECT_NEAR(clip.length, static_cast<double>(c.frames) / c.rate, 1e-9);
  }
  EXPECT_FALSE(audio().hasDevice());
  // Readable files must leave the log empty, so a warning about any of the variants fails the test
  // too.
  EXPECT_TRUE(engine->log().lines().empty());
}

TEST_F(AudioClipTest, ReadsOggVorbis) {
  std::ifstream in(std::string(PELLORAN_TEST_DATA_DIR) + "/engine/audio/tone_quarter_second.ogg",
                   std::ios::binary);
  ASSERT_TRUE(in);
  write("tone.ogg", {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  const AudioClip& clip = audio().clip("tone.ogg");
  EXPECT_TRUE(clip.loaded);
  EXPECT_EQ(clip.channels, 1);
  EXPECT_EQ(clip.sampleRate, 22050);
  EXPECT_EQ(clip.frames, 22050u / 4u);
  // A quarter second at 22050 Hz is 5512.5 frames. The file holds 5512 whole ones, so the length
  // is 5512 / 22050 s, a little under 0.25.
  EXPECT_NEAR(clip.length, (22050.0 / 4.0 - 0.5) / 22050.0, 1e-9);
}

// The shipped music carries a guard of coded audio each side of its loop; with a device or
// without, the clip is the loop alone, as long as the piece's bars.
TEST(ShippedMusic, IsItsLoopWithoutTheGuardsWithOrWithoutADevice) {
  EngineConfig c;
  c.contentDir = std::string(PELLORAN_TEST_DATA_DIR) + "/../content";
  testing::HeadlessEngine silent(c);
  testing::HeadlessEngine mixing(c);
  ASSERT_TRUE(mixing->audio().openLoopback(44100));
  // Comes to 4,233,600 frames, or 96 seconds. Multiplying before dividing keeps the integer
  // arithmetic exact, and the largest intermediate value, 423,360,000, still fits an int.
  const std::size_t bars = 40 * 4 * 60 * 44100 / 100;  // 40 bars at 100 beats a minute
  for (testing::HeadlessEngine* e : {&silent, &mixing}) {
    const AudioClip& clip = (*e)->audio().clip("music_menu.ogg");
    EXPECT_TRUE(clip.loaded);
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_EQ(clip.frames, bars);
  }
  EXPECT_TRUE(mixing->audio().clip("music_menu.ogg").streamed);
}

// In the mix the music's second time round is its first, sample for sample, and the join has
// no kink the music does not otherwise have.
TEST(ShippedMusic, LoopsInTheMixWithoutASeam) {
  EngineConfig c;
  c.contentDir = std::string(PELLORAN_TEST_DATA_DIR) + "/../content";
  testing::HeadlessEngine engine(c);
  ASSERT_TRUE(engine->audio().openLoopback(44100));
  AudioSource& music = engine->createObject("Music").addComponent<AudioSource>();
  music.playOnAwake = false;
  music.setClip("music_menu.ogg");
  music.setLoop(true);
  music.play();
  const auto loop = static_cast<long>(engine->audio().clip("music_menu.ogg").frames);
  std::vector<float> out;
  // Samples are interleaved stereo, hence the factor 2. Rendering goes on until the whole loop and
  // two more seconds are there, which the comparison below needs to stay within out.
  while (static_cast<long>(out.size()) < 2 * (loop + 2 * 44100)) {
    const std::vector<float> block = engine->audio().renderLoopback(44100);
    out.insert(out.end(), block.begin(), block.end());
  }
  float largest = 0.0f;
  // Compares from 0.1 s to 2 s into each pass; i counts samples, so 2 * loop + i is the same
  // moment one pass later.
  for (long i = 2 * 4410; i < 2 * 2 * 44100; ++i)
    largest = std::max(largest, std::fabs(out[std::size_t(2 * loop + i)] - out[std::size_t(i)]));
  EXPECT_LT(largest, 1e-6f) << "the second pass differs from the first";

  for (int channel = 0; channel < 2; ++channel) {
    const auto at = [&](long frame) { return out[std::size_t(2 * frame + channel)]; };
    // The second difference: zero where three neighbouring samples lie on a straight line, large
    // at a click. For example 0.1, 0.2, 0.3 gives 0, while 0.1, 0.2, 0.1 gives 0.2.
    const auto bend = [&](long frame) {
      return std::fabs(at(frame + 1) - 2 * at(frame) + at(frame - 1));
    };
    std::vector<float> nearby;
    // Starts at 2 so that no reference value spans the join: bend(loop - 2) ends at frame loop -
    // 1, and bend(loop + 2) begins at loop + 1.
    for (long d = 2; d < 88; ++d) {
      nearby.push_back(bend(loop + d));
      nearby.push_back(bend(loop - d));
    }
    // Only the middle element has to be in its sorted place to give the median, which a few sharp
    // peaks in the music barely move.
    std::nth_element(nearby.begin(), nearby.begin() + long(nearby.size() / 2), nearby.end());
    const float typical = nearby[nearby.size() / 2];
    // These are the two bends whose three samples straddle the join. The added 1e-3 keeps the
    // limit above zero where the music is nearly silent.
    EXPECT_LE(std::max(bend(loop - 1), bend(loop)), 8.0f * typical + 1e-3f)
        << "channel " << channel;
  }
}

TEST_F(AudioClipTest, NameWithoutExtensionFindsTheFile) {
  write("click.wav", testing::monoWav(8000, 80));
  EXPECT_TRUE(audio().clip("click").loaded);
}

TEST_F(AudioClipTest, MissingOrBrokenFilesLogOneLineEachAndGiveSilentClips) {
  const std::string fmt16 = riffChunk("fmt ", wavFormat(1, 1, 8000, 16));
  write("float.wav", riffWave(riffChunk("fmt ", wavFormat(3, 1, 8000, 32)) +
                              riffChunk("data", std::string(64, '\0'))));
  write("bits24.wav", riffWave(riffChunk("fmt ", wavFormat(1, 1, 8000, 24)) +
                               riffChunk("data", std::string(60, '\0'))));
  write("nodata.wav", riffWave(fmt16));
  // Twenty bytes end just after the fmt chunk's own header, so the format fields it announces are
  // absent.
  write("cut.wav", riffWave(fmt16).substr(0, 20));
  write("noise.ogg", std::string(300, 'x'));
  // Starts with the right Ogg page signature but has no valid stream behind it, unlike noise.ogg,
  // which fails from its first byte.
  write("fakeogg.ogg", "OggS" + std::string(300, '\x01'));
  write("empty.wav", "");
  const char* names[] = {"missing.wav", "float.wav", "bits24.wav",  "nodata.wav",
                         "cut.wav",     "noise.ogg", "fakeogg.ogg", "empty.wav"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // Asking three times shows that a repeated request for a bad clip stays silent and adds no
    // further log line.
    for (int again = 0; again < 3; ++again) {
      const AudioClip& clip = audio().clip(name);
      EXPECT_FALSE(clip.loaded);
      EXPECT_EQ(clip.length, 0.0);
    }
    EXPECT_EQ(linesWith(engine->log(), std::string("sounds/") + name), 1u);
  }
  // Together with the per-name counts, this rules out extra lines that mention none of the files.
  EXPECT_EQ(engine->log().lines().size(), std::size(names));
}

}  // namespace
}  // namespace pelloran
