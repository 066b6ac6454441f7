/*
 * Runs the menu from a start-up routine, a per-frame poll and the button handlers that `reflect`
 * registers by name. The start-up routine settles the configuration first, then chooses the
 * visible panel, fills the labels and opens worlds from the stored star counts. The handlers share
 * state through the key-value store (sound setting, rated mark), through Global (chosen world,
 * return from the level selection) and through static members that pass on a quit request. Panels
 * and labels are reached through helpers that skip an empty reference, so a scene may leave some
 * of them unset.
 */
#include "game/menus/main_menu_controller.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_label.h"
#include "game/core/game_config.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/menus/game_links.h"
#include "game/menus/click_sound.h"
#include "game/menus/comfort_panel.h"
#include "game/menus/world_stars.h"
#include "game/services/achievements_leaderboard.h"
#include "game/services/services_host.h"
#include "game/text/menu_texts.h"
#include "platform/rating/rate_prompt.h"
#include "platform/system_language.h"
#include "platform/web_request.h"

namespace pelloran {

namespace {

constexpr float kWorldSelectionDelay = 0.5f;
// The configuration document has thirteen small members; anything far larger is not it.
constexpr std::size_t kConfigurationMaxBytes = 16 * 1024;
// The start-up routine waits for the request before it fills the labels and totals, so a larger
// value can lengthen that wait.
constexpr long kConfigurationTimeoutMilliseconds = 4000;

void setShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->setActive(shown);
}

// A missing object counts as hidden; without a world panel the back key therefore goes straight to
// the quit request.
bool isShown(const Ref<GameObject>& object) {
  const GameObject* o = object.get();
  return o && o->activeSelf();
}

// The text is copied into a new string for the label, so a view of a temporary, such as a
// `std::to_string` result, is fine here.
void setText(const Ref<UILabel>& label, std::string_view text) {
  if (UILabel* l = label.get()) l->setText(std::string(text));
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares WebRequest,
// and the `unique_ptr` member needs the complete type to delete it.
MainMenuController::MainMenuController() = default;
MainMenuController::~MainMenuController() = default;

void MainMenuController::reflect(TypeInfo& type) {
  using M = MainMenuController;
  Reflector<M>(type, "MainMenuController")
      .field("sound", &M::sound)
      .field("mute", &M::mute)
      .field("UIComponents", &M::UIComponents)
      .field("ExitPanel", &M::ExitPanel)
      .field("WorldPanel", &M::WorldPanel)
      .field("rateUsPopup", &M::rateUsPopup)
      .field("nStarCount", &M::nStarCount)
      .field("dStartCount", &M::dStartCount)
      .field("sStarCount", &M::sStarCount)
      .field("desertStars", &M::desertStars)
      .field("snowStars", &M::snowStars)
      .field("desertLock", &M::desertLock)
      .field("snowLock", &M::snowLock)
      .field("lockPopup", &M::lockPopup)
      .field("snowLockPopup", &M::snowLockPopup)
      .field("natureWorldTopText", &M::natureWorldTopText)
      .field("natureWorldBottomText", &M::natureWorldBottomText)
      .field("desertWorldTopText", &M::desertWorldTopText)
      .field("desertWorldBottomText", &M::desertWorldBottomText)
      .field("snowyWorldTopText", &M::snowyWorldTopText)
      .field("snowyWorldBottomText", &M::snowyWorldBottomText)
      .field("exitPanelText", &M::exitPanelText)
      .field("areYouSurePanelText", &M::areYouSurePanelText)
      .field("rateUsText", &M::rateUsText)
      .field("rateUsDescriptionText", &M::rateUsDescriptionText)
      .field("okayButtonText", &M::okayButtonText)
      .field("laterButtonText", &M::laterButtonText)
      .field("worldLockedText", &M::worldLockedText)
      .field("snowWorldLockedText", &M::snowWorldLockedText)
      .field("worldLockedDescriptionText", &M::worldLockedDescriptionText)
      .field("desLockTxt", &M::desLockTxt)
      .field("snowLockTxt", &M::snowLockTxt)
      .operation("PlayGame", &M::PlayGame)
      .operation("unlockPoupOkClick", &M::unlockPoupOkClick)
      .operation("showWorldSelection", &M::showWorldSelection)
      .operation("showWorldSelection2", &M::showWorldSelection2)
      .operation("hideWorldSelection", &M::hideWorldSelection)
      .operation("rateNow", &M::rateNow)
      .operation("ShowAchievements", &M::ShowAchievements)
      .operation("ShowLeaderboard", &M::ShowLeaderboard)
      .operation("rateLater", &M::rateLater)
      .operation("Sound", &M::Sound)
      .operation("Mute", &M::Mute)
      .operation("showExitPanel", &M::showExitPanel)
      .operation("hideExitPanel", &M::hideExitPanel)
      .operation("quit", &M::quit);
}

void MainMenuController::start() { startRoutine(startUp()); }

// A routine and not a plain method, because it may suspend for several frames; `update` and the
// button handlers must cope with a menu whose labels and totals are not filled yet.
Routine MainMenuController::startUp() {
  const std::string address = gameSettings(engine()).configAddress;
  // The delivered settings leave the address empty on purpose: the defaults in Global stand.
  if (!Global::loadedFromServer && address.empty()) {
    engine().log().info("configuration: no address is set; the built-in values stay");
    // Setting the flag here also makes the next block skip the request, on this visit and on later
    // ones.
    Global::loadedFromServer = true;
  }
  if (!Global::loadedFromServer) {
    // Held in a member because the wait spans frames: the condition reads `configRequest` again on
    // later frames, long after this statement has ended.
    configRequest = std::make_unique<WebRequest>(
        WebRequestDef{address, kConfigurationTimeoutMilliseconds, kConfigurationMaxBytes});
    // The request runs on its own thread; the menu keeps drawing frames while it does.
    if (!configRequest->done()) co_await waitUntil([this] { return configRequest->done(); });
    requestConfiguration();
    // Released only after `requestConfiguration`, which works on a reference to the reply inside
    // the request.
    configRequest.reset();
  }
  // A one-time signal: coming back from the level selection opens the menu on the world panel. It
  // is cleared at once so that the next ordinary visit starts with the main buttons.
  if (Global::fromLevelSelection) {
    setShown(UIComponents, false);
    setShown(WorldPanel, true);
    Global::fromLevelSelection = false;
  }
  fillLabels();
  showTotalsAndOpenWorlds();
  setSoundButtons();
}

// A reply that cannot be read leaves the flag clear, so the next visit asks again.
void MainMenuController::requestConfiguration() {
  const WebReply& reply = configRequest->reply();
  // A failed request counts as settled: the flag is set, Global keeps its values and later visits
  // do not wait again. This differs from a reply that arrives but does not parse.
  if (!reply.ok) {
    engine().log().line("ERROR: " + reply.error);
    Global::loadedFromServer = true;
    return;
  }
  std::string error;
  const auto config = GameConfig::parse(reply.body, error);
  if (!config) {
    engine().log().line("configuration: ignored: " + error);
    return;
  }
  // Global is touched only after the whole document has parsed, so a rejected reply changes
  // nothing there.
  config->copyToGlobal();
  Global::loadedFromServer = true;
}

void MainMenuController::fillLabels() {
  const CatalogueLanguage language = playerLanguage(engine().config().language);
  // The `pelloran::` prefix is needed: inside the class the plain name finds the member label,
  // which hides the free function of the same name.
  setText(natureWorldTopText, pelloran::natureWorldTopText(language));
  for (const Ref<UILabel>* label : {&natureWorldBottomText, &desertWorldBottomText, &snowyWorldBottomText})
    setText(*label, pelloran::worldText(language));
  setText(desertWorldTopText, pelloran::desertWorldTopText(language));
  setText(snowyWorldTopText, pelloran::snowyWorldTopText(language));
  setText(exitPanelText, pelloran::exitText(language));
  setText(areYouSurePanelText, pelloran::areYouSureText(language));
  setText(rateUsText, pelloran::rateUsText(language));
  setText(rateUsDescriptionText, pelloran::rateUsDescriptionText(language));
  setText(okayButtonText, pelloran::okayText(language));
  setText(laterButtonText, pelloran::laterText(language));
  for (const Ref<UILabel>* label : {&worldLockedText, &snowWorldLockedText})
    setText(*label, pelloran::worldLockedText(language));
  setText(worldLockedDescriptionText, pelloran::worldLockedDescriptionText(language));
  setText(desLockTxt, pelloran::worldLockedDescriptionText(language));
  setText(snowLockTxt, pelloran::snowLockedDescriptionText(language));
}

// Only ever opens worlds: the stars appear and the lock goes, but nothing here puts a lock back. A
// world that is still closed keeps the look the scene gave it, so the scene must start with both
// worlds locked.
void MainMenuController::showTotalsAndOpenWorlds() {
  const KeyValueStore& store = engine().store();
  const int forest = getNatureStars(store);
  setText(nStarCount, std::to_string(forest));
  engine().log().info("Nature Stars" + std::to_string(forest));
  setText(dStartCount, std::to_string(getDesertStars(store)));
  setText(sStarCount, std::to_string(getSnowStars(store)));
  if (worldOpen("D")) {
    setShown(desertStars, true);
    setShown(desertLock, false);
  }
  if (worldOpen("S")) {
    setShown(snowStars, true);
    setShown(snowLock, false);
  }
}

void MainMenuController::setSoundButtons() {
  KeyValueStore& store = engine().store();
  // On a first run the key is missing and sound starts switched on. After that, a stored value
  // other than 1 counts as off.
  if (!store.hasKey(kSoundKey)) store.setInt(kSoundKey, 1);
  const bool on = store.getInt(kSoundKey) == 1;
  setShown(sound, on);
  setShown(mute, !on);
}

// The worlds open in a chain: nature stars open the desert, and desert stars, not nature stars,
// open the snow world. The limits are inclusive, so exactly `kDesertOpensAt` nature stars are
// enough and one fewer is not. An unknown name counts as closed.
bool MainMenuController::worldOpen(std::string_view world) const {
  const KeyValueStore& store = engine().store();
  if (world == "N") return true;
  if (world == "D") return getNatureStars(store) >= kDesertOpensAt;
  if (world == "S") return getDesertStars(store) >= kSnowOpensAt;
  return false;
}

void MainMenuController::PlayGame(std::string world) {
  playClick(engine());
  // Stored before the scene load is requested and before the lock check, so it names the last
  // world pressed, even a locked one.
  Global::world = world;
  if (worldOpen(world)) engine().loadScene(kLevelSelectScene);
  else if (world == "D") setShown(lockPopup, true);
  else if (world == "S") setShown(snowLockPopup, true);
}

// Serves both locked-world pop-ups, so it hides the two without asking which one is open.
void MainMenuController::unlockPoupOkClick() {
  setShown(lockPopup, false);
  setShown(snowLockPopup, false);
}

void MainMenuController::showWorldSelection() {
  playClick(engine());
  // The target is given by name, so renaming the method means changing this string and the entry
  // in `reflect` too.
  invoke("showWorldSelection2", kWorldSelectionDelay);
}

void MainMenuController::showWorldSelection2() {
  setShown(UIComponents, false);
  setShown(WorldPanel, true);
}

// Returns to the main buttons unless the rating question is due: level 24 has a stored star entry,
// no rated mark exists and nothing has asked in this run. In that case the world panel stays up
// behind the pop-up, and `rateLater` makes the switch instead.
void MainMenuController::hideWorldSelection() {
  playClick(engine());
  const KeyValueStore& store = engine().store();
  RatePrompt& rating = ServicesHost::of(engine()).rating();
  // One question a run: the start-up prompt and this one never both ask.
  if (store.hasKey(levelStarsKey(24)) && !store.hasKey(kRatedKey) && !rating.askedThisRun()) {
    // Noted before the pop-up shows, so the next press in this run takes the normal way back.
    rating.noteAsked();
    setShown(rateUsPopup, true);
    return;
  }
  setShown(UIComponents, true);
  setShown(WorldPanel, false);
}

void MainMenuController::rateNow() {
  playClick(engine());
  openLink(engine(), gameSettings(engine()).ratingPage);
  // Stored on the press itself; nothing here learns whether a rating was given. `rateLater` stores
  // no mark, so a later run can ask again.
  engine().store().setString(kRatedKey, "Y");
  setShown(rateUsPopup, false);
}

void MainMenuController::rateLater() {
  playClick(engine());
  setShown(UIComponents, true);
  setShown(WorldPanel, false);
  setShown(rateUsPopup, false);
}

void MainMenuController::Sound() {
  playClick(engine());  // heard only if sound was already on
  setShown(sound, true);
  setShown(mute, false);
  // This write is what lasts: `update` sets both buttons from the stored value on each frame, so
  // changing the buttons alone would be undone.
  engine().store().setInt(kSoundKey, 1);
}

void MainMenuController::Mute() {
  // Must come before the setting is written: the click plays only while the stored setting is
  // still on.
  playClick(engine());
  setShown(sound, false);
  setShown(mute, true);
  engine().store().setInt(kSoundKey, 0);
}

void MainMenuController::ShowAchievements() {
  playClick(engine());
  // Without a service instance the press gives the click and nothing more.
  if (AchievementsLeaderboard* service = AchievementsLeaderboard::Instance.get()) service->ShowAchievement();
}

void MainMenuController::ShowLeaderboard() {
  playClick(engine());
  if (AchievementsLeaderboard* service = AchievementsLeaderboard::Instance.get()) service->ShowLeaderboard(0);
}

// Shows no panel itself. It raises the flag and copies both panel references into static members,
// where the watcher can use them without a link to this controller.
void MainMenuController::showExitPanel() {
  playClick(engine());
  isExitClicked = true;
  UIComponents2 = UIComponents;
  ExitPanel2 = ExitPanel;
  engine().log().info("Exit");
}

void MainMenuController::hideExitPanel() {
  playClick(engine());
  setShown(UIComponents, true);
  setShown(ExitPanel, false);
}

void MainMenuController::quit() {
  playClick(engine());
  engine().quit();
}

void MainMenuController::update() {
  // The mute key changes the setting behind the buttons' back: they follow it.
  setSoundButtons();
  // The order decides who gets the back key: the comfort panel first, then an open world panel,
  // and last the quit request. The comfort panel is asked only on a frame in which the key went
  // down.
  if (!engine().input().backKeyDown() || ComfortPanel::takesBackKey(engine())) return;
  if (isShown(WorldPanel)) {
    // Unlike `hideWorldSelection`, this way back plays no click and never asks for a rating.
    setShown(UIComponents, true);
    setShown(WorldPanel, false);
    return;
  }
  // The same request as in `showExitPanel`, without the click and the log entry.
  isExitClicked = true;
  UIComponents2 = UIComponents;
  ExitPanel2 = ExitPanel;
}

}  // namespace pelloran
