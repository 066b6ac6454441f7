#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

/// A general player: one music source and two effect sources, each fed from a clip list.
class SoundsHandler : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Music player.
  Ref<AudioSource> MusicSource;
  /// The two effect players.
  Ref<AudioSource> AudioSource1;
  Ref<AudioSource> AudioSource2;
  /// Clip files (under sounds/); entry 0 is the music.
  std::vector<std::string> music_clips;
  /// Clips for the two effect players, by index.
  std::vector<std::string> source1clips;
  std::vector<std::string> source2clips;
  /// Start the music when the handler is created.
  bool PlayMusicDefault = true;
  /// Loop that start-up music.
  bool PlayMusicLoop = true;
  /// Seconds before that start-up music.
  float bgMusicDelay = 0.0f;

  /// Music / effects switched off through this handler (independent of the stored setting).
  static inline bool ismutemusic = false;
  static inline bool ismutesound = false;
  /// The handler created last.
  static inline Ref<SoundsHandler> Instance;

  /// Plays music clip 0 after `_delay` seconds, looping if `sloop`; nothing while music is muted.
  void PlayMusic(bool sloop, float _delay);
  void StopMusic();
  void EnableMusic();
  void DisableMusic();
  void EnableSounds();
  void DisableSounds();
  /// Plays clip `clipindex` of the first / second effect list after `delayy` seconds; an index
  /// outside the list, or muted effects, do nothing.
  void PlaySource1Clip(int clipindex, float delayy);
  void PlaySource2Clip(int clipindex, float delayy);

  void awake() override;
};

}  // namespace pelloran
