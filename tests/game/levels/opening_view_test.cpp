// The opening of every level shows the player the whole structure before the first pull: each
// piece and bottle lies inside the view as it stands at the first frame the ball can be pulled,
// or inside a view the camera rested on before then (the opening pan's).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/actors/slingshot.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/level_buildup.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran::testing {
namespace {

constexpr long kFrameLimit = 60L * 15;
/// A sliver of a piece at the edge of the screen still counts as outside.
constexpr float kTolerance = 0.02f;
/// A view counts once the camera has rested on it this long: a glimpse in passing does not.
constexpr int kRestFrames = 18;

std::vector<int> existingLevels() {
  std::vector<int> levels;
  for (World world : {World::Forest, World::Desert, World::Snow})
    for (int level : levelsOfWorld(world))
      if (std::filesystem::exists(std::string(PELLORAN_CONTENT_DIR) + "/levels/" +
                                  std::to_string(level) + ".json"))
        levels.push_back(level);
  return levels;
}

WorldRect view(const Camera& camera) {
  const Vec3 at = camera.transform().worldPosition();
  const Vec2 half(camera.orthographicSize * camera.aspect(), camera.orthographicSize);
  return {Vec2(at.x, at.y) - half, Vec2(at.x, at.y) + half};
}

bool inside(const WorldRect& inner, const WorldRect& outer) {
  return inner.min.x >= outer.min.x - kTolerance && inner.max.x <= outer.max.x + kTolerance &&
         inner.min.y >= outer.min.y - kTolerance && inner.max.y <= outer.max.y + kTolerance;
}

/// The drawn rectangle of a part, turned as it stands (the renderer's own bounds are its
/// circle, wider than the piece).
bool drawnBounds(GameObject* part, WorldRect& out) {
  SpriteRenderer* sprite = part ? part->getComponent<SpriteRenderer>() : nullptr;
  if (!sprite) return false;
  const Vec2 half = sprite->worldSize() * 0.5f;
  const float angle = glm::radians(part->transform().angleZDegrees());
  const Vec2 extent(std::abs(half.x * std::cos(angle)) + std::abs(half.y * std::sin(angle)),
                    std::abs(half.x * std::sin(angle)) + std::abs(half.y * std::cos(angle)));
  const Vec2 at = part->transform().position2D();
  out = {at - extent, at + extent};
  return true;
}

/// The first frame a player could take hold of the ball: it rests in the switched-on slingshot
/// with its collider on (which waits for the camera to be back).
bool ballCanBePulled(const Engine& engine) {
  if (GameManager::gameState != GameState::Playing) return false;
  const SlingShot* sling = SlingShot::inScene(engine);
  if (!sling || !sling->enabled() || !sling->birdToThrow) return false;
  const CircleCollider2D* collider = sling->birdToThrow->getComponent<CircleCollider2D>();
  return collider && collider->enabled();
}

class OpeningView : public ::testing::TestWithParam<int> {};

TEST_P(OpeningView, ShowsEveryPieceAndBottleBeforeTheFirstPull) {
  const int level = GetParam();
  resetGameStatics();
  Global::tutorialDisplaye = true;
  HeadlessEngine engine;
  prepareGame(*engine);
  ASSERT_TRUE(engine->loadSceneNow(levelSceneName(level))) << engine->lastSceneError();
  engine.frames(1);  // the build-up gathers the structure when the scene starts
  ASSERT_TRUE(LevelBuildup::Instance);
  const std::vector<Ref<GameObject>> structure = LevelBuildup::Instance->objs;
  std::vector<bool> seen(structure.size(), false);
  long frame = 0;
  int restingFor = 0;
  Vec3 lastAt{0.0f};
  for (; frame < kFrameLimit; ++frame) {
    engine.frames(1);
    const Camera* camera = Camera::main(*engine);
    ASSERT_NE(camera, nullptr);
    const Vec3 at = camera->transform().worldPosition();
    restingFor = glm::length(at - lastAt) < 1e-4f ? restingFor + 1 : 0;
    lastAt = at;
    const bool pullable = ballCanBePulled(*engine);
    if (restingFor < kRestFrames && !pullable) continue;
    const WorldRect shown = view(*camera);
    for (std::size_t i = 0; i < structure.size(); ++i) {
      WorldRect bounds;
      if (!drawnBounds(structure[i].get(), bounds) || inside(bounds, shown)) seen[i] = true;
    }
    if (pullable) break;
  }
  ASSERT_LT(frame, kFrameLimit) << "the ball never became ready";
  const WorldRect last = view(*Camera::main(*engine));
  for (std::size_t i = 0; i < structure.size(); ++i) {
    if (seen[i]) continue;
    WorldRect bounds;
    drawnBounds(structure[i].get(), bounds);
    ADD_FAILURE() << "level " << level << ": " << structure[i]->name() << " at x " << bounds.min.x
                  << " to " << bounds.max.x << ", y " << bounds.min.y << " to " << bounds.max.y
                  << " never in view before the first pull (frame " << frame << ", view x "
                  << last.min.x << " to " << last.max.x << ", y " << last.min.y << " to "
                  << last.max.y << ")";
  }
  resetGameStatics();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, OpeningView, ::testing::ValuesIn(existingLevels()),
                         [](const ::testing::TestParamInfo<int>& param) {
                           // Appended: `"L" + std::to_string(...)` trips GCC 12's -Wrestrict at -O3
                           // (GCC bug 105329), where nothing overlaps.
                           std::string name = "L";
                           name += std::to_string(param.param);
                           return name;
                         });

}  // namespace
}  // namespace pelloran::testing
