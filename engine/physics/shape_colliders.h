#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace pelloran {

/// A circle collider. Its world radius is radius × the larger of the object's x and y scale.
class CircleCollider2D : public Collider {
 public:
  static void reflect(TypeInfo& type);
  float radius() const { return circleRadius; }
  /// Takes effect before the next step and the next point query. 0 removes the shape.
  void setRadius(float r);
  std::vector<Vec2> outline() const override;

  float circleRadius = 0.5f;

 protected:
  std::vector<ColliderShape> shapes() const override;
};

/// An axis-aligned box (in its object's space) of `size`, centred on `offset`.
class BoxCollider2D : public Collider {
 public:
  static void reflect(TypeInfo& type);
  Vec2 size{1.0f, 1.0f};
  std::vector<Vec2> outline() const override;

 protected:
  std::vector<ColliderShape> shapes() const override;
};

/// A convex polygon of 3 to 8 points; a bad polygon is logged and left out of the world.
class PolygonCollider2D : public Collider {
 public:
  static void reflect(TypeInfo& type);
  std::vector<Vec2> points;
  std::vector<Vec2> outline() const override;

 protected:
  std::vector<ColliderShape> shapes() const override;
};

/// A chain of line segments (ground, walls), open or closed into a loop.
class EdgeCollider2D : public Collider {
 public:
  static void reflect(TypeInfo& type);
  std::vector<Vec2> points;
  bool loop = false;
  std::vector<Vec2> outline() const override { return {}; }

 protected:
  std::vector<ColliderShape> shapes() const override;
};

}  // namespace pelloran
