#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;

/// Shared player of the menu music, the world musics and the common sound effects.
class AudioManager : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The manager in use, or empty.
  static inline Ref<AudioManager> Instance;

  /// The manager's source in `field` when the stored "SOUND" is 1 and a manager exists, else
  /// nullptr: `if (auto* s = AudioManager::soundSource(engine(), &AudioManager::ClickSound)) s->play();`
  static AudioSource* soundSource(Engine& engine, Ref<AudioSource> AudioManager::*field);

  /// Menu music.
  Ref<AudioSource> BGMusic;
  /// Forest-world music.
  Ref<AudioSource> Nmusic;
  /// Desert-world music.
  Ref<AudioSource> Dmusic;
  /// Snow-world music.
  Ref<AudioSource> Smusic;
  /// Level cleared.
  Ref<AudioSource> LevClear;
  /// Level failed.
  Ref<AudioSource> LevFail;
  /// Button click.
  Ref<AudioSource> ClickSound;
  /// Slingshot band stretch.
  Ref<AudioSource> SlingPull;
  /// Ball striking a plank or other object.
  Ref<AudioSource> GroundTap;
  /// Ball striking the ground.
  Ref<AudioSource> WoodTap;
  /// Clink of a bottle struck by a fragment.
  Ref<AudioSource> bottleBottle;
  /// Ball striking a bottle.
  Ref<AudioSource> ballToBottle;

  void awake() override;
  void start() override;
  void update() override;

 private:
  /// The stored "SOUND" setting, read at the moment of use.
  bool soundOn() const;
};

}  // namespace pelloran
