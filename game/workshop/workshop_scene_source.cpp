#include "game/workshop/workshop_scene_source.h"

#include "engine/core/json_reader.h"
#include "game/core/level_navigation.h"
#include "game/core/level_scene_source.h"
#include "game/core/levels.h"
#include "game/scenery/reset.h"
#include "game/workshop/level_workshop.h"

namespace pelloran {
namespace {

constexpr const char* kFile = "workshop level";
/// The builder's view: the whole play area a player's camera can reach, from the slingshot to
/// well past the structures.
constexpr float kViewX = 6.0f;
constexpr float kViewY = 4.0f;
constexpr float kViewSize = 9.8f;

/// The outline of what a player sees without pinching: the opening's zoom (LevelCamera's size
/// widened by Reset) over the camera's whole follow from the slingshot to the structures
/// (CameraFollow's default range, 0 to 12, which no level changes).
Json cameraReach() {
  constexpr float kHalfHeight = 5.5f + Reset::kOpeningWidening;
  constexpr float kHalfWidth = kHalfHeight * 16.0f / 9.0f;
  constexpr float left = 0.0f - kHalfWidth;
  constexpr float right = 12.0f + kHalfWidth;
  const Json corners = {{left, -kHalfHeight}, {left, kHalfHeight}, {right, kHalfHeight}, {right, -kHalfHeight}};
  const Json white = {1.0, 1.0, 1.0, 0.6};
  return {{"name", "Camera reach"},
          {"components",
           {{{"type", "LineRenderer"}, {"positions", corners}, {"startWidth", 0.08}, {"endWidth", 0.08},
             {"startColor", white}, {"endColor", white}, {"orderInLayer", 20}}}}};
}

Json prototypes() {
  Json list = Json::array();
  for (const PaletteKind& k : workshopPalette())
    list.push_back({{"template", std::string(k.bottle ? "bottles/" : "pieces/") + k.kind}, {"name", k.kind}});
  return {{"name", "Palette"}, {"active", false}, {"children", list}};
}

/// The slingshot's picture where the level puts it, without its workings.
Json slingshotPicture() {
  const auto sprite = [](const char* name, const char* file, int order) {
    return Json{{"name", name}, {"components", {{{"type", "SpriteRenderer"}, {"sprite", file}, {"orderInLayer", order}}}}};
  };
  return {{"name", "Slingshot"},
          {"position", {-6.5, -2.9}},
          {"children", {sprite("Back", "slingshot_back.svg", 0), sprite("Front", "slingshot_front.svg", 12)}}};
}

SceneDocument workshopDocument() {
  const World world = LevelWorkshop::session().level.world();
  LevelWorkshop::session().sceneWorld = world;
  Json objects = Json::array();
  objects.push_back({{"template", "World_" + std::string(worldCode(world))}});
  objects.push_back({{"name", "Main Camera"},
                     {"tag", "MainCamera"},
                     {"position", {kViewX, kViewY, -10.0}},
                     {"components", {{{"type", "Camera"}, {"orthographicSize", kViewSize}, {"background", "#87c7eb"}}}}});
  objects.push_back(slingshotPicture());
  objects.push_back(cameraReach());
  objects.push_back(prototypes());
  objects.push_back({{"name", "Placed"}});
  objects.push_back({{"template", "WorkshopPanel"}});
  objects.push_back({{"name", "Workshop"}, {"components", {{{"type", "LevelWorkshop"}}}}});
  return SceneDocument{Json{{"objects", objects}}.dump(), kFile, {}};
}

/// The level as a player meets it, except that its result earns no campaign stars.
SceneDocument trialDocument(const WorkshopLevel& level) {
  SceneDocument doc = buildLevelScene(level.levelText(), kFile);
  if (!doc.error.empty()) return doc;
  Json scene = Json::parse(doc.text);
  for (Json& object : scene["objects"])
    if (object.value("template", "") == "LevelCommon")
      object["children"][0]["components"][0]["campaign"] = false;
  doc.text = scene.dump();
  return doc;
}

bool leavesTheTrial(std::string_view name, int level) {
  return name == kLevelSelectScene || name == kMainMenuScene || name == kWorkshopScene || name == goOnFrom(level);
}

}  // namespace

SceneSource workshopSceneSource() {
  return [](std::string_view name) -> std::optional<SceneDocument> {
    WorkshopSession& session = LevelWorkshop::session();
    const int level = WorkshopLevel::levelNumberFor(session.level.world());
    if (name == kWorkshopPlayScene || (session.playing && name == levelSceneName(level))) {
      session.playing = true;
      return trialDocument(session.level);
    }
    if (name == kWorkshopScene || (session.playing && leavesTheTrial(name, level))) {
      session.playing = false;
      return workshopDocument();
    }
    return std::nullopt;
  };
}

}  // namespace pelloran
