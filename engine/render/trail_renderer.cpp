/*
 * Keeps a moving object's recent positions in a ring and draws them as one ribbon of triangles.
 * Late update drops expired points from the old end and lays new ones at the other; drawing turns
 * each point into a pair of edge vertices whose width and colour follow its age. Both use game
 * time, so ages stand still when it does.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/render/reflect_sorting.h"
#include "engine/render/render_context.h"

namespace pelloran {

void TrailRenderer::reflect(TypeInfo& type) {
  Reflector<TrailRenderer> r(type, "TrailRenderer");
  r.field("emitting", &TrailRenderer::emitting)
      .field("time", &TrailRenderer::time)
      .field("startWidth", &TrailRenderer::startWidth)
      .field("endWidth", &TrailRenderer::endWidth)
      .field("startColor", &TrailRenderer::startColor)
      .field("endColor", &TrailRenderer::endColor)
      .field("minVertexDistance", &TrailRenderer::minVertexDistance);
  reflectSorting(r);
}

// With 256 points and the head this is 514 vertices and 1536 indices.
void TrailRenderer::awake() {
  // Room for every point plus the live head, so drawing never allocates.
  vertices.reserve(2 * (kCapacity + 1));
  indices.reserve(6 * kCapacity);
}

// Old points would otherwise join the place where the object was disabled to where it is now.
void TrailRenderer::onEnable() {
  clear();
  DrawableComponent::onEnable();
}

void TrailRenderer::lateUpdate() {
  // The oldest point is at count - 1, so expiry only shortens the count. It runs before the
  // emitting test so that a stopped trail still fades.
  const float now = engine().time().time;
  while (count > 0 && now - trailPoint(count - 1).born > time) --count;
  if (!emitting) return;
  const Vec2 here = transform().position2D();
  if (count > 0 && glm::length(here - trailPoint(0).position) < minVertexDistance) return;
  // Once the ring is full this overwrites the oldest point and count stays at kCapacity.
  newest = (newest + 1) % kCapacity;
  ring[static_cast<std::size_t>(newest)] = TrailPoint{here, now};
  count = std::min(count + 1, kCapacity);
}

// Starts from the object's position, which the live head may use, and pads by half the larger
// width because the edges lie beside the points.
bool TrailRenderer::worldBounds(WorldRect& out) const {
  Vec2 lo = transform().position2D(), hi = lo;
  for (int i = 0; i < count; ++i) {
    lo = glm::min(lo, point(i));
    hi = glm::max(hi, point(i));
  }
  const float pad = 0.5f * std::max(startWidth, endWidth);
  out = WorldRect{lo - Vec2(pad), hi + Vec2(pad)};
  return true;
}

void TrailRenderer::appendEdge(Vec2 position, Vec2 normal, float age) {
  // At the default widths and time, an age of 0.25 gives t = 0.5 and half = 0.075. A time of zero
  // or less uses the end values and avoids the division.
  const float t = time > 0.0f ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
  const float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
  const Color c{startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
                startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
  vertices.push_back(RenderVertex{position + normal * half, c, Vec2(0.0f)});
  vertices.push_back(RenderVertex{position - normal * half, c, Vec2(0.0f)});
}

void TrailRenderer::draw(RenderContext& context) {
  vertices.clear();
  indices.clear();
  const float now = engine().time().time;
  // The strip runs from the object itself (while emitting) back to the oldest point.
  const bool head = emitting && isActiveAndEnabled();
  const int total = count + (head ? 1 : 0);
  if (total < 2) return;
  auto at = [&](int i) { return head ? (i == 0 ? transform().position2D() : point(i - 1)) : point(i); };
  auto bornAt = [&](int i) { return head ? (i == 0 ? now : trailPoint(i - 1).born) : trailPoint(i).born; };
  for (int i = 0; i < total; ++i) {
    // The direction runs between both neighbours, which smooths corners; at the two ends the point
    // stands in for its missing neighbour.
    const Vec2 prev = at(std::max(i - 1, 0)), next = at(std::min(i + 1, total - 1));
    const Vec2 d = next - prev;
    const float len = glm::length(d);
    // Neighbours at the same spot give no direction, so a fixed normal avoids dividing by zero.
    const Vec2 normal = len > 1e-6f ? Vec2(-d.y, d.x) / len : Vec2(0.0f, 1.0f);
    appendEdge(at(i), normal, now - bornAt(i));
    if (i > 0) {
      const int b = 2 * (i - 1);
      // Two triangles join this pair to the previous one: for i = 1 they are 0, 1, 2 and 2, 1, 3.
      for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(b + k);
    }
  }
  // Converted last, so the widths above are in world units.
  for (RenderVertex& v : vertices) v.position = context.worldToPixels(v.position);
  context.drawGeometry(vertices, indices, TextureRef{});
}

}  // namespace pelloran
