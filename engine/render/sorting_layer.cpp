/*
 * Looks a name up by linear scan; matching is exact and case-sensitive.
 */
#include "engine/render/sorting_layer.h"

namespace pelloran {

int sortingLayerIndex(std::string_view name) {
  for (int i = 0; i < kSortingLayerCount; ++i)
    if (kSortingLayerNames[i] == name) return i;
  return -1;
}

}  // namespace pelloran
