/*
 * Copies, restores, compares and empties the game's process-wide statics through one visitor.
 * visitStatics hands each listed field by reference to a lambda; capture appends copies to
 * `values`, while restore and operator== find them again by position alone. The start-value copy
 * is built once, during static initialisation, and afterwards only handed out by const reference.
 */
#include "game/core/game_statics.h"

#include <type_traits>

#include "engine/core/object.h"
#include "game/actors/bird_animations.h"
#include "game/actors/pig.h"
#include "game/core/game_manager.h"
#include "game/core/game_play_controller.h"
#include "game/core/game_script.h"
#include "game/core/global.h"
#include "game/core/level_buildup.h"
#include "game/core/pop_up_manager.h"
#include "game/core/skip_lvl_click.h"
#include "game/menus/audio_manager.h"
#include "game/menus/bg_sound_script.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/scene_loader.h"
#include "game/menus/sounds_handler.h"
#include "game/services/achievements_leaderboard.h"
#include "game/services/ad_script.h"
#include "game/services/ad_script_enter.h"
#include "game/services/ad_script_exit.h"
#include "game/services/ads_manager.h"
#include "game/services/services_host.h"

namespace pelloran {

namespace {

// Lets dropHandles pick out handle fields at compile time, whatever type they point to.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

}  // namespace

// The one list of the statics: capture, restore and dropHandles all walk it.
template <class Visit>
void GameStatics::visitStatics(Visit&& visit) {
  // The position of a line here is the index of its value in every copy: currentLevel is
  // values[0], target values[1]. Each field must be copyable, to fit into std::any, and comparable
  // with ==.
  visit(Global::currentLevel);
  visit(Global::target);
  visit(Global::count);
  visit(Global::birdCount);
  visit(Global::TotalbirdCount);
  visit(Global::botList);
  visit(Global::brokenBotList);
  visit(Global::isBottleCollission);
  visit(Global::rewardUsed);
  visit(Global::tutorialDisplaye);
  visit(Global::noOfTries);
  visit(Global::retryCount);
  visit(Global::retryCount1);
  visit(Global::retryCount2);
  visit(Global::retryCount3);
  visit(Global::retryCount4);
  visit(Global::isSkipActive);
  visit(Global::isContinuePopActive);
  visit(Global::isRewardVidAvail);
  visit(Global::lastAdDisplayTime);
  visit(Global::AdInterval);
  visit(Global::AdGap1);
  visit(Global::AdGap2);
  visit(Global::AdGap3);
  visit(Global::AdGap4);
  visit(Global::const1);
  visit(Global::backFillAdGap);
  visit(Global::backFillAdGapToContinue);
  visit(Global::isFirstTime);
  visit(Global::isLaunchAdDisplayed);
  visit(Global::loadedFromServer);
  visit(Global::world);
  visit(Global::fromLevelSelection);
  visit(GameManager::gameState);
  visit(GameManager::blackBg2);
  visit(GameManager::levelup2);
  visit(GameManager::retry2);
  visit(GameManager::txt2);
  visit(GameManager::gameFailedMsg2);
  visit(GameManager::gameFailed2);
  visit(GameScript::isGameOver);
  visit(GameScript::isReplay);
  visit(GameScript::sceneName);
  visit(GamePlayController::count);
  visit(Pig::gameMngr);
  visit(BirdAnimations::Instance);
  visit(PopUpManager::skipbtn);
  visit(PopUpManager::watchVideoPup);
  visit(PopUpManager::continueVideoPup);
  visit(LevelBuildup::Instance);
  visit(SkipLvlClick::skipLevelPopUp);
  visit(AudioManager::Instance);
  visit(BGSoundScript::Instance);
  visit(SoundsHandler::ismutemusic);
  visit(SoundsHandler::ismutesound);
  visit(SoundsHandler::Instance);
  visit(SceneLoader::Instance);
  visit(AdScript::instance);
  visit(AdScript::rewardLoaded);
  visit(AdScript::hideSkipRewardBtn);
  visit(AdScript::continueReward);
  visit(AdScript::gm);
  visit(AdScriptEnter::hasShownAdOneTime);
  visit(AdScriptExit::rewardLoaded);
  visit(AdsManager::Instance);
  visit(ServicesHost::instance);
  visit(AchievementsLeaderboard::Instance);
  visit(MainMenuController::isExitClicked);
  visit(MainMenuController::UIComponents2);
  visit(MainMenuController::ExitPanel2);
}

// The copy owns its values, so later changes to the statics do not reach it.
GameStatics GameStatics::capture() {
  GameStatics out;
  // Each std::any holds the field's own type, for example an int for Global::target, and the casts
  // in restore and operator== rely on that.
  visitStatics([&out](const auto& field) { out.values.emplace_back(field); });
  return out;
}

void GameStatics::restore() const {
  std::size_t next = 0;
  // The cast names the exact stored type; another type at this index would throw
  // std::bad_any_cast. `values` must therefore come from capture().
  visitStatics([this, &next](auto& field) { field = std::any_cast<std::decay_t<decltype(field)>>(values[next++]); });
}

namespace {

// Taken during static initialisation, after the statics of every header included above: an
// inline static defined earlier in this file is initialised before this copy is.
const GameStatics kStartValues = GameStatics::capture();

}  // namespace

// Usable once this file's static initialisation has run; an initialiser elsewhere that ran earlier
// would read an unconstructed object.
const GameStatics& GameStatics::startValues() { return kStartValues; }

// The live statics supply only type and position here; the values compared come from the two
// copies.
bool GameStatics::operator==(const GameStatics& other) const {
  std::size_t next = 0;
  bool same = values.size() == other.values.size();
  visitStatics([&](const auto& field) {
    using Field = std::decay_t<decltype(field)>;
    // Once `same` is false nothing more is read, so copies of different length are never indexed.
    if (same) same = std::any_cast<const Field&>(values[next]) == std::any_cast<const Field&>(other.values[next]);
    ++next;
  });
  return same;
}

// Changes the live statics, not a copy, so a caller that wants the handles back must capture
// first. LevelBuildup::Instance becomes empty, while Global::target keeps its number.
void GameStatics::dropHandles() {
  visitStatics([](auto& field) {
    using Field = std::decay_t<decltype(field)>;
    if constexpr (IsRef<Field>::value) field = Field{};
  });
}

}  // namespace pelloran
