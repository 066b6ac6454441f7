// What the first play of a world's music costs the frame it starts in: decoding the piece whole
// (how it was done before it streamed, kept here as the control) against starting its stream.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_decoder.h"
#include "engine/audio/sound_stream.h"
#include "engine/core/game_object.h"
#include "engine/engine.h"

namespace pelloran {
namespace {

constexpr const char* kMusic = "music_snow.ogg";  // the longest piece

std::vector<std::uint8_t> musicBytes() {
  std::ifstream in(EngineConfig{}.contentDir + "/sounds/" + kMusic, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void DecodeWhole(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = musicBytes();
  std::size_t held = 0;
  for (auto _ : state) {
    const PcmSound sound = decodeSound(bytes);
    if (!sound.error.empty()) return state.SkipWithError(sound.error.c_str());
    held = sound.samples.size() * sizeof(std::int16_t);
    benchmark::DoNotOptimize(sound.samples.data());
  }
  state.counters["held_MB"] = static_cast<double>(held) / 1e6;
}

void StartStream(benchmark::State& state) {
  EngineConfig config;
  config.headless = true;
  config.quietLog = true;
  config.memoryStore = true;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Engine engine(config);
      if (!engine.audio().openLoopback(44100)) return state.SkipWithError("no loopback device");
      AudioSource& music = engine.createObject("Music").addComponent<AudioSource>();
      music.playOnAwake = false;
      music.setLoop(true);
      music.setClip(kMusic);
      state.ResumeTiming();
      // Reads the file and its header, decodes the first pieces and queues them.
      music.play();
      state.PauseTiming();
      if (!music.isPlaying()) return state.SkipWithError("the music did not start");
    }
    state.ResumeTiming();
  }
  const std::size_t piece = static_cast<std::size_t>(AudioSystem::kStreamPieceSeconds * 44100) * 2 *
                            sizeof(std::int16_t);
  state.counters["held_MB"] =
      static_cast<double>(musicBytes().size() + AlOutput::kStreamBuffers * piece) / 1e6;
}

// What a frame that tops a stream up spends: one piece decoded (a frame in about fifteen).
void DecodeOnePiece(benchmark::State& state) {
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(musicBytes());
  SoundStream stream(bytes, true);
  if (!stream.ok()) return state.SkipWithError("the music would not open");
  std::vector<std::int16_t> piece(static_cast<std::size_t>(AudioSystem::kStreamPieceSeconds * stream.sampleRate()) *
                                  static_cast<std::size_t>(stream.channels()));
  for (auto _ : state) benchmark::DoNotOptimize(stream.read(piece));
}

BENCHMARK(DecodeWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeOnePiece)->Unit(benchmark::kMillisecond);
BENCHMARK(StartStream)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelloran

BENCHMARK_MAIN();
