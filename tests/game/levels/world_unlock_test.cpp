// The desert world opens at 80 forest stars and the snow world at 40 desert stars: the committed
// recordings must show a player can get there without playing every level perfectly. The stars
// are the ones the recordings' headers state, which the replay test holds to what each replay
// stores.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/core/levels.h"

namespace pelloran::testing {
namespace {

constexpr int kForestStarsForDesert = 80;
constexpr int kDesertStarsForSnow = 40;
/// A player may miss this share of the threshold's stars elsewhere and still open the world.
constexpr double kRoomToSpare = 0.1;

/// The best stars a committed recording earns on each level.
std::map<int, int> bestRecordedStars() {
  static const std::regex name(R"(level(\d+)_(clear|three_stars)\.txt)");
  static const std::regex header(R"(^# LEVEL\d+: cleared with \d+ of \d+ balls, (\d) stars\.)");
  std::map<int, int> best;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(PELLORAN_TEST_DATA_DIR) + "/recordings")) {
    const std::string file = entry.path().filename().string();
    std::smatch fileMatch;
    if (!std::regex_match(file, fileMatch, name)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string recording = text.str();
    std::smatch headerMatch;
    if (!std::regex_search(recording, headerMatch, header)) continue;
    int& stars = best[std::stoi(fileMatch[1])];
    stars = std::max(stars, std::stoi(headerMatch[1]));
  }
  return best;
}

int worldStars(const std::map<int, int>& best, World world) {
  int sum = 0;
  for (int level : levelsOfWorld(world)) {
    if (const auto it = best.find(level); it != best.end()) sum += it->second;
  }
  return sum;
}

TEST(WorldUnlock, TheRecordedStarsOpenTheDesertAndTheSnowWithRoomToSpare) {
  const std::map<int, int> best = bestRecordedStars();
  const auto withRoom = [](int threshold) { return static_cast<int>(threshold * (1.0 + kRoomToSpare) + 0.5); };
  EXPECT_GE(worldStars(best, World::Forest), withRoom(kForestStarsForDesert)) << "forest stars open the desert";
  EXPECT_GE(worldStars(best, World::Desert), withRoom(kDesertStarsForSnow)) << "desert stars open the snow";
}

}  // namespace
}  // namespace pelloran::testing
