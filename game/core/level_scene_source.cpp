#include "game/core/level_scene_source.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/content_path.h"
#include "engine/core/json_reader.h"
#include "game/core/levels.h"
#include "game/scenery/reset.h"

namespace pelloran {
namespace {

// The waiting balls' row, as the player sees it once the level has opened: on the ground, between
// the slingshot and the left edge of the view, closer together when there are many.
constexpr float kRowNearX = -7.2f;
constexpr float kRowFarX = -10.3f;
constexpr float kRowWidestSpacing = 0.8f;
/// Ground line of the worlds plus the radius of a ball (Ball template: 0.86 at scale 0.4).
constexpr float kRowY = -4.0f + 0.86f * 0.4f;

// A waiting ball keeps its place across the screen while the camera opens (Bird::followZoom), so
// its world x grows about the camera by the opening's size ratio: the scene holds the x before
// that. Its height stays, on the ground. The opening: LevelCamera's size 5.5 widened by Reset,
// the camera at x = 1 (the ball row test fails if the template's size moves away from this).
constexpr float kOpeningCameraX = 1.0f;
constexpr float kOpeningScale = (5.5f + Reset::kOpeningWidening) / 5.5f;

Vec2 beforeOpening(Vec2 seen) { return Vec2(kOpeningCameraX + (seen.x - kOpeningCameraX) / kOpeningScale, seen.y); }

constexpr const char* kStructureName = "Structure";

struct LevelError {
  std::string text;
};

int requireInteger(const Json& doc, const char* key, int lowest, int highest) {
  auto it = doc.find(key);
  int value = 0;
  const std::string error = it == doc.end() ? "is missing" : readJsonInteger(*it, value, lowest, highest);
  if (!error.empty()) throw LevelError{std::string("\"") + key + "\": " + error};
  return value;
}

/// A structure piece or bottle: the template of its kind, placed, with its overrides.
Json placedObject(const Json& entry, const std::string& place, const char* folder) {
  if (!entry.is_object()) throw LevelError{place + ": expected an object"};
  Json object = Json::object();
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    if (key == "kind") {
      if (!it->is_string() || !isContentName(it->get<std::string>()) || it->get<std::string>().find('/') != std::string::npos)
        throw LevelError{place + ": \"kind\" must be the name of a " + std::string(folder) + " template"};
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

double heightOf(const Json& object) {
  auto position = object.find("position");
  if (position == object.end() || !position->is_array() || position->size() < 2 || !(*position)[1].is_number())
    return 0.0;
  return (*position)[1].get<double>();
}

/// The last names of the paths a piece's joints connect to ("../../Beam" gives "Beam").
void connectedNames(const Json& j, std::vector<std::string>& out) {
  if (j.is_array())
    for (const Json& item : j) connectedNames(item, out);
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "connectedBody" && it->is_string()) {
      const std::string& path = it->get_ref<const std::string&>();
      out.push_back(path.substr(path.find_last_of('/') + 1));
    } else {
      connectedNames(*it, out);
    }
  }
}

/// When each piece appears: by height, and a piece that hangs from or turns on another (by its
/// joints) just after that one, so it does not drop before there is something to hold it.
std::vector<double> appearanceOrder(const Json& pieces) {
  std::vector<double> keys;
  std::vector<std::vector<std::size_t>> holders(pieces.size());
  for (const Json& piece : pieces) keys.push_back(heightOf(piece));
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::vector<std::string> names;
    connectedNames(pieces[i], names);
    for (std::size_t k = 0; k < pieces.size(); ++k)
      if (auto name = pieces[k].find("name"); k != i && name != pieces[k].end() && name->is_string() &&
                                              std::find(names.begin(), names.end(), name->get<std::string>()) != names.end())
        holders[i].push_back(k);
  }
  // A few passes settle chains of holders (a crate on a beam hinged to a post); a loop stops here.
  constexpr double kJustAfter = 1e-3;
  for (int pass = 0; pass < 4; ++pass)
    for (std::size_t i = 0; i < pieces.size(); ++i)
      for (std::size_t k : holders[i]) keys[i] = std::max(keys[i], keys[k] + kJustAfter);
  return keys;
}

/// The pieces and bottles under the root that builds them up when the level opens. They appear
/// in the order of the root's children, so the lowest come first: a piece resting on another
/// has its centre above its support's, and nothing appears in the air to fall.
Json structure(const Json& level) {
  Json placed = Json::array();
  appendAll(placed, level, "pieces", "pieces");
  appendAll(placed, level, "bottles", "bottles");
  const std::vector<double> keys = appearanceOrder(placed);
  std::vector<std::size_t> order(placed.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  Json pieces = Json::array();
  for (std::size_t i : order) pieces.push_back(placed[i]);
  return {{"name", kStructureName},
          {"components", {{{"type", "LevelBuildup"}, {"effect", "/Level/Appear effect"}}}},
          {"children", pieces}};
}

/// Balls 2…N wait between the row's near and far end, as far apart as the widest spacing allows.
float rowSpacing(int balls) {
  const int gaps = balls - 2;
  return gaps > 0 ? std::min(kRowWidestSpacing, (kRowNearX - kRowFarX) / static_cast<float>(gaps)) : kRowWidestSpacing;
}

/// Balls ball1…ballN and the reserve ball after them, in the row by the slingshot. The game throws
/// them in the order of their names (ball10 before ball2), so that order is the row's order.
void appendBalls(Json& objects, int balls) {
  std::vector<std::string> names;
  for (int i = 1; i <= balls + 1; ++i) names.push_back("ball" + std::to_string(i));
  std::sort(names.begin(), names.end());
  const float spacing = rowSpacing(balls);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The first ball leaves for the slingshot at once: the second is the row's nearest.
    const Vec2 seen(kRowNearX - spacing * (static_cast<float>(i) - 1.0f), kRowY);
    const Vec2 place = beforeOpening(seen);
    objects.push_back({{"template", "Ball"}, {"name", names[i]}, {"position", {place.x, place.y}}});
  }
}

Json buildScene(const Json& level) {
  static const char* const kKeys[] = {"level", "target", "balls", "world", "pieces", "bottles", "scenery", "note", "comment"};
  for (auto it = level.begin(); it != level.end(); ++it)
    if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys))
      throw LevelError{"unknown key '" + it.key() + "'"};
  const int number = requireInteger(level, "level", std::numeric_limits<int>::lowest(), std::numeric_limits<int>::max());
  if (!isLevel(number)) throw LevelError{"\"level\": " + std::to_string(number) + " is not a level of the game"};
  const int target = requireInteger(level, "target", 1, std::numeric_limits<int>::max());
  const int balls = requireInteger(level, "balls", 1, 9);
  if (auto note = level.find("note"); note != level.end() && !note->is_string())
    throw LevelError{"\"note\" must be a text"};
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
  objects.push_back(structure(level));
  if (auto scenery = level.find("scenery"); scenery != level.end()) {
    if (!scenery->is_array()) throw LevelError{"\"scenery\" must be a list of objects"};
    for (const Json& o : *scenery) objects.push_back(o);
  }
  // The ads too; the copy made by the first scene stays and this one removes itself.
  objects.push_back({{"template", "AdScript"}});
  return Json{{"objects", objects}};
}

}  // namespace

SceneDocument buildLevelScene(std::string_view levelText, std::string_view file) {
  SceneDocument doc;
  doc.file = std::string(file);
  Json level;
  std::string parseError;
  if (!parseJsonDocument(levelText, level, parseError)) {
    doc.error = doc.file + ": " + parseError;
    return doc;
  }
  if (!level.is_object()) {
    doc.error = doc.file + ": not a JSON object";
    return doc;
  }
  try {
    doc.text = buildScene(level).dump();
  } catch (const LevelError& e) {
    doc.error = doc.file + ": " + e.text;
  } catch (const std::exception& e) {
    doc.error = doc.file + ": cannot be read (" + std::string(e.what()) + ")";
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
