#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/text/text_style.h"

namespace pelloran {

class GameObject;
class UILabel;
class UIButton;

/// Small builders for the screens the platform services draw over the game (ads, the rating
/// prompt, achievements): each makes one UI element under `parent`, placed by its centre in
/// the parent's rectangle (design pixels) unless said otherwise.
namespace service_ui {

/// A canvas object of its own, drawn above the game's canvases by `order`.
GameObject& canvas(GameObject& parent, std::string name, int order);
/// An element stretched over the whole parent.
GameObject& fill(GameObject& parent, std::string name, Color color);
/// A coloured block (or a sprite from content/art when `sprite` is set).
GameObject& block(GameObject& parent, std::string name, Vec2 centre, Vec2 size, Color color,
                  std::string sprite = {});
/// A label; `raycast` off so it never takes clicks from what lies under it.
UILabel& label(GameObject& parent, std::string name, Vec2 centre, Vec2 size, std::string text, int fontSize,
               Color color, TextAlignment alignment = TextAlignment::MiddleCenter);
/// A button with a text, calling `clicked` from its click listener.
UIButton& button(GameObject& parent, std::string name, Vec2 centre, Vec2 size, std::string text,
                 std::function<void()> clicked);
/// Moves an element to the mirrored place in its parent for a language read from the right; a
/// label's text keeps to the same side of its rectangle as the rectangle to its parent.
void mirror(GameObject& element);

/// Colours of the service screens.
inline constexpr Color kShade{0.05f, 0.06f, 0.09f, 0.92f};
inline constexpr Color kCard{0.98f, 0.95f, 0.88f, 1.0f};
inline constexpr Color kInk{0.36f, 0.2f, 0.07f, 1.0f};
inline constexpr Color kAccent{0.85f, 0.45f, 0.1f, 1.0f};
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace service_ui
}  // namespace pelloran
