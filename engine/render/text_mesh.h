#pragma once

#include <string>

#include "engine/core/enum_range.h"
#include "engine/core/math.h"
#include "engine/render/drawable_component.h"
#include "engine/render/render_types.h"
#include "engine/render/text_rasterizer.h"

namespace pelloran {

struct TypeInfo;

/// Horizontal placement of text against its object's position.
enum class TextAnchor { Left = 0, Center = 1, Right = 2 };
template <>
struct EnumRange<TextAnchor> {
  static constexpr int first = 0, last = 2;
};

/// Text in the world (score pop-ups, signs), drawn through the renderer's TextRasterizer at its
/// size on screen, rotated and scaled with its object. Draws nothing until a rasterizer is set.
class TextMesh : public DrawableComponent {
 public:
  static void reflect(TypeInfo& type);

  std::string text;
  /// Height of a line in world units (before the object's scale).
  float size = 0.5f;
  Color color{};
  /// TextStyleBits.
  int style = 0;
  /// Font name; empty: the default for the text.
  std::string font;
  TextAnchor anchor = TextAnchor::Center;
  /// A rim of this colour around every letter, `outlineWidth` world units wide; keeps text
  /// readable over any scenery. Its alpha follows the text's. Alpha 0: no rim.
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
  float outlineWidth = 0.05f;
  /// The whole line stays on screen, a line's height from its edges: slid along the text's x
  /// axis where it would run off, and drawn smaller where it is wider than the view.
  bool keepInView = false;

  void draw(RenderContext& context) override;

 private:
  void drawOutline(RenderContext& context, TextRequest request, TextureQuad quad) const;

  bool warned = false;
};

}  // namespace pelloran
