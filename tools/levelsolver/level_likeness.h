#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace pelloran::levelsolver {

/// A piece or bottle of a level file, as far as telling layouts apart goes.
struct PlacedPart {
  /// The shape of the template it is made from, without the material ("plank", "bottle").
  std::string kind;
  Vec2 position{0.0f};
  float rotationDegrees = 0.0f;
};

/// What a level file lays out, and its note.
struct LevelLayout {
  int level = 0;
  bool loaded = false;
  std::string note;
  /// Pieces, bottles, and the pieces and bottles that ride scenery.
  std::vector<PlacedPart> parts;
};

/// Reads content/levels/<level>.json; not `loaded` when the file is missing or unreadable.
LevelLayout readLayout(const std::string& contentDir, int level);

/// How alike two layouts are, 0–1: after the horizontal shift that matches best, the share of
/// both levels' parts that have a part of the same shape and direction within half a unit in the
/// other level. Materials do not count: the same frame in stone is the same frame.
float likeness(const LevelLayout& a, const LevelLayout& b);

/// Two levels and their likeness.
struct LikePair {
  int a = 0;
  int b = 0;
  float likeness = 0.0f;
};

/// Every pair of `layouts`, most alike first.
std::vector<LikePair> likenessOfEveryPair(const std::vector<LevelLayout>& layouts);

/// Pairs more alike than this are near-copies.
inline constexpr float kMostLikeness = 0.5f;

/// The lines printed under the difficulty table: the most alike pairs and how many are near-copies.
std::string describeLikeness(const std::vector<LikePair>& mostAlikeFirst);

}  // namespace pelloran::levelsolver
