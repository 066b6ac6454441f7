#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pelloran {

/// An axis-aligned rectangle on the design screen (1280 × 720, origin bottom-left, y up).
struct DesignRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// Where a UI element is on the screen: its pivot point, the scale and rotation it inherits.
struct UIFrame {
  /// The pivot, design pixels.
  Vec2 origin{640.0f, 360.0f};
  Vec2 scale{1.0f};
  float angleDegrees = 0.0f;
  /// The rectangle around the pivot, unscaled: min corner relative to the pivot, and size.
  Vec2 localMin{-640.0f, -360.0f};
  Vec2 size{1280.0f, 720.0f};

  /// The (scaled, unrotated) rectangle on the screen.
  DesignRect rect() const { return {origin + localMin * scale, origin + (localMin + size) * scale}; }
  /// A point of the local rectangle space (relative to the pivot, unscaled) on the screen.
  Vec2 toScreen(Vec2 local) const;
};

/// The layout of a UI element inside its parent's rectangle: anchors (fractions of the parent),
/// pivot (fraction of its own rectangle), position of the pivot relative to the anchors, and
/// size added to the anchors' span. A UI tree's root (the Canvas object) covers the whole
/// design screen. The transform's scale and z rotation scale and turn the element around its
/// pivot, children included; its local x, y add to the anchored position (tweens, shakes).
class UIRect : public Component {
 public:
  static void reflect(TypeInfo& type);

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f};
  /// Size beyond the anchors' span, design pixels (the size itself when both anchors agree).
  Vec2 sizeDelta{100.0f, 100.0f};

  /// Where this element is now, from its parents' layout.
  UIFrame frame() const;
  /// Its rectangle on the screen, design pixels.
  DesignRect screenRect() const { return frame().rect(); }
  /// Its unscaled size, design pixels.
  Vec2 size() const { return frame().size; }
  /// Sets the size so the rectangle is `size` wide and high whatever the anchors.
  void setSize(Vec2 size);
  /// Mirrors the rectangle about the vertical middle of its parent (anchors, pivot, position):
  /// it keeps its distance from the edge it was anchored to, on the other side.
  void mirrorHorizontally();

  /// The frame of an object in a UI tree (the whole screen for an object without UIRect
  /// above it).
  static UIFrame frameOf(const GameObject& object);
};

}  // namespace pelloran
