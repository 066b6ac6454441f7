/*
 * Assembles UI objects from an engine object, a rectangle and an image, label or button component.
 * All builders but canvas() go through placed(), which creates the child and sets its position and
 * size, and then add what makes the element visible. They return references to objects created
 * through the parent's engine, so callers that keep them hold them in a Ref.
 */
#include "game/services/service_ui.h"

#include <utility>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"

namespace pelloran::service_ui {

namespace {
// Relies on the enum listing alignments in threes as left, centre, right. value % 3 is the column
// and 2 minus it the opposite one: 3 becomes 5, 5 becomes 3, and 4 stays 4.
TextAlignment mirrored(TextAlignment alignment) {
  const int value = static_cast<int>(alignment);
  return static_cast<TextAlignment>(value - value % 3 + (2 - value % 3));
}

GameObject& placed(GameObject& parent, std::string name, Vec2 centre, Vec2 size) {
  GameObject& object = parent.engine().createObject(std::move(name), &parent);
  UIRect& rect = object.addComponent<UIRect>();
  rect.anchoredPosition = centre;
  rect.sizeDelta = size;
  return object;
}
}  // namespace

GameObject& canvas(GameObject& parent, std::string name, int order) {
  GameObject& object = parent.engine().createObject(std::move(name), &parent);
  object.addComponent<Canvas>().sortingOrder = order;
  return object;
}

GameObject& fill(GameObject& parent, std::string name, Color color) {
  // The size is added to the span between the anchors, so zero size with anchors from 0 to 1
  // matches the parent exactly and follows it when it is resized.
  GameObject& object = placed(parent, std::move(name), Vec2(0.0f), Vec2(0.0f));
  UIRect& rect = *object.getComponent<UIRect>();
  rect.anchorMin = Vec2(0.0f);
  rect.anchorMax = Vec2(1.0f);
  object.addComponent<UIImage>().color = color;
  return object;
}

GameObject& block(GameObject& parent, std::string name, Vec2 centre, Vec2 size, Color color, std::string sprite) {
  GameObject& object = placed(parent, std::move(name), centre, size);
  UIImage& image = object.addComponent<UIImage>();
  image.color = color;
  image.sprite = std::move(sprite);
  // A block is decoration: clicks pass through it to whatever lies beneath.
  image.raycastTarget = false;
  return object;
}

UILabel& label(GameObject& parent, std::string name, Vec2 centre, Vec2 size, std::string text, int fontSize,
               Color color, TextAlignment alignment) {
  GameObject& object = placed(parent, std::move(name), centre, size);
  UILabel& shown = object.addComponent<UILabel>();
  shown.text = std::move(text);
  shown.fontSize = fontSize;
  shown.bold = true;
  shown.color = color;
  shown.alignment = alignment;
  shown.raycastTarget = false;
  return shown;
}

UIButton& button(GameObject& parent, std::string name, Vec2 centre, Vec2 size, std::string text,
                 std::function<void()> clicked) {
  // The name is copied here, not moved, because the label below still needs it.
  GameObject& object = placed(parent, name, centre, size);
  UIImage& face = object.addComponent<UIImage>();
  face.sprite = "button_wide.svg";
  UIButton& pressable = object.addComponent<UIButton>();
  pressable.addClickListener(std::move(clicked));
  // The font size follows the button's height: 70 * 0.42 = 29.4, cut to 29.
  label(object, name + " text", Vec2(0.0f), size, std::move(text), static_cast<int>(size.y * 0.42f), kWhite);
  return pressable;
}

// Position and alignment must flip together, or a left-aligned name would sit on the right side
// but still start from the left. Centred text keeps its alignment.
void mirror(GameObject& element) {
  if (UIRect* rect = element.getComponent<UIRect>()) rect->mirrorHorizontally();
  if (UILabel* text = element.getComponent<UILabel>()) text->alignment = mirrored(text->alignment);
}

}  // namespace pelloran::service_ui
