/*
 * Runs the sound of one engine: loads clips on demand, hands out voices, feeds long streams and
 * keeps the audio clock and the music's ducking gain. A request goes through clip() or nextTake()
 * to a kept clip; startVoice() then picks a voice and starts a buffer or opens a stream, which
 * update() refills. A null output is the silent mode: voices, clip lengths and the clock still
 * work, and the device calls are skipped. A voice's index in the pool is also its index in the
 * output and in streams, so the three must change together.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/clip_cache.h"
#include "engine/audio/sound_decoder.h"
#include "engine/core/content_path.h"
#include "engine/engine.h"

namespace pelloran {
namespace {

// Frames a loopback mixes between top-ups: well under a stream piece at any usual rate.
constexpr int kLoopbackSlice = 2048;

std::vector<std::uint8_t> readFile(const std::filesystem::path& path, bool& found) {
  std::ifstream in(path, std::ios::binary);
  found = static_cast<bool>(in);
  if (!found) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

AudioSystem::AudioSystem(Engine& e) : engine(e) {
  if (engine.config().headless) return;
  std::string error;
  output = AlOutput::openDefault(kVoiceCount, error);
  if (!output) engine.log().line("audio: " + error + "; sound stays silent");
}

AudioSystem::~AudioSystem() = default;

double AudioSystem::now() const {
  if (isPaused) return pausedAt;
  return static_cast<double>(engine.time().unscaledTime) - pausedTotal;
}

void AudioSystem::setPaused(bool paused) {
  if (paused == isPaused) return;
  // Read before isPaused changes, since now() returns the old pausedAt once the flag is set.
  if (paused) pausedAt = now();
  isPaused = paused;
  // Takes the whole pause out of the clock: paused at 10 s and resumed with the engine at 25 s,
  // pausedTotal becomes 15 and now() goes on from 10. Earlier pauses are already contained in
  // pausedAt.
  if (!paused) pausedTotal = static_cast<double>(engine.time().unscaledTime) - pausedAt;
  if (output) output->setPaused(paused);
}

bool AudioSystem::openLoopback(int sampleRate) {
  // Loaded clips carry buffer ids of the current output, or nothing playable if there was none, so
  // they could not sound on a new one.
  if (!clips.empty() || voices.busyCount() > 0) {
    engine.log().line("ERROR: audio: the loopback output must be opened before any clip is loaded");
    return false;
  }
  std::string error;
  std::unique_ptr<AlOutput> loop = AlOutput::openLoopback(kVoiceCount, sampleRate, error);
  if (!loop) {
    engine.log().line("ERROR: audio: " + error);
    return false;
  }
  output = std::move(loop);
  return true;
}

std::vector<float> AudioSystem::renderLoopback(int frames) {
  if (!output || !output->isLoopback() || frames <= 0) return {};
  std::vector<float> samples(static_cast<std::size_t>(frames) * 2, 0.0f);
  // In slices shorter than a piece, topping up between them as a frame would: a long mix must
  // not run a stream's queue dry.
  const auto slice = static_cast<std::size_t>(kLoopbackSlice) * 2;
  for (std::size_t at = 0; at < samples.size(); at += slice) {
    update();
    output->render(std::span<float>(samples).subspan(at, std::min(slice, samples.size() - at)));
  }
  return samples;
}

const AudioClip& AudioSystem::clip(const std::string& fileName) {
  auto found = clips.find(fileName);
  if (found == clips.end()) found = clips.emplace(fileName, sharedOrLoadedClip(fileName)).first;
  return found->second;
}

AudioClip AudioSystem::sharedOrLoadedClip(const std::string& fileName) const {
  // Without a device a clip is only its facts, which other engines may share.
  ClipCache* shared = output ? nullptr : engine.config().clips.get();
  if (!shared) return loadClip(fileName);
  const std::string key = engine.config().contentDir + "/sounds/" + fileName;
  if (const AudioClip* kept = shared->find(key)) return *kept;
  AudioClip loaded = loadClip(fileName);
  // keep() accepts a clip that failed to load too, so later engines with this cache neither search
  // for the file nor log the error.
  shared->keep(key, loaded);
  return loaded;
}

AudioClip AudioSystem::loadClip(const std::string& fileName) const {
  AudioClip result;
  result.name = fileName;
  const std::filesystem::path dir = std::filesystem::path(engine.config().contentDir) / "sounds";
  std::vector<std::string> candidates{fileName};
  // The name is tried as it stands first. A dot inside it counts as an extension: "hit.v2" is not
  // looked up as "hit.v2.wav".
  if (!std::filesystem::path(fileName).has_extension()) {
    candidates.push_back(fileName + ".wav");
    candidates.push_back(fileName + ".ogg");
  }
  bool found = false;
  std::vector<std::uint8_t> bytes;
  for (const std::string& name : candidates) {
    const std::string path = contentFilePath(dir.string(), name);
    if (path.empty()) continue;
    bytes = readFile(path, found);
    if (found) break;
  }
  if (!found) {
    engine.log().line("ERROR: sound 'sounds/" + fileName + "' not found; it plays as silence");
    return result;
  }
  // Without a device only the length matters: reading it from the header spares decoding
  // minutes of music in every silent run. A WAVE file comes decoded from the probe; with a
  // device an Ogg Vorbis one is decoded whole only when too short to be worth streaming.
  PcmSound sound = probeSound(bytes);
  const bool headerOnly = sound.error.empty() && sound.samples.empty();
  const bool stream = output && headerOnly && sound.seconds() > kStreamLongerThan;
  if (output && headerOnly && !stream) sound = decodeSound(bytes);
  if (!sound.error.empty()) {
    engine.log().line("ERROR: sound 'sounds/" + fileName + "' unreadable (" + sound.error +
                      "); it plays as silence");
    return result;
  }
  result.channels = sound.channels;
  result.sampleRate = sound.sampleRate;
  result.frames = sound.frames();
  result.length = sound.seconds();
  // Set before the device sees the data: a refused buffer leaves a loaded clip with its length but
  // no sound, which startVoice() handles by stopping the voice.
  result.loaded = true;
  if (stream) {
    result.streamed = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  } else if (output) {
    result.buffer = output->createBuffer(sound);
    if (result.buffer == 0)
      engine.log().line("ERROR: sound 'sounds/" + fileName + "' refused by the sound device");
  }
  return result;
}

void AudioSystem::loadVariants() {
  // Set before reading, so a missing or broken file is read and logged at most once.
  variantsLoaded = true;
  const std::filesystem::path file =
      std::filesystem::path(engine.config().contentDir) / "sounds" / "variants.json";
  bool found = false;
  const std::vector<std::uint8_t> bytes = readFile(file, found);
  if (!found) return;  // a sound set without takes
  std::string error;
  variants = ClipVariants::parse(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
  if (!error.empty())
    engine.log().line("ERROR: sounds/variants.json: " + error + "; every sound plays one take");
}

AudioSystem::Take AudioSystem::nextTake(const std::string& fileName) {
  if (!variantsLoaded) loadVariants();
  if (!variants.has(fileName)) return Take{&clip(fileName)};
  const ClipVariants::Take take = variants.next(fileName);
  return Take{&clip(take.file), take.pitch, take.gain};
}

void AudioSystem::duckMusic(double from, double until) {
  // Starting from the gain the music has at that moment, as if it had been ducking since then.
  const float current = musicGain();
  // At a current gain of 0.65, ducked is 0.35 / 0.7 = 0.5, so duckFrom lies 0.075 s before from
  // and the fade continues at half depth instead of jumping back to 1.
  const double ducked = (1.0 - current) / (1.0 - kDuckGain);
  duckFrom = from - ducked * kDuckAttack;
  duckUntil = std::max(until, from);
}

// The minimum can only shorten a duck: one already fading out keeps its earlier end, so its fade
// does not start over.
void AudioSystem::releaseMusic() { duckUntil = std::min(duckUntil, now()); }

float AudioSystem::musicGain() const {
  const double t = now();
  if (t < duckFrom || duckUntil < duckFrom) return 1.0f;
  // down deepens the duck and up undoes it. With down at 1, 0.4 s past duckUntil gives up = 0.5
  // and a gain of 1 - 0.7 * 0.5 = 0.65. As up starts from 0, the gain does not jump at duckUntil.
  const double down = std::min(1.0, (t - duckFrom) / kDuckAttack);
  const double up = t <= duckUntil ? 0.0 : std::min(1.0, (t - duckUntil) / kDuckRelease);
  return static_cast<float>(1.0 - (1.0 - kDuckGain) * down * (1.0 - up));
}

VoiceId AudioSystem::startVoice(const AudioClip& clip, const VoiceSettings& settings,
                                double offsetSeconds) {
  const VoiceId id = voices.acquire(settings.loop);
  // The voice may have been taken from a streaming sound; its stream must go, or update() would
  // queue the old music into the new sound.
  if (!streams.empty()) streams[static_cast<std::size_t>(id.index)].reset();
  if (output && clip.streamed)
    startStream(id.index, clip, settings, offsetSeconds);
  else if (output && clip.buffer != 0)
    output->start(id.index, clip.buffer, settings, static_cast<float>(offsetSeconds));
  else if (output)
    output->stop(id.index);  // a stolen voice must not keep its old sound
  return id;
}

void AudioSystem::startStream(int voice, const AudioClip& clip, const VoiceSettings& settings,
                              double offsetSeconds) {
  auto stream = std::make_unique<SoundStream>(clip.streamed, settings.loop);
  const auto offset = static_cast<std::size_t>(std::max(0.0, offsetSeconds) * clip.sampleRate);
  if (!stream->ok() || !stream->seek(offset)) {
    engine.log().line("ERROR: sound 'sounds/" + clip.name + "' would not stream; it plays as silence");
    output->stop(voice);
    return;
  }
  if (streams.empty()) streams.resize(kVoiceCount);
  // The slot is filled first because topUp() reads the stream from it; topping up here queues the
  // first pieces without waiting for the next update().
  streams[static_cast<std::size_t>(voice)] = std::move(stream);
  output->startStream(voice, settings);
  topUp(voice);
}

void AudioSystem::update() {
  for (int voice = 0; voice < static_cast<int>(streams.size()); ++voice)
    if (streams[static_cast<std::size_t>(voice)]) topUp(voice);
}

void AudioSystem::topUp(int voice) {
  SoundStream& stream = *streams[static_cast<std::size_t>(voice)];
  const auto frames = static_cast<std::size_t>(kStreamPieceSeconds * stream.sampleRate());
  // The shared buffer only grows, so it can be longer than this stream's piece (22050 samples for
  // stereo at 44100 Hz); into marks the part to use.
  piece.resize(std::max(piece.size(), frames * static_cast<std::size_t>(stream.channels())));
  const std::span<std::int16_t> into(piece.data(), frames * static_cast<std::size_t>(stream.channels()));
  for (int free = output->reclaimStreamBuffers(voice); free > 0; --free) {
    const std::size_t got = stream.read(into);
    if (got == 0 || !output->queueStream(voice, into.first(got), stream.channels(),
                                         stream.sampleRate()))
      break;
  }
  output->keepStreaming(voice);
}

void AudioSystem::stopVoice(VoiceId& id) {
  // An id that lost its voice must not touch the output or the stream, which belong to the new
  // sound.
  if (voices.holds(id)) {
    if (output) output->stop(id.index);
    if (!streams.empty()) streams[static_cast<std::size_t>(id.index)].reset();
    voices.release(id);
  }
  id = VoiceId{};
}

// Unlike stopVoice(), this makes no stop call on the output. The stream is dropped so that
// update() no longer feeds a voice the pool may hand out again.
void AudioSystem::finishVoice(VoiceId& id) {
  // What is queued plays out; a stream has nothing more to add past its end.
  if (voices.holds(id) && !streams.empty()) streams[static_cast<std::size_t>(id.index)].reset();
  voices.release(id);
  id = VoiceId{};
}

void AudioSystem::updateVoice(VoiceId id, const VoiceSettings& settings) {
  if (!voices.holds(id)) return;
  // Told to the pool even without a device, because looping decides which voice is taken when none
  // is free.
  voices.setLooping(id, settings.loop);
  if (!output) return;
  SoundStream* stream = streams.empty() ? nullptr : streams[static_cast<std::size_t>(id.index)].get();
  if (!stream) {
    output->apply(id.index, settings);
    return;
  }
  stream->setLoop(settings.loop);
  VoiceSettings queued = settings;
  queued.loop = false;  // the stream goes round, not the source's queue
  output->apply(id.index, queued);
}

}  // namespace pelloran
