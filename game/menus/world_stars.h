#pragma once

namespace pelloran {

class KeyValueStore;

/// Stars stored for the forest levels (1–12, 113–150); a missing key counts 0.
int getNatureStars(const KeyValueStore& store);
/// Stars stored for the desert levels (13–24, 213–224).
int getDesertStars(const KeyValueStore& store);
/// Stars stored for the snow levels (25–36).
int getSnowStars(const KeyValueStore& store);

/// Forest stars that open the desert world, and desert stars that open the snow world.
inline constexpr int kDesertOpensAt = 80;
inline constexpr int kSnowOpensAt = 40;

}  // namespace pelloran
