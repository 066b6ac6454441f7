#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace pelloran {

/// Splits a convex outline into about `pieces` convex pieces of 3 to 8 points that tile it
/// exactly, by cuts through the largest piece's centre at angles drawn from `seed`. Outlines of
/// more than 8 points are cut until every piece fits. The same input gives the same pieces.
/// Smallest fragment worth its own body, world units squared: lighter slivers jitter under the
/// blocks they land beneath and keep the whole pile awake.
constexpr float kMinFragmentArea = 0.06f;

/// How many pieces a sprite whose outline covers `worldArea` is cut into when `requested` are
/// asked for: fewer for small sprites so no piece is smaller than kMinFragmentArea, but at
/// least 2, so the sprite still visibly breaks.
int fragmentPieceCount(float worldArea, int requested);

std::vector<std::vector<Vec2>> fracturePolygon(const std::vector<Vec2>& outline, int pieces, std::uint32_t seed);

}  // namespace pelloran
