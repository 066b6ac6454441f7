#include "tools/menuscenes/main_menu_scene.h"

#include <string>

#include "tools/menuscenes/scene_json.h"

namespace pelloran {

namespace {

using namespace scene_json;

constexpr const char* kController = "/MainMenu";
constexpr float kCardStep = 410.0f;

// Dark brown text on the panels' cream card; white on the sky.
Json ink(const std::string& text, int fontSize) { return label(text, fontSize, {0.36f, 0.2f, 0.07f, 1.0f}); }

Json menuCall(const std::string& operation) { return call(kController, "MainMenuController", operation); }

Json textObject(const std::string& name, float x, float y, float width, float height, Json text) {
  return object(name, Json::array({rect(x, y, width, height), std::move(text)}));
}

Json dim() { return object("Dim", Json::array({stretched(), block({0.0f, 0.0f, 0.0f, 0.45f})})); }

// A pop-up: the screen dimmed, a board in the middle holding `content`; hidden at the start.
Json popUp(const std::string& name, Json content) {
  Json board = object("Board", Json::array({rect(0, 0, 640, 460), image("panel.svg")}), std::move(content));
  Json o = object(name, Json::array({stretched()}), Json::array({dim(), board}));
  o["active"] = false;
  return o;
}

Json starCount(const std::string& name, float y, const std::string& countName, const std::string& count = "0") {
  return object(name, Json::array({rect(0, y, 200, 60)}),
                Json::array({object("Star", Json::array({rect(-40, 0, 54, 54), image("star_filled.svg")})),
                             textObject(countName, 30, 0, 100, 60, ink(count, 40))}));
}

struct WorldCard {
  const char* name;
  const char* code;
  /// The world's art files are bg_<scenery>_sky, _far and _mid.
  const char* scenery;
  const char* starsName;
  const char* lockName;
  const char* lockTextName;
};

constexpr WorldCard kCards[] = {
    {"Forest", "N", "forest", "Forest Stars", nullptr, nullptr},
    {"Desert", "D", "desert", "Desert Stars", "Desert Lock", "Text"},
    {"Snow", "S", "snow", "Snow Stars", "Snow Lock", "Text"},
};

// The world itself in a window of the card: its sky, far hills and near scenery, one over the
// other as in its levels.
Json worldPicture(const WorldCard& card, float y, float height) {
  Json layers = Json::array();
  for (const char* layer : {"sky", "far", "mid"})
    layers.push_back(object(layer, Json::array({stretched(), coverImage(std::string("bg_") + card.scenery + "_" + layer + ".svg")})));
  return object("Picture", Json::array({rect(0, y, 300, height)}), layers);
}

Json worldCard(const WorldCard& card, int index) {
  Json onClick = menuCall("PlayGame");
  onClick["argument"] = card.code;
  Json children = Json::array({textObject("Top Text", 0, 120, 320, 60, ink("", 36))});
  if (!card.lockName) children.push_back(worldPicture(card, 20, 130));
  children.push_back(textObject("Bottom Text", 0, -75, 320, 44, ink("", 28)));
  Json stars = starCount(card.starsName, -130, "Count");
  if (card.lockName) {
    stars["active"] = false;
    children.push_back(stars);
    // Locked, the world fills the card's window, dimmed under the lock and the stars it needs.
    children.push_back(worldPicture(card, -30, 250));
    children.push_back(object(card.lockName, Json::array({rect(0, -30, 300, 250), block({0.1f, 0.12f, 0.16f, 0.62f})}),
                              // A small lock at the top leaves the rest to what opens the world: four
                              // lines in every language.
                              Json::array({object("Lock", Json::array({rect(0, 72, 66, 66), image("lock.svg")})),
                                           textObject(card.lockTextName, 0, -46, 284, 154, label("", 22, {1, 1, 1, 1}))})));
  } else {
    children.push_back(stars);
  }
  Json cardObject = object(card.name,
                Json::array({rect((static_cast<float>(index) - 1.0f) * kCardStep, -10, 380, 400), image("panel.svg"),
                             {{"type", "UIButton"}, {"onClick", Json::array({onClick})}}}),
                children);
  return index == 0 ? pressedByConfirm(cardObject) : cardObject;
}

Json worldPanel() {
  Json children = Json::array({dim()});
  for (int i = 0; i < 3; ++i) children.push_back(worldCard(kCards[i], i));
  children.push_back(button("Back", "button_close.svg", 570, 300, 90, menuCall("hideWorldSelection")));
  Json o = object("WorldPanel", Json::array({stretched()}), children);
  o["active"] = false;
  return o;
}

Json shareCall(const char* operation) { return call("/Share And Rate", "ShareAndRate", operation); }

// Share, rate and privacy in the bottom-right corner, and the notice a share shows.
Json shareButtons() {
  Json text = label("", 24, {1, 1, 1, 1}, false);
  text["wrap"] = false;
  Json notice = object("Copied", Json::array({rect(0, -215, 900, 60), block({0.1f, 0.14f, 0.2f, 0.85f})}),
                       Json::array({object("Tick", Json::array({rect(-415, 0, 44, 44), image("button_ok.svg")})),
                                    textObject("Text", 25, 0, 830, 56, text)}));
  notice["active"] = false;
  return object("Links", Json::array({stretched()}),
                Json::array({button("Share", "button_share.svg", 360, -300, 84, shareCall("OnAndroidTextSharingClick")),
                             button("Rate", "button_rate.svg", 460, -300, 84, shareCall("RateUs")),
                             button("Privacy", "button_privacy.svg", 560, -300, 84, shareCall("showPrivacy")), notice}));
}

/// The level workshop's hammer, bottom left, clear of the links and the top row.
Json workshopButton() {
  Json workshop = button("Workshop", "button_workshop.svg", -560, -300, 84, call("/Canvas/UIComponents/Workshop", "OpenWorkshop", "Open"));
  workshop["components"].push_back({{"type", "OpenWorkshop"}});
  return workshop;
}

Json menuControls() {
  Json soundOff = button("Sound Off", "button_sound_off.svg", -560, 290, 96, menuCall("Sound"));
  soundOff["active"] = false;
  return object("UIComponents", Json::array({stretched()}),
                Json::array({textObject("Title Shadow", 5, 163, 1000, 170, label("Pelloran", 124, {0.24f, 0.12f, 0.03f, 0.85f})),
                             textObject("Title", 0, 170, 1000, 170, label("Pelloran", 124, {1.0f, 0.8f, 0.2f, 1.0f})),
                             pressedByConfirm(button("Play", "button_play.svg", 0, -60, 200, menuCall("showWorldSelection"))),
                             button("Sound On", "button_sound_on.svg", -560, 290, 96, menuCall("Mute")), soundOff,
                             button("Settings", "button_settings.svg", -450, 290, 96, call("/Canvas/Comfort", "ComfortPanel", "Open")),
                             button("Achievements", "button_trophy.svg", -340, 290, 96, menuCall("ShowAchievements")),
                             button("Leaderboard", "button_leaderboard.svg", -230, 290, 96, menuCall("ShowLeaderboard")),
                             button("Quit", "button_close.svg", 560, 290, 96, menuCall("showExitPanel")), workshopButton(),
                             shareButtons()}));
}

Json wideButton(const std::string& name, float x, const std::string& operation) {
  return object(name,
                Json::array({rect(x, -140, 240, 72), image("button_wide.svg"),
                             {{"type", "UIButton"}, {"onClick", Json::array({menuCall(operation)})}}}),
                Json::array({textObject("Text", 0, 4, 220, 60, label("", 32, {1, 1, 1, 1}))}));
}

// The comfort settings, standing in for the menu's controls while open.
Json comfortPanel() {
  return {{"template", "ComfortPanel"},
          {"components", Json::array({{{"type", "ComfortPanel"}, {"covered", "/Canvas/UIComponents"}}})}};
}

Json canvas() {
  // The landscape layers are as wide as the screen and keep their proportions (32 × 12). The
  // sky's own sun falls where a 16:9 crop cuts it, or behind the buttons and the title: the sky
  // shows its right part, its sun out of view, and the menu's sun stands whole in the free sky
  // under the top-left buttons.
  Json sky = coverImage("bg_forest_sky.svg");
  sky["coverAlign"] = {1, 0.5};
  Json backdrop = object("Backdrop", Json::array({stretched(), sky}),
                         Json::array({object("Sun", Json::array({rect(-490, 130, 365, 365), image("sun.svg")})),
                                      object("Hills", Json::array({rect(0, -120, 1280, 480), image("bg_forest_far.svg")})),
                                      object("Trees", Json::array({rect(0, -120, 1280, 480), image("bg_forest_mid.svg")}))}));
  Json lockPopup = popUp("Lock Popup", Json::array({textObject("Title", 0, 130, 560, 70, ink("", 44)),
                                                    textObject("Description", 0, 10, 520, 150, ink("", 30)),
                                                    pressedByConfirm(button("Ok", "button_ok.svg", 0, -140, 100, menuCall("unlockPoupOkClick")))}));
  Json snowLockPopup =
      popUp("Snow Lock Popup", Json::array({textObject("Title", 0, 150, 560, 70, ink("", 44)),
                                            object("Lock", Json::array({rect(0, 55, 110, 110), image("lock.svg")})),
                                            starCount("Needed", -50, "Count", "40"),
                                            pressedByConfirm(button("Ok", "button_ok.svg", 0, -140, 100, menuCall("unlockPoupOkClick")))}));
  Json rate = popUp("Rate Popup", Json::array({textObject("Title", 0, 130, 560, 70, ink("", 44)),
                                               textObject("Description", 0, 15, 520, 150, ink("", 30)),
                                               pressedByConfirm(wideButton("Okay", -140, "rateNow")), wideButton("Later", 140, "rateLater")}));
  Json exitPanel =
      popUp("Exit Panel", Json::array({textObject("Title", 0, 130, 560, 70, ink("", 44)),
                                       textObject("Question", 0, 15, 520, 130, ink("", 32)),
                                       pressedByConfirm(button("Yes", "button_ok.svg", -110, -140, 100, menuCall("quit"))),
                                       button("No", "button_close.svg", 110, -140, 100, menuCall("hideExitPanel"))}));
  return object("Canvas", Json::array({{{"type", "Canvas"}}, {{"type", "UIRect"}}}),
                Json::array({backdrop, menuControls(), worldPanel(), lockPopup, snowLockPopup, rate, exitPanel, comfortPanel()}));
}

Json controller() {
  const std::string panel = "/Canvas/WorldPanel/";
  Json c = {{"type", "MainMenuController"},
            {"sound", "/Canvas/UIComponents/Sound On"},
            {"mute", "/Canvas/UIComponents/Sound Off"},
            {"UIComponents", "/Canvas/UIComponents"},
            {"ExitPanel", "/Canvas/Exit Panel"},
            {"WorldPanel", "/Canvas/WorldPanel"},
            {"rateUsPopup", "/Canvas/Rate Popup"},
            {"nStarCount", panel + "Forest/Forest Stars/Count"},
            {"dStartCount", panel + "Desert/Desert Stars/Count"},
            {"sStarCount", panel + "Snow/Snow Stars/Count"},
            {"desertStars", panel + "Desert/Desert Stars"},
            {"snowStars", panel + "Snow/Snow Stars"},
            {"desertLock", panel + "Desert/Desert Lock"},
            {"snowLock", panel + "Snow/Snow Lock"},
            {"lockPopup", "/Canvas/Lock Popup"},
            {"snowLockPopup", "/Canvas/Snow Lock Popup"},
            {"natureWorldTopText", panel + "Forest/Top Text"},
            {"natureWorldBottomText", panel + "Forest/Bottom Text"},
            {"desertWorldTopText", panel + "Desert/Top Text"},
            {"desertWorldBottomText", panel + "Desert/Bottom Text"},
            {"snowyWorldTopText", panel + "Snow/Top Text"},
            {"snowyWorldBottomText", panel + "Snow/Bottom Text"},
            {"exitPanelText", "/Canvas/Exit Panel/Board/Title"},
            {"areYouSurePanelText", "/Canvas/Exit Panel/Board/Question"},
            {"rateUsText", "/Canvas/Rate Popup/Board/Title"},
            {"rateUsDescriptionText", "/Canvas/Rate Popup/Board/Description"},
            {"okayButtonText", "/Canvas/Rate Popup/Board/Okay/Text"},
            {"laterButtonText", "/Canvas/Rate Popup/Board/Later/Text"},
            {"worldLockedText", "/Canvas/Lock Popup/Board/Title"},
            {"snowWorldLockedText", "/Canvas/Snow Lock Popup/Board/Title"},
            {"worldLockedDescriptionText", "/Canvas/Lock Popup/Board/Description"},
            {"desLockTxt", panel + "Desert/Desert Lock/Text"},
            {"snowLockTxt", panel + "Snow/Snow Lock/Text"}};
  return object("MainMenu", Json::array({c, {{"type", "AdScriptExit"}}, {{"type", "AdLaunch"}}}));
}

Json shareAndRate() {
  return object("Share And Rate", Json::array({{{"type", "ShareAndRate"},
                                                {"copiedNotice", "/Canvas/UIComponents/Links/Copied"},
                                                {"copiedText", "/Canvas/UIComponents/Links/Copied/Text"}}}));
}

}  // namespace

std::string mainMenuSceneText() {
  Json camera = object("Main Camera", Json::array({{{"type", "Camera"}, {"orthographicSize", 5}, {"background", "#2b3a55"}}}));
  camera["tag"] = "MainCamera";
  camera["position"] = {0, 0, -10};
  Json scene = {{"comment", "Generated by tools/menuscenes; do not edit by hand."},
                {"objects", Json::array({camera, {{"template", "AudioManager"}}, {{"template", "AdScript"}},
                                          {{"template", "AchievementsLeaderboard"}}, controller(),
                                          shareAndRate(), canvas()})}};
  return scene.dump(1) + "\n";
}

}  // namespace pelloran
