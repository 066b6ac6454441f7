/*
 * Plays sound through OpenAL: a device is opened, either the system's default or one that mixes
 * into memory, and gets a context with one source per voice, so a voice number is an index into
 * the sources. A clip held whole is uploaded with createBuffer and played with start. A streamed
 * one begins with startStream and is then fed by reclaimStreamBuffers, queueStream and
 * keepStreaming, in that order. Buffers of both kinds are gathered in one list, which the
 * destructor deletes after the sources.
 */
#include "engine/audio/al_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "engine/audio/sound_decoder.h"

namespace pelloran {
namespace {

constexpr float kMinimumPitch = 0.01f;  // OpenAL refuses a pitch of 0 or below

// A gain of 1.3 goes out as 1, and a pitch of 0 as 0.01, which still creeps forward, so a caller
// that wants a sound held still must also send gain 0.
void applySettings(ALuint source, const VoiceSettings& s) {
  alSourcef(source, AL_GAIN, std::clamp(s.gain, 0.0f, 1.0f));
  alSourcef(source, AL_PITCH, std::max(s.pitch, kMinimumPitch));
  alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
}

}  // namespace

// The extension functions stay null when OpenAL lacks them. renderSamples is looked up only for a
// loopback device.
struct AlOutput::Handles {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  LPALCDEVICEPAUSESOFT pauseDevice = nullptr;
  LPALCDEVICERESUMESOFT resumeDevice = nullptr;
};

AlOutput::AlOutput(Key) : al(std::make_unique<Handles>()) {}

// Also cleans up after a failed opening, hence the checks. Sources go before buffers, because
// OpenAL will not delete a buffer still attached to a source, and the context is released before
// it is destroyed and its device closed.
AlOutput::~AlOutput() {
  if (al->context) {
    makeCurrent();
    if (!sources.empty()) {
      alSourceStopv(static_cast<ALsizei>(sources.size()), sources.data());
      alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
    }
    if (!buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(al->context);
  }
  if (al->device) alcCloseDevice(al->device);
}

std::unique_ptr<AlOutput> AlOutput::openDefault(int voices, std::string& error) {
  auto out = std::make_unique<AlOutput>(Key{});
  out->al->device = alcOpenDevice(nullptr);
  if (!out->al->device) {
    error = "no default sound device";
    return nullptr;
  }
  // On failure `out` is destroyed here, which closes the device again.
  if (!out->createContext(nullptr, voices, error)) return nullptr;
  return out;
}

std::unique_ptr<AlOutput> AlOutput::openLoopback(int voices, int sampleRate, std::string& error) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "OpenAL has no loopback device";
    return nullptr;
  }
  // The lookup passes a null device because none is open yet at this point.
  auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto out = std::make_unique<AlOutput>(Key{});
  out->loopback = true;
  out->al->renderSamples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  // A missing open function leaves the device null, so the one check below covers both cases.
  out->al->device = openLoop ? openLoop(nullptr) : nullptr;
  if (!out->al->device || !out->al->renderSamples) {
    error = "the loopback device would not open";
    return nullptr;
  }
  // Float output: 16-bit output is dithered, so silence would not mix to exact zeros.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               0};
  if (!out->createContext(attributes, voices, error)) return nullptr;
  return out;
}

bool AlOutput::createContext(const int* attributes, int voices, std::string& error) {
  al->context = alcCreateContext(al->device, attributes);
  if (!al->context) {
    error = "the sound device refused a context";
    return false;
  }
  // Sources are created in the current context, so this must come before alGenSources.
  makeCurrent();
  if (alcIsExtensionPresent(al->device, "ALC_SOFT_pause_device")) {
    al->pauseDevice =
        reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(al->device, "alcDevicePauseSOFT"));
    al->resumeDevice = reinterpret_cast<LPALCDEVICERESUMESOFT>(
        alcGetProcAddress(al->device, "alcDeviceResumeSOFT"));
  }
  sources.assign(static_cast<std::size_t>(voices), 0);
  // OpenAL keeps an error until it is read; clearing it here makes the check below speak for
  // alGenSources alone.
  alGetError();
  alGenSources(voices, sources.data());
  if (alGetError() != AL_NO_ERROR) {
    // No sources were made, so the zeros are dropped and the destructor has none to delete.
    sources.clear();
    error = "the sound device has fewer than " + std::to_string(voices) + " voices";
    return false;
  }
  // Every sound is 2D: pinned to the listener, never quieter with distance.
  for (ALuint s : sources) {
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
  }
  return true;
}

void AlOutput::makeCurrent() const {
  // Several engines (tests) may each hold a context; OpenAL calls go to the current one.
  if (alcGetCurrentContext() != al->context) alcMakeContextCurrent(al->context);
}

// Returns 0 on failure, a name alGenBuffers never hands out. The size is passed in bytes: one
// second of stereo at 44,100 Hz is 88,200 samples, or 176,400 bytes.
unsigned AlOutput::createBuffer(const PcmSound& sound) {
  makeCurrent();
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  const ALenum format = sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, sound.samples.data(),
               static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers.push_back(buffer);
  return buffer;
}

void AlOutput::start(int voice, unsigned buffer, const VoiceSettings& settings,
                     float offsetSeconds) {
  makeCurrent();
  const ALuint source = sources[static_cast<std::size_t>(voice)];
  // OpenAL refuses to change the buffer of a playing source, so it is stopped first.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  applySettings(source, settings);
  // The offset is a position in the attached buffer, so it is set after AL_BUFFER; a negative one
  // starts at 0.
  alSourcef(source, AL_SEC_OFFSET, std::max(offsetSeconds, 0.0f));
  alSourcePlay(source);
}

bool AlOutput::makeStreamRing(StreamRing& ring) {
  // Buffer names are never 0, so a first name other than 0 means this ring was made earlier and is
  // reused.
  if (ring.all[0] != 0) return true;
  alGetError();
  alGenBuffers(kStreamBuffers, ring.all);
  if (alGetError() != AL_NO_ERROR) {
    // Zeros mark the ring as not made, so the voice's next stream tries again.
    std::fill(std::begin(ring.all), std::end(ring.all), 0u);
    return false;
  }
  buffers.insert(buffers.end(), std::begin(ring.all), std::end(ring.all));
  return true;
}

void AlOutput::startStream(int voice, const VoiceSettings& settings) {
  makeCurrent();
  const ALuint source = sources[static_cast<std::size_t>(voice)];
  alSourceStop(source);
  // Back to the initial state: a stopped source counts every piece queued on it as played.
  alSourceRewind(source);
  alSourcei(source, AL_BUFFER, 0);  // detaches every piece still queued
  VoiceSettings once = settings;
  once.loop = false;  // the stream loops; the source looping its queue would repeat a piece
  applySettings(source, once);
  if (rings.empty()) rings.resize(sources.size());
  StreamRing& ring = rings[static_cast<std::size_t>(voice)];
  // If the ring cannot be made, the count stays 0 and queueStream refuses every piece, leaving the
  // voice silent.
  ring.freeCount = 0;
  if (!makeStreamRing(ring)) return;
  std::copy(std::begin(ring.all), std::end(ring.all), ring.free);
  ring.freeCount = kStreamBuffers;
}

int AlOutput::reclaimStreamBuffers(int voice) {
  if (rings.empty()) return 0;
  makeCurrent();
  const ALuint source = sources[static_cast<std::size_t>(voice)];
  StreamRing& ring = rings[static_cast<std::size_t>(voice)];
  ALint played = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
  // Never takes back more than `free` has room for: with 3 of the 4 buffers free, at most 1.
  played = std::min(played, kStreamBuffers - ring.freeCount);
  if (played > 0) {
    // OpenAL writes the returned names behind those already free: with 1 free and 2 played, slots
    // 1 and 2 are filled and the count becomes 3.
    alSourceUnqueueBuffers(source, played, ring.free + ring.freeCount);
    ring.freeCount += played;
  }
  return ring.freeCount;
}

bool AlOutput::queueStream(int voice, std::span<const std::int16_t> samples, int channels,
                           int sampleRate) {
  if (rings.empty() || samples.empty()) return false;
  StreamRing& ring = rings[static_cast<std::size_t>(voice)];
  if (ring.freeCount == 0) return false;
  makeCurrent();
  // Taken from the end of the free list, but the count drops only once neither call below has
  // reported an error.
  const ALuint buffer = ring.free[ring.freeCount - 1];
  alGetError();
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), sampleRate);
  alSourceQueueBuffers(sources[static_cast<std::size_t>(voice)], 1, &buffer);
  if (alGetError() != AL_NO_ERROR) return false;
  --ring.freeCount;
  return true;
}

void AlOutput::keepStreaming(int voice) {
  makeCurrent();
  const ALuint source = sources[static_cast<std::size_t>(voice)];
  ALint state = AL_STOPPED;
  ALint queued = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  // This count includes played pieces until they are unqueued, and a stopped source starts again
  // at the head of its queue, so without the reclaim first old sound would be heard again.
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  // What is still queued here is unplayed: reclaimStreamBuffers took back the rest first.
  if (state != AL_PLAYING && state != AL_PAUSED && queued > 0) alSourcePlay(source);
}

// The buffer or queue stays attached until start replaces it or startStream detaches it.
void AlOutput::stop(int voice) {
  makeCurrent();
  alSourceStop(sources[static_cast<std::size_t>(voice)]);
}

// Looping is passed on as given, unlike in startStream, so a streaming voice needs `loop` false
// here or its source would repeat the queue.
void AlOutput::apply(int voice, const VoiceSettings& settings) {
  makeCurrent();
  applySettings(sources[static_cast<std::size_t>(voice)], settings);
}

// Acts on the device rather than the current context, so makeCurrent is not needed. Without the
// pause extension it does nothing.
void AlOutput::setPaused(bool paused) {
  if (paused && al->pauseDevice) al->pauseDevice(al->device);
  if (!paused && al->resumeDevice) al->resumeDevice(al->device);
}

void AlOutput::render(std::span<float> out) {
  if (!loopback) return;
  makeCurrent();
  // OpenAL counts frames, not floats: a span of 2,048 floats is 1,024 stereo frames.
  al->renderSamples(al->device, out.data(), static_cast<ALCsizei>(out.size() / 2));
}

}  // namespace pelloran
