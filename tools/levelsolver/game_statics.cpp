/*
 * Returns the game's process-wide state to its starting values, partly by direct assignment and
 * partly through each class's own reset. LevelRun calls this before it creates its engine, so a
 * static left out here would carry over from one play into the next.
 */
#include "tools/levelsolver/game_statics.h"

#include "game/actors/bird_animations.h"
#include "game/actors/pig.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/pop_up_manager.h"
#include "game/core/skip_lvl_click.h"
#include "game/menus/audio_manager.h"
#include "game/menus/bg_sound_script.h"
#include "game/menus/sounds_handler.h"
#include "game/services/ad_script.h"

namespace pelloran::levelsolver {

void resetGameStatics() {
  Global::resetToStartValues();
  GameScript::isGameOver = false;
  GameScript::isReplay = false;
  GameScript::sceneName = "LEVEL_SELECT_new";
  GameManager::resetStatics();
  Pig::resetStatics();
  BirdAnimations::resetStatics();
  PopUpManager::resetStatics();
  SkipLvlClick::resetStatics();
  AudioManager::resetStatics();
  BGSoundScript::resetStatics();
  SoundsHandler::resetStatics();
  AdScript::resetStatics();
}

}  // namespace pelloran::levelsolver
