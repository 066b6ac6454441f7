#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/al_output.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_variants.h"
#include "engine/audio/sound_stream.h"
#include "engine/audio/voice_pool.h"

namespace pelloran {

class Engine;

/// The sound output: the default device with a window; with none (headless, or no device could
/// be opened) every source still keeps its state and time, silently, so the game runs the same.
///
/// Created by Engine::audio() on first use. Sources share kVoiceCount voices; when all sound, a
/// new sound takes the oldest one-shot voice (the oldest looping one only if all loop).
///
/// With a device, Ogg Vorbis clips longer than kStreamLongerThan (the music) are not decoded
/// whole: each voice playing one decodes it kStreamPieceSeconds at a time into a few queued
/// buffers, topped up by update() once a frame.
class AudioSystem {
 public:
  static constexpr int kVoiceCount = 32;
  static constexpr double kStreamLongerThan = 8.0;
  static constexpr double kStreamPieceSeconds = 0.25;

  explicit AudioSystem(Engine& engine);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The clip in sounds/<fileName>, loaded on first request and kept. A missing or broken file
  /// is one log line and a clip that is not loaded. A name without an extension tries .wav, .ogg.
  const AudioClip& clip(const std::string& fileName);

  /// What one play of a clip sounds: for a clip played in takes (sounds/variants.json), the next
  /// take's file with its own pitch and volume; else the clip itself, unchanged.
  struct Take {
    const AudioClip* clip = nullptr;
    float pitch = 1.0f;
    float gain = 1.0f;
  };
  Take nextTake(const std::string& fileName);

  /// Lowers the music (sources marked `music`) while a ducking sound plays from `from` to
  /// `until` on the audio clock; a later call takes over from the gain the music has then.
  void duckMusic(double from, double until);
  /// Ends the ducking early (a ducking sound was stopped): the music comes back from now.
  void releaseMusic();
  /// The gain the music plays at now: 1, or down to kDuckGain under a ducking sound, eased in
  /// over kDuckAttack seconds and back out over kDuckRelease.
  float musicGain() const;
  static constexpr float kDuckGain = 0.3f;  // about -10 dB
  static constexpr double kDuckAttack = 0.15;
  static constexpr double kDuckRelease = 0.8;

  /// True when sound reaches a device (a real one or the loopback).
  bool hasDevice() const { return output != nullptr; }
  /// The clock every source runs on, in seconds: the engine's unscaled time, which the game's
  /// time scale does not slow, held still while paused.
  double now() const;
  /// Pauses every sound and the audio clock (a window that is hidden or loses focus), or resumes.
  void setPaused(bool paused);
  bool paused() const { return isPaused; }

  /// Replaces the output by OpenAL's loopback device, which mixes only when asked, for tests and
  /// offline rendering. Call before the first clip is loaded; false (and a log line) if refused.
  bool openLoopback(int sampleRate);
  /// Mixes the next `frames` of the loopback output: interleaved stereo, -1…1. Empty without one.
  std::vector<float> renderLoopback(int frames);

  /// Tops up the queues of streaming voices; once a frame (and while a loopback mixes).
  void update();

  /// Voices held by sounding sources.
  int voicesInUse() const { return voices.busyCount(); }

  // For AudioSource.
  /// Takes a voice and starts the clip `offsetSeconds` in.
  VoiceId startVoice(const AudioClip& clip, const VoiceSettings& settings, double offsetSeconds);
  /// Silences and frees a voice; the id is cleared. A lost voice is left to its new holder.
  void stopVoice(VoiceId& id);
  /// Frees a voice whose sound has reached its end, letting its last samples play out.
  void finishVoice(VoiceId& id);
  /// True while the id still holds its voice (false once it was taken for another sound).
  bool holds(VoiceId id) const { return voices.holds(id); }
  /// Applies changed volume, pitch or looping to a held voice at once.
  void updateVoice(VoiceId id, const VoiceSettings& settings);

 private:
  AudioClip sharedOrLoadedClip(const std::string& fileName) const;
  AudioClip loadClip(const std::string& fileName) const;
  void loadVariants();
  void startStream(int voice, const AudioClip& clip, const VoiceSettings& settings,
                   double offsetSeconds);
  void topUp(int voice);

  Engine& engine;
  std::unique_ptr<AlOutput> output;
  VoicePool voices{kVoiceCount};
  // Node-based: sources keep pointers to clips for the engine's life.
  std::unordered_map<std::string, AudioClip> clips;
  // The stream each voice plays, by voice index; null for a voice playing a whole buffer.
  std::vector<std::unique_ptr<SoundStream>> streams;
  std::vector<std::int16_t> piece;  // one piece decoded for the queue, reused
  ClipVariants variants;
  bool variantsLoaded = false;
  double duckFrom = 0.0;
  double duckUntil = -1.0;  // before duckFrom: nothing ducks
  bool isPaused = false;
  double pausedAt = 0.0;
  double pausedTotal = 0.0;
};

}  // namespace pelloran
