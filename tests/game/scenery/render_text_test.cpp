/*
 * Checks the hint in a level scene: which levels and language codes replace its words, how it
 * fades with the engine's clock, and how the fade is started again. Each case builds its own
 * engine and a one-object scene from JSON, with the level and the language in place before the
 * first frame. The tests then move the clock and compare the mesh's text and alpha with values
 * worked out from the fade length.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "game/core/global.h"
#include "game/game_app.h"
#include "game/scenery/render_text.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

constexpr const char* kSceneText = "hint as placed in the scene";

/// A level scene holding the hint: a world text with RenderText, on a device set to `code`.
class RenderTextScene {
 public:
  // The level is set before the scene loads and the frame runs, so RenderText meets it on its
  // first frame. A failed load is only recorded with EXPECT, because gtest's ASSERT macros cannot
  // be used in a constructor.
  RenderTextScene(const char* code, int level) : engine(configFor(code)) {
    Global::currentLevel = level;
    registerGameComponents();
    EXPECT_TRUE(engine->loadSceneFromText("LEVEL", R"({"objects": [
        {"name": "Hint", "components": [
          {"type": "TextMesh", "text": "hint as placed in the scene", "color": [0.2, 0.4, 0.6, 1]},
          {"type": "RenderText"}]}]})",
                                          "t.json"))
        << engine->lastSceneError();
    engine.frames(1);
    hint = engine->find("Hint");
  }

  // Both accessors need a loaded scene, since they dereference the hint and its component
  // directly.
  TextMesh& mesh() { return *hint->getComponent<TextMesh>(); }
  RenderText& fader() { return *hint->getComponent<RenderText>(); }

  testing::HeadlessEngine engine;
  GameObject* hint = nullptr;

 private:
  // Static because it runs in the initialiser list, before the engine member exists.
  static EngineConfig configFor(const char* code) {
    EngineConfig config;
    config.language = code;
    return config;
  }
};

class RenderTextTest : public ::testing::Test {
 protected:
  void SetUp() override { Global::resetToStartValues(); }
};

TEST_F(RenderTextTest, WaterLevelsShowTheHintOfTheirLevelInTheDevicesLanguage) {
  struct Case {
    const char* code;
    int level;
    const char* text;
  };
  // The whole string is compared, so the spaces that place the arrows and the line breaks count as
  // much as the words.
  const Case cases[] = {
      {"ja", 25, "ボトルは水に落ちてはいけません\n                    ↓↓↓\n                     ↓↓"},
      {"ja", 28, "ボトルは水に落ちてはいけません\n                    ↓↓↓\n                     ↓↓"},
      {"fr", 27, "Les bouteilles ne devraient pas\n          tomber dans l'eau\n            ↓↓↓                         ↓↓↓"},
      {"en", 27,
       "Bottles should not fall in water\n            ↓↓↓                         ↓↓↓                           \n"
       "             ↓↓                          ↓↓"},
      {"ar", 28, "يجب ألا تقع الزجاجات في الماء\n                    ↓↓↓\n                     ↓↓"},
      {"tr", 25, "Şişeler suya düşmemelidir\n                    ↓↓↓\n                     ↓↓"},
      {"zh", 25, "          瓶不应该落入水中\n                    ↓↓↓\n                     ↓↓"},
  };
  for (const Case& c : cases) {
    RenderTextScene scene(c.code, c.level);
    EXPECT_EQ(scene.mesh().text, c.text) << c.code << " level " << c.level;
  }
}

TEST_F(RenderTextTest, OtherLevelsAndLanguagesOutsideTheThirteenKeepTheScenesText) {
  struct Case {
    const char* code;
    int level;
  };
  // Two reasons to keep the text are mixed here: a language without a translation on a water level
  // ("ko" at 25), and a translated language on another level ("en" at 26). "zh-Hans" fails
  // although "zh" is translated, so the code has to match whole.
  const Case cases[] = {{"ko", 25}, {"zh-Hans", 27}, {"ko", 28}, {"en", 26}, {"ja", 24}, {"fr", 1}};
  for (const Case& c : cases) {
    RenderTextScene scene(c.code, c.level);
    EXPECT_EQ(scene.mesh().text, kSceneText) << c.code << " level " << c.level;
    EXPECT_EQ(scene.mesh().sortingLayer, "Foreground") << "brought to the front on every level";
    EXPECT_EQ(scene.mesh().orderInLayer, 50);
  }
}

TEST_F(RenderTextTest, FadesOutOverTenSecondsKeepingItsColourAndStopsWritingAtTheEnd) {
  RenderTextScene scene("en", 25);
  // Elapsed time is taken from the component's own start, because the scene has already run a
  // frame before the five seconds begin.
  const float start = scene.fader().startTime;
  scene.engine.seconds(5.0f);
  const float elapsed = scene.engine->time().time - start;
  EXPECT_NEAR(scene.mesh().color.a, (10.0f - elapsed) / 10.0f, 1e-4f);
  EXPECT_NEAR(scene.mesh().color.a, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(scene.mesh().color.r, 0.2f);
  EXPECT_FLOAT_EQ(scene.mesh().color.g, 0.4f);
  EXPECT_FLOAT_EQ(scene.mesh().color.b, 0.6f);

  // 5 s and 5.5 s make 10.5 s, past the ten-second fade.
  scene.engine.seconds(5.5f);
  EXPECT_LE(scene.fader().timeLeft, 0.0f);
  const float last = scene.mesh().color.a;
  EXPECT_GT(last, 0.0f) << "the last written alpha is the last frame's, not zero";
  // An alpha under 0.01 means that less than 0.1 s of the ten was left at the last write.
  EXPECT_LT(last, 0.01f);
  scene.engine.frames(30);
  EXPECT_EQ(scene.mesh().color.a, last);
}

TEST_F(RenderTextTest, TimeSpentInactiveCountsAsElapsed) {
  RenderTextScene scene("en", 25);
  scene.engine.seconds(2.0f);
  scene.hint->setActive(false);
  scene.engine.seconds(4.0f);
  scene.hint->setActive(true);
  scene.engine.frames(1);
  // 2 s active and 4 s inactive leave (10 - 6) / 10 = 0.4; a fade that paused with the object
  // would still be near 0.8.
  EXPECT_NEAR(scene.mesh().color.a, 0.4f, 0.01f);
}

TEST_F(RenderTextTest, StartFadingRestartsTheFadeFromNow) {
  RenderTextScene scene("en", 26);
  // Past the end of the first fade, so the alpha has stopped changing and a later rise can come
  // only from the restart.
  scene.engine.seconds(11.0f);
  const float stale = scene.mesh().color.a;
  scene.fader().StartFading(4);
  EXPECT_EQ(scene.fader().fadeTime, 4);
  scene.engine.seconds(1.0f);
  // One second into a fade of four leaves (4 - 1) / 4 = 0.75.
  EXPECT_NEAR(scene.mesh().color.a, 0.75f, 0.01f);
  EXPECT_GT(scene.mesh().color.a, stale);
}

}  // namespace
}  // namespace pelloran
