// The screens the platform services draw over the game (the house ads, the rating prompt, the
// achievements and the leaderboard) in each of the thirteen languages, as a player opens them
// in the demonstration scene: every text is there, translated, fits its box with every glyph
// drawn, and a language read from the right mirrors the dialogs' order.

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text/font_text_rasterizer.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "game/text/ad_overlay_texts.h"
#include "tests/game/services/services_fixture.h"

namespace pelloran::testing {
namespace {

// English must stay first: the translation test records its texts as the reference for the others.
// With English later, the earlier languages would find an empty reference and skip the comparison
// without failing.
constexpr std::array<const char*, kCatalogueLanguageCount> kLanguageCodes = {"en", "fr", "ar", "nl", "de", "it", "ja",
                                                                             "pl", "pt", "ru", "es", "tr", "zh"};
// The paths below are relative to this root, which label(), rectOf() and clickService() put in
// front.
constexpr const char* kServices = "Platform services";
constexpr const char* kInterstitial = "Ad overlay/Interstitial";
constexpr const char* kCard = "Ad overlay/Interstitial/Card";
constexpr const char* kVideo = "Ad overlay/Rewarded video";
constexpr const char* kRate = "Rate prompt/Shade/Card";
constexpr const char* kBoard = "Game services/Shade/Card";

/// Texts a language rightly writes as English does ("later" is Dutch too).
const std::set<std::pair<std::string, std::string>> kSameAsEnglish = {{"nl", "later"}};

/// One screen as the player opens it, and the labels that must show a text on it.
struct Screen {
  const char* name;
  // Runs in the started demonstration scene and must leave the screen showing when it returns,
  // because the labels are read straight afterwards.
  std::function<void(HeadlessEngine&)> open;
  // Paths below kServices. Each is dereferenced after an ASSERT, so a missing one ends the whole
  // test and not just its screen.
  std::vector<std::string> labels;
};

// Clicks a button of the demonstration panel, then runs a frame so that what it opened can be
// looked up.
void press(HeadlessEngine& engine, const std::string& button) {
  engine->find("Canvas/Panel/" + button)->getComponent<UIButton>()->click();
  engine.frames(1);
}

void clickService(HeadlessEngine& engine, const std::string& path) {
  engine->find(std::string(kServices) + "/" + path)->getComponent<UIButton>()->click();
  engine.frames(1);
}

// Closes the board or the interstitial a step opened (the latter once its button shows, then
// time for its network to load the next).
void closeWhatIsOpen(HeadlessEngine& engine) {
  // The board goes first because the function returns early when no interstitial is open. The
  // rating prompt and the banner are left standing.
  if (engine->find(std::string(kServices) + "/" + kBoard)) clickService(engine, std::string(kBoard) + "/Close");
  if (!engine->find(std::string(kServices) + "/" + kInterstitial)) return;
  // Just over the 1 second that withEmptyNetworks sets before an interstitial can be closed.
  engine.seconds(1.1f);
  clickService(engine, std::string(kInterstitial) + "/Close");
  engine.seconds(kAllLoadedSeconds);
}

// Row names count from 1. Two rows with Name, Detail and Value give six paths, from "Row 1/Name"
// to "Row 2/Value".
std::vector<std::string> rowLabels(int rows, const std::vector<const char*>& parts) {
  std::vector<std::string> labels;
  for (int i = 0; i < rows; ++i)
    for (const char* part : parts) labels.push_back(std::string(kBoard) + "/Row " + std::to_string(i + 1) + "/" + part);
  return labels;
}

// Built once and shared by all languages. The order matters: the steps of one language run in a
// single session, and a step's index is part of the key under which its English text is kept.
const std::vector<Screen>& screens() {
  static const std::vector<Screen> list = [] {
    // The rating prompt needs no action, since start() configures it to ask as soon as the scene
    // opens.
    std::vector<Screen> s = {
        {"rate prompt", [](HeadlessEngine&) {},
         {std::string(kRate) + "/Title", std::string(kRate) + "/Text", std::string(kRate) + "/Rate now/Rate now text",
          std::string(kRate) + "/Later/Later text", std::string(kRate) + "/Never/Never text"}},
        {"banner", [](HeadlessEngine& e) { press(e, "Banner"); }, {"Ad banner/Banner/Text"}},
        {"achievements",
         [](HeadlessEngine& e) {
           press(e, "Level 10");
           press(e, "Achievements");
         },
         {}},
        {"leaderboard",
         [](HeadlessEngine& e) {
           press(e, "Score");
           press(e, "Leaderboard");
         },
         {}},
    };
    // These indices stand for the achievements and the leaderboard above, so a screen inserted
    // before them shifts the numbers. The pointers taken in the loop are used up before the later
    // push_back calls, which may move the elements.
    s[2].labels = rowLabels(2, {"Name", "Detail", "Value"});
    s[3].labels = rowLabels(3, {"Name", "Value"});
    for (Screen* board : {&s[2], &s[3]}) {
      board->labels.push_back(std::string(kBoard) + "/Title");
      board->labels.push_back(std::string(kBoard) + "/Close/Close text");
    }
    // Each of the promotions the interstitial takes turns with.
    for (int shown = 0; shown < kPromotionCount; ++shown)
      s.push_back({"interstitial", [](HeadlessEngine& e) { press(e, "Interstitial"); },
                   {std::string(kInterstitial) + "/Ad tag", std::string(kInterstitial) + "/Wait",
                    std::string(kCard) + "/Title", std::string(kCard) + "/Text"}});
    // Last: the video plays on over what would be opened after it.
    s.push_back({"rewarded video", [](HeadlessEngine& e) { press(e, "Rewarded"); }, {std::string(kVideo) + "/Countdown"}});
    return s;
  }();
  return list;
}

// False for an empty text or one of digits and spaces only, such as "100", which may read the same
// in every language. Any other character counts, punctuation included.
bool hasLetters(const std::string& text) {
  for (const char ch : text)
    if (!(ch >= '0' && ch <= '9') && ch != ' ') return true;
  return false;
}

class ServiceScreensLanguageTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine.reset();
    resetGameStatics();
  }

  /// The demonstration scene in a language, its networks loaded, the rating prompt asking.
  void start(const char* code) {
    // The old engine is destroyed before the statics are cleared. Assigning the new one directly
    // would build it while the old one was still alive.
    engine.reset();
    resetGameStatics();
    EngineConfig config;
    config.language = code;
    engine = std::make_unique<HeadlessEngine>(config);
    prepareGame(**engine);
    // No network is emptied here; the call is made for its short times, a 2 second video and an
    // interstitial that closes after 1 second.
    ServicesSettings settings = withEmptyNetworks({});
    settings.rating = RatingSettings{1, 0, 0};
    ServicesHost::configure(**engine, settings);
    ASSERT_TRUE((*engine)->loadSceneNow("Implementation")) << (*engine)->lastSceneError();
    engine->seconds(kAllLoadedSeconds);
  }

  // Null both when the object is missing and when it has no label, so callers that can't be sure
  // of the path must check.
  UILabel* label(const std::string& path) {
    GameObject* o = (*engine)->find(std::string(kServices) + "/" + path);
    return o ? o->getComponent<UILabel>() : nullptr;
  }

  // Dereferences without a check, so the screen must already be open.
  DesignRect rectOf(const std::string& path) {
    return (*engine)->find(std::string(kServices) + "/" + path)->getComponent<UIRect>()->screenRect();
  }

  std::unique_ptr<HeadlessEngine> engine;
};

TEST_F(ServiceScreensLanguageTest, EveryTextIsThereTranslatedAndFitsItsBox) {
  std::map<std::string, std::string> english;
  for (const char* code : kLanguageCodes) {
    start(code);
    for (std::size_t step = 0; step < screens().size(); ++step) {
      const Screen& screen = screens()[step];
      SCOPED_TRACE(std::string(screen.name) + " in " + code);
      screen.open(*engine);
      for (const std::string& path : screen.labels) {
        const UILabel* shown = label(path);
        ASSERT_TRUE(shown) << path << " is not shown";
        EXPECT_FALSE(shown->text.empty()) << path;
        // For example "0:Rate prompt/Shade/Card/Title". The step number separates screens that
        // share their label paths.
        const std::string key = std::to_string(step) + ":" + path;
        if (std::string(code) == "en") {
          english[key] = shown->text;
        } else if (hasLetters(english[key]) && !kSameAsEnglish.count({code, english[key]})) {
          EXPECT_NE(shown->text, english[key]) << path << " reads as in English";
        }
        // Draws the text with the label's own style at scale 1, so the image size can be compared
        // directly with the box. One pixel of excess is tolerated: a box 200 wide accepts an image
        // of 201.
        const std::shared_ptr<const TextImage> image =
            FontTextRasterizer::of(**engine).image(shown->text, shown->styleFor(1.0f));
        ASSERT_TRUE(image);
        const Vec2 box = shown->screenRect().size();
        EXPECT_LE(static_cast<float>(image->pixels.width), box.x + 1.0f) << path << " \"" << shown->text << "\"";
        EXPECT_LE(static_cast<float>(image->pixels.height), box.y + 1.0f) << path << " \"" << shown->text << "\"";
        EXPECT_EQ(image->missingGlyphs, 0) << path << " \"" << shown->text << "\" has characters no font draws";
      }
      // Otherwise an open board or interstitial would still be there for the next step. The
      // rewarded video isn't handled here; it is the last step, and the next start() discards its
      // engine.
      closeWhatIsOpen(*engine);
    }
  }
}

// The countdown's number stands where each language puts it, and still counts down.
TEST_F(ServiceScreensLanguageTest, VideoCountsDownInThePlayersLanguage) {
  const std::string countdown = std::string(kVideo) + "/Countdown";
  const std::array<std::array<const char*, 3>, 3> cases = {{
      {"de", "Belohnung in 2 s", "Belohnung in 1 s"},
      {"ja", "報酬まであと2秒", "報酬まであと1秒"},
      {"tr", "Ödül 2 sn sonra", "Ödül 1 sn sonra"},
  }};
  // The bindings are plain character pointers, but each is compared with a std::string, so the
  // contents count and not the addresses.
  for (const auto& [code, first, second] : cases) {
    SCOPED_TRACE(code);
    start(code);
    press(*engine, "Rewarded");
    EXPECT_EQ(label(countdown)->text, first);
    // The remaining time is rounded up: just under 2 seconds reads as 2, and after another 1.1
    // seconds the roughly 0.9 left reads as 1.
    engine->seconds(1.1f);
    EXPECT_EQ(label(countdown)->text, second);
  }
}

// English serves as the control. Each position check is compared with fromTheRight, so the same
// line demands one order in English and the opposite one in Arabic.
TEST_F(ServiceScreensLanguageTest, ReadFromTheRightTheDialogsStartOnTheRight) {
  const std::string kRatePrompt(kRate);
  const std::string kRewarded(kVideo);
  const std::string kRow = std::string(kBoard) + "/Row 1/";
  for (const char* code : {"en", "ar"}) {
    SCOPED_TRACE(code);
    const bool fromTheRight = std::string(code) == "ar";
    // Looks the rectangle up when called, so it can be defined before start() builds the engine.
    // The value 640 is the dividing line between left and right.
    const auto onTheLeft = [&](const std::string& path) { return rectOf(path).center().x < 640.0f; };
    start(code);
    EXPECT_EQ(rectOf(kRatePrompt + "/Rate now").center().x > rectOf(kRatePrompt + "/Never").center().x, fromTheRight);
    press(*engine, "Rewarded");
    EXPECT_EQ(onTheLeft(kRewarded + "/Close"), fromTheRight);
    EXPECT_EQ(onTheLeft(kRewarded + "/Countdown"), !fromTheRight);
    EXPECT_EQ(label(kRewarded + "/Countdown")->alignment == TextAlignment::MiddleRight, fromTheRight);
    // Outlasts the 2 second video, so it no longer plays over the achievements opened next.
    engine->seconds(2.1f);
    press(*engine, "Achievements");
    EXPECT_EQ(rectOf(kRow + "Badge").center().x > rectOf(kRow + "Name").center().x, fromTheRight);
    EXPECT_EQ(rectOf(kRow + "Value").center().x < rectOf(kRow + "Name").center().x, fromTheRight);
    clickService(*engine, std::string(kBoard) + "/Close");
    press(*engine, "Interstitial");
    EXPECT_EQ(onTheLeft(std::string(kInterstitial) + "/Ad tag"), !fromTheRight);
    // The tag is checked as soon as the interstitial opens, but its close button can be looked up
    // only once the 1 second wait is over.
    engine->seconds(1.1f);
    EXPECT_EQ(onTheLeft(std::string(kInterstitial) + "/Close"), fromTheRight);
    clickService(*engine, std::string(kInterstitial) + "/Close");
    press(*engine, "Banner");
    EXPECT_EQ(rectOf("Ad banner/Banner/Ball").center().x > rectOf("Ad banner/Banner/Text").center().x, fromTheRight);
  }
}

}  // namespace
}  // namespace pelloran::testing
