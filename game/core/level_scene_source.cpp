#include "game/core/level_scene_source.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/core/levels.h"

namespace pelloran {
namespace {

using Json = nlohmann::json;

/// Where the balls wait in their row, left of the slingshot.
constexpr float kBallRowStartX = -7.5f;
constexpr float kBallRowSpacing = 0.8f;
constexpr float kBallRowY = -3.55f;

struct LevelError {
  std::string text;
};

const Json& require(const Json& doc, const char* key, bool (Json::*isKind)() const noexcept, const char* kind) {
  auto it = doc.find(key);
  if (it == doc.end() || !((*it).*isKind)()) throw LevelError{std::string("\"") + key + "\" must be " + kind};
  return *it;
}

/// A structure piece or bottle: the template of its kind, placed, with its overrides.
Json placedObject(const Json& entry, const std::string& place, const char* folder) {
  if (!entry.is_object()) throw LevelError{place + ": expected an object"};
  Json object = Json::object();
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    if (key == "kind") {
      if (!it->is_string()) throw LevelError{place + ": \"kind\" must be a text"};
      object["template"] = std::string(folder) + "/" + it->get<std::string>();
    } else if (key == "name" || key == "tag" || key == "position" || key == "rotation" || key == "scale" ||
               key == "active" || key == "components" || key == "children" || key == "comment") {
      object[key] = *it;
    } else {
      throw LevelError{place + ": unknown key '" + key + "'"};
    }
  }
  if (!object.contains("template")) throw LevelError{place + ": needs \"kind\""};
  return object;
}

void appendAll(Json& objects, const Json& level, const char* key, const char* folder) {
  auto list = level.find(key);
  if (list == level.end()) return;
  if (!list->is_array()) throw LevelError{std::string("\"") + key + "\" must be a list"};
  for (std::size_t i = 0; i < list->size(); ++i)
    objects.push_back(placedObject((*list)[i], std::string(key) + "[" + std::to_string(i) + "]", folder));
}

/// Balls ball1…ballN and the reserve ball after them, in the row by the slingshot.
void appendBalls(Json& objects, int balls) {
  for (int i = 1; i <= balls + 1; ++i) {
    objects.push_back({{"template", "Ball"},
                       {"name", "ball" + std::to_string(i)},
                       {"position", {kBallRowStartX - kBallRowSpacing * static_cast<float>(i - 1), kBallRowY}}});
  }
}

Json buildScene(const Json& level) {
  static const char* const kKeys[] = {"level", "target", "balls", "world", "pieces", "bottles", "scenery", "comment"};
  for (auto it = level.begin(); it != level.end(); ++it)
    if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys))
      throw LevelError{"unknown key '" + it.key() + "'"};
  const int number = require(level, "level", &Json::is_number_integer, "a level number").get<int>();
  if (!isLevel(number)) throw LevelError{"\"level\": " + std::to_string(number) + " is not a level of the game"};
  const int target = require(level, "target", &Json::is_number_integer, "a whole number").get<int>();
  const int balls = require(level, "balls", &Json::is_number_integer, "a whole number").get<int>();
  if (balls < 1 || balls > 9) throw LevelError{"\"balls\" must be 1 to 9"};
  if (target < 1) throw LevelError{"\"target\" must be at least 1"};
  const std::string world = std::string(worldCode(*worldOfLevel(number)));
  if (auto w = level.find("world"); w != level.end() && (!w->is_string() || w->get<std::string>() != world))
    throw LevelError{"\"world\" must be \"" + world + "\" for level " + std::to_string(number)};

  Json objects = Json::array();
  objects.push_back({{"template", "World_" + world}});
  // Lets a level run on its own (--scene LEVEL2); the menu's copy wins when there is one.
  objects.push_back({{"template", "AudioManager"}});
  objects.push_back({{"template", "SoundsHandler"}});
  objects.push_back(
      {{"template", "LevelCommon"},
       {"children",
        {{{"name", "GameManager"},
          {"components", {{{"type", "GameManager"}, {"target", target}, {"currentLevel", number}}}}}}}});
  appendBalls(objects, balls);
  appendAll(objects, level, "pieces", "pieces");
  appendAll(objects, level, "bottles", "bottles");
  if (auto scenery = level.find("scenery"); scenery != level.end()) {
    if (!scenery->is_array()) throw LevelError{"\"scenery\" must be a list of objects"};
    for (const Json& o : *scenery) objects.push_back(o);
  }
  return Json{{"objects", objects}};
}

}  // namespace

SceneDocument buildLevelScene(std::string_view levelText, std::string_view file) {
  SceneDocument doc;
  doc.file = std::string(file);
  const Json level = Json::parse(levelText.begin(), levelText.end(), nullptr, false);
  if (level.is_discarded() || !level.is_object()) {
    doc.error = doc.file + ": not a JSON object";
    return doc;
  }
  try {
    doc.text = buildScene(level).dump();
  } catch (const LevelError& e) {
    doc.error = doc.file + ": " + e.text;
  }
  return doc;
}

SceneSource levelSceneSource(std::string contentDir) {
  return [contentDir = std::move(contentDir)](std::string_view name) -> std::optional<SceneDocument> {
    const std::optional<int> level = levelFromSceneName(name);
    if (!level) return std::nullopt;
    const std::string file = "levels/" + std::to_string(*level) + ".json";
    std::ifstream in(contentDir + "/" + file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return buildLevelScene(text.str(), file);
  };
}

}  // namespace pelloran
