#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_label.h"

namespace pelloran {

struct TypeInfo;

/// A text label whose line is wrapped clockwise around a circle of `radius` × `scaleFactor`
/// design pixels whose centre lies that far below the label's pivot; the label is made as wide
/// as the arc of `wrapAngle` degrees.
class CurvedText : public UILabel {
 public:
  static void reflect(TypeInfo& type);

  /// Circle radius before scaling; at or below 0 it becomes 0.001.
  float radius = 0.5f;
  /// Degrees of the circle the label's width spans.
  float wrapAngle = 360.0f;
  /// Design pixels per unit of radius; at or below 0 it becomes 0.001.
  float scaleFactor = 100.0f;

  /// 2π × `radius` × `scaleFactor`, worked out again only when either changes.
  float circumference();
  /// Where a point of the flat text (design pixels from the pivot, y up) lands on the circle:
  /// its x becomes an angle clockwise from the top, its y the distance outside the circle.
  Vec2 curvedPosition(Vec2 flat);

  void update() override;
  void drawUI(RenderContext& context) override;

 private:
  void bendStrip(Vec2 topLeft, Vec2 textSize, Color tint);

  float _radius = -1.0f;
  float _scaleFactor = -1.0f;
  float _circumference = -1.0f;
  // Kept between frames so drawing does not allocate once the text has been seen.
  std::vector<Vec2> flatPoints;
  std::vector<RenderVertex> bentVertices;
  std::vector<int> bentIndices;
};

}  // namespace pelloran
