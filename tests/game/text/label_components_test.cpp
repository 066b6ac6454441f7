/*
 * Runs the text components inside a small scene and checks what the label shows afterwards. Each
 * table row goes through startedLabel, which builds a fresh engine for the device language, loads
 * the scene, runs a frame and copies the label's look, and then through expectLook, which compares
 * it. The scene gives its label a known text, size and weight, so both a change and the lack of
 * one can be seen.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_label.h"
#include "game/core/global.h"
#include "game/game_app.h"
#include "game/text/how_to_play.h"
#include "game/text/localizatio_watch_to_continue.h"
#include "game/text/text_localization.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

/// How a label looks once its scene has started.
struct LabelLook {
  std::string text;
  int fontSize = 0;
  bool bold = false;
};

/// One device language and what the label must show for it.
struct LabelCase {
  const char* code;
  const char* text;
  std::optional<int> size;  // nullopt: the scene's size stays
  bool bold;
};

// Must equal the fontSize written into the scene texts below, since a case without a size of its
// own is compared with this number.
constexpr int kSceneSize = 31;

/// Starts a scene holding a label of size 31 on `object` and `component` on the "Prompt" object,
/// on a device set to `code`; returns the label as it then reads.
LabelLook startedLabel(const char* code, const std::string& component, bool sceneBold = false,
                       const char* labelObject = "Prompt") {
  // The language goes into the config before the engine is built from it, so each call gets its
  // own engine for its own code.
  EngineConfig config;
  config.language = code;
  testing::HeadlessEngine engine(config);
  // Done before the load, because the scene text names the game's components by their type
  // strings.
  registerGameComponents();
  const std::string label = R"({"type": "UILabel", "text": "scene text", "fontSize": 31, "bold": )" +
                            std::string(sceneBold ? "true" : "false") + "}";
  // "Title" holds a label in every case, while "Prompt" gets one just when it is the object asked
  // for. With labelObject "Title", "Prompt" holds the component alone, which then has to reach the
  // label through a reference.
  const std::string scene = R"({"objects": [
      {"name": "Title", "components": [)" + label + R"(]},
      {"name": "Prompt", "components": [)" +
                            (std::string(labelObject) == "Prompt" ? label + ", " : std::string()) + component +
                            "]}]}";
  // EXPECT rather than ASSERT, as gtest's fatal assertions need a function returning void; after a
  // failed load the null checks below take over.
  EXPECT_TRUE(engine->loadSceneFromText("T", scene, "t.json")) << engine->lastSceneError();
  engine.frames(1);
  GameObject* holder = engine->find(labelObject);
  const UILabel* shown = holder ? holder->getComponent<UILabel>() : nullptr;
  // Covers a missing object as well as an object without a label; the caller then compares an
  // empty look instead of reading through null.
  if (!shown) {
    ADD_FAILURE() << "no label on " << labelObject;
    return {};
  }
  // Copies the values out, because the engine is a local and is destroyed on return.
  return {shown->text, shown->fontSize, shown->bold};
}

void expectLook(const LabelLook& look, const LabelCase& c) {
  EXPECT_EQ(look.text, c.text) << c.code;
  // An empty size means the scene's 31: "nl" expects 31 for the skip prompt, "fr" expects 28.
  EXPECT_EQ(look.fontSize, c.size.value_or(kSceneSize)) << c.code;
  EXPECT_EQ(look.bold, c.bold) << c.code;
}

class LabelComponentsTest : public ::testing::Test {
 protected:
  // Global's state outlives a single test, so each test starts from the same values; the rows
  // within one test are not reset in between.
  void SetUp() override { Global::resetToStartValues(); }
};

TEST_F(LabelComponentsTest, SkipLevelPromptTakesTheLanguagesTextSizeAndStyle) {
  const LabelCase cases[] = {
      {"ja", "レベルをスキップするために\nビデオを見る", 23, false},
      {"ar", "شاهد الفيديو لتخطي المستوى", std::nullopt, true},
      {"ru", "Смотреть видео,\nчтобы пропустить уровень", 22, true},
      {"fr", "Regarder la vidéo pour\nSauter niveau", 28, false},
      {"de", "Sehen Sie sich das Video an\num die Ebene zu überspringen", 22, false},
      {"nl", "Bekijk video naar\nsla level over", std::nullopt, false},
      {"tr", "Seviyeyi atlamak için\nvideoyu izleyin", std::nullopt, false},
      {"zh", "观看视频以跳过级别", std::nullopt, false},
      {"zh-Hans", "Watch video to\n skip level", std::nullopt, false},
      {"ko", "Watch video to\n skip level", std::nullopt, false},
  };
  for (const LabelCase& c : cases) expectLook(startedLabel(c.code, R"({"type": "TextLocalization"})"), c);
}

TEST_F(LabelComponentsTest, WatchToContinuePromptTakesTheLanguagesTextSizeAndStyle) {
  const LabelCase cases[] = {
      {"ar", " شاهد  الفيديولمواصلة اللعب", 25, true},
      {"fr", "Regarder vidéo\n pour continuer à jouer ..", 25, false},
      {"nl", "Bekijk video\n om door te gaan met spelen ..", 20, false},
      {"it", "Guarda un video\n per continuare a giocare ..", 23, false},
      {"ja", "ビデオを見る\n 遊び続けるために..", std::nullopt, false},
      {"tr", "İçin Video İzle\n oynamaya devam et..", std::nullopt, false},
      {"zh", "观看视频 继续玩..", std::nullopt, false},
      {"zh-Hans", "Watch video to\n continue Playing..", std::nullopt, false},
      {"ko", "Watch video to\n continue Playing..", std::nullopt, false},
  };
  for (const LabelCase& c : cases) {
    expectLook(startedLabel(c.code, R"({"type": "LocalizatioWatchToContinue"})"), c);
  }
}

// Bold is added but never taken away. French sets a size without bold, so the size changes to 28
// and the weight stays; Japanese sets neither for this prompt, so 31 and bold both remain.
TEST_F(LabelComponentsTest, ALanguageWithoutBoldNeverMakesABoldSceneLabelRegular) {
  const LabelLook skip = startedLabel("fr", R"({"type": "TextLocalization"})", true);
  EXPECT_EQ(skip.fontSize, 28);
  EXPECT_TRUE(skip.bold);
  const LabelLook watch = startedLabel("ja", R"({"type": "LocalizatioWatchToContinue"})", true);
  EXPECT_EQ(watch.fontSize, kSceneSize);
  EXPECT_TRUE(watch.bold);
}

TEST_F(LabelComponentsTest, HowToPlayFillsTheReferencedLabelAndLeavesItsFont) {
  const LabelCase cases[] = {
      {"tr", "Seviye Temizlendi", std::nullopt, false},
      {"ja", "遊び方", std::nullopt, false},
      {"ar", "كيف ألعب", std::nullopt, false},
      {"ru", "Как играть", std::nullopt, false},
      {"fr", "Comment jouer", std::nullopt, false},
      {"zh", "怎么玩", std::nullopt, false},
      {"zh-Hans", "How to Play ", std::nullopt, false},
      {"ko", "How to Play ", std::nullopt, false},
  };
  for (const LabelCase& c : cases) {
    // The component sits on "Prompt" and names "/Title", so the look is read from "Title". Arabic
    // and Russian stay regular at 31 here, though both make the video prompts bold.
    expectLook(startedLabel(c.code, R"({"type": "HowToPlay", "howToPlay": "/Title"})", false, "Title"), c);
  }
}

TEST_F(LabelComponentsTest, WithoutALabelTheComponentsDoNothing) {
  EngineConfig config;
  config.language = "ru";
  testing::HeadlessEngine engine(config);
  registerGameComponents();
  // All three components sit on an object without a label, and HowToPlay names none. Russian
  // changes the text, size and weight of both prompts, so a stray write to the label on "Title"
  // would show in the checks below.
  ASSERT_TRUE(engine->loadSceneFromText("T", R"({"objects": [
      {"name": "Title", "components": [{"type": "UILabel", "text": "scene text", "fontSize": 31}]},
      {"name": "Prompt", "components": [{"type": "TextLocalization"}, {"type": "LocalizatioWatchToContinue"},
                                        {"type": "HowToPlay"}]}]})",
                                        "t.json"))
      << engine->lastSceneError();
  // Two frames, so that a change made after the first one would be noticed too.
  engine.frames(2);
  const UILabel* other = engine->find("Title")->getComponent<UILabel>();
  EXPECT_EQ(other->text, "scene text");
  EXPECT_EQ(other->fontSize, kSceneSize);
  EXPECT_FALSE(other->bold);
}

}  // namespace
}  // namespace pelloran
