#include "tools/levelsolver/level_solver.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/rigidbody_2d.h"
#include "game/core/global.h"
#include "game/core/level_stars.h"

namespace pelloran::levelsolver {

namespace {

/// Bottles down first; among equals, the throw that shook the remaining bottles most.
float score(const Trial& trial) { return static_cast<float>(trial.bottlesDown) * 100.0f + trial.disturbance; }

bool better(const Trial& a, const Trial& b) { return score(a) > score(b); }

void report(const SolverOptions& options, const std::string& line) {
  if (options.progress) options.progress(line);
}

std::string describe(const std::vector<Shot>& shots) {
  std::string text;
  for (const Shot& shot : shots) text += (text.empty() ? "" : ", ") + levelsolver::describe(shot);
  return text;
}

Solution solved(const SolverOptions& options, const Trial& trial, int balls, int trials) {
  Solution solution;
  solution.cleared = true;
  solution.shots = trial.shots;
  solution.recording = trial.recording;
  solution.balls = balls;
  solution.ballsUsed = static_cast<int>(trial.shots.size());
  solution.stars = earnedStars(balls - solution.ballsUsed);
  solution.trials = trials;
  report(options, "cleared with " + describe(trial.shots));
  return solution;
}

/// One ball deeper from `prefix`: the coarse grid, then a finer look around its best throws.
/// Returns a clearing trial when one is found; fills `tried` with every non-clearing trial.
std::optional<Trial> extend(const SolverOptions& options, const std::vector<Shot>& prefix, std::vector<Trial>& tried,
                            int& trials) {
  const auto attempt = [&](const Shot& shot) -> std::optional<Trial> {
    std::vector<Shot> shots = prefix;
    shots.push_back(shot);
    Trial trial = playShots(options, shots);
    ++trials;
    if (trial.end == ShotEnd::Cleared) return trial;
    if (trial.end != ShotEnd::NotThrown) tried.push_back(std::move(trial));
    return std::nullopt;
  };
  const std::size_t first = tried.size();
  for (const Shot& shot : shotGrid(options.firstAngle, options.lastAngle, options.angleStep, options.pulls))
    if (std::optional<Trial> win = attempt(shot)) return win;
  std::vector<Trial> best(tried.begin() + static_cast<std::ptrdiff_t>(first), tried.end());
  std::sort(best.begin(), best.end(), better);
  if (best.size() > static_cast<std::size_t>(options.refineBest)) best.resize(static_cast<std::size_t>(options.refineBest));
  for (const Trial& promising : best)
    for (const Shot& shot : shotsNear(promising.shots.back(), options.angleStep))
      if (std::optional<Trial> win = attempt(shot)) return win;
  return std::nullopt;
}

/// A body that gravity moves from the start. Kinematic scenery moves because a script moves it,
/// and a body hanging at gravity scale 0 waits for a script to let it go: neither falls on its own.
bool fallsOnItsOwn(const GameObject& o) {
  const Rigidbody2D* body = o.getComponent<Rigidbody2D>();
  return body && body->bodyType() == RigidbodyType2D::Dynamic && body->gravityScale() != 0.0f;
}

/// A body that a carrier has taken along (it became the child of a body that scripts move).
bool ridesOnScenery(const GameObject& o) {
  const GameObject* carrier = o.parent();
  const Rigidbody2D* body = carrier ? carrier->getComponent<Rigidbody2D>() : nullptr;
  return body && body->bodyType() != RigidbodyType2D::Dynamic;
}

}  // namespace

Trial playShots(const SolverOptions& options, const std::vector<Shot>& shots) {
  Trial trial;
  trial.shots = shots;
  LevelRun run(options.level, options.contentDir, options.templates, options.clips, options.levelText);
  if (!run.loaded()) return trial;
  for (const Shot& shot : shots) {
    if (!run.untilBallReady(options.readyFrameLimit)) {
      trial.end = ShotEnd::NotThrown;
      break;
    }
    trial.end = run.throwBall(shot, options.timing);
    if (trial.end == ShotEnd::NotThrown) break;
    trial.end = run.untilShotOver(options.shotFrameLimit);
    if (trial.end != ShotEnd::NextBall) break;
  }
  trial.bottlesDown = run.bottlesDown();
  trial.disturbance = run.disturbance();
  trial.recording = run.recording();
  return trial;
}

Stillness checkStillness(const SolverOptions& options, int frames) {
  Stillness still;
  LevelRun run(options.level, options.contentDir, options.templates, options.clips, options.levelText);
  if (!run.loaded()) return still;
  still.loaded = true;
  struct Placed {
    Ref<GameObject> object;
    std::string name;
    Vec2 position{0.0f};
    float angle = 0.0f;
  };
  std::vector<Placed> placed;
  run.engine().forEachObject([&placed](GameObject& o) {
    if (o.tag() == "Bird" || !fallsOnItsOwn(o)) return;
    placed.push_back({Ref<GameObject>(&o), o.name(), o.transform().position2D(), o.transform().angleZDegrees()});
  });
  for (int i = 0; i < frames; ++i) run.engine().runFrame();
  still.bottlesDown = run.bottlesDown();
  for (const Placed& p : placed) {
    const GameObject* o = p.object.get();
    if (o && ridesOnScenery(*o)) continue;
    // A piece that is gone fell out of the level.
    const float move = o ? glm::distance(o->transform().position2D(), p.position) : 1000.0f;
    const float turn = o ? std::abs(o->transform().angleZDegrees() - p.angle) : 1000.0f;
    if (move + turn * 0.01f <= still.largestMove + still.largestTurn * 0.01f) continue;
    still.largestMove = move;
    still.largestTurn = turn;
    still.mostMoved = p.name;
    still.mostMovedFrom = p.position;
  }
  return still;
}

int ballsOfLevel(const SolverOptions& options) {
  LevelRun run(options.level, options.contentDir, options.templates, options.clips, options.levelText);
  return run.loaded() ? Global::TotalbirdCount : 0;
}

Solution solveLevel(const SolverOptions& options) {
  Solution none;
  const int balls = ballsOfLevel(options);
  none.balls = balls;
  std::vector<std::vector<Shot>> beam{{}};
  for (int depth = 1; depth <= balls; ++depth) {
    std::vector<Trial> tried;
    for (const std::vector<Shot>& prefix : beam)
      if (std::optional<Trial> win = extend(options, prefix, tried, none.trials)) return solved(options, *win, balls, none.trials);
    // A prefix whose last throw ended the level cannot be extended.
    std::erase_if(tried, [](const Trial& t) { return t.end != ShotEnd::NextBall; });
    std::sort(tried.begin(), tried.end(), better);
    beam.clear();
    std::vector<const Trial*> kept;
    for (const Trial& trial : tried) {
      if (beam.size() >= static_cast<std::size_t>(options.beamWidth)) break;
      // Throws that leave the level alike would only repeat each other's search.
      const bool alike = std::any_of(kept.begin(), kept.end(), [&trial](const Trial* k) {
        return k->bottlesDown == trial.bottlesDown && std::abs(k->disturbance - trial.disturbance) < 0.05f;
      });
      if (alike) continue;
      kept.push_back(&trial);
      beam.push_back(trial.shots);
      report(options, "ball " + std::to_string(depth) + ": keep " + describe(trial.shots) + " (" +
                          std::to_string(trial.bottlesDown) + " down)");
    }
    if (beam.empty()) break;
  }
  return none;
}

Solution loseLevel(const SolverOptions& options) {
  // Backwards and low: the ball rolls away from the structure into the left kill zone.
  const std::vector<Shot> away{{180.0f, 1.2f}, {170.0f, 1.1f}, {200.0f, 1.1f}, {-20.0f, 1.05f}};
  Solution solution;
  solution.balls = ballsOfLevel(options);
  std::vector<Shot> shots;
  for (int ball = 0; ball < solution.balls; ++ball) {
    bool placed = false;
    for (const Shot& shot : away) {
      std::vector<Shot> tryShots = shots;
      tryShots.push_back(shot);
      const Trial trial = playShots(options, tryShots);
      ++solution.trials;
      const bool last = ball + 1 == solution.balls;
      const bool wanted = trial.bottlesDown == 0 && trial.end == (last ? ShotEnd::Lost : ShotEnd::NextBall);
      if (!wanted) continue;
      shots = tryShots;
      solution.recording = trial.recording;
      placed = true;
      break;
    }
    if (!placed) return solution;
  }
  solution.shots = shots;
  solution.ballsUsed = static_cast<int>(shots.size());
  return solution;
}

}  // namespace pelloran::levelsolver
