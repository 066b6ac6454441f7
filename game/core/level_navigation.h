#pragma once

#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace pelloran {

class Engine;

/// Shows or hides a scene object; nothing when it is missing.
void setShown(const Ref<GameObject>& object, bool shown);

/// The button click, when the stored "SOUND" is 1 and the audio manager exists.
void playClick(Engine& engine);

/// Asks the ad orchestration, if there is one, to run one of its operations by name (a banner,
/// an interstitial, its per-scene reset): the controls only say when, the pacing is its own.
void askAds(std::string_view operation);

/// Takes the banner off the screen, if there is an ad orchestration.
void hideBanner();

/// Loads a scene behind the scene-loading overlay.
void loadBehindOverlay(Engine& engine, std::string_view sceneName);

/// Where the next-level button leads from `level`: the successor level's scene, or, where the
/// successor is no level (after the last level of the play order), the level selection.
std::string sceneAfter(int level);

/// Moves on from `level` as the next-level button does. After the last level of the play order
/// the level selection opens on that level's world, where every level shows its stars.
void goOnFrom(Engine& engine, int level);

}  // namespace pelloran
