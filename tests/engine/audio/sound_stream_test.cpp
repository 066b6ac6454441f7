#include "engine/audio/sound_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_decoder.h"
#include "engine/core/game_object.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

constexpr int kRate = 44100;

std::shared_ptr<const std::vector<std::uint8_t>> shippedSound(const std::string& name) {
  std::ifstream in(std::string(PELLORAN_TEST_DATA_DIR) + "/../content/sounds/" + name,
                   std::ios::binary);
  return std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                           std::istreambuf_iterator<char>());
}

EngineConfig shippedContent() {
  EngineConfig c;
  c.contentDir = std::string(PELLORAN_TEST_DATA_DIR) + "/../content";
  return c;
}

// Read in uneven pieces, the stream is the whole decode sample for sample, from any place, and
// a looping one goes on from the loop's first sample after its last.
TEST(SoundStream, ReadsWhatTheWholeDecodeHoldsAndWrapsExactly) {
  const auto bytes = shippedSound("music_menu.ogg");
  const PcmSound whole = decodeOggVorbis(*bytes);
  ASSERT_TRUE(whole.error.empty()) << whole.error;
  const std::size_t frames = whole.frames();
  struct Case {
    const char* label;
    std::size_t from;
    bool loop;
  };
  const Case cases[] = {{"start", 0, false}, {"middle", frames / 3, false},
                        {"lastSecond", frames - kRate, true}, {"wrappedOffset", frames + 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SoundStream stream(bytes, c.loop);
    ASSERT_TRUE(stream.ok());
    EXPECT_EQ(stream.channels(), 2);
    EXPECT_EQ(stream.sampleRate(), kRate);
    ASSERT_TRUE(stream.seek(c.from));
    std::vector<std::int16_t> piece(2 * 3001);
    std::size_t frame = c.from % frames;
    std::size_t mismatches = 0;
    for (int round = 0; round < 40; ++round) {
      const std::size_t got = stream.read(piece);
      for (std::size_t i = 0; i < got; ++i) {
        const std::size_t at = (frame + i / 2) % frames;
        mismatches += piece[i] != whole.samples[2 * at + i % 2] ? 1 : 0;
      }
      frame += got / 2;
      if (got < piece.size()) break;
    }
    EXPECT_EQ(mismatches, 0u);
    const std::size_t expected = c.loop ? c.from % frames + 40 * 3001 : std::min(frames, c.from + 40 * 3001);
    EXPECT_EQ(frame, expected);
  }
}

TEST(SoundStream, EndsAtDamageOrACutFileWithoutHanging) {
  const auto bytes = shippedSound("music_menu.ogg");
  const auto cut =
      std::make_shared<const std::vector<std::uint8_t>>(bytes->begin(), bytes->begin() + long(bytes->size() / 2));
  auto noise = std::make_shared<std::vector<std::uint8_t>>(*bytes);
  for (std::size_t i = noise->size() / 3; i < noise->size(); i += 7) (*noise)[i] ^= 0x5a;
  for (const auto& damaged : {cut, std::shared_ptr<const std::vector<std::uint8_t>>(noise)}) {
    SoundStream stream(damaged, false);
    std::vector<std::int16_t> piece(2 * 11025);
    std::size_t total = 0;
    for (int round = 0; round < 2000 && stream.ok(); ++round) {
      const std::size_t got = stream.read(piece);
      total += got;
      if (got == 0) break;
    }
    EXPECT_LT(total, 2000u * piece.size()) << "a damaged stream must come to its end";
  }
}

// With a device the music is not decoded whole: the clip keeps only the file's bytes, while a
// short jingle is still one buffer.
TEST(ShippedMusicStreamed, KeepsTheFileNotItsSamples) {
  testing::HeadlessEngine engine(shippedContent());
  ASSERT_TRUE(engine->audio().openLoopback(kRate));
  const AudioClip& music = engine->audio().clip("music_menu.ogg");
  ASSERT_TRUE(music.streamed);
  EXPECT_EQ(music.streamed->size(), shippedSound("music_menu.ogg")->size());
  EXPECT_EQ(music.buffer, 0u);
  const AudioClip& jingle = engine->audio().clip("level_cleared.ogg");
  EXPECT_FALSE(jingle.streamed);
  EXPECT_NE(jingle.buffer, 0u);
}

/// Mixes `frames` engine frames of loopback sound, one frame's worth (kRate / 60) at a time.
void mixFrames(testing::HeadlessEngine& engine, int frames, std::vector<float>& out) {
  for (int i = 0; i < frames; ++i) {
    engine.frames(1);
    const std::vector<float> block = engine->audio().renderLoopback(kRate / 60);
    out.insert(out.end(), block.begin(), block.end());
  }
}

/// The largest difference between `a` and `b` over the stereo frames [from, from + count), at
/// the best of a few frames' lag (the restart lands on a whole frame of the audio clock).
float closestMatch(const std::vector<float>& a, const std::vector<float>& b, std::size_t from,
                   std::size_t count) {
  float best = 1e9f;
  for (long lag = -3; lag <= 3; ++lag) {
    float largest = 0.0f;
    for (std::size_t i = 2 * from; i < 2 * (from + count); ++i)
      largest = std::max(largest, std::fabs(a[i] - b[std::size_t(long(i) + 2 * lag)]));
    best = std::min(best, largest);
  }
  return best;
}

// Paused and resumed, the streamed music goes on from where it was, as if never held.
TEST(ShippedMusicStreamed, PausedAndResumedGoesOnFromItsPlace) {
  std::vector<float> straight;
  std::vector<float> held;
  for (std::vector<float>* out : {&straight, &held}) {
    testing::HeadlessEngine engine(shippedContent());
    ASSERT_TRUE(engine->audio().openLoopback(kRate));
    AudioSource& music = engine->createObject("Music").addComponent<AudioSource>();
    music.playOnAwake = false;
    music.setClip("music_menu.ogg");
    music.setLoop(true);
    music.play();
    mixFrames(engine, 120, *out);
    if (out == &held) {
      music.pause();
      music.unPause();
    }
    mixFrames(engine, 180, *out);
  }
  ASSERT_EQ(straight.size(), held.size());
  float loudest = 0.0f;
  for (float s : straight) loudest = std::max(loudest, std::fabs(s));
  EXPECT_GT(loudest, 0.05f) << "the music sounds";
  // From a tenth of a second after the restart (the output eases a restarted voice in).
  EXPECT_LT(closestMatch(straight, held, 2 * kRate + kRate / 10, 2 * kRate), 1e-4f);
}

}  // namespace
}  // namespace pelloran
