/*
 * Breaks an object into textured physics bodies cut from the outline of its first usable collider.
 * explode() gathers the outline, the sprite mapping and the object's motion, builds one new object
 * per piece, files the pieces as a group in the physics world and destroys the original. As the
 * group is kept by the world and not by the component, deleteFragments() can look the pieces up by
 * their owner reference later on.
 */
#include "engine/physics/explodable.h"

#include <algorithm>

#include "engine/core/fnv1a.h"
#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_fracture.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_check.h"
#include "engine/physics/shape_colliders.h"
#include "engine/physics/sprite_fragment.h"
#include "engine/render/sprite_renderer.h"

namespace pelloran {
namespace {

/// Fragments of every shattered object share this group, so they pass through each other.
constexpr int kFragmentGroup = -7;

// Depends on nothing but the name and the requested count, so the same object gets the same seed
// in every run.
std::uint32_t seedOf(const std::string& name, int count) {
  return fnv1a32(name) ^ static_cast<std::uint32_t>(count);
}

/// The sprite's rectangle in its object's local space, and how a local point maps into it.
struct SpriteMap {
  Vec2 lo{0.0f};
  Vec2 size{1.0f};
  bool flipX = false;
  bool flipY = false;
  // With lo (-1, -1) and size (2, 2), the point (0.5, 0) maps to (0.75, 0.5), or to (0.25, 0.5)
  // under flipX.
  Vec2 uv(Vec2 p) const {
    Vec2 t = (p - lo) / size;
    if (flipX) t.x = 1.0f - t.x;
    if (flipY) t.y = 1.0f - t.y;
    return t;
  }
};

// The outline must not be empty, as the fallback reads its first point; explode() passes at least
// three.
SpriteMap spriteMap(SpriteRenderer* sprite, const std::vector<Vec2>& outline) {
  SpriteMap map;
  const Vec2 spriteSize = sprite ? sprite->localSize() : Vec2(0.0f);
  if (spriteSize.x > 0.0f && spriteSize.y > 0.0f) {
    map.lo = -0.5f * spriteSize;
    map.size = spriteSize;
    map.flipX = sprite->flipX;
    map.flipY = sprite->flipY;
    return map;
  }
  // No image size known: the collider matches the sprite, so its bounds stand in for it.
  Vec2 hi = outline[0];
  map.lo = outline[0];
  for (Vec2 p : outline) {
    map.lo = glm::min(map.lo, p);
    hi = glm::max(hi, p);
  }
  // The floor keeps uv() from dividing by zero when the outline has no extent along an axis.
  map.size = glm::max(hi - map.lo, Vec2(1e-6f));
  return map;
}

}  // namespace

void Explodable::reflect(TypeInfo& type) {
  Reflector<Explodable>(type, "Explodable")
      .field("fragmentCount", &Explodable::fragmentCount)
      .field("fragmentsCollide", &Explodable::fragmentsCollide)
      .field("fragmentLifetime", &Explodable::fragmentLifetime)
      .operation("explode", &Explodable::explode)
      .operation("deleteFragments", static_cast<void (Explodable::*)()>(&Explodable::deleteFragments));
}

void Explodable::explode() {
  if (exploded) return;
  GameObject& self = gameObject();
  Collider* source = nullptr;
  std::vector<Vec2> outline;
  // The first collider with three or more outline points wins, and its outline stays in the
  // variable for the cutting below.
  for (Collider* c : self.getComponents<Collider>())
    if (outline = c->outline(); outline.size() >= 3) {
      source = c;
      break;
    }
  if (!source) {
    engine().log().line("ERROR: " + self.name() + ": nothing to shatter (no box, polygon or circle collider)");
    return;
  }
  // Set only once an outline is found, so a call that failed for want of a collider can be tried
  // again.
  exploded = true;
  SpriteRenderer* sprite = self.getComponent<SpriteRenderer>();
  const SpriteMap map = spriteMap(sprite, outline);
  const Rigidbody2D* body = self.getComponent<Rigidbody2D>();
  const Transform& t = self.transform();
  const Quat rotation = t.worldRotation();
  const Vec3 scale = t.lossyScale();
  const float z = t.worldPosition().z;

  // The outline is in local units, so the scale is multiplied in: a local area of 2 at scale (3,
  // 3) counts as 18.
  const int count = fragmentPieceCount(polygonArea(outline) * scale.x * scale.y, fragmentCount);

  FragmentGroup group;
  group.owner = this;
  for (const std::vector<Vec2>& piece : fracturePolygon(outline, count, seedOf(self.name(), fragmentCount))) {
    const Vec2 centre = polygonCentroid(piece);
    GameObject& fragment = engine().createObject(self.name() + " fragment");
    fragment.setTag("pig");
    // The piece's centroid becomes the new object's origin; x and y go through the full transform,
    // while z is taken from the original object.
    const Vec3 world = t.transformPoint(Vec3(centre, 0.0f));
    fragment.transform().setLocalPosition(Vec3(world.x, world.y, z));
    fragment.transform().setLocalRotation(rotation);
    fragment.transform().setLocalScale(scale);

    auto& drawing = fragment.addComponent<SpriteFragment>();
    if (sprite) {
      drawing.sprite = sprite->sprite;
      drawing.color = sprite->color;
    }
    auto& collider = fragment.addComponent<PolygonCollider2D>();
    for (Vec2 p : piece) {
      // Collider points are relative to the fragment's own origin, but the texture lookup needs p
      // in the original object's space, before the shift. Both lists grow together, so index i
      // means the same corner in each.
      collider.points.push_back(p - centre);
      drawing.uvs.push_back(map.uv(p));
    }
    drawing.points = collider.points;
    collider.friction = source->friction;
    collider.bounciness = source->bounciness;
    collider.density = source->density;
    // Box2D never lets two fixtures with the same negative group collide; group 0 leaves the
    // decision to the ordinary filter.
    collider.collisionGroup = fragmentsCollide ? 0 : kFragmentGroup;

    auto& rb = fragment.addComponent<Rigidbody2D>();
    if (body) {
      rb.setGravityScale(body->gravityScale());
      // Asked for at the piece's own place, since the points of a turning body move at different
      // velocities.
      rb.setVelocity(body->pointVelocity(Vec2(world)));
      rb.setAngularVelocity(body->angularVelocity());
    }
    if (fragmentLifetime > 0.0f) engine().destroy(fragment, fragmentLifetime);
    group.pieces.emplace_back(fragment);
  }
  auto& groups = engine().physics().fragmentGroups();
  // Groups whose pieces are all gone (deleted, or from an earlier scene) are dropped here.
  std::erase_if(groups, [](const FragmentGroup& g) {
    // This also holds for an empty list, so groups cleared by deleteFragments() are dropped here
    // too.
    return std::none_of(g.pieces.begin(), g.pieces.end(), [](const Ref<GameObject>& p) { return bool(p); });
  });
  groups.push_back(std::move(group));
  // Comes last because the loop above still reads the object's transform, collider, sprite and
  // body.
  engine().destroy(self);
}

void Explodable::deleteFragments() { deleteFragments(engine(), Ref<Explodable>(this)); }

void Explodable::deleteFragments(Engine& engine, const Ref<Explodable>& explodable) {
  auto& groups = engine.physics().fragmentGroups();
  for (FragmentGroup& g : groups) {
    if (!(g.owner == explodable)) continue;
    // Pieces that are already gone, for instance after their lifetime ran out, give a null pointer
    // and are skipped.
    for (const Ref<GameObject>& piece : g.pieces)
      if (GameObject* o = piece.get()) engine.destroy(*o);
    g.pieces.clear();
  }
}

}  // namespace pelloran
