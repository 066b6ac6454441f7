#pragma once

#include <array>

namespace pelloran {

class Engine;
class KeyValueStore;

/// Store keys of the comfort choices.
inline constexpr const char* kReduceEffectsKey = "COMFORT_REDUCE_EFFECTS";
inline constexpr const char* kTextSizeKey = "COMFORT_TEXT_SIZE";
inline constexpr const char* kLeftHandedKey = "COMFORT_LEFT_HANDED";

/// The text sizes a player can choose, in percent of the designed size.
inline constexpr std::array<int, 3> kTextSizes = {100, 125, 150};

/// The player's comfort choices: calmer effects, larger text, the in-level buttons on the
/// other side. The defaults are the game as designed.
struct ComfortSettings {
  /// No shakes and no flashes.
  bool reduceEffects = false;
  /// One of kTextSizes.
  int textSizePercent = 100;
  /// The in-level button group mirrored to the other side of the screen.
  bool leftHanded = false;

  /// The stored choices; a missing or unknown value reads as the default.
  static ComfortSettings load(const KeyValueStore& store);
  void save(KeyValueStore& store) const;
  /// The engine's part: the label text scale.
  void applyTo(Engine& engine) const;

  /// The stored choices of the engine's store.
  static ComfortSettings of(Engine& engine);
};

/// The text size after `percent` in kTextSizes, round to the first.
int nextTextSize(int percent);

}  // namespace pelloran
