#pragma once

// Where a label draws its text block, in design pixels: the measure that tells whether texts
// stay inside their panels and apart from each other.

#include "engine/engine.h"
#include "engine/text/font_text_rasterizer.h"
#include "engine/text/text_style.h"
#include "engine/ui/ui_label.h"

namespace pelloran::testing {

/// The label's text block, placed in its rectangle as the label places it.
inline DesignRect textBlockOf(Engine& engine, const UILabel& label) {
  const auto image = FontTextRasterizer::of(engine).image(label.text, label.styleFor(1.0f));
  const Vec2 size(static_cast<float>(image->pixels.width), static_cast<float>(image->pixels.height));
  const DesignRect rect = label.screenRect();
  const Vec2 room = rect.size();
  const float left = rect.min.x + (room.x - size.x) * 0.5f * static_cast<float>(horizontalPlace(label.alignment) + 1);
  const float top = rect.max.y - (room.y - size.y) * 0.5f * static_cast<float>(verticalPlace(label.alignment) + 1);
  return {{left, top - size.y}, {left + size.x, top}};
}

}  // namespace pelloran::testing
