#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace pelloran {

/// Splits a convex outline into about `pieces` convex pieces of 3 to 8 points that tile it
/// exactly, by cuts through the largest piece's centre at angles drawn from `seed`. Outlines of
/// more than 8 points are cut until every piece fits. The same input gives the same pieces.
std::vector<std::vector<Vec2>> fracturePolygon(const std::vector<Vec2>& outline, int pieces, std::uint32_t seed);

}  // namespace pelloran
