#pragma once

#include <string_view>

namespace pelloran {

/// The sorting layers, back to front: "Background", "Default", "Foreground", "UI".
inline constexpr std::string_view kSortingLayerNames[] = {"Background", "Default", "Foreground", "UI"};
inline constexpr int kSortingLayerCount = 4;
inline constexpr int kUiSortingLayer = 3;

/// The index of a sorting layer by name (back to front), or -1 for an unknown name.
int sortingLayerIndex(std::string_view name);

}  // namespace pelloran
