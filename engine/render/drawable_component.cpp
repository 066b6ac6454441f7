#include "engine/render/drawable_component.h"

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layer.h"

namespace pelloran {

SortKey DrawableComponent::sortKey() const {
  if (resolvedName != sortingLayer) {
    // Resolved once per change rather than per frame; an unknown name draws in "Default".
    resolvedName = sortingLayer;
    resolvedLayer = sortingLayerIndex(sortingLayer);
    if (resolvedLayer < 0) {
      engine().log().line("render: " + gameObject().name() + ": unknown sorting layer '" + sortingLayer +
                          "', drawn in Default");
      resolvedLayer = 1;
    }
  }
  return SortKey{resolvedLayer, orderInLayer};
}

void DrawableComponent::onEnable() { engine().renderer().addDrawable(*this); }
void DrawableComponent::onDisable() { engine().renderer().removeDrawable(*this); }

}  // namespace pelloran
