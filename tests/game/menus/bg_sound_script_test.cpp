/*
 * Loads the same scene text twice and checks that the first keeper's music plays on across the
 * load while the copy arriving with the second scene stays silent and is gone a frame later. The
 * first keeper is held by pointer, so identity and playing time can be compared before and after.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/core/global.h"
#include "game/game_app.h"
#include "game/menus/bg_sound_script.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// Both sources loop, so neither falls silent just because its clip ran out.
constexpr const char* kSceneWithKeeper = R"({"objects": [
    {"name": "Keeper", "components": [{"type": "BGSoundScript"},
                                      {"type": "AudioSource", "clip": "music_snow.ogg", "loop": true}]},
    {"name": "After", "components": [{"type": "AudioSource", "clip": "music_menu.ogg", "loop": true}]}]})";

class BGSoundScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::resetToStartValues();
    registerGameComponents();
  }
  void TearDown() override { Global::resetToStartValues(); }

  int keepers() {
    int count = 0;
    engine->forEachObject([&](GameObject& o) { count += o.getComponent<BGSoundScript>() ? 1 : 0; });
    return count;
  }

  testing::HeadlessEngine engine;
};

TEST_F(BGSoundScriptTest, KeepsTheFirstObjectPlayingAndRemovesLaterCopiesBeforeTheyPlay) {
  ASSERT_TRUE(engine->loadSceneFromText("A", kSceneWithKeeper, "a.json")) << engine->lastSceneError();
  BGSoundScript* first = BGSoundScript::Instance.get();
  ASSERT_NE(first, nullptr);
  AudioSource* music = first->gameObject().getComponent<AudioSource>();
  engine.frames(60);
  const float before = music->time();
  ASSERT_GT(before, 0.5f);

  ASSERT_TRUE(engine->loadSceneFromText("B", kSceneWithKeeper, "b.json"));
  // No frame has run since the load: the copy must already have given way while the scene was
  // waking.
  EXPECT_EQ(BGSoundScript::Instance.get(), first);
  GameObject* after = engine->find("After");
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(after->getComponent<AudioSource>()->isPlaying()) << "the rest of the scene woke";
  // Goes by name, so the old keeper and a copy not yet removed are both looked at.
  int playing = 0;
  engine->forEachObject([&](GameObject& o) {
    if (o.name() == "Keeper" && o.getComponent<AudioSource>()->isPlaying()) ++playing;
  });
  EXPECT_EQ(playing, 1) << "the arriving copy never plays";
  engine.frames(1);
  EXPECT_EQ(keepers(), 1);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_GT(music->time(), before) << "kept playing across the load";
}

}  // namespace
}  // namespace pelloran
