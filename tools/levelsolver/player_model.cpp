#include "tools/levelsolver/player_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "game/actors/slingshot.h"
#include "game/core/level_stars.h"

namespace pelloran::levelsolver {

namespace {

constexpr float kMinPull = 1.05f;
constexpr float kFullPull = 1.5f;
/// A path passing this close to a bottle's middle looks, on screen, like it goes through it.
constexpr float kOnTarget = 0.35f;
constexpr float kLowestAngle = -10.0f;
constexpr float kHighestAngle = 80.0f;
constexpr float kAngleScan = 0.5f;
constexpr float kPathStep = 0.01f;
constexpr float kPathTime = 4.0f;
constexpr float kBelowGround = -5.0f;

/// splitmix64: the same numbers on every machine, unlike the standard distributions.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state(seed) {}
  /// Uniform in [0, 1).
  float uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1u << 24); }
  /// Standard normal (Box–Muller).
  float normal() {
    const float u = std::max(uniform(), 1e-7f);
    const float v = uniform();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * std::numbers::pi_v<float> * v);
  }

 private:
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint64_t state;
};

/// What the dotted path is drawn from.
struct Aiming {
  Vec2 bandMiddle{0.0f};
  float throwSpeed = 0.0f;
  Vec2 gravity{0.0f};
};

/// How close the dotted path of `shot` passes to `target`.
float miss(const Aiming& aiming, const Shot& shot, Vec2 target) {
  const Vec2 start = releasePoint(aiming.bandMiddle, shot);
  const Vec2 velocity = (aiming.bandMiddle - start) * aiming.throwSpeed * shot.pull;
  float nearest = glm::distance(start, target);
  for (float t = kPathStep; t < kPathTime; t += kPathStep) {
    const Vec2 p = start + velocity * t + 0.5f * aiming.gravity * t * t;
    nearest = std::min(nearest, glm::distance(p, target));
    if (p.y < kBelowGround || p.x > target.x + 2.0f) break;
  }
  return nearest;
}

/// The flat or the high angle whose path at `pull` goes through `target`; the nearest miss when
/// none reaches it.
float angleThrough(const Aiming& aiming, float pull, Vec2 target, bool lob) {
  float nearestAngle = kLowestAngle;
  float nearestMiss = 1e9f;
  float flat = NAN;
  float high = NAN;
  for (float angle = kLowestAngle; angle <= kHighestAngle; angle += kAngleScan) {
    const float m = miss(aiming, Shot{angle, pull}, target);
    if (m < nearestMiss) {
      nearestMiss = m;
      nearestAngle = angle;
    }
    if (m > kOnTarget) continue;
    if (std::isnan(flat)) flat = angle;
    high = angle;
  }
  if (std::isnan(flat)) return nearestAngle;
  return lob ? high : flat;
}

/// The throw the model means: at a standing bottle picked at random.
Shot intendedShot(const Aiming& aiming, const std::vector<Vec2>& standing, const PlayerModel& model, SeededRandom& random) {
  const std::size_t pick = std::min(standing.size() - 1, static_cast<std::size_t>(random.uniform() * static_cast<float>(standing.size())));
  const float pull = random.uniform() < model.fullPullChance ? kFullPull : kMinPull + 0.15f + random.uniform() * 0.3f;
  const bool lob = random.uniform() < model.lobChance;
  return Shot{angleThrough(aiming, pull, standing[pick], lob), pull};
}

/// The hand's error on top of what was meant; a pull past the limit stops at the limit.
Shot thrownShot(const Shot& meant, const PlayerModel& model, SeededRandom& random) {
  const float angle = meant.angleDegrees + random.normal() * model.angleErrorDegrees;
  const float pull = std::clamp(meant.pull * (1.0f + random.normal() * model.pullError), kMinPull, kFullPull);
  return Shot{angle, pull};
}

}  // namespace

float PlayerOutcome::clearShare() const { return plays > 0 ? static_cast<float>(cleared) / static_cast<float>(plays) : 0.0f; }

float PlayerOutcome::threeStarShare() const {
  return plays > 0 ? static_cast<float>(threeStars) / static_cast<float>(plays) : 0.0f;
}

PlayerPlay playAsPlayer(const SolverOptions& options, const PlayerModel& model, std::uint64_t seed) {
  PlayerPlay play;
  SeededRandom random(seed);
  LevelRun run(options.level, options.contentDir, options.templates, options.clips, options.levelText);
  if (!run.loaded()) return play;
  while (run.untilBallReady(options.readyFrameLimit)) {
    const SlingShot* sling = SlingShot::inScene(run.engine());
    const std::vector<Vec2> standing = run.standingBottles();
    if (!sling || standing.empty()) break;
    const Aiming aiming{Vec2(sling->bandMiddle()), sling->throwSpeed, run.engine().physics().gravity()};
    const Shot shot = thrownShot(intendedShot(aiming, standing, model, random), model, random);
    if (run.throwBall(shot, options.timing) == ShotEnd::NotThrown) break;
    play.shots.push_back(shot);
    const ShotEnd end = run.untilShotOver(options.shotFrameLimit);
    if (end == ShotEnd::Cleared) play.stars = earnedStarsOnLevel(leftoverBalls(), options.level);
    if (end != ShotEnd::NextBall) break;
  }
  play.recording = run.recording();
  return play;
}

PlayerOutcome measureAsPlayer(const SolverOptions& options, const PlayerModel& model) {
  PlayerOutcome outcome;
  for (int i = 0; i < model.plays; ++i) {
    const PlayerPlay play = playAsPlayer(options, model, model.seed + static_cast<std::uint64_t>(i));
    ++outcome.plays;
    if (play.stars > 0) ++outcome.cleared;
    if (play.stars == 3) ++outcome.threeStars;
  }
  return outcome;
}

}  // namespace pelloran::levelsolver
