/*
 * Checks the hint text that RenderText puts on the water levels: its wording by language and
 * level, where its arrows stand, and how it fades. RenderTextScene serves the small tests with one
 * hint object in a bare scene, while the pond tests load the real levels through prepareGame.
 * Expected wording comes from literal tables or from waterHintFor, and expected alphas from the
 * ten-second fade.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "game/scenery/render_text.h"
#include "game/text/water_hint_texts.h"
#include "platform/system_language.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// Must stay equal to the text written in the scene JSON below, since the test for unchanged text
// compares against it.
constexpr const char* kSceneText = "hint as placed in the scene";

/// A level scene holding the hint: a world text with RenderText, on a device set to `code`.
class RenderTextScene {
 public:
  // The language is part of the configuration the engine is constructed with, so it has to be
  // ready in the initializer list. The level number is set before the scene loads.
  RenderTextScene(const char* code, int level) : engine(configFor(code)) {
    Global::currentLevel = level;
    registerGameComponents();
    // ASSERT macros cannot be used in a constructor, hence EXPECT.
    EXPECT_TRUE(engine->loadSceneFromText("LEVEL", R"({"objects": [
        {"name": "Hint", "components": [
          {"type": "TextMesh", "text": "hint as placed in the scene", "color": [0.2, 0.4, 0.6, 1]},
          {"type": "RenderText"}]}]})",
                                          "t.json"))
        << engine->lastSceneError();
    // One frame lets the component start, so the text and fade can be read as soon as the object
    // is built.
    engine.frames(1);
    hint = engine->find("Hint");
  }

  TextMesh& mesh() { return *hint->getComponent<TextMesh>(); }
  RenderText& fader() { return *hint->getComponent<RenderText>(); }

  testing::HeadlessEngine engine;
  GameObject* hint = nullptr;

 private:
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
  // The spaces are part of what is compared, as they place the arrows under the words. Levels 25
  // and 28 have one group of arrows, level 27 has two.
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
    // A new scene for each row, because the language is fixed when the engine is built.
    RenderTextScene scene(c.code, c.level);
    EXPECT_EQ(scene.mesh().text, c.text) << c.code << " level " << c.level;
  }
}

std::size_t arrowsIn(std::string_view text) {
  std::size_t n = 0;
  // An arrow takes three bytes in UTF-8. Going on from at + 1 cannot count one twice, because its
  // later bytes never look like the start of a character.
  for (std::size_t at = text.find("↓"); at != std::string_view::npos; at = text.find("↓", at + 1)) ++n;
  return n;
}

/// The box around an object's art as it stands, turned.
WorldRect artOf(GameObject& object) {
  const Vec2 half = 0.5f * object.getComponent<SpriteRenderer>()->worldSize();
  const float angle = glm::radians(object.transform().angleZDegrees());
  // The same enclosing box for turned art as a rotation by sine and cosine gives: half size 2 by
  // 0.5 at 90 degrees reaches 0.5 by 2.
  const Vec2 reach(std::abs(std::cos(angle)) * half.x + std::abs(std::sin(angle)) * half.y,
                   std::abs(std::sin(angle)) * half.x + std::abs(std::cos(angle)) * half.y);
  const Vec2 at = object.transform().position2D();
  return {at - reach, at + reach};
}

/// The most runs of arrows in one row of a hint: how many ponds it points at.
std::size_t mostRunsInARow(std::string_view text) {
  std::size_t most = 0;
  // One pass per row. On the last row find() yields npos, which min() turns into the text's
  // length, so `from` ends up past it and the loop stops. An empty text gets one pass and gives 0.
  for (std::size_t from = 0; from <= text.size();) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    std::size_t runs = 0;
    bool inRun = false;
    for (std::size_t at = from; at < end;) {
      // Compares three bytes, the length of one arrow. Other text is passed byte by byte, so a
      // space or letter between arrows ends the run: "↓↓↓   ↓↓↓" has two.
      const bool arrow = text.substr(at, 3) == "↓";
      if (arrow && !inRun) ++runs;
      inRun = arrow;
      at += arrow ? 3 : 1;
    }
    most = std::max(most, runs);
    from = end + 1;
  }
  return most;
}

// Boxes that share only an edge do not overlap.
bool overlap(const WorldRect& a, const WorldRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

void collectPieces(GameObject& object, std::vector<GameObject*>& out) {
  const Rigidbody2D* body = object.getComponent<Rigidbody2D>();
  // A sprite is required because artOf uses it without checking for null.
  if (body && body->bodyType() != RigidbodyType2D::Static && object.getComponent<SpriteRenderer>())
    out.push_back(&object);
  for (const auto& child : object.children()) collectPieces(*child, out);
}

// On the pond levels, in every language and at the largest text: every arrow of the hint stands
// right over a pond, clear of the pieces, every pond gets its arrows, and the words keep none.
TEST_F(RenderTextTest, TheArrowsStandOverThePondsInEveryLanguage) {
  struct Look {
    std::vector<const char*> codes;
    float textScale;
  };
  // The largest text only with the longest lines: the rest would repeat the same placement.
  const Look looks[] = {{{"en", "fr", "ar", "nl", "de", "it", "ja", "pl", "pt", "ru", "es", "tr", "zh"}, 1.0f},
                        {{"ru", "es", "de"}, 1.5f}};
  // Sixteen pairs of language and scale on three levels make 48 runs, each with its own engine and
  // freshly reset statics.
  for (const Look& look : looks)
    for (int level : {25, 27, 28})
      for (const char* code : look.codes) {
        const float textScale = look.textScale;
        SCOPED_TRACE(std::string(code) + " level " + std::to_string(level) + " text " + std::to_string(textScale));
        resetGameStatics();
        registerGameComponents();
        EngineConfig config;
        config.language = code;
        testing::HeadlessEngine engine(config);
        prepareGame(*engine);
        // Set before the level loads, so the hint is laid out at this scale from the start.
        engine->renderer().setLabelTextScale(textScale);
        Global::currentLevel = level;
        ASSERT_TRUE(engine->loadSceneNow(levelSceneName(level))) << engine->lastSceneError();
        engine.frames(2);
        const std::vector<RenderText*> hints = engine->findObjectsOfType<RenderText>();
        ASSERT_EQ(hints.size(), 1u);
        const TextMesh& words = *hints[0]->gameObject().getComponent<TextMesh>();
        // The full hint still contains its arrows and serves as the reference. In the scene the
        // words carry none, and the arrows are separate text meshes.
        const auto hint = waterHintFor(detectSystemLanguage(code), level);
        ASSERT_TRUE(hint);
        EXPECT_EQ(arrowsIn(words.text), 0u);
        std::vector<GameObject*> ponds = engine->findObjectsWithTag("water");
        std::vector<GameObject*> pieces;
        for (const auto& root : engine->sceneRoots()) collectPieces(*root, pieces);
        std::size_t shown = 0;
        // One flag per pond, in the order of `ponds`, so several arrow groups over the same pond
        // count once.
        std::vector<bool> pointedAt(ponds.size(), false);
        for (const Ref<TextMesh>& arrow : hints[0]->arrows()) {
          ASSERT_TRUE(arrow);
          shown += arrowsIn(arrow->text);
          const Vec2 at = arrow->gameObject().transform().position2D();
          bool overWater = false;
          for (std::size_t p = 0; p < ponds.size(); ++p) {
            const WorldRect water = artOf(*ponds[p]);
            // Over a pond means centred on it to within 0.01 and higher than its top edge.
            if (std::abs(at.x - 0.5f * (water.min.x + water.max.x)) < 0.01f && at.y > water.max.y) {
              overWater = true;
              pointedAt[p] = true;
            }
          }
          EXPECT_TRUE(overWater) << "an arrow at " << at.x << ", " << at.y;
          // About a third of a line per arrow each side of the run's middle.
          const Vec2 half(0.33f * arrow->size * static_cast<float>(arrowsIn(arrow->text)), 0.5f * arrow->size);
          const WorldRect box{at - half, at + half};
          for (GameObject* piece : pieces) EXPECT_FALSE(overlap(box, artOf(*piece))) << "an arrow over " << piece->name();
        }
        // The sum over all arrow meshes must equal the hint's own count, so none is lost or shown
        // twice.
        EXPECT_EQ(shown, arrowsIn(*hint)) << "every arrow of the text shows";
        // A row with two runs points at two ponds, but never at more than the level has.
        EXPECT_EQ(static_cast<std::size_t>(std::count(pointedAt.begin(), pointedAt.end(), true)),
                  std::min(mostRunsInARow(*hint), ponds.size()));
      }
  resetGameStatics();
}

// The arrows fade with the words.
TEST_F(RenderTextTest, TheArrowsFadeWithTheWords) {
  resetGameStatics();
  registerGameComponents();
  EngineConfig config;
  config.language = "en";
  testing::HeadlessEngine engine(config);
  prepareGame(*engine);
  Global::currentLevel = 27;
  ASSERT_TRUE(engine->loadSceneNow(levelSceneName(27))) << engine->lastSceneError();
  engine.seconds(4.0f);
  const RenderText& hint = *engine->findObjectsOfType<RenderText>().front();
  const float alpha = hint.gameObject().getComponent<TextMesh>()->color.a;
  // Four of the ten seconds are gone, which leaves 0.6. The tolerance allows for the frames around
  // the start.
  EXPECT_NEAR(alpha, 0.6f, 0.05f);
  // Keeps the loop below from passing with no arrows to look at.
  ASSERT_FALSE(hint.arrows().empty());
  // Exact equality: the arrows carry the very alpha of the words, not one worked out separately.
  for (const Ref<TextMesh>& arrow : hint.arrows()) EXPECT_EQ(arrow->color.a, alpha);
  resetGameStatics();
}

TEST_F(RenderTextTest, OtherLevelsAndLanguagesOutsideTheThirteenKeepTheScenesText) {
  struct Case {
    const char* code;
    int level;
  };
  // Rows fail to match in different ways: "ko" and "zh-Hans" are not among the thirteen codes,
  // though "zh" is, while "en", "ja" and "fr" are known but their levels have no hint.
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
  const float start = scene.fader().startTime;
  scene.engine.seconds(5.0f);
  // Taken from the engine's clock, because the hint started a little before the five seconds were
  // run. The exact check uses this value and the looser one the round 0.5.
  const float elapsed = scene.engine->time().time - start;
  EXPECT_NEAR(scene.mesh().color.a, (10.0f - elapsed) / 10.0f, 1e-4f);
  EXPECT_NEAR(scene.mesh().color.a, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(scene.mesh().color.r, 0.2f);
  EXPECT_FLOAT_EQ(scene.mesh().color.g, 0.4f);
  EXPECT_FLOAT_EQ(scene.mesh().color.b, 0.6f);

  // 10.5 s in all, which is past the end of the fade.
  scene.engine.seconds(5.5f);
  EXPECT_LE(scene.fader().timeLeft, 0.0f);
  const float last = scene.mesh().color.a;
  EXPECT_GT(last, 0.0f) << "the last written alpha is the last frame's, not zero";
  // Less than 0.01 means that the last write came with under 0.1 s of the ten seconds left.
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
  // The alpha is written during a frame, so one must run after the object is active again.
  scene.engine.frames(1);
  // 2 s active and 4 s inactive make 6 of 10. Had the fade paused meanwhile, the alpha would be
  // near 0.8.
  EXPECT_NEAR(scene.mesh().color.a, 0.4f, 0.01f);
}

TEST_F(RenderTextTest, StartFadingRestartsTheFadeFromNow) {
  RenderTextScene scene("en", 26);
  // Longer than the ten-second fade, so it has finished and only the restart can change the alpha
  // again.
  scene.engine.seconds(11.0f);
  const float stale = scene.mesh().color.a;
  scene.fader().StartFading(4);
  EXPECT_EQ(scene.fader().fadeTime, 4);
  scene.engine.seconds(1.0f);
  // One second of the new four-second fade leaves 3/4.
  EXPECT_NEAR(scene.mesh().color.a, 0.75f, 0.01f);
  EXPECT_GT(scene.mesh().color.a, stale);
}

}  // namespace
}  // namespace pelloran
