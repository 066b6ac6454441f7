/*
 * Plays out the sound handler's life in a headless engine: start-up music, effect clips chosen by
 * index, muting, and the hand-over when another scene brings a handler of its own. handlerScene
 * writes the scene as JSON, load() opens it and fetches the handler through the static Instance,
 * and the tests then call its methods and read the state of its three audio sources. Global's
 * start values are put back before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/core/global.h"
#include "game/game_app.h"
#include "game/menus/sounds_handler.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// The extras land inside the handler's component object, right after its last list, so they must
// be empty or begin with a comma, as in `, "bgMusicDelay": 0.5`. The child sources have
// playOnAwake off, so a source that plays was started by the handler.
std::string handlerScene(const char* handlerExtras) {
  return std::string(R"({"objects": [{"name": "Sounds",
      "components": [{"type": "SoundsHandler", "MusicSource": "Music", "AudioSource1": "Fx1",
                      "AudioSource2": "Fx2", "music_clips": ["music_menu.ogg"],
                      "source1clips": ["star.wav"], "source2clips": ["ui_click.wav", "glass_clink.wav"])") +
         handlerExtras + R"(}],
      "children": [
        {"name": "Music", "components": [{"type": "AudioSource", "playOnAwake": false}]},
        {"name": "Fx1", "components": [{"type": "AudioSource", "playOnAwake": false}]},
        {"name": "Fx2", "components": [{"type": "AudioSource", "playOnAwake": false}]}]}]})";
}

class SoundsHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::resetToStartValues();
    registerGameComponents();
  }
  void TearDown() override { Global::resetToStartValues(); }

  SoundsHandler& load(const char* extras = "") {
    // EXPECT is used because googletest's ASSERT macros need a function that returns void, and
    // this one returns the handler.
    EXPECT_TRUE(engine->loadSceneFromText("T", handlerScene(extras), "t.json")) << engine->lastSceneError();
    handler = SoundsHandler::Instance.get();
    EXPECT_NE(handler, nullptr);
    return *handler;
  }
  // Matches a whole log line, not a part of one.
  bool logged(const std::string& line) {
    const auto& lines = engine->log().lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  testing::HeadlessEngine engine;
  SoundsHandler* handler = nullptr;
};

TEST_F(SoundsHandlerTest, StartsItsLoopingMusicAfterTheDelayAndOutlivesTheScene) {
  SoundsHandler& h = load(R"(, "bgMusicDelay": 0.5)");
  // Six frames end before the 0.5 s delay does. A source waiting to start already reports
  // isPlaying, so only time() tells waiting from sounding.
  engine.frames(6);
  EXPECT_TRUE(h.MusicSource->isPlaying());
  EXPECT_EQ(h.MusicSource->clip(), "music_menu.ogg");
  EXPECT_TRUE(h.MusicSource->loop());
  EXPECT_EQ(h.MusicSource->time(), 0.0f) << "still waiting";
  ASSERT_TRUE(engine->loadSceneFromText("Other", R"({"objects": []})", "o.json"));
  // 0.6 s is longer than the whole delay, so the music is due however much time the earlier frames
  // took.
  engine.seconds(0.6f);
  // Must hold before h is used again: had the handler gone with its scene, the reference would
  // dangle.
  ASSERT_EQ(SoundsHandler::Instance.get(), &h);
  EXPECT_GT(h.MusicSource->time(), 0.0f);
}

TEST_F(SoundsHandlerTest, NoStartUpMusicWhenNotAsked) {
  SoundsHandler& h = load(R"(, "PlayMusicDefault": false)");
  engine.frames(2);
  EXPECT_FALSE(h.MusicSource->isPlaying());
}

TEST_F(SoundsHandlerTest, PlaysEffectClipsByIndexAndIgnoresIndicesOutsideTheList) {
  SoundsHandler& h = load();
  // source1clips has one entry and source2clips two, so 1 and 2 are the first indices past each
  // end.
  h.PlaySource1Clip(1, 0.0f);
  h.PlaySource1Clip(-1, 0.0f);
  h.PlaySource2Clip(2, 0.0f);
  EXPECT_FALSE(h.AudioSource1->isPlaying());
  EXPECT_FALSE(h.AudioSource2->isPlaying());
  h.PlaySource1Clip(0, 0.0f);
  h.PlaySource2Clip(1, 0.0f);
  EXPECT_TRUE(h.AudioSource1->isPlaying());
  EXPECT_EQ(h.AudioSource1->clip(), "star.wav");
  EXPECT_EQ(h.AudioSource2->clip(), "glass_clink.wav");
}

TEST_F(SoundsHandlerTest, MutedEffectsStaySilentUntilEnabledAgain) {
  SoundsHandler& h = load();
  h.DisableSounds();
  EXPECT_TRUE(SoundsHandler::ismutesound);
  EXPECT_FALSE(h.AudioSource1->enabled());
  EXPECT_TRUE(h.AudioSource2->mute());
  // Index 0 is valid, so only the muting can keep the source silent.
  h.PlaySource1Clip(0, 0.0f);
  EXPECT_FALSE(h.AudioSource1->isPlaying());
  h.EnableSounds();
  EXPECT_TRUE(h.AudioSource1->enabled());
  EXPECT_FALSE(h.AudioSource2->mute());
  h.PlaySource1Clip(0, 0.0f);
  EXPECT_TRUE(h.AudioSource1->isPlaying());
}

TEST_F(SoundsHandlerTest, DisabledMusicIgnoresPlayAndStopUntilEnabled) {
  SoundsHandler& h = load();
  engine.frames(30);
  h.DisableMusic();
  EXPECT_TRUE(logged("DisableMusic"));
  EXPECT_TRUE(SoundsHandler::ismutemusic);
  EXPECT_FALSE(h.MusicSource->isPlaying()) << "a disabled source stops";
  EXPECT_TRUE(h.MusicSource->mute());
  h.PlayMusic(true, 0.0f);
  EXPECT_FALSE(h.MusicSource->isPlaying());
  // The source must be playing as soon as this returns, since no frame runs before the checks.
  h.EnableMusic();
  EXPECT_TRUE(logged("EnableMusic"));
  EXPECT_TRUE(h.MusicSource->enabled());
  EXPECT_FALSE(h.MusicSource->mute());
  EXPECT_TRUE(h.MusicSource->isPlaying());
  EXPECT_EQ(h.MusicSource->time(), 0.0f) << "from the beginning";
  h.StopMusic();
  EXPECT_FALSE(h.MusicSource->isPlaying());
}

TEST_F(SoundsHandlerTest, ALaterHandlerTakesOverAndTheEarlierIsLetGo) {
  SoundsHandler& first = load();
  // The Ref turns false once the handler is destroyed, which the plain reference could not show.
  Ref<SoundsHandler> firstRef(first);
  ASSERT_TRUE(engine->loadSceneFromText("Again", handlerScene(""), "t.json"));
  SoundsHandler* second = SoundsHandler::Instance.get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, &first);
  // The earlier handler has to be gone by the end of this one frame; after it, first is no longer
  // used.
  engine.frames(1);
  int handlers = 0;
  engine->forEachObject([&](GameObject& o) { handlers += o.getComponent<SoundsHandler>() ? 1 : 0; });
  EXPECT_EQ(handlers, 1) << "scene after scene, handlers do not pile up";
  EXPECT_FALSE(firstRef);
}

}  // namespace
}  // namespace pelloran
