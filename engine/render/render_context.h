#pragma once

#include <span>
#include <string>

#include "engine/render/render_types.h"

namespace pelloran {

class Drawable;
class Engine;
class RenderBackend;

/// What a Drawable draws with, valid during Drawable::draw only.
///
/// Output pixels have their origin at the top-left of the render target; the 1280 × 720 design
/// screen is letterboxed into it. World points go through the main camera; design points
/// (origin bottom-left, as Input reports) through the letterbox.
class RenderContext {
 public:
  RenderContext(Engine& engine, RenderBackend& backend) : owner(engine), target(backend) {}

  Engine& engine() const { return owner; }

  /// World point to output pixels, through the main camera.
  Vec2 worldToPixels(Vec2 world) const;
  /// Output pixels per world unit (0 without a main camera).
  float pixelsPerUnit() const;
  /// The world rectangle the main camera shows.
  WorldRect visibleWorld() const;
  /// Design-screen point (1280 × 720, origin bottom-left) to output pixels.
  Vec2 designToPixels(Vec2 design) const;
  /// Output pixels per design pixel.
  float pixelsPerDesignPixel() const;

  /// A sprite file (under content/art/, .svg or .png) rasterised for about `pixelSize` on
  /// screen; invalid (and one log line the first time) when the file cannot be loaded.
  TextureRef sprite(const std::string& file, Vec2 pixelSize);
  /// A sprite file's size in local units (SVG viewBox or PNG pixels / 100); 0 when missing.
  Vec2 spriteLocalSize(const std::string& file);
  /// Uploads an image as a texture (text, generated art); release it when done.
  TextureRef createTexture(const Image& image);
  void releaseTexture(TextureRef& texture);
  /// Draws nothing: names the rasters `drawables` lack, has them made side by side, and makes
  /// their textures, so that drawing them next takes no wait per raster.
  void nameRasters(std::span<Drawable* const> drawables);
  /// Draws nothing: has the rasters `drawables` lack made on workers, without waiting for them,
  /// where a window draws the nearest raster while the right one is made. For art out of view.
  void nameRastersAhead(std::span<Drawable* const> drawables);

  void drawTexture(const TextureQuad& quad);
  /// Triangles (three indices each) in output pixels, textured (or plain when invalid).
  void drawGeometry(std::span<const RenderVertex> vertices, std::span<const int> indices, TextureRef texture);
  /// Line segments, output pixels, two points a segment.
  void drawLines(std::span<const Vec2> points, Color color);
  /// A filled rectangle, output pixels.
  void fillRect(Vec2 topLeft, Vec2 size, Color color);

  RenderBackend& backend() const { return target; }

 private:
  Engine& owner;
  RenderBackend& target;
};

}  // namespace pelloran
