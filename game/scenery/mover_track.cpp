#include "game/scenery/mover_track.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/global.h"
#include "game/core/levels.h"

namespace pelloran {

namespace {
constexpr float kRailWidth = 0.12f;
// Room between a sideways rail and the bottom of what rides it.
constexpr float kRailGap = 0.04f;
constexpr float kBoltScale = 0.7f;
constexpr float kPostWidth = 0.22f;
constexpr float kHubScale = 1.1f;
// Rails and posts stand behind every piece of the structure (orders 1 to 3).
constexpr int kBehindPieces = 0;

/// The post's material in the level's world: wood in the forest, sandstone in the desert,
/// steel in the snow.
const char* postArt() {
  switch (worldOfLevel(Global::currentLevel).value_or(World::Forest)) {
    case World::Forest: return "post_wood.svg";
    case World::Desert: return "post_stone.svg";
    case World::Snow: return "post_ice.svg";
  }
  return "post_wood.svg";
}

/// The top of the ground under `x`, or nullopt when no ground runs there.
std::optional<float> groundUnder(Engine& engine, float x, float below) {
  std::optional<float> top;
  for (GameObject* ground : engine.findObjectsWithTag("ground")) {
    const EdgeCollider2D* edge = ground->getComponent<EdgeCollider2D>();
    if (!edge) continue;
    const Transform& t = ground->transform();
    for (std::size_t i = 0; i + 1 < edge->points.size(); ++i) {
      const Vec2 a = Vec2(t.transformPoint(Vec3(edge->points[i] + edge->offset, 0.0f)));
      const Vec2 b = Vec2(t.transformPoint(Vec3(edge->points[i + 1] + edge->offset, 0.0f)));
      if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x) || a.x == b.x) continue;
      const float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
      if (y < below && (!top || y > *top)) top = y;
    }
  }
  return top;
}

void boltAt(Engine& engine, GameObject& track, Vec2 at, const DrawableComponent& rail) {
  GameObject& bolt = engine.createObject("Bolt", &track);
  bolt.transform().setLocalPosition(Vec3(at, 0.0f));
  bolt.transform().setLocalScale(Vec3(kBoltScale, kBoltScale, 1.0f));
  SpriteRenderer& sprite = bolt.addComponent<SpriteRenderer>();
  sprite.sprite = "rail_end.svg";
  sprite.sortingLayer = rail.sortingLayer;
  sprite.orderInLayer = rail.orderInLayer;
}
}  // namespace

void layTrack(Engine& engine, GameObject& owner, GameObject& moved, Vec2 from, Vec2 to) {
  SpriteRenderer* look = moved.getComponent<SpriteRenderer>();
  if (!look) return;
  // The moved piece's extent as it stands, turned: an upright plank is tall, not thin.
  const Vec2 size = glm::abs(look->worldSize());
  const float angle = glm::radians(moved.transform().angleZDegrees());
  const float c = std::abs(std::cos(angle));
  const float s = std::abs(std::sin(angle));
  const float width = c * size.x + s * size.y;
  const float height = s * size.x + c * size.y;
  if (height <= 0.0f) return;
  const float ownerScale = std::abs(owner.transform().lossyScale().y);
  if (ownerScale <= 0.0f) return;
  const Vec2 along = to - from;
  const bool sideways = std::abs(along.x) >= std::abs(along.y);
  // A flat platform rides a rail under it; an upright piece, standing on the ground, hangs from
  // one over its top, as a sliding door does.
  const float beside = (height * 0.5f + kRailGap + kRailWidth * 0.5f) / ownerScale;
  const float hang = height > width ? -beside : beside;
  const Vec2 drop(0.0f, sideways ? hang : 0.0f);
  GameObject& track = engine.createObject("Track", &owner);
  track.transform().setLocalPosition(Vec3(0.0f));
  LineRenderer& rail = track.addComponent<LineRenderer>();
  rail.useWorldSpace = false;
  rail.setPositions({Vec3(from - drop, 0.0f), Vec3(to - drop, 0.0f)});
  rail.startWidth = kRailWidth;
  rail.endWidth = kRailWidth;
  rail.texture = "rail.svg";
  rail.textureScale = Vec2(1.5625f, 1.0f);
  rail.sortingLayer = look->sortingLayer;
  rail.orderInLayer = kBehindPieces;
  boltAt(engine, track, from - drop, rail);
  boltAt(engine, track, to - drop, rail);
}

void raisePost(Engine& engine, GameObject& rotor) {
  const SpriteRenderer* look = rotor.getComponent<SpriteRenderer>();
  if (!look) return;
  GameObject& hub = engine.createObject("Hub", &rotor);
  hub.transform().setLocalPosition(Vec3(0.0f));
  const float rotorScale = std::abs(rotor.transform().lossyScale().y);
  const float hubScale = rotorScale > 0.0f ? kHubScale / rotorScale : kHubScale;
  hub.transform().setLocalScale(Vec3(hubScale, hubScale, 1.0f));
  SpriteRenderer& cap = hub.addComponent<SpriteRenderer>();
  cap.sprite = "rail_end.svg";
  cap.sortingLayer = look->sortingLayer;
  cap.orderInLayer = look->orderInLayer + 1;

  const Vec2 axle = rotor.transform().position2D();
  const std::optional<float> ground = groundUnder(engine, axle.x, axle.y);
  if (!ground) return;
  // Not a child of the rotor: the post stands still while the rotor turns on it.
  GameObject& holder = engine.createObject("Post", rotor.parent());
  LineRenderer& post = holder.addComponent<LineRenderer>();
  post.useWorldSpace = true;
  post.setPositions({Vec3(axle, 0.0f), Vec3(axle.x, *ground, 0.0f)});
  post.startWidth = kPostWidth;
  post.endWidth = kPostWidth;
  post.texture = postArt();
  post.textureScale = Vec2(1.5625f, 1.0f);
  post.sortingLayer = look->sortingLayer;
  post.orderInLayer = kBehindPieces;
}

}  // namespace pelloran
