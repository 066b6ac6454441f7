#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawable_component.h"

namespace pelloran {

struct TypeInfo;

/// A band through a list of points (trajectories, slingshot bands): width and colour run from
/// the start to the end, and a sprite image can repeat along it.
class LineRenderer : public DrawableComponent {
 public:
  static void reflect(TypeInfo& type);

  /// The points, in world units, or local to the object when useWorldSpace is false.
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor{};
  Color endColor{};
  /// Sprite file under content/art/ drawn along the line; empty: plain colour.
  std::string texture;
  /// x: repeats of the texture per world unit along the line; 0 or less: stretched once.
  Vec2 textureScale{1.0f, 1.0f};

  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int count) { positions.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }
  void setPosition(int index, Vec3 position);
  void setPositions(const std::vector<Vec3>& points) { positions = points; }

  /// The line's triangles in world units: one quad (4 vertices, 6 indices) for each piece between
  /// a point and a texture repeat; each repeat runs u from 0 to 1, v is 0 on the left edge.
  void buildGeometry(std::vector<RenderVertex>& vertices, std::vector<int>& indices) const;

  bool worldBounds(WorldRect& out) const override;
  void draw(RenderContext& context) override;
  bool drawSignature(DrawSignature& out) const override;

 private:
  Vec2 worldPoint(std::size_t i) const;
  float tileLength(float totalLength) const;
  std::vector<RenderVertex> vertexScratch;
  std::vector<int> indexScratch;
};

}  // namespace pelloran
