/*
 * Describes each collider in its object's local space, offset already added, as shapes for physics
 * and, for circles, boxes and polygons, as an outline of points. A circle stays a true circle as a
 * shape and is turned into points only for its outline, while boxes and polygons use the same
 * points for both. Points are passed on unchecked. The fields that all the colliders share are
 * registered through one helper, and each type then chains its own.
 */
#include "engine/physics/shape_colliders.h"

#include <cmath>
#include <numbers>

#include "engine/core/reflector.h"

namespace pelloran {
namespace {

constexpr int kCircleOutlinePoints = 16;

// Returns the reflector for chaining. The field types are spelled out because `&T::friction` of an
// inherited member has the base class's pointer type and must be converted to one of T.
template <class T>
Reflector<T>& colliderFields(Reflector<T>& r) {
  return r.template field<bool>("isTrigger", &T::isTrigger)
      .template field<float>("friction", &T::friction)
      .template field<float>("bounciness", &T::bounciness)
      .template field<float>("density", &T::density)
      .template field<int>("collisionGroup", &T::collisionGroup)
      .template field<Vec2>("offset", &T::offset);
}

// Counter-clockwise from the lower left for a positive size: size (2, 1) at the origin gives (-1,
// -0.5), (1, -0.5), (1, 0.5), (-1, 0.5).
std::vector<Vec2> boxCorners(Vec2 centre, Vec2 size) {
  const Vec2 h = size * 0.5f;
  return {centre + Vec2(-h.x, -h.y), centre + Vec2(h.x, -h.y), centre + Vec2(h.x, h.y), centre + Vec2(-h.x, h.y)};
}

}  // namespace

void CircleCollider2D::reflect(TypeInfo& type) {
  Reflector<CircleCollider2D> r(type, "CircleCollider2D");
  colliderFields(r).field("radius", &CircleCollider2D::circleRadius);
}

void CircleCollider2D::setRadius(float r) {
  // An equal radius is not reported as a change. Writing `circleRadius` directly skips markChanged
  // altogether.
  if (r == circleRadius) return;
  circleRadius = r;
  markChanged();
}

std::vector<Vec2> CircleCollider2D::outline() const {
  std::vector<Vec2> points;
  for (int i = 0; i < kCircleOutlinePoints; ++i) {
    // Point 4 of 16 lies at 90 degrees and the last at 337.5, so the first point is not repeated
    // at the end.
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleOutlinePoints;
    points.push_back(offset + circleRadius * Vec2(std::cos(a), std::sin(a)));
  }
  return points;
}

std::vector<ColliderShape> CircleCollider2D::shapes() const {
  // Written as a negated test so that a NaN radius gives no shape either.
  if (!(circleRadius > 0.0f)) return {};
  return {ColliderShape{ColliderShape::Kind::Circle, {offset}, circleRadius, false}};
}

void BoxCollider2D::reflect(TypeInfo& type) {
  Reflector<BoxCollider2D> r(type, "BoxCollider2D");
  colliderFields(r).field("size", &BoxCollider2D::size);
}

std::vector<Vec2> BoxCollider2D::outline() const { return boxCorners(offset, size); }

std::vector<ColliderShape> BoxCollider2D::shapes() const {
  return {ColliderShape{ColliderShape::Kind::Polygon, boxCorners(offset, size), 0.0f, false}};
}

void PolygonCollider2D::reflect(TypeInfo& type) {
  Reflector<PolygonCollider2D> r(type, "PolygonCollider2D");
  colliderFields(r).field("points", &PolygonCollider2D::points);
}

std::vector<Vec2> PolygonCollider2D::outline() const {
  std::vector<Vec2> result;
  for (Vec2 p : points) result.push_back(p + offset);
  return result;
}

std::vector<ColliderShape> PolygonCollider2D::shapes() const {
  // outline() has already added the offset, so it must not be added again here.
  return {ColliderShape{ColliderShape::Kind::Polygon, outline(), 0.0f, false}};
}

void EdgeCollider2D::reflect(TypeInfo& type) {
  Reflector<EdgeCollider2D> r(type, "EdgeCollider2D");
  colliderFields(r).field("points", &EdgeCollider2D::points).field("loop", &EdgeCollider2D::loop);
}

std::vector<ColliderShape> EdgeCollider2D::shapes() const {
  std::vector<Vec2> shifted;
  for (Vec2 p : points) shifted.push_back(p + offset);
  return {ColliderShape{ColliderShape::Kind::Chain, shifted, 0.0f, loop}};
}

}  // namespace pelloran
