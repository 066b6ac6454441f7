/*
 * Turns a label's settings into a text style in output pixels, gets the matching image from the
 * shared rasterizer and draws it as one quad. When the renderer asks for larger text, the style's
 * size is raised by trial measurements as far as the rectangle allows, and the result is
 * remembered in the label. Colour is baked into the image but alpha is applied at drawing, so
 * fading reuses the same image.
 */
#include "engine/ui/ui_label.h"

#include <cmath>

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/render/draw_signature.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"
#include "engine/text/font_text_rasterizer.h"

namespace pelloran {

// The field list lives in a template so that label types built on this one can register the same
// fields.
void UILabel::reflect(TypeInfo& type) {
  Reflector<UILabel> r(type, "UILabel");
  reflectLabelFields(r);
}

TextStyle UILabel::styleFor(float outputScale) const {
  const UIFrame frame = UIRect::frameOf(gameObject());
  TextStyle style;
  style.pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * outputScale * std::abs(frame.scale.y)));
  style.bold = bold;
  // Alpha is applied when drawing, so a fading label is not drawn again each frame.
  const Color c = drawColor();
  style.color = Color{c.r, c.g, c.b, 1.0f};
  // Zero stands for no wrapping, so a very narrow rectangle still gets a width of at least 1.
  style.wrapWidth = wrap ? std::max(1, static_cast<int>(frame.size.x * std::abs(frame.scale.x) * outputScale)) : 0;
  style.alignment = alignment;
  style.lineSpacing = lineSpacing;
  style.richText = richText;
  const float grow = engine().renderer().labelTextScale();
  // Must come last, because the trial measurements use the finished style, wrap width included.
  if (grow > 1.0f) style.pixelSize = grownPixelSize(style, grow, frame.size * glm::abs(frame.scale) * outputScale);
  return style;
}

int UILabel::grownPixelSize(const TextStyle& style, float grow, Vec2 room) const {
  // The key holds everything the measurement depends on, and the style in it still has the
  // designed size. A change in any part measures again.
  if (growth.text == text && growth.style == style && growth.grow == grow && growth.room == room) return growth.pixelSize;
  const int designed = style.pixelSize;
  int best = designed;
  // One past the largest size allowed. From 20 with grow 1.5 it is 31, and if sizes up to 27 fit,
  // the search tries 25, 28, 26 and 27 and returns 27. The designed size is never tried, so it is
  // the answer when nothing larger fits.
  int tooLarge = static_cast<int>(std::lround(static_cast<float>(designed) * grow)) + 1;
  // Wrapping makes the height grow by whole lines, but it still grows with the size, so a
  // bisection finds the largest size that fits.
  while (tooLarge - best > 1) {
    const int middle = (best + tooLarge) / 2;
    if (fits(style, middle, room))
      best = middle;
    else
      tooLarge = middle;
  }
  growth = {text, style, grow, room, best};
  return best;
}

bool UILabel::fits(const TextStyle& style, int pixelSize, Vec2 room) const {
  TextStyle tried = style;
  tried.pixelSize = pixelSize;
  const std::shared_ptr<const TextImage> image = FontTextRasterizer::of(engine()).image(text, tried);
  // Text without an image has nothing to overflow, so it counts as fitting.
  if (!image) return true;
  constexpr float kRounding = 1.0f;
  return static_cast<float>(image->pixels.width) <= room.x + kRounding &&
         static_cast<float>(image->pixels.height) <= room.y + kRounding;
}

namespace {

// Cuts a quad (output pixels) to a design rectangle through its source part; false when
// nothing is left.
bool cutToClip(RenderContext& context, const DesignRect& clip, TextureQuad& quad) {
  const Vec2 a = context.designToPixels({clip.min.x, clip.max.y});
  const Vec2 b = context.designToPixels({clip.max.x, clip.min.y});
  const Vec2 lo = quad.center - quad.size * 0.5f;
  const Vec2 hi = quad.center + quad.size * 0.5f;
  const Vec2 cutLo = glm::max(lo, a);
  const Vec2 cutHi = glm::min(hi, b);
  if (cutHi.x <= cutLo.x || cutHi.y <= cutLo.y) return false;
  // Must be set before the centre and size change, as it measures the cut against the uncut quad.
  // Cutting 25 off the left of a quad 100 wide gives a source from 0.25 with width 0.75. The quad
  // is taken to show its whole texture.
  quad.source = {(cutLo.x - lo.x) / quad.size.x, (cutLo.y - lo.y) / quad.size.y, (cutHi.x - cutLo.x) / quad.size.x,
                 (cutHi.y - cutLo.y) / quad.size.y};
  quad.center = (cutLo + cutHi) * 0.5f;
  quad.size = cutHi - cutLo;
  return true;
}

}  // namespace

bool UILabel::drawSignature(DrawSignature& out) const {
  addPlacement(out);
  // The renderer's text scale is added below along with the label's own fields, because styleFor()
  // picks the pixel size by it.
  out.add(std::string_view(text)).add(static_cast<std::uint64_t>(fontSize)).add(bold).add(lineSpacing);
  out.add(static_cast<std::uint64_t>(alignment)).add(wrap).add(richText).add(engine().renderer().labelTextScale());
  return true;
}

void UILabel::drawUI(RenderContext& context) {
  if (text.empty() || fontSize <= 0) return;
  const float outputScale = context.pixelsPerDesignPixel();
  const CachedText& cached = FontTextRasterizer::of(engine()).text(context, text, styleFor(outputScale));
  if (!cached.texture.valid()) return;
  const DesignRect rect = screenRect();
  const Vec2 topLeft = context.designToPixels({rect.min.x, rect.max.y});
  const Vec2 bottomRight = context.designToPixels({rect.max.x, rect.min.y});
  const Vec2 imageSize(static_cast<float>(cached.image->pixels.width), static_cast<float>(cached.image->pixels.height));
  const Vec2 room = bottomRight - topLeft;
  // Output pixels run down; the text block sits at the top, middle or bottom of the rectangle.
  const float x = topLeft.x + (room.x - imageSize.x) * 0.5f * static_cast<float>(horizontalPlace(alignment) + 1);
  // A place of -1, 0 or 1 puts none, half or all of the spare height above the text. Text taller
  // than the rectangle makes the spare height negative, so centred text sticks out equally at both
  // ends.
  const float y = topLeft.y + (room.y - imageSize.y) * 0.5f * static_cast<float>(verticalPlace(alignment) + 1);
  TextureQuad quad;
  quad.texture = cached.texture;
  quad.size = imageSize;
  // The corner is rounded to whole pixels, so an unturned image lands on the output's pixel grid
  // and stays sharp.
  quad.center = Vec2(std::round(x), std::round(y)) + imageSize * 0.5f;
  quad.angleDegrees = UIRect::frameOf(gameObject()).angleDegrees;
  // The image already carries the colour, so white leaves it unchanged and only the alpha acts.
  quad.tint = Color{1.0f, 1.0f, 1.0f, drawColor().a};
  if (const std::optional<DesignRect> clip = clipRect()) {
    if (!cutToClip(context, *clip, quad)) return;
  }
  context.drawTexture(quad);
}

}  // namespace pelloran
