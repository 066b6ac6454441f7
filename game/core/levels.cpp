/*
 * Maps level numbers to worlds, displayed numbers, successors, scene names and store keys. A
 * world's numbers need not be contiguous: forest and desert each have a second block in the
 * hundreds. Those bounds are written out separately in the tables, worldOfLevel, displayNumber,
 * successorLevel and isLastLevelOfWorld, so a change to a block has to be made in all of them.
 */
#include "game/core/levels.h"

#include <array>
#include <charconv>

namespace pelloran {
namespace {

// Expands inclusive spans into one flat array at compile time. N must equal the total length, for
// example 12 + 38 = 50 for the forest: a smaller N fails to compile, a larger one leaves zeros at
// the end.
template <std::size_t N>
constexpr std::array<int, N> ranges(std::initializer_list<std::pair<int, int>> spans) {
  std::array<int, N> out{};
  std::size_t i = 0;
  for (auto [first, last] : spans)
    for (int n = first; n <= last; ++n) out[i++] = n;
  return out;
}

constexpr auto kForest = ranges<50>({{1, 12}, {113, 150}});
constexpr auto kDesert = ranges<24>({{13, 24}, {213, 224}});
constexpr auto kSnow = ranges<12>({{25, 36}});

}  // namespace

std::string_view worldCode(World world) {
  switch (world) {
    case World::Forest:
      return "N";
    case World::Desert:
      return "D";
    case World::Snow:
      return "S";
  }
  return "N";
}

std::optional<World> worldFromCode(std::string_view code) {
  if (code == "N") return World::Forest;
  if (code == "D") return World::Desert;
  if (code == "S") return World::Snow;
  return std::nullopt;
}

std::optional<World> worldOfLevel(int level) {
  if ((level >= 1 && level <= 12) || (level >= 113 && level <= 150)) return World::Forest;
  if ((level >= 13 && level <= 24) || (level >= 213 && level <= 224)) return World::Desert;
  if (level >= 25 && level <= 36) return World::Snow;
  return std::nullopt;
}

bool isLevel(int level) { return worldOfLevel(level).has_value(); }

std::span<const int> levelsOfWorld(World world) {
  switch (world) {
    case World::Forest:
      return kForest;
    case World::Desert:
      return kDesert;
    case World::Snow:
      return kSnow;
  }
  return {};
}

int displayNumber(int level) {
  if (level >= 13 && level <= 24) return level - 12;
  if (level >= 25 && level <= 36) return level - 24;
  if (level >= 113 && level <= 150) return level - 100;
  if (level >= 213 && level <= 224) return level - 200;
  return level;
}

// Only the jumps between blocks are listed. Level 36 takes the default and gives 37, which isLevel
// rejects, so the result needs checking before it is loaded.
int successorLevel(int level) {
  switch (level) {
    case 12:
      return 113;
    case 150:
      return 13;
    case 24:
      return 213;
    case 224:
      return 25;
    default:
      return level + 1;
  }
}

bool isLastLevelOfWorld(int level) { return level == 150 || level == 224 || level == 36; }

std::string levelSceneName(int level) { return "LEVEL" + std::to_string(level); }

std::optional<int> levelFromSceneName(std::string_view sceneName) {
  constexpr std::string_view kPrefix = "LEVEL";
  if (!sceneName.starts_with(kPrefix)) return std::nullopt;
  const std::string_view digits = sceneName.substr(kPrefix.size());
  // Refusing a leading zero keeps one spelling per level: "LEVEL7" is read, "LEVEL07" is not.
  if (digits.empty() || digits[0] == '0') return std::nullopt;
  int level = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  // The end check refuses trailing text such as "LEVEL7b", and ec catches a number too large for
  // int. Whether the level exists is not checked: "LEVEL999" gives 999.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return level;
}

std::string levelStarsKey(int level) { return "level" + std::to_string(level); }

}  // namespace pelloran
