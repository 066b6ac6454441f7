/*
 * Breaks a convex outline into smaller convex pieces by cutting it again and again with straight
 * lines through a piece's centroid. Each round picks one piece, tries random cut angles until both
 * halves pass the convexity check, and replaces the piece by its halves. The random sequence
 * depends only on the seed, so equal input gives the same fragments. A separate function limits
 * the number of pieces by the area available.
 */
#include "engine/physics/polygon_fracture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/shape_check.h"

namespace pelloran {
namespace {

constexpr std::size_t kMaxPoints = 8;
constexpr int kAttemptsPerCut = 12;

/// A small deterministic generator (no global state, same on every platform).
struct Lcg {
  std::uint32_t state;
  float next() {
    // Unsigned overflow wraps and is part of the generator. The upper 24 bits fit a float exactly,
    // so the result stays below 1.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

/// Drops points closer than `minEdge` to their predecessor.
std::vector<Vec2> weld(const std::vector<Vec2>& points, float minEdge) {
  std::vector<Vec2> out;
  for (Vec2 p : points)
    if (out.empty() || glm::length(p - out.back()) > minEdge) out.push_back(p);
  // The outline is closed, so the last point is also compared with the first.
  if (out.size() > 1 && glm::length(out.front() - out.back()) <= minEdge) out.pop_back();
  return out;
}

/// Cuts a convex polygon by the line through `c` with direction angle `a`. Points within
/// `eps` of the line go to both halves, so no sliver edges appear next to the cut.
bool cut(const std::vector<Vec2>& poly, Vec2 c, float a, float eps, float minEdge, std::vector<Vec2>& left,
         std::vector<Vec2>& right) {
  // Unit normal of the cutting line; the sign of a dot product with it tells the side.
  const Vec2 n(-std::sin(a), std::cos(a));
  left.clear();
  right.clear();
  const std::size_t count = poly.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Vec2 p = poly[i];
    const Vec2 q = poly[(i + 1) % count];
    float dp = glm::dot(p - c, n);
    float dq = glm::dot(q - c, n);
    if (std::fabs(dp) <= eps) dp = 0.0f;
    if (std::fabs(dq) <= eps) dq = 0.0f;
    if (dp >= 0.0f) left.push_back(p);
    if (dp <= 0.0f) right.push_back(p);
    if ((dp > 0.0f && dq < 0.0f) || (dp < 0.0f && dq > 0.0f)) {
      // Where the edge crosses the line: distances dp = 3 and dq = -1 put it 3/4 of the way from p
      // to q.
      const Vec2 x = p + (q - p) * (dp / (dp - dq));
      left.push_back(x);
      right.push_back(x);
    }
  }
  left = weld(left, minEdge);
  right = weld(right, minEdge);
  constexpr std::size_t kAnyCount = 64;  // a half may still be cut further
  return checkConvexPolygon(left, minEdge, kAnyCount).empty() && checkConvexPolygon(right, minEdge, kAnyCount).empty();
}

}  // namespace

int fragmentPieceCount(float worldArea, int requested) {
  if (requested <= 2) return requested;
  const int fitting = static_cast<int>(std::fabs(worldArea) / kMinFragmentArea);
  // Room for 5.7 minimum fragments with 10 requested gives 5; room for 0.4 still gives 2.
  return std::clamp(fitting, 2, requested);
}

std::vector<std::vector<Vec2>> fracturePolygon(const std::vector<Vec2>& outline, int pieces, std::uint32_t seed) {
  std::vector<std::vector<Vec2>> result{outline};
  if (outline.size() < 3) return {};
  // Counter-clockwise order makes areas positive, which the search for the largest piece depends
  // on.
  if (polygonArea(result[0]) < 0.0f) std::reverse(result[0].begin(), result[0].end());
  Vec2 lo = outline[0];
  Vec2 hi = outline[0];
  for (Vec2 p : outline) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float size = glm::length(hi - lo);
  // Tolerances scale with the outline, so small and large shapes break alike.
  const float eps = size * 0.01f;
  const float minEdge = size * 0.005f;
  Lcg random{seed * 2654435761u + 1u};
  // Runs parallel to `result`: both lists must grow together.
  std::vector<bool> stuck(1, false);

  // The limit ends the loop even if cuts keep failing.
  for (int guard = 0; guard < 4 * pieces + 64; ++guard) {
    // Pieces with too many points first, then the largest, until there are enough.
    int pick = -1;
    for (std::size_t i = 0; i < result.size(); ++i)
      if (!stuck[i] && result[i].size() > kMaxPoints) pick = static_cast<int>(i);
    if (pick < 0 && static_cast<int>(result.size()) < pieces) {
      float best = 0.0f;
      for (std::size_t i = 0; i < result.size(); ++i)
        if (!stuck[i] && polygonArea(result[i]) > best) {
          best = polygonArea(result[i]);
          pick = static_cast<int>(i);
        }
    }
    if (pick < 0) break;
    const std::vector<Vec2> poly = result[static_cast<std::size_t>(pick)];
    const Vec2 centre = polygonCentroid(poly);
    std::vector<Vec2> left;
    std::vector<Vec2> right;
    bool done = false;
    for (int attempt = 0; attempt < kAttemptsPerCut && !done; ++attempt)
      done = cut(poly, centre, random.next() * std::numbers::pi_v<float>, eps, minEdge, left, right);
    if (!done) {
      // No angle worked, so this piece is not picked again.
      stuck[static_cast<std::size_t>(pick)] = true;
      continue;
    }
    result[static_cast<std::size_t>(pick)] = left;
    stuck[static_cast<std::size_t>(pick)] = false;
    result.push_back(right);
    stuck.push_back(false);
  }
  // Pieces that still have too many points are dropped, so fewer than requested may come back.
  std::erase_if(result, [](const std::vector<Vec2>& p) { return p.size() > kMaxPoints; });
  return result;
}

}  // namespace pelloran
