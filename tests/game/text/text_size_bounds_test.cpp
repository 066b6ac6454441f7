// At the largest text size, every label of every panel of the game's scenes stays inside its
// panel in all thirteen languages: once through the labels' own layout (the text block each
// label draws), once on the drawn frame (the pixels a panel's texts change lie inside it).

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/store/key_value_store.h"
#include "engine/text/font_text_rasterizer.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "game/core/comfort_settings.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "game/text/label_adjustments.h"
#include "game/text/prompt_texts.h"
#include "game/text/result_texts.h"
#include "platform/system_language.h"
#include "tests/game/text/text_block.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

using testing::textBlockOf;

constexpr std::array<const char*, kCatalogueLanguageCount> kLanguageCodes = {"en", "fr", "ar", "nl", "de", "it", "ja",
                                                                             "pl", "pt", "ru", "es", "tr", "zh"};
// Anti-aliased edges may spill a pixel.
constexpr float kSlack = 1.5f;

std::string pathOf(const GameObject& object) {
  return object.parent() ? pathOf(*object.parent()) + "/" + object.name() : "/" + object.name();
}

bool inside(const DesignRect& inner, const DesignRect& outer) {
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack && inner.max.x <= outer.max.x + kSlack &&
         inner.max.y <= outer.max.y + kSlack;
}

std::string describe(const DesignRect& r) {
  std::ostringstream out;
  out << "[" << r.min.x << ", " << r.min.y << " – " << r.max.x << ", " << r.max.y << "]";
  return out.str();
}

// The panel a label belongs to: its nearest ancestor smaller than the screen (a board, a card,
// a button, a group); none for a label on a screen-wide layer.
const GameObject* panelOf(const GameObject& label) {
  for (const GameObject* at = label.parent(); at; at = at->parent()) {
    const UIRect* rect = at->getComponent<UIRect>();
    if (!rect) return nullptr;
    const Vec2 size = rect->screenRect().size();
    if (size.x < 1280.0f || size.y < 720.0f) return at;
  }
  return nullptr;
}

DesignRect rectOf(const GameObject* panel) {
  return panel ? panel->getComponent<UIRect>()->screenRect() : DesignRect{{0.0f, 0.0f}, {1280.0f, 720.0f}};
}

// The scene's labels with a text, shown or hidden; the platform's own overlays (ads, services),
// which lay themselves out when they present, are not the scene's.
std::vector<UILabel*> labelsOf(const Engine& engine, const std::string& under) {
  std::vector<UILabel*> labels;
  std::function<void(GameObject&)> visit = [&](GameObject& o) {
    if (UILabel* label = o.getComponent<UILabel>(); label && !label->text.empty()) labels.push_back(label);
    for (const auto& child : o.children()) visit(*child);
  };
  if (!under.empty()) {
    if (GameObject* top = testing::findShownOrHidden(engine, under)) visit(*top);
    return labels;
  }
  for (const auto& root : engine.sceneRoots()) visit(*root);
  return labels;
}

// A text the game puts on a label later than the scene's start (a result, an offer).
struct LaterText {
  const char* path;
  std::function<std::string_view(CatalogueLanguage)> text;
  int level = 2;
};

struct SceneCase {
  const char* scene;
  /// Objects holding templates the game copies when it shows them; shown for a frame here so
  /// their own text components fill them as in play.
  std::vector<const char*> templates;
  std::vector<LaterText> later;
  /// Only the labels under this object are checked (empty: all of the scene's).
  std::string under;
};

const std::vector<SceneCase>& sceneCases() {
  static const std::vector<SceneCase> cases = {
      {kMainMenuScene, {}, {}},
      {kLevelSelectScene, {}, {}},
      {"LEVEL2",
       {"/Level/Canvas/PopUps/Templates"},
       {{"/Level/Canvas/GameOverPanel/Title", [](CatalogueLanguage l) { return levelClearedTextForLevel(l, 2); }},
        {"/Level/Canvas/GameFailedPanel/Title", levelFailedText},
        {"/Level/Canvas/RewardCanvas/RewardText", rewardText}}},
      // The worlds' last levels title the cleared panel with three lines at a smaller size.
      {"LEVEL2", {}, {{"/Level/Canvas/GameOverPanel/Title", forestWorldCompletedText, 150}}, "/Level/Canvas/GameOverPanel"},
      {"LEVEL2", {}, {{"/Level/Canvas/GameOverPanel/Title", desertWorldCompletedText, 224}}, "/Level/Canvas/GameOverPanel"},
      {"LEVEL2", {}, {{"/Level/Canvas/GameOverPanel/Title", snowWorldCompletedText, 36}}, "/Level/Canvas/GameOverPanel"},
  };
  return cases;
}

class TextSizeBoundsTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  void TearDown() override { resetGameStatics(); }

  // The scene in the language, at the largest text size, with every later text in place.
  std::unique_ptr<testing::HeadlessEngine> open(const SceneCase& c, const char* code) {
    resetGameStatics();
    Global::isLaunchAdDisplayed = true;
    EngineConfig config;
    config.language = code;
    auto engine = std::make_unique<testing::HeadlessEngine>(config);
    Engine& e = **engine;
    prepareGame(e);
    ComfortSettings largest;
    largest.textSizePercent = kTextSizes.back();
    largest.save(e.store());
    EXPECT_TRUE(e.loadSceneNow(c.scene)) << e.lastSceneError();
    for (const char* path : c.templates)
      if (GameObject* o = e.find(path)) o->setActive(true);
    engine->frames(3);
    const CatalogueLanguage language = catalogueLanguageFor(systemLanguageFromCode(code));
    for (const LaterText& later : c.later) {
      GameObject* o = testing::findShownOrHidden(e, later.path);
      if (!o) {
        ADD_FAILURE() << "no " << later.path;
        continue;
      }
      UILabel& label = *o->getComponent<UILabel>();
      const LabelAdjustment adjust = resultTitleAdjustment(later.level);
      if (adjust.fontSize) label.setFontSize(*adjust.fontSize);
      if (adjust.lineSpacing) label.setLineSpacing(*adjust.lineSpacing);
      label.setText(std::string(later.text(language)));
    }
    return engine;
  }

};

TEST_P(TextSizeBoundsTest, EveryLabelsTextBlockStaysInsideItsPanelWithEveryGlyphDrawn) {
  const SceneCase& c = sceneCases()[GetParam()];
  for (const char* code : kLanguageCodes) {
    SCOPED_TRACE(std::string(c.scene) + " in " + code);
    auto engine = open(c, code);
    Engine& e = **engine;
    ASSERT_FLOAT_EQ(e.renderer().labelTextScale(), 1.5f);
    for (const UILabel* label : labelsOf(e, c.under)) {
      const DesignRect block = textBlockOf(e, *label);
      const DesignRect panel = rectOf(panelOf(label->gameObject()));
      EXPECT_TRUE(inside(block, panel)) << pathOf(label->gameObject()) << " \"" << label->text << "\": text "
                                        << describe(block) << " outside its panel " << describe(panel);
      EXPECT_EQ(FontTextRasterizer::of(e).image(label->text, label->styleFor(1.0f))->missingGlyphs, 0)
          << pathOf(label->gameObject()) << " \"" << label->text << "\" has characters no font draws";
    }
  }
}

// Shows an object and its parents for as long as it lives, then hides again those it showed.
class ShownForAWhile {
 public:
  explicit ShownForAWhile(GameObject& object) {
    for (GameObject* at = &object; at; at = at->parent()) {
      if (!at->activeSelf()) hidden.push_back(at);
    }
    for (GameObject* o : hidden) o->setActive(true);
  }
  ~ShownForAWhile() {
    for (GameObject* o : hidden) o->setActive(false);
  }
  ShownForAWhile(const ShownForAWhile&) = delete;
  ShownForAWhile& operator=(const ShownForAWhile&) = delete;

 private:
  std::vector<GameObject*> hidden;
};

// Design-screen places where two frames differ.
std::vector<Vec2> differences(const Image& a, const Image& b) {
  std::vector<Vec2> places;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x)) * 4;
      if (a.rgba[at] != b.rgba[at] || a.rgba[at + 1] != b.rgba[at + 1] || a.rgba[at + 2] != b.rgba[at + 2])
        places.emplace_back(static_cast<float>(x) * 1280.0f / static_cast<float>(a.width),
                            720.0f - static_cast<float>(y) * 720.0f / static_cast<float>(a.height));
    }
  return places;
}

TEST_P(TextSizeBoundsTest, TheDrawnTextOfEveryPanelStaysInsideIt) {
  const SceneCase& c = sceneCases()[GetParam()];
  // A panel whose texts read the same as in a language already drawn (numbers) is not drawn again.
  std::set<std::string> drawn;
  for (const char* code : kLanguageCodes) {
    SCOPED_TRACE(std::string(c.scene) + " in " + code);
    auto engine = open(c, code);
    Engine& e = **engine;
    std::map<const GameObject*, std::vector<UILabel*>> byPanel;
    for (UILabel* label : labelsOf(e, c.under)) byPanel[panelOf(label->gameObject())].push_back(label);
    for (auto& [panel, labels] : byPanel) {
      if (!panel) continue;  // the screen holds whatever is drawn on it
      std::string seen = pathOf(*panel);
      for (const UILabel* l : labels) seen += "\n" + l->text;
      if (!drawn.insert(seen).second) continue;
      std::vector<std::unique_ptr<ShownForAWhile>> shown;
      for (UILabel* l : labels) shown.push_back(std::make_unique<ShownForAWhile>(l->gameObject()));
      const Image withText = e.renderer().captureFrame();
      std::vector<std::string> texts;
      for (UILabel* l : labels) texts.push_back(std::exchange(l->text, std::string()));
      const Image withoutText = e.renderer().captureFrame();
      for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->text = texts[i];
      const DesignRect bounds = rectOf(panel);
      DesignRect spill{bounds.max, bounds.min};
      int outside = 0;
      for (const Vec2 p : differences(withText, withoutText)) {
        if (inside({p, p}, bounds)) continue;
        ++outside;
        spill.min = glm::min(spill.min, p);
        spill.max = glm::max(spill.max, p);
      }
      EXPECT_EQ(outside, 0) << pathOf(*panel) << " " << describe(bounds) << ": its text draws out to " << describe(spill)
                            << " (\"" << texts.front() << "\"…)";
    }
  }
}

std::string caseName(const ::testing::TestParamInfo<std::size_t>& info) {
  std::string name = std::string(sceneCases()[info.param].scene) + "_" + std::to_string(info.param);
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, TextSizeBoundsTest, ::testing::Range<std::size_t>(0, sceneCases().size()), caseName);

}  // namespace
}  // namespace pelloran
