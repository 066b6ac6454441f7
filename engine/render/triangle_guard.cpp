#include "engine/render/triangle_guard.h"

#include <algorithm>
#include <cmath>

namespace pelloran {

namespace {

// The rasteriser works in half pixels: doubled coordinates, so four times the cross product.
constexpr double kFixedAreaPerCross = 4.0;
// Half of INT32_MAX: the margin covers its truncating coordinates to whole pixels first.
constexpr double kProductLimit = 1073741824.0;
// Its edge functions multiply two coordinate differences in half pixels; beyond this many
// pixels from the origin the sum of two such products no longer fits 32 bits.
constexpr float kCoordinateLimit = 8000.0f;
// A bound on the work for absurd input; quartering six times already covers a screen-sized
// triangle over the largest texture.
constexpr int kMaxLevels = 10;
constexpr std::size_t kMaxPieces = 1u << 16;

float cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

RenderVertex midpoint(const RenderVertex& p, const RenderVertex& q) {
  // (p + q) / 2 is the same from either end, so neighbours split their shared edge alike.
  return RenderVertex{(p.position + q.position) * 0.5f,
                      Color{(p.color.r + q.color.r) * 0.5f, (p.color.g + q.color.g) * 0.5f,
                            (p.color.b + q.color.b) * 0.5f, (p.color.a + q.color.a) * 0.5f},
                      (p.uv + q.uv) * 0.5f};
}

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

float TriangleGuard::texelReach(const RenderVertex& v) const {
  return std::max(std::abs(v.uv.x) * texelSize.x, std::abs(v.uv.y) * texelSize.y);
}

bool TriangleGuard::offOutput(const RenderVertex* corner[3]) const {
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (int k = 0; k < 3; ++k) {
    const Vec2 p = corner[k]->position;
    if (!finite(p)) return true;
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  return maxX < -1.0f || maxY < -1.0f || minX > outputSize.x + 1.0f || minY > outputSize.y + 1.0f;
}

bool TriangleGuard::safe(const RenderVertex* corner[3]) const {
  for (int k = 0; k < 3; ++k) {
    const Vec2 p = corner[k]->position;
    if (std::abs(p.x) > kCoordinateLimit || std::abs(p.y) > kCoordinateLimit) return false;
  }
  const double area = kFixedAreaPerCross *
                      std::abs(static_cast<double>(cross(corner[0]->position, corner[1]->position, corner[2]->position)));
  return area * static_cast<double>(texelReach(*corner[2])) <= kProductLimit;
}

int TriangleGuard::turn(const RenderVertex* corner[3]) const {
  // A cyclic turn keeps the winding; the corner nearest the texture origin goes last.
  int last = 2;
  for (int k = 0; k < 2; ++k)
    if (texelReach(*corner[k]) < texelReach(*corner[last])) last = k;
  const int shift = (last + 1) % 3;
  const RenderVertex* turned[3] = {corner[shift], corner[(shift + 1) % 3], corner[(shift + 2) % 3]};
  for (int k = 0; k < 3; ++k) corner[k] = turned[k];
  return shift;
}

void TriangleGuard::splitAll() {
  std::vector<RenderVertex> next;
  next.reserve(std::min(splitScratch.size() * 4, kMaxPieces * 3));
  for (std::size_t t = 0; t + 2 < splitScratch.size(); t += 3) {
    const RenderVertex& a = splitScratch[t];
    const RenderVertex& b = splitScratch[t + 1];
    const RenderVertex& c = splitScratch[t + 2];
    const RenderVertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    const RenderVertex children[4][3] = {{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}};
    for (const auto& child : children) {
      const RenderVertex* corner[3] = {&child[0], &child[1], &child[2]};
      if (offOutput(corner)) continue;
      next.insert(next.end(), std::begin(child), std::end(child));
    }
  }
  splitScratch.swap(next);
}

void TriangleGuard::prepare(std::span<const RenderVertex> vertices, std::span<const int> indices, Vec2 texels,
                            Vec2 output) {
  texelSize = texels;
  outputSize = output;
  outVertices.assign(vertices.begin(), vertices.end());
  outIndices.clear();
  splitScratch.clear();
  const int count = static_cast<int>(vertices.size());
  bool allSafe = true;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int index[3] = {indices[i], indices[i + 1], indices[i + 2]};
    if (std::any_of(index, index + 3, [count](int k) { return k < 0 || k >= count; })) continue;
    const RenderVertex* corner[3] = {&vertices[static_cast<std::size_t>(index[0])],
                                     &vertices[static_cast<std::size_t>(index[1])],
                                     &vertices[static_cast<std::size_t>(index[2])]};
    if (offOutput(corner)) continue;
    const int shift = turn(corner);
    for (int k = 0; k < 3; ++k) outIndices.push_back(index[(shift + k) % 3]);
    allSafe = allSafe && safe(corner);
  }
  if (allSafe) return;
  for (int k : outIndices) splitScratch.push_back(vertices[static_cast<std::size_t>(k)]);

  // Rare (a huge, deeply zoomed piece): quarter every triangle until all of them fit.
  for (int level = 0; level < kMaxLevels && splitScratch.size() / 3 * 4 <= kMaxPieces; ++level) {
    splitAll();
    bool fits = true;
    for (std::size_t t = 0; fits && t + 2 < splitScratch.size(); t += 3) {
      const RenderVertex* corner[3] = {&splitScratch[t], &splitScratch[t + 1], &splitScratch[t + 2]};
      turn(corner);
      fits = safe(corner);
    }
    if (fits) break;
  }
  // What still does not fit is left out: drawn, it would read outside the texture.
  outVertices.clear();
  outIndices.clear();
  for (std::size_t t = 0; t + 2 < splitScratch.size(); t += 3) {
    const RenderVertex* corner[3] = {&splitScratch[t], &splitScratch[t + 1], &splitScratch[t + 2]};
    turn(corner);
    if (!safe(corner)) continue;
    for (int k = 0; k < 3; ++k) {
      outIndices.push_back(static_cast<int>(outVertices.size()));
      outVertices.push_back(*corner[k]);
    }
  }
}

}  // namespace pelloran
