#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pelloran {

/// One of the three worlds, by its one-letter code.
enum class World { Forest, Desert, Snow };

/// "N", "D" or "S".
std::string_view worldCode(World world);
std::optional<World> worldFromCode(std::string_view code);

/// The world a level number belongs to; nullopt for numbers that are no level.
std::optional<World> worldOfLevel(int level);
bool isLevel(int level);

/// Every level of a world, in play order (forest: 1–12 then 113–150).
std::span<const int> levelsOfWorld(World world);

/// The number the player sees: 113 → 13, 213 → 13, 25 → 1.
int displayNumber(int level);

/// The level NextLevel leads to: 12 → 113, 150 → 13, 24 → 213, 224 → 25, else n + 1.
int successorLevel(int level);

/// The last level of each world (150, 224, 36), which shows the world-completed text.
bool isLastLevelOfWorld(int level);

/// "LEVEL7", "LEVEL113".
std::string levelSceneName(int level);
/// The level number of a "LEVEL<n>" scene name, or nullopt.
std::optional<int> levelFromSceneName(std::string_view sceneName);

/// Scene names.
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kLevelSelectScene = "LEVEL_SELECT_new";
inline constexpr const char* kTutorialScene = "Tutorial Scene";

/// Stored-settings keys.
inline constexpr const char* kSoundKey = "SOUND";
inline constexpr const char* kRatedKey = "RATED";
inline constexpr const char* kScoreKey = "Score";
/// "level" followed by the level number: the stars earned there.
std::string levelStarsKey(int level);

}  // namespace pelloran
