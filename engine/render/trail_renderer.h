#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawable_component.h"

namespace pelloran {

struct TypeInfo;

/// A fading ribbon behind a moving object. Points are kept in a fixed ring (no allocation per
/// frame); each lives `time` seconds of game time, narrowing and fading from start to end.
class TrailRenderer : public DrawableComponent {
 public:
  static void reflect(TypeInfo& type);
  static constexpr int kCapacity = 256;

  /// New points are laid while true; switched off, the trail fades out where it is.
  bool emitting = true;
  /// Seconds each point lives.
  float time = 0.5f;
  float startWidth = 0.3f;
  float endWidth = 0.0f;
  Color startColor{};
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  /// A new point is laid once the object moved this far from the last one.
  float minVertexDistance = 0.1f;

  /// Removes every point.
  void clear() { count = 0; }
  int pointCount() const { return count; }
  /// The i-th kept point, newest first.
  Vec2 point(int i) const { return trailPoint(i).position; }

  void awake() override;
  void onEnable() override;
  void lateUpdate() override;
  bool worldBounds(WorldRect& out) const override;
  void draw(RenderContext& context) override;

 private:
  struct TrailPoint {
    Vec2 position{0.0f};
    float born = 0.0f;
  };
  const TrailPoint& trailPoint(int i) const {
    return ring[static_cast<std::size_t>((newest - i + kCapacity) % kCapacity)];
  }
  void appendEdge(Vec2 position, Vec2 normal, float age);

  std::array<TrailPoint, kCapacity> ring{};
  int newest = -1;
  int count = 0;
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;
};

}  // namespace pelloran
