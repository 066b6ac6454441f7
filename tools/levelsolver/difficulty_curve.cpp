/*
 * Judges whether levels get harder along the play order. measureCurve sorts the points into worlds
 * without changing their order, and measureWorld works out each world's figures, with difficulty
 * taken as one minus the clear share. Curve::misses holds those figures against the goals set
 * here, and describe prints both as Markdown. The order of the points matters throughout, because
 * the place in it is one of the two series being correlated.
 */
#include "tools/levelsolver/difficulty_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace pelloran::levelsolver {

namespace {

// A correlation equal to its goal passes, since misses tests with less-than. The whole order is
// held to a stricter goal than a single world.
constexpr float kWorldRankGoal = 0.6f;
constexpr float kWholeRankGoal = 0.7f;
/// The forest's first levels teach: most plays clear each of them.
constexpr int kTeachingLevels = 3;
// Held against the least cleared of the teaching levels, so each of them has to reach it.
constexpr float kTeachingShare = 0.5f;

// Ranks count from 1 at the smallest value, and equal values share the mean of the ranks they
// span: 0.2, 0.5, 0.5, 0.9 become 1, 2.5, 2.5, 4.
std::vector<float> ranks(const std::vector<float>& values) {
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts indices and leaves the values alone, so each rank can be written back to the place its
  // value came from.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  std::vector<float> rank(values.size());
  for (std::size_t i = 0; i < order.size();) {
    std::size_t j = i;
    while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
    // i and j are the 0-based ends of a run of equal values. With i = 1 and j = 2 the mean is 1.5,
    // and adding 1 gives the shared rank 2.5.
    const float shared = static_cast<float>(i + j) / 2.0f + 1.0f;
    for (std::size_t k = i; k <= j; ++k) rank[order[k]] = shared;
    i = j + 1;
  }
  return rank;
}

std::vector<float> places(std::size_t n) {
  std::vector<float> p(n);
  std::iota(p.begin(), p.end(), 1.0f);
  return p;
}

float difficulty(const CurvePoint& p) { return 1.0f - p.clearShare; }

// Works on a copy because it sorts: measureWorld still needs its own list in play order to find
// the last level.
float median(std::vector<float> v) {
  if (v.empty()) return 0.0f;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0f;
}

WorldCurve measureWorld(World world, const std::vector<CurvePoint>& points) {
  WorldCurve curve;
  curve.world = world;
  curve.levels = static_cast<int>(points.size());
  std::vector<float> hardness;
  for (const CurvePoint& p : points) hardness.push_back(difficulty(p));
  curve.rankCorrelation = rankCorrelation(places(points.size()), hardness);
  curve.medianDifficulty = median(hardness);
  if (!points.empty()) {
    const float last = hardness.back();
    // Only strictly harder levels push the last one down. With difficulties 0.3, 0.8, 0.5 one
    // level is above the last, so its place is 2. A world without levels keeps place 0.
    curve.lastLevelPlace = 1 + static_cast<int>(std::count_if(hardness.begin(), hardness.end(), [last](float h) { return h > last; }));
  }
  // Rounds up, so 12 levels give 3 places and 50 give 13.
  curve.hardestQuarter = (curve.levels + 3) / 4;
  for (const CurvePoint& p : points) {
    if (p.clearShare >= kWallShare) continue;
    curve.walls.push_back(p.level);
    // A named challenge still goes into walls, because misses also limits how many walls a world
    // may have.
    if (!p.namedChallenge) curve.unnamedWalls.push_back(p.level);
  }
  // Starts at the largest possible share, so a world without levels keeps 1 and passes the
  // teaching check. It is filled in for each world, though misses and describe read it for the
  // first one only.
  curve.firstLevelsLeastClear = 1.0f;
  for (std::size_t i = 0; i < points.size() && i < kTeachingLevels; ++i)
    curve.firstLevelsLeastClear = std::min(curve.firstLevelsLeastClear, points[i].clearShare);
  return curve;
}

std::string joined(const std::vector<int>& levels) {
  std::string text;
  for (int level : levels) text += (text.empty() ? "" : ", ") + std::to_string(level);
  return text.empty() ? "none" : text;
}

// The values go straight to snprintf, so each must fit its conversion: floats are widened to
// double and strings passed as c_str(). The text is cut at 239 characters, a limit that does not
// touch the wall lists, which are appended outside this function.
std::string format(const char* pattern, auto... values) {
  char line[240] = {};
  std::snprintf(line, sizeof line, pattern, values...);
  return line;
}

double percent(float share) { return static_cast<double>(share * 100.0f); }

}  // namespace

float rankCorrelation(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size() || a.size() < 2) return 0.0f;
  const std::vector<float> ra = ranks(a);
  const std::vector<float> rb = ranks(b);
  const float n = static_cast<float>(a.size());
  const float meanA = std::accumulate(ra.begin(), ra.end(), 0.0f) / n;
  const float meanB = std::accumulate(rb.begin(), rb.end(), 0.0f) / n;
  // These sums are not divided by n, as that factor cancels in the final quotient. Ranks 1, 2, 3
  // against 1, 3, 2 give cov 1 and both variances 2, so the result is 0.5.
  float cov = 0.0f;
  float varA = 0.0f;
  float varB = 0.0f;
  for (std::size_t i = 0; i < ra.size(); ++i) {
    cov += (ra[i] - meanA) * (rb[i] - meanB);
    varA += (ra[i] - meanA) * (ra[i] - meanA);
    varB += (rb[i] - meanB) * (rb[i] - meanB);
  }
  // A constant series has equal ranks and no variance, which would make the quotient 0 / 0.
  if (varA == 0.0f || varB == 0.0f) return 0.0f;
  return cov / std::sqrt(varA * varB);
}

Curve measureCurve(const std::vector<CurvePoint>& playOrder) {
  Curve curve;
  // The order of the worlds is relied on later: misses compares each median with the world before
  // and takes the front entry as the forest. A level that belongs to none of these worlds still
  // counts in the whole order's correlation below.
  for (World world : {World::Forest, World::Desert, World::Snow}) {
    std::vector<CurvePoint> points;
    for (const CurvePoint& p : playOrder)
      if (worldOfLevel(p.level) == world) points.push_back(p);
    curve.worlds.push_back(measureWorld(world, points));
  }
  std::vector<float> hardness;
  for (const CurvePoint& p : playOrder) hardness.push_back(difficulty(p));
  curve.rankCorrelation = rankCorrelation(places(playOrder.size()), hardness);
  return curve;
}

// Each check adds its own line, so one world can miss several times. Inside this method
// rankCorrelation is the field, which hides the free function of that name.
std::vector<std::string> Curve::misses() const {
  std::vector<std::string> missed;
  if (rankCorrelation < kWholeRankGoal)
    missed.push_back(format("the whole order's rank correlation %.2f is under %.1f", static_cast<double>(rankCorrelation),
                            static_cast<double>(kWholeRankGoal)));
  for (std::size_t i = 0; i < worlds.size(); ++i) {
    const WorldCurve& w = worlds[i];
    const std::string name(worldCode(w.world));
    if (w.rankCorrelation < kWorldRankGoal)
      missed.push_back(format("%s: rank correlation %.2f is under %.1f", name.c_str(), static_cast<double>(w.rankCorrelation),
                              static_cast<double>(kWorldRankGoal)));
    // An equal median is a miss too, as each world has to be harder than the one before.
    if (i > 0 && w.medianDifficulty <= worlds[i - 1].medianDifficulty)
      missed.push_back(format("%s: median difficulty %.3f is not above the world before's %.3f", name.c_str(),
                              static_cast<double>(w.medianDifficulty), static_cast<double>(worlds[i - 1].medianDifficulty)));
    if (w.lastLevelPlace > w.hardestQuarter)
      missed.push_back(format("%s: the last level is only the %d. hardest of %d", name.c_str(), w.lastLevelPlace, w.levels));
    if (!w.unnamedWalls.empty())
      missed.push_back(name + ": walls whose note names no challenge: " + joined(w.unnamedWalls));
    // Named challenges count here as well, so two walls in one world are a miss even when both
    // notes name a challenge.
    if (w.walls.size() > 1) missed.push_back(name + ": more than one challenge level: " + joined(w.walls));
  }
  if (!worlds.empty() && worlds.front().firstLevelsLeastClear < kTeachingShare)
    missed.push_back(format("the first %d forest levels: one is cleared by only %.1f%% of plays", kTeachingLevels,
                            percent(worlds.front().firstLevelsLeastClear)));
  return missed;
}

std::string describe(const Curve& curve) {
  std::string text = "## The curve\n\n"
                     "Difficulty is 1 − *player clears*. Rank correlation is Spearman's, between the place in\n"
                     "play order and difficulty. A wall is a level fewer than 2 % of plays clear.\n\n"
                     "| world | levels | rank correlation | median difficulty | last level's place from the hardest | walls |\n"
                     "|---|---|---|---|---|---|\n";
  for (const WorldCurve& w : curve.worlds)
    text += format("| %s | %d | %.2f | %.3f | %d of %d (hardest quarter: 1–%d) | ", std::string(worldCode(w.world)).c_str(),
                   w.levels, static_cast<double>(w.rankCorrelation), static_cast<double>(w.medianDifficulty), w.lastLevelPlace,
                   w.levels, w.hardestQuarter) +
            joined(w.walls) + " |\n";
  text += format("\nWhole order: rank correlation %.2f. First %d forest levels: the least cleared of them %.1f%%.\n",
                 static_cast<double>(curve.rankCorrelation), kTeachingLevels,
                 curve.worlds.empty() ? 0.0 : percent(curve.worlds.front().firstLevelsLeastClear));
  const std::vector<std::string> missed = curve.misses();
  text += missed.empty() ? "\nEvery figure meets the design.\n" : "\nMissed:\n\n";
  for (const std::string& miss : missed) text += "- " + miss + "\n";
  return text;
}

}  // namespace pelloran::levelsolver
