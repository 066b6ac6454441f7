/*
 * Plays music and effects through the handler last created, which other code reaches through the
 * static `Instance`. The enable and disable methods change a static flag together with the
 * sources' own enabled and mute states, and the play methods test that flag before they touch a
 * source. Because the flags are static they outlive a handler: music switched off in one scene
 * stays off when the next scene brings its own handler.
 */
#include "game/menus/sounds_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"

namespace pelloran {

namespace {

void playClip(AudioSource* source, const std::vector<std::string>& clips, int index, float delay) {
  // Tested while the index is still signed, because -1 cast to `size_t` would become a huge
  // number. With three clips, 0 to 2 play; an empty list plays nothing.
  if (!source || index < 0 || index >= static_cast<int>(clips.size())) return;
  source->setClip(clips[static_cast<std::size_t>(index)]);
  source->playDelayed(delay);
}

void switchSource(const Ref<AudioSource>& source, bool on) {
  if (AudioSource* s = source.get()) s->setEnabled(on);
}

void muteSource(const Ref<AudioSource>& source, bool mute) {
  if (AudioSource* s = source.get()) s->setMute(mute);
}

}  // namespace

void SoundsHandler::reflect(TypeInfo& type) {
  Reflector<SoundsHandler>(type, "SoundsHandler")
      .field("MusicSource", &SoundsHandler::MusicSource)
      .field("AudioSource1", &SoundsHandler::AudioSource1)
      .field("AudioSource2", &SoundsHandler::AudioSource2)
      .field("music_clips", &SoundsHandler::music_clips)
      .field("source1clips", &SoundsHandler::source1clips)
      .field("source2clips", &SoundsHandler::source2clips)
      .field("PlayMusicDefault", &SoundsHandler::PlayMusicDefault)
      .field("PlayMusicLoop", &SoundsHandler::PlayMusicLoop)
      .field("bgMusicDelay", &SoundsHandler::bgMusicDelay)
      .operation("StopMusic", &SoundsHandler::StopMusic)
      .operation("EnableMusic", &SoundsHandler::EnableMusic)
      .operation("DisableMusic", &SoundsHandler::DisableMusic)
      .operation("EnableSounds", &SoundsHandler::EnableSounds)
      .operation("DisableSounds", &SoundsHandler::DisableSounds);
}

void SoundsHandler::awake() {
  // A later handler takes over. The earlier one is let go: every scene that carries a handler
  // would otherwise add one more object kept for the whole process.
  if (SoundsHandler* earlier = Instance.get(); earlier && earlier != this) engine().destroy(earlier->gameObject());
  Instance = Ref<SoundsHandler>(*this);
  // `PlayMusic` returns at once if an earlier handler switched the music off.
  if (PlayMusicDefault) PlayMusic(PlayMusicLoop, bgMusicDelay);
  engine().dontDestroyOnLoad(gameObject());
}

void SoundsHandler::PlayMusic(bool sloop, float _delay) {
  if (ismutemusic) return;
  AudioSource* source = MusicSource.get();
  if (!source || music_clips.empty()) return;
  source->setClip(music_clips.front());
  source->setLoop(sloop);
  source->playDelayed(_delay);
}

// Sets no flag, so a later `PlayMusic` starts the music again; `DisableMusic` is the lasting
// switch.
void SoundsHandler::StopMusic() {
  if (ismutemusic) return;
  if (AudioSource* source = MusicSource.get()) source->stop();
}

void SoundsHandler::EnableMusic() {
  switchSource(MusicSource, true);
  muteSource(MusicSource, false);
  // Must be cleared before the next call, since `PlayMusic` does nothing while the flag is set.
  ismutemusic = false;
  // Sets the first clip again, looping and without delay, whatever `PlayMusicLoop` and
  // `bgMusicDelay` say; those two apply only in `awake`.
  PlayMusic(true, 0.0f);
  engine().log().info("EnableMusic");
}

void SoundsHandler::DisableMusic() {
  engine().log().info("DisableMusic");
  ismutemusic = true;
  switchSource(MusicSource, false);
  muteSource(MusicSource, true);
}

// Starts no clip itself: effects requested while the flag was set were dropped, not queued.
void SoundsHandler::EnableSounds() {
  ismutesound = false;
  switchSource(AudioSource1, true);
  switchSource(AudioSource2, true);
  muteSource(AudioSource1, false);
  muteSource(AudioSource2, false);
}

void SoundsHandler::DisableSounds() {
  ismutesound = true;
  switchSource(AudioSource1, false);
  switchSource(AudioSource2, false);
  muteSource(AudioSource1, true);
  muteSource(AudioSource2, true);
}

void SoundsHandler::PlaySource1Clip(int clipindex, float delayy) {
  if (ismutesound) return;
  playClip(AudioSource1.get(), source1clips, clipindex, delayy);
}

void SoundsHandler::PlaySource2Clip(int clipindex, float delayy) {
  if (ismutesound) return;
  playClip(AudioSource2.get(), source2clips, clipindex, delayy);
}

}  // namespace pelloran
