#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pelloran {

struct PcmSound;

/// How one voice sounds: what AudioSource settings become at the output.
struct VoiceSettings {
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
};

/// The OpenAL side of the audio system: a device and its context, one OpenAL source per voice
/// (2D: relative to the listener, no distance fall-off), one buffer per clip held whole, and a
/// small ring of queued buffers for each voice that streams.
class AlOutput {
  struct Key {};

 public:
  /// Use openDefault / openLoopback.
  explicit AlOutput(Key);
  /// The system's default device; nullptr (and `error` set) when none can be opened.
  static std::unique_ptr<AlOutput> openDefault(int voices, std::string& error);
  /// A device that mixes into memory (stereo, float) when asked; for tests.
  static std::unique_ptr<AlOutput> openLoopback(int voices, int sampleRate, std::string& error);
  ~AlOutput();
  AlOutput(const AlOutput&) = delete;
  AlOutput& operator=(const AlOutput&) = delete;

  /// Uploads decoded samples; 0 when the device refuses them.
  unsigned createBuffer(const PcmSound& sound);
  /// Starts a voice from `offsetSeconds` into the buffer, cutting whatever it played before.
  void start(int voice, unsigned buffer, const VoiceSettings& settings, float offsetSeconds);
  void stop(int voice);
  /// Buffers a streaming voice keeps queued: enough to ride out a long frame.
  static constexpr int kStreamBuffers = 4;
  /// Readies a voice to play queued pieces (cutting whatever it played), with every stream
  /// buffer free; it sounds once queueStream and keepStreaming are called. Never loops itself.
  void startStream(int voice, const VoiceSettings& settings);
  /// Takes back the pieces a streaming voice has played; how many buffers are free to fill.
  int reclaimStreamBuffers(int voice);
  /// Queues the next piece of a streaming voice in a free buffer; false when none is free or the
  /// device refuses it.
  bool queueStream(int voice, std::span<const std::int16_t> samples, int channels, int sampleRate);
  /// Plays a streaming voice that has pieces queued and is not playing: its start, or after it
  /// ran dry (a frame too long for its queue). Call after reclaimStreamBuffers.
  void keepStreaming(int voice);
  /// Applies gain, pitch and looping to a sounding voice at once.
  void apply(int voice, const VoiceSettings& settings);
  /// Pauses or resumes the whole device.
  void setPaused(bool paused);
  /// Mixes the next frames into `out` (interleaved stereo); loopback devices only.
  void render(std::span<float> out);
  bool isLoopback() const { return loopback; }

 private:
  struct Handles;
  bool createContext(const int* attributes, int voices, std::string& error);
  void makeCurrent() const;

  struct StreamRing {
    unsigned all[kStreamBuffers] = {};
    unsigned free[kStreamBuffers] = {};
    int freeCount = 0;
  };
  bool makeStreamRing(StreamRing& ring);

  std::unique_ptr<Handles> al;
  std::vector<unsigned> sources;
  std::vector<StreamRing> rings;  // per voice; made on a voice's first stream
  std::vector<unsigned> buffers;
  bool loopback = false;
};

}  // namespace pelloran
