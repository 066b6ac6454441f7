/*
 * Draws the pieces of shattered sprites as textured polygons. draw() walks the physics world's
 * fragment groups and passes active pieces one at a time to drawPiece(), which refills the shared
 * vertex and index buffers for each. drawSignature() reports a digest only while no piece is
 * active.
 */
#include "engine/render/fragment_drawer.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sprite_fragment.h"
#include "engine/render/draw_signature.h"
#include "engine/render/render_context.h"

namespace pelloran {

// Looser than the test in draw(): an active piece counts even when its SpriteFragment is disabled,
// which costs a redraw but never leaves a stale picture.
bool FragmentDrawer::hasFragments() const {
  for (const FragmentGroup& group : engine.physics().fragmentGroups())
    for (const Ref<GameObject>& ref : group.pieces)
      if (const GameObject* object = ref.get(); object && object->activeInHierarchy()) return true;
  return false;
}

bool FragmentDrawer::drawSignature(DrawSignature& out) const {
  // A fixed text, so the digest is equal from frame to frame while there is nothing to draw.
  out.add(std::string_view("no fragments"));
  return !hasFragments();
}

void FragmentDrawer::draw(RenderContext& context) {
  const float ppu = context.pixelsPerUnit();
  const WorldRect view = context.visibleWorld();
  // The physics world keeps every live fragment by the object it came from; no scene walk.
  for (const FragmentGroup& group : context.engine().physics().fragmentGroups())
    for (const Ref<GameObject>& ref : group.pieces) {
      GameObject* object = ref.get();
      if (!object || !object->activeInHierarchy()) continue;
      if (SpriteFragment* piece = object->getComponent<SpriteFragment>(); piece && piece->enabled())
        drawPiece(context, *piece, view, ppu);
    }
}

void FragmentDrawer::drawPiece(RenderContext& context, SpriteFragment& piece, const WorldRect& view, float ppu) {
  const std::size_t n = piece.points.size();
  if (n < 3 || piece.uvs.size() != n || piece.color.a <= 0.0f) return;
  const Transform& t = piece.transform();
  vertices.clear();
  indices.clear();
  // Starts inside out, so that the first point sets both corners.
  WorldRect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 world = Vec2(t.transformPoint(Vec3(piece.points[i], 0.0f)));
    bounds.min = glm::min(bounds.min, world);
    bounds.max = glm::max(bounds.max, world);
    // Fragment uvs run v up; textures run v down.
    vertices.push_back(
        RenderVertex{context.worldToPixels(world), piece.color, Vec2(piece.uvs[i].x, 1.0f - piece.uvs[i].y)});
  }
  // Culled here piece by piece, as the drawer gives the renderer no bounds of its own.
  if (!bounds.overlaps(view)) return;
  // A fan around point 0, which suits convex outlines: five points give (0,1,2), (0,2,3) and
  // (0,3,4).
  for (std::size_t i = 1; i + 1 < n; ++i)
    for (std::size_t k : {std::size_t{0}, i, i + 1}) indices.push_back(static_cast<int>(k));
  const Vec3 scale = t.lossyScale();
  // The on-screen size of the whole sprite, not of the piece, because the uvs index the whole
  // image; abs() keeps it positive for mirrored objects.
  const Vec2 imagePixels = context.spriteLocalSize(piece.sprite) * Vec2(std::abs(scale.x), std::abs(scale.y)) * ppu;
  const TextureRef image = context.sprite(piece.sprite, imagePixels);
  if (image.valid()) context.drawGeometry(vertices, indices, image);
}

}  // namespace pelloran
