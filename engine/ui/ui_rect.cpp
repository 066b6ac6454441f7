/*
 * Works out where a UI element lies on the design screen from its anchors, pivot and transform.
 * Frames are computed on demand by climbing the parents up to a canvas or the top of the tree,
 * then combining position, scale and angle on the way back down. Nothing is cached, so a changed
 * parent shows in the next call.
 */
#include "engine/ui/ui_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/ui/canvas.h"

namespace pelloran {

void UIRect::reflect(TypeInfo& type) {
  Reflector<UIRect>(type, "UIRect")
      .field("anchorMin", &UIRect::anchorMin)
      .field("anchorMax", &UIRect::anchorMax)
      .field("pivot", &UIRect::pivot)
      .field("anchoredPosition", &UIRect::anchoredPosition)
      .field("sizeDelta", &UIRect::sizeDelta);
}

Vec2 UIFrame::toScreen(Vec2 local) const {
  const Vec2 scaled = local * scale;
  const float radians = glm::radians(angleDegrees);
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return origin + Vec2(scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c);
}

UIFrame UIRect::frameOf(const GameObject& object) {
  // A canvas is the whole screen; an object without a rectangle passes its parent's through.
  if (object.getComponent<Canvas>()) return UIFrame{};
  if (const UIRect* own = object.getComponent<UIRect>()) return own->frame();
  return object.parent() ? frameOf(*object.parent()) : UIFrame{};
}

UIFrame UIRect::frame() const {
  const GameObject& self = gameObject();
  if (self.getComponent<Canvas>()) return UIFrame{};
  const UIFrame parent = self.parent() ? frameOf(*self.parent()) : UIFrame{};
  const Vec2 span = parent.size * (anchorMax - anchorMin);
  UIFrame out;
  // Anchors 0 and 1 in a parent 1280 wide with a size delta of -40 give 1240; equal anchors leave
  // just the delta.
  out.size = span + sizeDelta;
  // The point between the anchors that the pivot is measured from, in the parent's space.
  const Vec2 anchorPoint = parent.localMin + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot);
  const Vec3 local = transform().localPosition();
  const Vec3 scale = transform().localScale();
  // The parent's frame scales and turns this offset, so the element follows its parent's rotation.
  out.origin = parent.toScreen(anchorPoint + anchoredPosition + Vec2(local.x, local.y));
  out.scale = parent.scale * Vec2(scale.x, scale.y);
  out.angleDegrees = parent.angleDegrees + angleZ(transform().localRotation());
  // A width of 200 with pivot 0.25 puts the left edge at -50.
  out.localMin = -out.size * pivot;
  return out;
}

void UIRect::setSize(Vec2 wanted) {
  const GameObject& self = gameObject();
  const UIFrame parent = self.parent() ? frameOf(*self.parent()) : UIFrame{};
  // Inverts the size sum in frame(), so the result holds for the parent's present size only.
  sizeDelta = wanted - parent.size * (anchorMax - anchorMin);
}

void UIRect::mirrorHorizontally() {
  // Saved because the next line overwrites it: anchors 0 and 0.25 become 0.75 and 1.
  const float minX = anchorMin.x;
  anchorMin.x = 1.0f - anchorMax.x;
  anchorMax.x = 1.0f - minX;
  pivot.x = 1.0f - pivot.x;
  anchoredPosition.x = -anchoredPosition.x;
}

}  // namespace pelloran
