/*
 * Turns a list of points into a textured or plain band of triangles and hands it to the render
 * context. buildGeometry works in world units: it measures the line, gives each point a normal,
 * then walks the segments and cuts them wherever the texture repeats. draw runs it into the
 * scratch buffers, converts the vertices to pixels in place and asks for an image sized to one
 * repeat. worldBounds and drawSignature read the same world points, so they follow the object's
 * transform when the points are local.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/draw_signature.h"
#include "engine/render/reflect_sorting.h"
#include "engine/render/render_context.h"

namespace pelloran {

namespace {

constexpr float kEpsilon = 1e-5f;

// Unit normal to the left of the direction of travel: going along (1, 0) gives (0, 1). Coincident
// points have no direction, so they get a fixed normal instead of a division by zero.
Vec2 leftNormal(Vec2 from, Vec2 to) {
  const Vec2 d = to - from;
  const float len = glm::length(d);
  return len > kEpsilon ? Vec2(-d.y, d.x) / len : Vec2(0.0f, 1.0f);
}

// Mixing two unit vectors shortens the result, hence the rescaling. Opposite normals cancel at t =
// 0.5, and `a` then stands in.
Vec2 blendNormals(Vec2 a, Vec2 b, float t) {
  const Vec2 n = glm::mix(a, b, t);
  const float len = glm::length(n);
  return len > kEpsilon ? n / len : a;
}

Color mixColor(const Color& a, const Color& b, float t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void LineRenderer::reflect(TypeInfo& type) {
  Reflector<LineRenderer> r(type, "LineRenderer");
  r.field("positions", &LineRenderer::positions)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("startWidth", &LineRenderer::startWidth)
      .field("endWidth", &LineRenderer::endWidth)
      .field("startColor", &LineRenderer::startColor)
      .field("endColor", &LineRenderer::endColor)
      .field("texture", &LineRenderer::texture)
      .field("textureScale", &LineRenderer::textureScale);
  reflectSorting(r);
}

// Never grows the list: an index outside it is ignored, so setPositionCount or setPositions has to
// make room first.
void LineRenderer::setPosition(int index, Vec3 position) {
  if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = position;
}

Vec2 LineRenderer::worldPoint(std::size_t i) const {
  return useWorldSpace ? Vec2(positions[i]) : Vec2(transform().transformPoint(positions[i]));
}

// World length of one texture repeat: a scale of 2 gives 0.5. Without a positive scale the whole
// line is one repeat, kept above zero because callers divide by it.
float LineRenderer::tileLength(float totalLength) const {
  return textureScale.x > 0.0f ? 1.0f / textureScale.x : std::max(totalLength, kEpsilon);
}

void LineRenderer::buildGeometry(std::vector<RenderVertex>& vertices, std::vector<int>& indices) const {
  vertices.clear();
  indices.clear();
  const std::size_t n = positions.size();
  if (n < 2) return;
  float total = 0.0f;
  for (std::size_t i = 0; i + 1 < n; ++i) total += glm::length(worldPoint(i + 1) - worldPoint(i));
  if (total <= kEpsilon) return;
  const float tile = tileLength(total);

  // One normal per point, the mean of its segments', so neighbouring quads share an edge.
  auto normalAt = [&](std::size_t i) {
    const Vec2 before = i > 0 ? leftNormal(worldPoint(i - 1), worldPoint(i)) : Vec2(0.0f);
    const Vec2 after = i + 1 < n ? leftNormal(worldPoint(i), worldPoint(i + 1)) : Vec2(0.0f);
    // At a bend the unit-length mean keeps the corner from growing into a spike; the band narrows
    // there instead. Where the line doubles straight back the two normals cancel, and the
    // following segment's normal is used.
    const Vec2 sum = before + after;
    const float len = glm::length(sum);
    return len > kEpsilon ? sum / len : (i + 1 < n ? after : before);
  };
  // Adds the left vertex, then the right one; the index pattern below relies on that order. Width
  // and colour follow the distance along the whole line, not the point number: widths 0.2 to 0.1
  // give 0.15 halfway, however the points are spaced.
  auto addEdge = [&](Vec2 centre, Vec2 normal, float distance, float u) {
    const float t = distance / total;
    const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * t);
    const Color c = mixColor(startColor, endColor, t);
    vertices.push_back(RenderVertex{centre + normal * halfWidth, c, Vec2(u, 0.0f)});
    vertices.push_back(RenderVertex{centre - normal * halfWidth, c, Vec2(u, 1.0f)});
  };

  float start = 0.0f;
  Vec2 normalA = normalAt(0);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Vec2 a = worldPoint(i), b = worldPoint(i + 1);
    const float length = glm::length(b - a);
    const Vec2 normalB = normalAt(i + 1);
    const float end = start + length;
    float from = start;
    // A segment shorter than the tolerance gets no quad, but `start` and `normalA` still move on.
    // The tolerance also stops a sliver being made from rounding left at the segment's end.
    while (from < end - kEpsilon) {
      // Cut at the next texture repeat inside this segment, else at the segment's end.
      const float tileIndex = std::floor(from / tile + kEpsilon);
      // With points (0, 0) and (3, 0) and a tile of 2, the pieces run 0 to 2 and 2 to 3, with u
      // from 0 to 1 and then 0 to 0.5. Vertices are not shared across a cut, since u is 1 on one
      // side and 0 on the other.
      const float to = std::min(end, (tileIndex + 1.0f) * tile);
      const float s0 = length > kEpsilon ? (from - start) / length : 0.0f;
      const float s1 = length > kEpsilon ? (to - start) / length : 1.0f;
      const Vec2 n0 = blendNormals(normalA, normalB, s0);
      const Vec2 n1 = blendNormals(normalA, normalB, s1);
      const int base = static_cast<int>(vertices.size());
      addEdge(glm::mix(a, b, s0), n0, from, from / tile - tileIndex);
      addEdge(glm::mix(a, b, s1), n1, to, to / tile - tileIndex);
      for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(base + k);
      from = to;
    }
    start = end;
    normalA = normalB;
  }
}

bool LineRenderer::worldBounds(WorldRect& out) const {
  if (positions.empty()) return false;
  // Normals have unit length, so no vertex lies further than half the larger width from the centre
  // line.
  const float pad = 0.5f * std::max(startWidth, endWidth);
  Vec2 lo = worldPoint(0), hi = lo;
  for (std::size_t i = 1; i < positions.size(); ++i) {
    lo = glm::min(lo, worldPoint(i));
    hi = glm::max(hi, worldPoint(i));
  }
  out = WorldRect{lo - Vec2(pad), hi + Vec2(pad)};
  return true;
}

void LineRenderer::draw(RenderContext& context) {
  buildGeometry(vertexScratch, indexScratch);
  if (indexScratch.empty()) return;
  for (RenderVertex& v : vertexScratch) v.position = context.worldToPixels(v.position);
  TextureRef image;
  if (!texture.empty()) {
    const float ppu = context.pixelsPerUnit();
    float total = 0.0f;
    // Measured again as buildGeometry does, so the image is requested for the same repeat length
    // that the u coordinates use.
    for (std::size_t i = 0; i + 1 < positions.size(); ++i) total += glm::length(worldPoint(i + 1) - worldPoint(i));
    image = context.sprite(texture, Vec2(tileLength(total) * ppu, std::max(startWidth, endWidth) * ppu));
    if (!image.valid()) return;
  }
  context.drawGeometry(vertexScratch, indexScratch, image);
}

// Adds world points rather than the raw ones, so moving the object changes the signature of a line
// with local points.
bool LineRenderer::drawSignature(DrawSignature& out) const {
  out.add(startWidth).add(endWidth).add(startColor).add(endColor).add(std::string_view(texture)).add(textureScale);
  for (std::size_t i = 0; i < positions.size(); ++i) out.add(worldPoint(i));
  out.add(static_cast<std::uint64_t>(positions.size()));
  return true;
}

}  // namespace pelloran
