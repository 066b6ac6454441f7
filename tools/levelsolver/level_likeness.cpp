/*
 * Finds levels whose layouts resemble each other. readLayout reduces a level's JSON to a flat list
 * of parts with shape, position and rotation. likeness slides one list sideways over the other and
 * keeps the best share of matching parts, likenessOfEveryPair ranks the pairs by it, and
 * describeLikeness prints the top of that ranking. Reading is lenient: an entry without a usable
 * kind or position is skipped and the rest still count.
 */
#include "tools/levelsolver/level_likeness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/json_reader.h"

namespace pelloran::levelsolver {

namespace {

constexpr float kNear = 0.5f;
/// Pieces turned by less than this (a plank and the same plank turned half a turn are one shape)
/// lie the same way.
constexpr float kSameDirection = 15.0f;
constexpr float kWidestShift = 12.0f;
// The step has to stay well under kNear. At a quarter unit, an offset within the range is at most
// 0.125 from a shift that is tried, so a true match is not stepped over.
constexpr float kShiftStep = 0.25f;

/// The shape a template makes, whatever its material: "plank_stone" and "plank_wood" are one
/// plank, every bottle one bottle, every mug one mug.
std::string shapeOf(const std::string& kind) {
  // Only the material is cut out and what follows it stays, so "plank_wood_long" would become
  // "plank_long".
  for (const char* material : {"_wood", "_stone", "_ice"})
    if (const std::size_t at = kind.find(material); at != std::string::npos)
      return kind.substr(0, at) + kind.substr(at + std::char_traits<char>::length(material));
  if (kind.starts_with("bottle")) return "bottle";
  if (kind.starts_with("mug")) return "mug";
  return kind;
}

bool readPart(const Json& j, const std::string& kind, PlacedPart& part) {
  const auto position = j.find("position");
  if (position == j.end() || !position->is_array() || position->size() < 2) return false;
  // readJsonNumber returns an error text, and an empty one means success. On failure x may already
  // be written, so callers drop the part when this returns false.
  if (!readJsonNumber((*position)[0], part.position.x).empty() || !readJsonNumber((*position)[1], part.position.y).empty())
    return false;
  part.kind = shapeOf(kind);
  // Rotation is optional; without it the part keeps 0 degrees.
  if (const auto rotation = j.find("rotation"); rotation != j.end()) readJsonNumber(*rotation, part.rotationDegrees);
  return true;
}

void readParts(const Json& file, const char* key, LevelLayout& layout) {
  const auto list = file.find(key);
  if (list == file.end() || !list->is_array()) return;
  for (const Json& j : *list) {
    const auto kind = j.find("kind");
    PlacedPart part;
    if (kind != j.end() && kind->is_string() && readPart(j, kind->get<std::string>(), part)) layout.parts.push_back(part);
  }
}

/// Scenery may carry pieces and bottles made from their templates ("pieces/plank_wood").
void readRidingParts(const Json& file, LevelLayout& layout) {
  const auto list = file.find("scenery");
  if (list == file.end() || !list->is_array()) return;
  for (const Json& j : *list) {
    const auto made = j.find("template");
    if (made == j.end() || !made->is_string()) continue;
    const std::string name = made->get<std::string>();
    const std::size_t slash = name.find('/');
    const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash);
    PlacedPart part;
    // "pieces/plank_wood" splits into the folder "pieces" and the kind "plank_wood", which shapeOf
    // turns into "plank". A name without a slash has an empty folder and is skipped.
    if ((folder == "pieces" || folder == "bottles") && readPart(j, name.substr(slash + 1), part)) layout.parts.push_back(part);
  }
}

bool sameDirection(float a, float b) {
  // Directions repeat every 180 degrees, so the difference is folded both ways. For 178 and 5 the
  // turn is 173, its counterpart is 7, and the two lie the same way.
  const float turn = std::fmod(std::abs(a - b), 180.0f);
  return std::min(turn, 180.0f - turn) < kSameDirection;
}

/// Parts of `from`, moved by `shift`, that have a like part in `in`.
int matched(const LevelLayout& from, const LevelLayout& in, float shift) {
  // Several parts may match the same part of the other level, so the count depends on the
  // direction. That is why likeness adds up both.
  int count = 0;
  for (const PlacedPart& p : from.parts) {
    const Vec2 moved = p.position + Vec2(shift, 0.0f);
    const bool found = std::any_of(in.parts.begin(), in.parts.end(), [&](const PlacedPart& q) {
      return q.kind == p.kind && glm::distance(moved, q.position) <= kNear && sameDirection(p.rotationDegrees, q.rotationDegrees);
    });
    if (found) ++count;
  }
  return count;
}

}  // namespace

LevelLayout readLayout(const std::string& contentDir, int level) {
  LevelLayout layout;
  layout.level = level;
  std::ifstream in(contentDir + "/levels/" + std::to_string(level) + ".json", std::ios::binary);
  if (!in) return layout;
  std::ostringstream text;
  text << in.rdbuf();
  Json file;
  std::string error;
  if (!parseJsonDocument(text.str(), file, error) || !file.is_object()) return layout;
  if (const auto note = file.find("note"); note != file.end() && note->is_string()) layout.note = note->get<std::string>();
  readParts(file, "pieces", layout);
  readParts(file, "bottles", layout);
  readRidingParts(file, layout);
  // Set last, so each early return leaves it false with only the level number filled in.
  layout.loaded = true;
  return layout;
}

float likeness(const LevelLayout& a, const LevelLayout& b) {
  const std::size_t total = a.parts.size() + b.parts.size();
  // Two layouts without parts have nothing in common and would otherwise divide by zero.
  if (total == 0) return 0.0f;
  int best = 0;
  // Moving a by shift equals moving b by -shift, so both counts describe one alignment. The small
  // margin keeps +12 itself in the range should a different step add rounding error.
  for (float shift = -kWidestShift; shift <= kWidestShift + 1e-3f; shift += kShiftStep)
    best = std::max(best, matched(a, b, shift) + matched(b, a, -shift));
  // If 3 of 4 parts in one level and 3 of 6 in the other find a match, the likeness is 6 / 10 =
  // 0.6.
  return static_cast<float>(best) / static_cast<float>(total);
}

std::vector<LikePair> likenessOfEveryPair(const std::vector<LevelLayout>& layouts) {
  std::vector<LikePair> pairs;
  for (std::size_t i = 0; i < layouts.size(); ++i)
    for (std::size_t j = i + 1; j < layouts.size(); ++j)
      pairs.push_back({layouts[i].level, layouts[j].level, likeness(layouts[i], layouts[j])});
  // The stable sort leaves equally alike pairs in the order of the layouts, so the printed table
  // does not shuffle ties.
  std::stable_sort(pairs.begin(), pairs.end(), [](const LikePair& x, const LikePair& y) { return x.likeness > y.likeness; });
  return pairs;
}

// The list must come sorted, as rows are taken from the front and near-copies further back would
// be left out.
std::string describeLikeness(const std::vector<LikePair>& mostAlikeFirst) {
  const auto nearCopies = std::count_if(mostAlikeFirst.begin(), mostAlikeFirst.end(),
                                        [](const LikePair& p) { return p.likeness > kMostLikeness; });
  std::string text = "## Likeness\n\n"
                     "Over every pair of levels: after the horizontal shift that matches best, the share of both\n"
                     "levels' pieces and bottles that have one of the same shape, whatever its material, lying\n"
                     "the same way, within half a unit in the other. " +
                     std::to_string(mostAlikeFirst.size()) + " pairs, " + std::to_string(nearCopies) +
                     " above one half. The most alike:\n\n| levels | likeness |\n|---|---|\n";
  // Every near-copy is listed, so the table says what to redesign; at least eight pairs either way.
  const std::size_t listed = std::max<std::size_t>(8, static_cast<std::size_t>(nearCopies));
  // Eleven near-copies list eleven rows and two list eight, while the size test covers lists
  // shorter than that.
  for (std::size_t i = 0; i < mostAlikeFirst.size() && i < listed; ++i) {
    char row[64] = {};
    std::snprintf(row, sizeof row, "| %d and %d | %.2f |\n", mostAlikeFirst[i].a, mostAlikeFirst[i].b,
                  static_cast<double>(mostAlikeFirst[i].likeness));
    text += row;
  }
  return text;
}

}  // namespace pelloran::levelsolver
