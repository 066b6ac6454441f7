/*
 * Runs the real main menu in a headless engine and checks its sound choice, world locks, panels,
 * rate prompt and remote configuration. start() writes a settings file, builds an engine, opens
 * the menu and waits for the configuration to be dealt with; open() alone is a later visit in the
 * same run, with the same store. Global's values outlive an engine, so a test that plays a new run
 * calls resetGameStatics() before start() again. Stars must be stored after start(), because the
 * store belongs to the engine it makes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "game/menus/audio_manager.h"
#include "game/menus/main_menu_controller.h"
#include "game/services/services_host.h"
#include "game/text/menu_texts.h"
#include "platform/rating/rate_prompt.h"
#include "tests/game/services/filling_services.h"
#include "tests/support/headless_engine.h"
#include "tests/support/local_http_server.h"

namespace pelloran {
namespace {

using Server = testing::LocalHttpServer;

// The address is pasted into the JSON as it is, so it must hold no quotes or backslashes; an empty
// one gives {"configAddress": ""}. The temporary stream closes at the end of its statement, so the
// file is complete before an engine reads it. The language is fixed because the text checks expect
// English.
EngineConfig withSettings(const testing::TempDir& dir, const std::string& configAddress) {
  EngineConfig config;
  config.language = "en";
  config.settingsFile = dir.str() + "/settings.json";
  std::ofstream(config.settingsFile) << R"({"configAddress": ")" << configAddress << R"("})";
  return config;
}

// The committed main menu; the level selection it leads to is a stand-in.
class MainMenuTest : public ::testing::Test {
 protected:
  // The engine is not made here, since its address and services differ between tests.
  void SetUp() override {
    resetGameStatics();
    registerGameComponents();
  }
  void TearDown() override { resetGameStatics(); }

  // Services are configured before the menu is first loaded, so the menu finds them in place. A
  // second call replaces the engine, and its log and store with it.
  void start(const std::string& configAddress = "", const std::optional<ServicesSettings>& services = {}) {
    engine = std::make_unique<testing::HeadlessEngine>(withSettings(settingsDir, configAddress));
    if (services) ServicesHost::configure(**engine, *services);
    (*engine)->addSceneSource([](std::string_view name) -> std::optional<SceneDocument> {
      // Other names, the main menu's among them, are left to the engine's other sources.
      if (name != kLevelSelectScene) return std::nullopt;
      return SceneDocument{R"({"objects": [{"name": "Levels"}]})", "levels.json", {}};
    });
    open();
    waitForConfiguration();
  }
  void open() {
    ASSERT_TRUE((*engine)->loadSceneNow(kMainMenuScene)) << (*engine)->lastSceneError();
    engine->frames(1);
  }
  /// Runs frames until the menu has filled in after the configuration request (a real socket:
  /// real time).
  void waitForConfiguration() {
    // Waits at most 400 times 10 ms, about four seconds plus the frames' own time. Running out is
    // not reported here; the caller's checks then fail instead. The log belongs to the new engine,
    // so a line from an earlier run cannot end the wait early.
    for (int i = 0; i < 400 && !(*engine)->log().contains("Nature Stars"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      engine->frames(1);
    }
    engine->frames(1);
  }
  // Paths start below the Canvas and must exist in the scene; hidden objects are found too.
  GameObject& object(const std::string& path) { return *(*engine)->find("Canvas")->findPath(path); }
  // True only if the parents are active as well. Where a parent may be hidden, the tests read
  // activeSelf() instead.
  bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
  // The frame afterwards lets a scene change asked for by the button take place.
  void click(const std::string& path) {
    object(path).getComponent<UIButton>()->click();
    engine->frames(1);
  }
  std::string text(const std::string& path) { return object(path).getComponent<UILabel>()->text; }
  KeyValueStore& store() { return (*engine)->store(); }
  void stars(std::initializer_list<int> levels, int each) {
    for (int level : levels) store().setInt(levelStarsKey(level), each);
  }
  int linesStartingWith(std::string_view start) {
    int n = 0;
    // rfind with position 0 can match only at the start of a line, so "ERROR: " further along is
    // not counted.
    for (const std::string& line : (*engine)->log().lines()) n += line.rfind(start, 0) == 0 ? 1 : 0;
    return n;
  }
  int errorLines() { return linesStartingWith("ERROR: "); }

  testing::TempDir settingsDir;
  std::unique_ptr<testing::HeadlessEngine> engine;
};

TEST_F(MainMenuTest, FirstLaunchTurnsSoundOnAndShowsTheWorldsLocked) {
  start();
  // The default of -1 tells a missing key from a stored 0, which would mean sound off.
  EXPECT_EQ(store().getInt(kSoundKey, -1), 1);
  EXPECT_TRUE(shown("UIComponents/Sound On"));
  EXPECT_FALSE(shown("UIComponents/Sound Off"));
  // The delivered settings have no address: that is no error, only a line of the log.
  EXPECT_EQ(linesStartingWith("configuration: no address is set"), 1);
  EXPECT_EQ(errorLines(), 0);
  // True although nothing was fetched: the flag means that the configuration is settled and need
  // not be asked for again.
  EXPECT_TRUE(Global::loadedFromServer);
  EXPECT_TRUE((*engine)->log().contains("Nature Stars0"));
  for (const char* count : {"WorldPanel/Forest/Forest Stars/Count", "WorldPanel/Desert/Desert Stars/Count",
                            "WorldPanel/Snow/Snow Stars/Count"})
    EXPECT_EQ(text(count), "0") << count;
  // The world panel is still hidden at this point, so shown() would be false for the locks
  // whatever their own state.
  EXPECT_TRUE(object("WorldPanel/Desert/Desert Lock").activeSelf());
  EXPECT_TRUE(object("WorldPanel/Snow/Snow Lock").activeSelf());
  EXPECT_FALSE(object("WorldPanel/Desert/Desert Stars").activeSelf());
  const CatalogueLanguage english = catalogueLanguageFor(SystemLanguage::English);
  EXPECT_EQ(text("WorldPanel/Forest/Top Text"), natureWorldTopText(english));
  EXPECT_EQ(text("WorldPanel/Snow/Bottom Text"), worldText(english));
  EXPECT_EQ(text("Exit Panel/Board/Question"), areYouSureText(english));
  EXPECT_EQ(text("WorldPanel/Snow/Snow Lock/Text"), snowLockedDescriptionText(english));
  for (const char* title : {"Lock Popup/Board/Title", "Snow Lock Popup/Board/Title"})
    EXPECT_EQ(text(title), worldLockedText(english)) << title;

  // Later visits ask no more and are ready on their first frame.
  open();
  // The count is still 1, so the second visit did not go through the configuration step again.
  EXPECT_EQ(linesStartingWith("configuration: no address is set"), 1);
  EXPECT_EQ(text("WorldPanel/Forest/Top Text"), natureWorldTopText(english));
}

TEST_F(MainMenuTest, WorldsOpenAtTheirStarThresholds) {
  struct Case {
    const char* what;
    int forestEach;  // over the forest's first 40 levels
    int desertEach;  // over the desert's first 20 levels
    const char* world;
    bool opens;
    const char* lockPopup;
  };
  // Forty forest levels with 2 stars make 80, and lowering the first to 1 makes 79. Twenty desert
  // levels with 2 make 40, or 39 after the same step. The pairs thus sit on either side of each
  // threshold.
  const Case cases[] = {
      {"79 forest stars keep the desert shut", 2, 0, "D", false, "Lock Popup"},
      {"80 open it", 2, 0, "D", true, nullptr},
      {"39 desert stars keep the snow shut", 2, 2, "S", false, "Snow Lock Popup"},
      {"40 open it", 2, 2, "S", true, nullptr},
      {"the forest is always open", 0, 0, "N", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetGameStatics();
    start();
    const auto& forest = levelsOfWorld(World::Forest);
    const auto& desert = levelsOfWorld(World::Desert);
    // Stored while the menu is already open, so the open() below is needed to have the stars
    // counted again.
    for (int i = 0; i < 40; ++i) store().setInt(levelStarsKey(forest[static_cast<std::size_t>(i)]), c.forestEach);
    for (int i = 0; i < 20; ++i) store().setInt(levelStarsKey(desert[static_cast<std::size_t>(i)]), c.desertEach);
    // One star short of the threshold.
    if (!c.opens && c.world[0] == 'D') store().setInt(levelStarsKey(forest[0]), 1);
    if (!c.opens && c.world[0] == 'S') store().setInt(levelStarsKey(desert[0]), 1);
    open();
    const std::string card = std::string("WorldPanel/") + (c.world[0] == 'N' ? "Forest" : c.world[0] == 'D' ? "Desert" : "Snow");
    if (c.world[0] != 'N') {
      const std::string lock = card + "/" + (c.world[0] == 'D' ? "Desert" : "Snow") + " Lock";
      EXPECT_EQ(object(lock).activeSelf(), !c.opens);
    }
    click("UIComponents/Play");
    // At 60 frames a second, 40 frames are about 0.67 s, enough to pass that delay.
    engine->frames(40);  // the world panel comes after half a second
    ASSERT_TRUE(shown("WorldPanel"));
    EXPECT_FALSE(shown("UIComponents"));
    click(card);
    // The choice is recorded even when the world is locked; whether it opens shows in the active
    // scene.
    EXPECT_EQ(Global::world, c.world);
    EXPECT_EQ((*engine)->activeSceneName(), c.opens ? kLevelSelectScene : kMainMenuScene);
    if (c.lockPopup) {
      EXPECT_TRUE(shown(c.lockPopup));
      click(std::string(c.lockPopup) + "/Board/Ok");
      EXPECT_FALSE(shown(c.lockPopup));
    }
  }
}

TEST_F(MainMenuTest, SoundButtonsStoreTheChoice) {
  start();
  // Used again after open(), so the test counts on the audio manager surviving a reload of the
  // menu.
  AudioSource& clickSound = *AudioManager::Instance->ClickSound;
  click("UIComponents/Sound On");
  EXPECT_TRUE(clickSound.isPlaying());  // heard while sound was still on
  // Without this, the first click could still be sounding when the later check expects silence.
  clickSound.stop();
  EXPECT_EQ(store().getInt(kSoundKey), 0);
  EXPECT_TRUE(shown("UIComponents/Sound Off"));
  EXPECT_FALSE(shown("UIComponents/Sound On"));
  open();
  EXPECT_TRUE(shown("UIComponents/Sound Off"));  // a stored 0 is kept
  click("UIComponents/Sound Off");
  EXPECT_FALSE(clickSound.isPlaying());  // sound was off when it was pressed
  EXPECT_EQ(store().getInt(kSoundKey), 1);
  EXPECT_TRUE(shown("UIComponents/Sound On"));
}

TEST_F(MainMenuTest, TheMuteKeyTurnsTheSoundButtonsToo) {
  start();
  // First launch turns sound on, so the first press turns it off and the second turns it on again.
  // Both the stored value and the visible button must follow.
  for (const bool soundAfter : {false, true}) {
    (*engine)->input().pressKey(EngineKey::Mute);
    engine->frames(1);
    EXPECT_EQ(store().getInt(kSoundKey), soundAfter ? 1 : 0);
    EXPECT_EQ(shown("UIComponents/Sound On"), soundAfter);
    EXPECT_EQ(shown("UIComponents/Sound Off"), !soundAfter);
  }
}

TEST_F(MainMenuTest, BackKeyClosesTheWorldPanelOrAsksBeforeQuitting) {
  start();
  (*engine)->input().pressBack();
  engine->frames(2);
  EXPECT_TRUE(shown("Exit Panel"));
  EXPECT_FALSE(shown("UIComponents"));
  click("Exit Panel/Board/No");
  EXPECT_FALSE(shown("Exit Panel"));
  EXPECT_TRUE(shown("UIComponents"));

  click("UIComponents/Play");
  engine->frames(40);
  ASSERT_TRUE(shown("WorldPanel"));
  (*engine)->input().pressBack();
  engine->frames(2);
  EXPECT_FALSE(shown("WorldPanel"));
  EXPECT_TRUE(shown("UIComponents"));
  // The press that closed the world panel must not also bring up the quit question.
  EXPECT_FALSE(shown("Exit Panel"));

  click("UIComponents/Quit");
  EXPECT_TRUE((*engine)->log().contains("Exit"));
  // The log line comes with the click, while the panel is given one more frame to appear.
  engine->frames(1);
  EXPECT_TRUE(shown("Exit Panel"));
  click("Exit Panel/Board/Yes");
  EXPECT_TRUE((*engine)->quitRequested());
}

TEST_F(MainMenuTest, EnterPressesThePanelsDefaultButton) {
  start();
  // The same key does different things depending on what is in front: Yes in the quit question,
  // Play on the main menu, and the forest card on the world panel.
  const auto confirm = [&] {
    (*engine)->input().pressKey(EngineKey::Confirm);
    engine->frames(1);
  };
  click("UIComponents/Quit");
  confirm();  // the quit confirmation is in front: it quits
  EXPECT_TRUE((*engine)->quitRequested());

  // The first engine has been asked to quit, so the rest is played as a new run.
  resetGameStatics();
  start();
  confirm();
  engine->frames(40);
  ASSERT_TRUE(shown("WorldPanel"));
  confirm();
  EXPECT_EQ(Global::world, "N");
  EXPECT_EQ((*engine)->activeSceneName(), kLevelSelectScene);
}

TEST_F(MainMenuTest, TheRatePromptComesAfterLevel24OnceARunUntilRated) {
  start();
  stars({24}, 2);
  // Makes the menu open as if the player had just left the level selection; the menu must clear
  // the flag once it has used it.
  Global::fromLevelSelection = true;
  open();
  EXPECT_TRUE(shown("WorldPanel"));  // straight back on the world selection
  EXPECT_FALSE(Global::fromLevelSelection);
  // The first Back brings the popup up over the world panel instead of closing the panel. Later
  // then closes both and stores nothing, so a future run may ask again.
  click("WorldPanel/Back");
  EXPECT_TRUE(shown("Rate Popup"));
  EXPECT_TRUE(shown("WorldPanel"));
  click("Rate Popup/Board/Later");
  EXPECT_FALSE(shown("Rate Popup"));
  EXPECT_TRUE(shown("UIComponents"));
  EXPECT_FALSE(store().hasKey(kRatedKey));

  click("UIComponents/Play");
  engine->frames(40);
  click("WorldPanel/Back");
  EXPECT_FALSE(shown("Rate Popup"));  // asked once this run
  EXPECT_TRUE(shown("UIComponents"));

  // The next run asks again.
  resetGameStatics();
  start();
  // The new run has an empty store, so level 24 needs its stars again before the popup can come.
  stars({24}, 2);
  click("UIComponents/Play");
  engine->frames(40);
  click("WorldPanel/Back");
  ASSERT_TRUE(shown("Rate Popup"));
  click("Rate Popup/Board/Okay");
  EXPECT_EQ(store().getString(kRatedKey), "Y");
  EXPECT_FALSE(shown("Rate Popup"));
  // Headless, the store's web page stands in for the phone store link and is only logged.
  EXPECT_TRUE((*engine)->log().contains("link: https://"));
  // After Okay, Back must close the world panel without asking again.
  click("WorldPanel/Back");
  EXPECT_FALSE(shown("Rate Popup"));
  EXPECT_FALSE(shown("WorldPanel"));
}

TEST_F(MainMenuTest, AfterTheStartUpRatingPromptTheMenuDoesNotAskAgain) {
  ServicesSettings eager = testing::fillingServices();
  // Zeros throughout, so that the conditions are met at once; the ASSERT on dialogShown() below
  // confirms it.
  eager.rating = RatingSettings{0, 0, 0};
  start("", eager);
  stars({24}, 2);
  RatePrompt& rating = ServicesHost::of(**engine).rating();
  rating.showIfConditionsMet();  // as the splash's ad manager does
  ASSERT_TRUE(rating.dialogShown());
  // With Later chosen, what is tested is that the start-up prompt counts as this run's question
  // for the menu too.
  rating.choose(RateChoice::Later);
  click("UIComponents/Play");
  engine->frames(40);
  click("WorldPanel/Back");
  EXPECT_FALSE(shown("Rate Popup"));
  EXPECT_TRUE(shown("UIComponents"));
}

TEST_F(MainMenuTest, RemoteConfigurationIsAppliedOnlyWhenItFits) {
  // The field loaded is the expected Global::loadedFromServer, which does not mean success: it is
  // also true after a failed request. A null logged marks the case whose document is applied.
  struct Case {
    const char* what;
    Server::Behaviour behaviour;
    std::string body;
    bool loaded;
    int retryCount1;
    float adGap1;
    const char* logged;
  };
  // Where nothing is applied, the expected values are the defaults, 3 and 60. Documents that do
  // not fit leave loaded false, so a later visit asks again, while transport and HTTP errors
  // settle the matter for the run. The 8000 brackets each way are valid JSON, so their refusal
  // does not come from bad syntax.
  const Case cases[] = {
      {"a good document replaces the defaults, missing members as 0",
       Server::Behaviour::Reply, R"({"adGap1": 40, "retryCount1": 5, "const1": 12.5})", true, 5, 40.0f, nullptr},
      {"wrong types leave the defaults and ask again next time", Server::Behaviour::Reply,
       R"({"adGap1": "forty", "retryCount1": 5})", false, 3, 60.0f, "configuration: ignored"},
      {"a valid document nested eight thousand deep is refused whole", Server::Behaviour::Reply,
       std::string(8000, '[') + std::string(8000, ']'), false, 3, 60.0f, "configuration: ignored"},
      {"a body past the cap is an error", Server::Behaviour::EndlessChunks, "", true, 3, 60.0f, "ERROR: the reply is larger than"},
      {"an HTTP error is an error", Server::Behaviour::NotFound, "", true, 3, 60.0f, "ERROR: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetGameStatics();
    // Has to exist before start(), which writes its address into the settings file.
    Server server(c.behaviour, c.body);
    start(server.address());
    EXPECT_EQ(Global::loadedFromServer, c.loaded);
    EXPECT_EQ(Global::retryCount1, c.retryCount1);
    EXPECT_FLOAT_EQ(Global::AdGap1, c.adGap1);
    if (c.loaded && !c.logged) {
      // const1 was in the document; adGap2 and retryCount2 were not, so they become 0 instead of
      // keeping their defaults.
      EXPECT_FLOAT_EQ(Global::const1, 12.5f);
      EXPECT_FLOAT_EQ(Global::AdGap2, 0.0f);
      EXPECT_EQ(Global::retryCount2, 0);
    }
    if (c.logged) {
      EXPECT_TRUE((*engine)->log().contains(c.logged));
    }
    // A single request in all cases: a failure is not retried within the same visit.
    EXPECT_EQ(server.requests(), 1);
  }
}

// A refused connection logs one error and still counts as settled. The star totals and the
// first-launch sound setting must be filled in just as they are after a reply, so being offline
// does not hold up the menu.
TEST_F(MainMenuTest, ARefusedConnectionIsLoggedAndTheMenuStillFillsIn) {
  start(Server::refusingAddress());
  EXPECT_TRUE(Global::loadedFromServer);
  EXPECT_EQ(errorLines(), 1);
  EXPECT_EQ(text("WorldPanel/Forest/Forest Stars/Count"), "0");
  EXPECT_EQ(store().getInt(kSoundKey), 1);
}

}  // namespace
}  // namespace pelloran
