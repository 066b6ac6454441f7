#pragma once

#include "engine/engine_config.h"

namespace pelloran {

class Engine;

/// The scene the game opens on when no --scene is given: the splash, which leads to the main
/// menu.
inline constexpr const char* kFirstScene = "Splash";

/// Makes every game component known to the engine (scene files name them).
void registerGameComponents();

/// Prepares an engine for the game: components, scene sources.
void prepareGame(Engine& engine);

/// Puts every process-wide game static back to its start value, so each level played in one
/// process (tests, the level solver) starts exactly as in a fresh game.
void resetGameStatics();

/// The same for every static a level's play reads and writes: all but the open workshop's, so
/// that the workshop can play its level in a sandbox and find its session as it left it.
void resetLevelPlayStatics();

/// Runs the game with these settings; returns the process exit code.
int runGame(const EngineConfig& config);

}  // namespace pelloran
