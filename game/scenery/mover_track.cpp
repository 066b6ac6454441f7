#include "game/scenery/mover_track.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace pelloran {

namespace {
constexpr float kRailWidth = 0.12f;
// Room between a sideways rail and the bottom of what rides it.
constexpr float kRailGap = 0.04f;
constexpr float kBoltScale = 0.7f;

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
  const float height = std::abs(look->worldSize().y);
  if (height <= 0.0f) return;
  const float ownerScale = std::abs(owner.transform().lossyScale().y);
  if (ownerScale <= 0.0f) return;
  const Vec2 along = to - from;
  const bool sideways = std::abs(along.x) >= std::abs(along.y);
  const float under = (height * 0.5f + kRailGap + kRailWidth * 0.5f) / ownerScale;
  const Vec2 drop(0.0f, sideways ? under : 0.0f);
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
  rail.orderInLayer = look->orderInLayer - 1;
  boltAt(engine, track, from - drop, rail);
  boltAt(engine, track, to - drop, rail);
}

}  // namespace pelloran
