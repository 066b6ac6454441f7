/*
 * Tracks the playback of one sound as arithmetic on the audio clock and drives a borrowed voice
 * alongside it. Playing and resuming set a mark, a clock time with a clip position, from which the
 * current position and the end of the clip are computed whether or not anything is audible. The
 * voice is taken once the mark's time arrives, at once or in a later update, and given back when
 * the sound stops or ends.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"

namespace pelloran {

void AudioSource::reflect(TypeInfo& type) {
  Reflector<AudioSource>(type, "AudioSource")
      .field("clip", &AudioSource::clipFile)
      .field("volume", &AudioSource::volumeLevel)
      .field("pitch", &AudioSource::pitchRatio)
      .field("loop", &AudioSource::looping)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::muted)
      .operation("Play", &AudioSource::play)
      .operation("Stop", &AudioSource::stop)
      .operation("Pause", &AudioSource::pause)
      .operation("UnPause", &AudioSource::unPause);
}

// ---------------------------------------------------------------------------------------------
// Settings

void AudioSource::setClip(const std::string& fileName) {
  // Setting the same name again must not interrupt the sound.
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
  // Has to run before the pitch changes. Two seconds played at pitch 1 are fixed as position 2;
  // otherwise a change to pitch 2 would count them again as 4.
  rebase();
  pitchRatio = pitch;
  refreshVoice();
}

void AudioSource::setLoop(bool loop) {
  // Folds the position into the clip first. Seven seconds into a looping 3 s clip becomes position
  // 1, so switching looping off lets the last 2 s play instead of ending the sound at once.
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
  // Comes before the checks, so a play that cannot start still ends the previous sound.
  stop();
  if (!isActiveAndEnabled()) return;
  const AudioClip* c = resolveClip();
  if (!c || c->length <= 0.0) return;  // nothing to hear, and a missing clip was logged on load
  state = State::Playing;
  // A negative delay counts as none. A positive one puts the mark in the future, and update starts
  // the voice once the clock reaches it.
  markTime = now() + std::max(0.0, static_cast<double>(seconds));
  markPosition = 0.0;
  startVoiceIfDue();
}

void AudioSource::stop() {
  stopSound();
  state = State::Stopped;
  markPosition = 0.0;
}

void AudioSource::pause() {
  if (!isPlaying()) return;
  // Must be read while the state is still Playing, since time() returns the stored mark once
  // paused.
  markPosition = time();
  stopSound();
  state = State::Paused;
}

void AudioSource::unPause() {
  if (state != State::Paused || !isActiveAndEnabled()) return;
  state = State::Playing;
  // A fresh mark time keeps the pause itself from counting as played.
  markTime = now();
  startVoiceIfDue();
}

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
  // An ended sound is settled first; only otherwise is a delayed start tried.
  if (!settleFinished()) startVoiceIfDue();
}

// ---------------------------------------------------------------------------------------------
// Internals

const AudioClip* AudioSource::resolveClip() {
  if (clipFile.empty()) return nullptr;
  // The name is compared too, because reflect binds clipFile directly, without the reset that
  // setClip does.
  if (!resolved || resolved->name != clipFile) resolved = &engine().audio().clip(clipFile);
  return resolved;
}

double AudioSource::now() const { return engine().audio().now(); }

double AudioSource::playedSeconds() const {
  // The clamp holds the position still until a delayed start is due. After that, a mark at 1 s
  // with 1.5 s elapsed at pitch 2 gives 4 s; a pitch below 0 counts as 0.
  const double elapsed = std::max(0.0, now() - markTime);
  return markPosition + elapsed * std::max(0.0f, pitchRatio);
}

bool AudioSource::ended() const {
  return !looping && resolved && playedSeconds() >= resolved->length;
}

VoiceSettings AudioSource::settings() const {
  VoiceSettings s;
  // A pitch of 0 holds the sound still: silence, since the output cannot stop time.
  s.gain = muted || pitchRatio <= 0.0f ? 0.0f : std::clamp(volumeLevel, 0.0f, 1.0f);
  s.pitch = pitchRatio;
  s.loop = looping;
  return s;
}

bool AudioSource::settleFinished() {
  // Playing as a state but not by isPlaying() means the sound ended or its voice was taken.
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
  if (settleFinished() || !isPlaying()) return;
  const double at = now();
  if (at < markTime) return;  // still waiting for a delayed start: position stays 0
  markPosition = time();
  markTime = at;
}

void AudioSource::startVoiceIfDue() {
  // `resolved` is set whenever the state is Playing, since playDelayed requires a clip and setClip
  // stops before clearing it. An update 0.02 s after the due time starts the voice 0.02 s in at
  // pitch 1, keeping the sound level with the clock.
  if (state != State::Playing || hadVoice || now() < markTime || ended()) return;
  voice = engine().audio().startVoice(*resolved, settings(), time());
  hadVoice = true;
}

void AudioSource::refreshVoice() {
  if (hadVoice) engine().audio().updateVoice(voice, settings());
}

void AudioSource::stopSound() {
  if (hadVoice) engine().audio().stopVoice(voice);
  // Cleared so that a later start takes a new voice and isPlaying stops asking about the old one.
  hadVoice = false;
}

}  // namespace pelloran
