/*
 * Loads small scenes from JSON text in a headless engine and checks which sources of the audio
 * manager play as the stored sound setting and the active scene change. Tests write the setting to
 * the store, load a scene or step frames, then read the sources through the static
 * AudioManager::Instance. The same manager must carry on from scene to scene, so several tests
 * keep a pointer to it from before a load and compare afterwards. Changes to the music show only
 * after a frame has run, while soundSource answers from the setting at once.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/store/key_value_store.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "game/menus/audio_manager.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// "Menu" comes after the manager, which leaves the scene's root list as it wakes: its looping
// source plays only if it was woken too.
constexpr const char* kManagerScene = R"({"objects": [{"template": "AudioManager"},
    {"name": "Menu", "components": [{"type": "AudioSource", "clip": "ui_click.wav", "loop": true}]}]})";
// Holds no manager, so one that is present in a level can only have come along from the menu
// loaded before it.
constexpr const char* kLevelScene = R"({"objects": [{"name": "Level"}]})";

class AudioManagerTest : public ::testing::Test {
 protected:
  // Component types are registered before a test loads its first scene, since the scene text names
  // them. Global is reset here and again in TearDown because its values are static and would
  // outlive the test's engine.
  void SetUp() override {
    Global::resetToStartValues();
    registerGameComponents();
    const std::map<std::string, std::string> scenes{{kMainMenuScene, kManagerScene},
                                                    {kLevelSelectScene, kManagerScene},
                                                    {kTutorialScene, kLevelScene},
                                                    {"LEVEL5", kLevelScene},
                                                    {"LEVEL117", kLevelScene}};
    // The map is captured by value: the engine calls this source after SetUp has returned and the
    // local map is gone.
    engine->addSceneSource([scenes](std::string_view name) -> std::optional<SceneDocument> {
      // A map keyed by std::string with the default ordering can't be searched with a string_view,
      // hence the conversion.
      auto it = scenes.find(std::string(name));
      if (it == scenes.end()) return std::nullopt;
      return SceneDocument{it->second, it->first + ".json", {}};
    });
  }
  void TearDown() override { Global::resetToStartValues(); }

  // Writes the store only. A test must run a frame before it expects the music to follow.
  void setSound(int value) { engine->store().setInt(kSoundKey, value); }
  /// Loads a scene the way the game does (at the end of a frame) and runs its first frame.
  void goTo(const char* scene) {
    engine->loadScene(scene);
    engine.frames(2);
    ASSERT_EQ(engine->activeSceneName(), scene);
  }
  AudioManager& manager() {
    AudioManager* m = AudioManager::Instance.get();
    EXPECT_NE(m, nullptr);
    return *m;
  }
  // Counts the objects that carry a manager, so a duplicate shows even when Instance still points
  // at the first one.
  int managerCount() {
    int count = 0;
    engine->forEachObject([&](GameObject& o) { count += o.getComponent<AudioManager>() ? 1 : 0; });
    return count;
  }

  testing::HeadlessEngine engine;
};

TEST_F(AudioManagerTest, TakesTheTwelveSourcesInOrderAndStartsTheMenuMusic) {
  setSound(1);
  ASSERT_TRUE(engine->loadSceneNow(kMainMenuScene)) << engine->lastSceneError();
  engine.frames(1);
  AudioManager& m = manager();
  // Pointers to members pair each field with its clip, so one loop checks all twelve. If the
  // sources were taken in a shifted order, the clip names would stop matching from that row on.
  const std::pair<Ref<AudioSource> AudioManager::*, const char*> expected[] = {
      {&AudioManager::BGMusic, "music_menu.ogg"},       {&AudioManager::Nmusic, "music_forest.ogg"},
      {&AudioManager::Dmusic, "music_desert.ogg"},      {&AudioManager::Smusic, "music_snow.ogg"},
      {&AudioManager::LevClear, "level_cleared.ogg"},   {&AudioManager::LevFail, "level_failed.ogg"},
      {&AudioManager::ClickSound, "ui_click.wav"},      {&AudioManager::SlingPull, "band_stretch.wav"},
      {&AudioManager::GroundTap, "ball_tap_hard.wav"},  {&AudioManager::WoodTap, "ball_tap_soft.wav"},
      {&AudioManager::bottleBottle, "glass_clink.wav"}, {&AudioManager::ballToBottle, "ball_to_bottle.wav"},
  };
  for (auto [field, clip] : expected) {
    ASSERT_TRUE((m.*field).get()) << clip;
    EXPECT_EQ((m.*field)->clip(), clip);
    // The four musics make room for the two jingles; nothing else ducks or is ducked.
    const bool isMusic = std::string(clip).rfind("music_", 0) == 0;
    // With position 0, rfind can match only at the start, which makes this a prefix test:
    // "level_failed.ogg" gives 0, "ui_click.wav" gives npos.
    const bool isJingle = std::string(clip).rfind("level_", 0) == 0;
    EXPECT_EQ((m.*field)->music, isMusic) << clip;
    EXPECT_EQ((m.*field)->ducksMusic, isJingle) << clip;
  }
  EXPECT_TRUE(m.BGMusic->isPlaying());
  EXPECT_TRUE(m.BGMusic->loop());
  EXPECT_FALSE(m.Nmusic->isPlaying()) << "world music is the level controller's";
  EXPECT_FALSE(m.ClickSound->isPlaying());
  GameObject* menu = engine->find("Menu");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->getComponent<AudioSource>()->isPlaying()) << "the object after the manager woke";
}

TEST_F(AudioManagerTest, MenuMusicFollowsTheSoundSettingWithinOneFrame) {
  setSound(1);
  ASSERT_TRUE(engine->loadSceneNow(kMainMenuScene));
  // Lets the music run well past 0.05 s, so that the time check at the end can tell a restart from
  // a resume.
  engine.frames(30);
  AudioManager& m = manager();
  ASSERT_TRUE(m.BGMusic->isPlaying());
  setSound(0);
  engine.frames(1);
  EXPECT_FALSE(m.BGMusic->isPlaying());
  setSound(1);
  engine.frames(1);
  EXPECT_TRUE(m.BGMusic->isPlaying());
  EXPECT_LT(m.BGMusic->time(), 0.05f) << "starts again from the beginning";
}

// The setting is deliberately not written here: an absent value must act like 0, for the music and
// for the shared sounds.
TEST_F(AudioManagerTest, AMissingSettingIsSilence) {
  ASSERT_TRUE(engine->loadSceneNow(kMainMenuScene));
  engine.frames(3);
  EXPECT_FALSE(manager().BGMusic->isPlaying());
  EXPECT_EQ(AudioManager::soundSource(*engine, &AudioManager::ClickSound), nullptr);
}

TEST_F(AudioManagerTest, SharedSoundsAreGatedOnTheSettingAndOnTheManager) {
  setSound(1);
  // Sound is already on, so the null here comes from the absent manager and not from the setting.
  EXPECT_EQ(AudioManager::soundSource(*engine, &AudioManager::ClickSound), nullptr) << "no manager";
  ASSERT_TRUE(engine->loadSceneNow(kMainMenuScene));
  engine.frames(1);
  AudioSource* click = AudioManager::soundSource(*engine, &AudioManager::ClickSound);
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click, manager().ClickSound.get());
  setSound(0);
  EXPECT_EQ(AudioManager::soundSource(*engine, &AudioManager::ClickSound), nullptr);
  setSound(2);
  EXPECT_EQ(AudioManager::soundSource(*engine, &AudioManager::ClickSound), nullptr) << "only 1 means on";
}

TEST_F(AudioManagerTest, TheMuteKeyTogglesTheStoredSoundInMenusAndLevels) {
  setSound(1);
  ASSERT_TRUE(engine->loadSceneNow(kMainMenuScene));
  engine.frames(2);
  engine->input().pressKey(EngineKey::Mute);
  // Two frames run with the key still down. Toggling on each of them would go 1, 0, 1, so finding
  // 0 shows that one press counts once.
  engine.frames(2);
  EXPECT_EQ(engine->store().getInt(kSoundKey), 0);
  EXPECT_FALSE(manager().BGMusic->isPlaying());
  goTo("LEVEL5");
  engine->input().pressKey(EngineKey::Mute);
  engine.frames(1);
  EXPECT_EQ(engine->store().getInt(kSoundKey), 1) << "a held key toggles once, in a level too";
}

TEST_F(AudioManagerTest, SurvivesSceneLoadsAndStopsTheMenuMusicInLevels) {
  setSound(1);
  ASSERT_TRUE(engine->loadSceneNow(kLevelSelectScene));
  engine.frames(1);
  AudioManager* first = AudioManager::Instance.get();
  ASSERT_TRUE(first && first->BGMusic->isPlaying());

  engine->loadScene("LEVEL5");
  engine.frames(1);  // the load happens at the end of this frame
  ASSERT_EQ(engine->activeSceneName(), "LEVEL5");
  engine.frames(1);  // the level's first frame
  ASSERT_EQ(AudioManager::Instance.get(), first);
  EXPECT_FALSE(first->BGMusic->isPlaying());

  first->Dmusic->play();  // as the level controller does in a desert level
  engine.frames(5);
  EXPECT_TRUE(first->Dmusic->isPlaying()) << "the manager leaves world music alone in levels";
  EXPECT_FALSE(first->BGMusic->isPlaying());
}

TEST_F(AudioManagerTest, BackInAMenuWorldMusicStopsOnlyWithSoundOn) {
  setSound(1);
  ASSERT_TRUE(engine->loadSceneNow(kMainMenuScene));
  engine.frames(1);
  AudioManager& m = manager();
  goTo("LEVEL117");
  m.Nmusic->play();

  // Switched off before the load, so the manager sees no frame in the menu with sound on that
  // would stop Nmusic.
  setSound(0);
  // This scene has the same content as the levels, yet the menu rules apply once it is active:
  // only its name sets it apart.
  goTo(kTutorialScene);
  EXPECT_TRUE(m.Nmusic->isPlaying()) << "sound off: world music left alone";
  EXPECT_FALSE(m.BGMusic->isPlaying());

  setSound(1);
  engine.frames(1);
  EXPECT_FALSE(m.Nmusic->isPlaying());
  EXPECT_TRUE(m.BGMusic->isPlaying());
}

TEST_F(AudioManagerTest, AManagerArrivingWithAReloadedMenuIsRemovedAndTheMusicRunsOn) {
  setSound(1);
  ASSERT_TRUE(engine->loadSceneNow(kMainMenuScene));
  engine.frames(60);
  AudioManager* first = AudioManager::Instance.get();
  ASSERT_TRUE(first);
  // Taken after 60 frames, over half a second in. Music restarted by the reload would have only
  // the couple of frames in goTo behind it and fall short of this.
  const float before = first->BGMusic->time();
  ASSERT_GT(before, 0.5f);

  goTo(kMainMenuScene);
  EXPECT_EQ(AudioManager::Instance.get(), first);
  EXPECT_EQ(managerCount(), 1);
  EXPECT_TRUE(first->BGMusic->isPlaying());
  EXPECT_GT(first->BGMusic->time(), before) << "not restarted";
}

}  // namespace
}  // namespace pelloran
