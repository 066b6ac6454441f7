#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace pelloran {

/// Checks a polygon the way the physics library needs it: 3 to `maxPoints` points (the library
/// takes 8), no two closer than `minDistance`, strictly convex, non-zero area. Puts the points
/// in counter-clockwise order. Returns an error text, empty when the polygon is usable.
std::string checkConvexPolygon(std::vector<Vec2>& points, float minDistance = 0.005f, std::size_t maxPoints = 8);
/// Checks a chain: at least 2 points (3 for a loop), neighbours farther apart than `minDistance`.
std::string checkChain(const std::vector<Vec2>& points, bool loop, float minDistance = 0.01f);
/// Signed area (positive when counter-clockwise).
float polygonArea(const std::vector<Vec2>& points);
/// Centre of area.
Vec2 polygonCentroid(const std::vector<Vec2>& points);

}  // namespace pelloran
