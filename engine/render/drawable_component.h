#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/render/drawable.h"

namespace pelloran {

/// Base of the components the renderer draws: registered while enabled on an active object,
/// placed in the draw order by sorting layer name and order in layer.
class DrawableComponent : public Component, public Drawable {
 public:
  /// "Background", "Default", "Foreground" or "UI" (back to front).
  std::string sortingLayer = "Default";
  int orderInLayer = 0;

  SortKey sortKey() const override;
  void onEnable() override;
  void onDisable() override;

 private:
  mutable std::string resolvedName;
  mutable int resolvedLayer = 1;
};

}  // namespace pelloran
