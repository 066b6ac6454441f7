#pragma once

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

// Small builders for the UI objects of the menu scenes (design screen 1280 × 720, positions
// from its centre).
namespace pelloran::scene_json {

using Json = nlohmann::ordered_json;

/// A rectangle of `width` × `height` centred at (x, y) of its parent.
Json rect(float x, float y, float width, float height);
/// A rectangle covering its parent.
Json stretched();
Json image(const char* sprite);
/// An image that keeps its proportions and covers its rectangle, cut off where it overflows.
Json coverImage(const std::string& sprite);
/// A plain colour block.
Json block(std::initializer_list<float> rgba);
/// A centred label, not taking taps.
Json label(const std::string& text, int fontSize, std::initializer_list<float> rgba, bool bold = true);
/// One operation a button calls on a component of an object.
Json call(const char* target, const char* component, const std::string& operation);
/// An object with its components (and children).
Json object(const std::string& name, Json components, Json children = Json::array());
/// Makes a button object the one the confirm key presses while its panel is in front.
Json pressedByConfirm(Json buttonObject);
/// A button: a sprite in a rectangle that calls one operation.
Json button(const std::string& name, const char* sprite, float x, float y, float size, Json onClick);

}  // namespace pelloran::scene_json
