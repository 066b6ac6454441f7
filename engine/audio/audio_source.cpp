/*
 * Works out from the audio clock where a sound is in its clip, and keeps a voice of the audio
 * system in step with that. Playing sets a reference time and position, from which the current
 * position, the end of the clip and a delayed start all follow. The voice is started at once if
 * due, otherwise by a later update, which also turns a finished sound into a stopped one. Changes
 * of pitch or looping must move the reference first.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_system.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"

namespace pelloran {

// The fields bind to the members, not the setters, so a value written through them skips
// setVolume's clamp and setClip's stop; settings() clamps again and resolveClip compares names.
void AudioSource::reflect(TypeInfo& type) {
  Reflector<AudioSource>(type, "AudioSource")
      .field("clip", &AudioSource::clipFile)
      .field("volume", &AudioSource::volumeLevel)
      .field("pitch", &AudioSource::pitchRatio)
      .field("loop", &AudioSource::looping)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::muted)
      .field("music", &AudioSource::music)
      .field("ducksMusic", &AudioSource::ducksMusic)
      .operation("Play", &AudioSource::play)
      .operation("Stop", &AudioSource::stop)
      .operation("Pause", &AudioSource::pause)
      .operation("UnPause", &AudioSource::unPause);
}

// ---------------------------------------------------------------------------------------------
// Settings

void AudioSource::setClip(const std::string& fileName) {
  if (fileName == clipFile) return;
  stop();
  clipFile = fileName;
  resolved = nullptr;
}

float AudioSource::clipLength() {
  const AudioClip* c = resolveClip();
  return c ? static_cast<float>(c->length) : 0.0f;
}

void AudioSource::setVolume(float volume) {
  volumeLevel = std::clamp(volume, 0.0f, 1.0f);
  refreshVoice();
}

void AudioSource::setPitch(float pitch) {
  // Without this the new pitch would also apply to time already played: 2 s in at pitch 1, a
  // change to 2 would jump to 4 s.
  rebase();
  pitchRatio = pitch;
  refreshVoice();
}

void AudioSource::setLoop(bool loop) {
  // Folds the position into one round: 7 s into a looping 3 s clip becomes 1 s, so switching
  // looping off plays the last 2 s instead of ending at once.
  rebase();
  looping = loop;
  refreshVoice();
}

void AudioSource::setMute(bool mute) {
  muted = mute;
  refreshVoice();
}

// ---------------------------------------------------------------------------------------------
// Playing

void AudioSource::play() { playDelayed(0.0f); }

void AudioSource::playDelayed(float seconds) {
  stop();
  if (!isActiveAndEnabled() || clipFile.empty()) return;
  takeNext();
  if (!resolved || resolved->length <= 0.0) return;  // nothing to hear; a missing clip was logged
  state = State::Playing;
  markTime = now() + std::max(0.0, static_cast<double>(seconds));
  markPosition = 0.0;
  if (ducksMusic) {
    // A looping or motionless sound has no end to foretell. Otherwise a 3 s clip started at 10
    // with speed 1.5 ducks the music until 12.
    const double until = looping || speed() <= 0.0 ? std::numeric_limits<double>::infinity()
                                                   : markTime + resolved->length / speed();
    engine().audio().duckMusic(markTime, until);
  }
  startVoiceIfDue();
}

void AudioSource::stop() {
  // Asked before the state changes, while isPlaying can still tell. A sound that ended by itself
  // needs no release, since duckMusic was given its end.
  if (ducksMusic && isPlaying()) engine().audio().releaseMusic();
  stopSound();
  state = State::Stopped;
  markPosition = 0.0;
}

void AudioSource::pause() {
  if (!isPlaying()) return;
  // Must be read before the state changes: once paused, time() returns markPosition itself.
  markPosition = time();
  stopSound();
  state = State::Paused;
}

void AudioSource::unPause() {
  if (state != State::Paused || !isActiveAndEnabled()) return;
  state = State::Playing;
  markTime = now();
  startVoiceIfDue();
}

// A source waiting for a delayed start has had no voice yet and counts as playing.
bool AudioSource::isPlaying() const {
  if (state != State::Playing || ended()) return false;
  // A voice taken for a newer sound leaves this one stopped.
  return !hadVoice || engine().audio().holds(voice);
}

float AudioSource::time() const {
  if (state == State::Paused) return static_cast<float>(markPosition);
  if (!isPlaying()) return 0.0f;
  const double played = playedSeconds();
  return static_cast<float>(looping ? std::fmod(played, resolved->length) : played);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

void AudioSource::update() {
  // A source settled in this update is stopped, so there is no voice to start.
  if (!settleFinished()) startVoiceIfDue();
  if (music) followDucking();
}

// ---------------------------------------------------------------------------------------------
// Internals

const AudioClip* AudioSource::resolveClip() {
  if (clipFile.empty()) return nullptr;
  if (!resolved || resolvedFile != clipFile) takeNext();
  return resolved;
}

void AudioSource::takeNext() {
  const AudioSystem::Take take = engine().audio().nextTake(clipFile);
  resolved = take.clip;
  resolvedFile = clipFile;
  takePitch = take.pitch;
  takeGain = take.gain;
}

// A negative pitch counts as 0: the position stands still and a one-shot clip does not end,
// matching the silence in settings().
double AudioSource::speed() const {
  return static_cast<double>(std::max(0.0f, pitchRatio)) * static_cast<double>(takePitch);
}

double AudioSource::now() const { return engine().audio().now(); }

// With position 2 marked at time 10 and speed 1.5, at time 13 this gives 6.5. Before a delayed
// start the elapsed time is held at 0.
double AudioSource::playedSeconds() const {
  const double elapsed = std::max(0.0, now() - markTime);
  return markPosition + elapsed * speed();
}

bool AudioSource::ended() const {
  return !looping && resolved && playedSeconds() >= resolved->length;
}

VoiceSettings AudioSource::settings() const {
  VoiceSettings s;
  // A pitch of 0 holds the sound still: silence, since the output cannot stop time.
  s.gain = muted || pitchRatio <= 0.0f ? 0.0f : std::clamp(volumeLevel, 0.0f, 1.0f) * takeGain;
  if (music) s.gain *= duckGain;
  s.pitch = pitchRatio * takePitch;
  s.loop = looping;
  return s;
}

bool AudioSource::settleFinished() {
  if (state != State::Playing || isPlaying()) return false;
  // Ended by itself (or lost its voice). Its clock runs a little ahead of the output, so the
  // voice is freed without cutting the last milliseconds.
  if (hadVoice) engine().audio().finishVoice(voice);
  hadVoice = false;
  state = State::Stopped;
  markPosition = 0.0;
  return true;
}

void AudioSource::rebase() {
  // Settling comes first so that a one-shot that has already ended is not revived when looping is
  // switched on.
  if (settleFinished() || !isPlaying()) return;
  const double at = now();
  if (at < markTime) return;  // still waiting for a delayed start: position stays 0
  // time() still counts from the old markTime, so the position is taken before the mark moves.
  markPosition = time();
  markTime = at;
}

void AudioSource::startVoiceIfDue() {
  if (state != State::Playing || hadVoice || now() < markTime || ended()) return;
  if (music) duckGain = engine().audio().musicGain();
  // Passing time() keeps the voice level with the clock: a start noticed 16 ms late at speed 1
  // begins 16 ms into the clip.
  voice = engine().audio().startVoice(*resolved, settings(), time());
  hadVoice = true;
}

void AudioSource::followDucking() {
  const float gain = engine().audio().musicGain();
  // The voice is touched only when the music gain has changed, not on every update.
  if (gain == duckGain) return;
  duckGain = gain;
  refreshVoice();
}

void AudioSource::refreshVoice() {
  if (hadVoice) engine().audio().updateVoice(voice, settings());
}

void AudioSource::stopSound() {
  if (hadVoice) engine().audio().stopVoice(voice);
  // Cleared so that startVoiceIfDue can start a new voice after unPause or the next play.
  hadVoice = false;
}

}  // namespace pelloran
