#include "game/menus/world_stars.h"

#include <algorithm>
#include <climits>

#include "engine/store/key_value_store.h"
#include "game/core/levels.h"

namespace pelloran {

namespace {

// Summed wide: stored values are not validated, and a sum past the int range must not wrap.
int worldStars(const KeyValueStore& store, World world) {
  long long total = 0;
  for (int level : levelsOfWorld(world)) total += store.getInt(levelStarsKey(level));
  return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

}  // namespace

int getNatureStars(const KeyValueStore& store) { return worldStars(store, World::Forest); }
int getDesertStars(const KeyValueStore& store) { return worldStars(store, World::Desert); }
int getSnowStars(const KeyValueStore& store) { return worldStars(store, World::Snow); }

}  // namespace pelloran
