#pragma once

#include <string>

#include "engine/audio/voice_pool.h"
#include "engine/core/component.h"

namespace pelloran {

struct AudioClip;
struct VoiceSettings;

/// Plays a clip from the content folder's sounds/, flat (no position in space).
///
/// Its time runs on the audio clock (real time, not the game's time scale), with or without a
/// sound device: a one-shot clip stops by itself after its length / pitch seconds. A disabled
/// source, or one on an inactive object, is stopped and cannot play.
class AudioSource : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Starts (or restarts) when the source becomes enabled on an active object.
  bool playOnAwake = true;
  /// Music: played lower while a ducking sound plays (AudioSystem::duckMusic).
  bool music = false;
  /// Ducks the music while this source plays (the level's jingles).
  bool ducksMusic = false;

  /// File name under sounds/, empty for none.
  const std::string& clip() const { return clipFile; }
  /// Changes the clip; a source playing another clip stops.
  void setClip(const std::string& fileName);
  /// The clip's length in seconds at pitch 1; 0 without a readable clip. For a clip played in
  /// takes, the length of the take played last (or of the next one).
  float clipLength();

  float volume() const { return volumeLevel; }
  /// 0…1 (clamped); applies at once.
  void setVolume(float volume);
  float pitch() const { return pitchRatio; }
  /// Playback speed (1 normal, 2 an octave up); 0 holds the sound still. Applies at once.
  void setPitch(float pitch);
  bool loop() const { return looping; }
  void setLoop(bool loop);
  bool mute() const { return muted; }
  /// Silences without stopping: time goes on.
  void setMute(bool mute);

  /// Plays the clip from the beginning; a clip played in takes plays its next take, a little
  /// higher or lower and softer or louder than the last (the settings here are unchanged).
  void play();
  /// Plays the clip from the beginning after `seconds` (counted as playing meanwhile).
  void playDelayed(float seconds);
  /// Stops and rewinds.
  void stop();
  /// Holds the sound at its position; unPause goes on from there.
  void pause();
  void unPause();
  /// True from play() until stop(), pause(), or the end of a one-shot clip.
  bool isPlaying() const;
  /// Position in the clip, seconds (0 when stopped or still waiting for its start).
  float time() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;

 private:
  enum class State { Stopped, Playing, Paused };

  const AudioClip* resolveClip();
  /// Resolves the clip to its next take.
  void takeNext();
  /// Speed of the sound: the pitch set here times the take's.
  double speed() const;
  double now() const;
  /// Clip seconds played since play(), not wrapped for looping.
  double playedSeconds() const;
  bool ended() const;
  /// Turns a source whose sound ended (or was taken) into a stopped one; true if it did.
  bool settleFinished();
  VoiceSettings settings() const;
  /// Makes the current position the new reference, before a change of pitch or looping.
  void rebase();
  void startVoiceIfDue();
  void refreshVoice();
  /// Follows the music's ducking while this music source sounds.
  void followDucking();
  void stopSound();

  std::string clipFile;
  float volumeLevel = 1.0f;
  float pitchRatio = 1.0f;
  bool looping = false;
  bool muted = false;

  State state = State::Stopped;
  const AudioClip* resolved = nullptr;
  std::string resolvedFile;  // the clip name `resolved` was taken for
  float takePitch = 1.0f;
  float takeGain = 1.0f;
  float duckGain = 1.0f;  // the music gain last given to the voice
  VoiceId voice;
  bool hadVoice = false;
  // Position = markPosition + (now - markTime) * pitch once now >= markTime.
  double markTime = 0.0;
  double markPosition = 0.0;
};

}  // namespace pelloran
