/*
 * Builds a menu scene's UI nodes as JSON values, with no state kept between calls. Small builders
 * each return one component tagged by "type"; object() gathers them into a named node, button()
 * assembles a whole clickable node that way, and pressedByConfirm() edits a node already built.
 */
#include "tools/menuscenes/scene_json.h"

namespace pelloran::scene_json {

Json rect(float x, float y, float width, float height) {
  return {{"type", "UIRect"}, {"anchoredPosition", {x, y}}, {"sizeDelta", {width, height}}};
}

Json stretched() {
  return {{"type", "UIRect"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
}

Json image(const char* sprite) { return {{"type", "UIImage"}, {"sprite", sprite}}; }

Json coverImage(const std::string& sprite) { return {{"type", "UIImage"}, {"sprite", sprite}, {"coverRect", true}}; }

Json block(std::initializer_list<float> rgba) { return {{"type", "UIImage"}, {"color", rgba}}; }

Json label(const std::string& text, int fontSize, std::initializer_list<float> rgba, bool bold) {
  return {{"type", "UILabel"}, {"text", text},   {"fontSize", fontSize},  {"bold", bold},
          {"alignment", 4},    {"color", rgba}, {"raycastTarget", false}};
}

Json call(const char* target, const char* component, const std::string& operation) {
  return {{"target", target}, {"component", component}, {"operation", operation}};
}

// A node without children gets no "children" key at all, rather than an empty list.
Json object(const std::string& name, Json components, Json children) {
  Json o = {{"name", name}, {"components", std::move(components)}};
  if (!children.empty()) o["children"] = std::move(children);
  return o;
}

// Works on its own copy, so the caller must use the returned node; one without a UIButton comes
// back unmarked.
Json pressedByConfirm(Json buttonObject) {
  for (Json& component : buttonObject["components"])
    if (component["type"] == "UIButton") component["isDefault"] = true;
  return buttonObject;
}

Json button(const std::string& name, const char* sprite, float x, float y, float size, Json onClick) {
  // onClick is wrapped in an explicit array, so a single call is still written as a list.
  return object(name, Json::array({rect(x, y, size, size), image(sprite),
                                   {{"type", "UIButton"}, {"onClick", Json::array({std::move(onClick)})}}}));
}

}  // namespace pelloran::scene_json
