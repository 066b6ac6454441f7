/*
 * Decides whether point lists can become physics shapes, and measures polygons. Each check stops
 * at the first broken rule and returns its message, with counts and finite values tested before
 * any geometry, as comparisons with NaN would let bad points through. The cross product does most
 * of the work: summed, it gives area and winding, and its sign at a corner tells which way the
 * outline turns.
 */
#include "engine/physics/shape_check.h"

#include <algorithm>
#include <cmath>

namespace pelloran {
namespace {

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float distanceSquared(Vec2 a, Vec2 b) {
  const Vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

}  // namespace

float polygonArea(const std::vector<Vec2>& points) {
  // Each term is twice the signed area of a triangle with the origin. The unit square from (0,0)
  // counter-clockwise adds 0 + 1 + 1 + 0 = 2, so the area is 1.
  float twice = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) twice += cross(points[i], points[(i + 1) % points.size()]);
  return 0.5f * twice;
}

Vec2 polygonCentroid(const std::vector<Vec2>& points) {
  if (points.empty()) return Vec2(0.0f);
  // Relative to the first point, as the physics library does, to keep precision for far shapes.
  const Vec2 origin = points[0];
  Vec2 sum(0.0f);
  float twiceArea = 0.0f;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const Vec2 a = points[i] - origin;
    const Vec2 b = points[i + 1] - origin;
    const float c = cross(a, b);
    twiceArea += c;
    // A triangle's centre is (a + b) / 3 from the origin point; the third is left for the final
    // division. For the unit square the sum is (3, 3) and twiceArea 2, giving (0.5, 0.5).
    sum += (a + b) * c;
  }
  // Also catches one or two points, where the loop never runs and the division would be by zero.
  if (std::fabs(twiceArea) < 1e-12f) return origin;
  return origin + sum / (3.0f * twiceArea);
}

std::string checkConvexPolygon(std::vector<Vec2>& points, float minDistance, std::size_t maxPoints) {
  const std::size_t n = points.size();
  if (n < 3 || n > maxPoints)
    return "a polygon needs 3 to " + std::to_string(maxPoints) + " points, not " + std::to_string(n);
  for (const Vec2& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "a polygon point is not a number";
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (distanceSquared(points[i], points[j]) <= minDistance * minDistance)
        return "two polygon points are closer than " + std::to_string(minDistance);
  const float area = polygonArea(points);
  if (std::fabs(area) < 1e-6f) return "the polygon has no area";
  // Must come before the corner test, which counts only left turns as convex. The caller's points
  // stay reversed even if that test then fails, and its message numbers them in the new order.
  if (area < 0.0f) std::reverse(points.begin(), points.end());
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 e1 = points[(i + 1) % n] - points[i];
    const Vec2 e2 = points[(i + 2) % n] - points[(i + 1) % n];
    // Relative tolerance: a nearly straight corner is dropped by the library's hull and would
    // leave fewer points than we counted.
    if (cross(e1, e2) <= 1e-4f * glm::length(e1) * glm::length(e2))
      return "the polygon is not strictly convex at point " + std::to_string((i + 1) % n);
  }
  return {};
}

std::string checkChain(const std::vector<Vec2>& points, bool loop, float minDistance) {
  const std::size_t need = loop ? 3 : 2;
  if (points.size() < need) return "an edge chain needs at least " + std::to_string(need) + " points";
  for (const Vec2& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "an edge point is not a number";
  // A loop has one more segment, from the last point back to the first: four points make 4
  // segments closed, 3 open.
  const std::size_t segments = loop ? points.size() : points.size() - 1;
  for (std::size_t i = 0; i < segments; ++i)
    if (distanceSquared(points[i], points[(i + 1) % points.size()]) <= minDistance * minDistance)
      return "edge points " + std::to_string(i) + " and " + std::to_string((i + 1) % points.size()) + " are too close";
  return {};
}

}  // namespace pelloran
