#include "game/menus/audio_manager.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/store/key_value_store.h"
#include "game/core/levels.h"

namespace pelloran {

namespace {

/// The object's own sources in component order, then those of its children in child order, so
/// a manager may carry its sources itself or on one child object each.
std::vector<AudioSource*> sourcesInOrder(const GameObject& object) {
  std::vector<AudioSource*> sources = object.getComponents<AudioSource>();
  for (const auto& child : object.children())
    for (AudioSource* s : child->getComponents<AudioSource>()) sources.push_back(s);
  return sources;
}

bool isMenuScene(const std::string& scene) {
  return scene == kLevelSelectScene || scene == kMainMenuScene || scene == kTutorialScene;
}

void stopIfSet(const Ref<AudioSource>& source) {
  if (AudioSource* s = source.get()) s->stop();
}

void startUnlessPlaying(const Ref<AudioSource>& source) {
  if (AudioSource* s = source.get(); s && !s->isPlaying()) s->play();
}

}  // namespace

void AudioManager::reflect(TypeInfo& type) { Reflector<AudioManager>(type, "AudioManager"); }

AudioSource* AudioManager::soundSource(Engine& engine, Ref<AudioSource> AudioManager::*field) {
  AudioManager* manager = Instance.get();
  if (!manager || engine.store().getInt(kSoundKey) != 1) return nullptr;
  return (manager->*field).get();
}

bool AudioManager::soundOn() const { return engine().store().getInt(kSoundKey) == 1; }

void AudioManager::awake() {
  if (Instance && Instance.get() != this) {
    // Switched off at once as well, so the arriving copy's sources never start.
    gameObject().setActive(false);
    engine().destroy(gameObject());
    return;
  }
  Instance = Ref<AudioManager>(*this);
  engine().dontDestroyOnLoad(gameObject());
}

void AudioManager::start() {
  if (Instance.get() != this) return;
  const std::array<Ref<AudioSource>*, 12> fields{&BGMusic,    &Nmusic,     &Dmusic,   &Smusic,
                                                 &LevClear,   &LevFail,    &ClickSound, &SlingPull,
                                                 &GroundTap,  &WoodTap,    &bottleBottle, &ballToBottle};
  const std::vector<AudioSource*> sources = sourcesInOrder(gameObject());
  for (std::size_t i = 0; i < fields.size(); ++i)
    *fields[i] = i < sources.size() ? Ref<AudioSource>(sources[i]) : Ref<AudioSource>();
  if (!soundOn())
    stopIfSet(BGMusic);
  else
    startUnlessPlaying(BGMusic);
}

void AudioManager::update() {
  if (Instance.get() != this) return;
  // The manager outlives every scene, so the mute key works in menus and levels alike.
  if (engine().input().keyDown(EngineKey::Mute)) engine().store().setInt(kSoundKey, soundOn() ? 0 : 1);
  if (!isMenuScene(engine().activeSceneName())) {
    stopIfSet(BGMusic);
    return;
  }
  if (!soundOn()) {
    stopIfSet(BGMusic);
    return;
  }
  startUnlessPlaying(BGMusic);
  stopIfSet(Nmusic);
  stopIfSet(Dmusic);
  stopIfSet(Smusic);
}

}  // namespace pelloran
