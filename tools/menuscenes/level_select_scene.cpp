#include "tools/menuscenes/level_select_scene.h"

#include <span>
#include <string>

#include "game/core/levels.h"
#include "tools/menuscenes/scene_json.h"

namespace pelloran {

namespace {

using namespace scene_json;

// Design screen 1280 × 720: the pager fills the middle, the page icons sit under it.
constexpr float kPageWidth = 1000.0f;
constexpr float kPageHeight = 470.0f;
constexpr float kPagerY = -10.0f;
constexpr float kColumnStep = 300.0f;
constexpr float kRowStep = 225.0f;
constexpr float kIconStep = 42.0f;

struct WorldPanel {
  World world;
  const char* objectName;
  const char* backdrop;
  /// The part of the sky kept in view (UIImage coverAlign, across): where its sun shows whole,
  /// clear of the buttons.
  float skyAlign;
};

constexpr WorldPanel kPanels[] = {
    {World::Forest, "World N", "bg_forest_sky.svg", 0.3f},
    {World::Desert, "World D", "bg_desert_sky.svg", 0.5f},
    {World::Snow, "World S", "bg_snow_sky.svg", 0.67f},
};

Json menuCall(const std::string& operation) { return call("/LevelMenu", "LevelMenuController", operation); }

// Levels 1–36 have an operation each; the later numbers share one that takes the level.
Json levelButtonCall(int level) {
  if (level > 36) {
    Json c = menuCall("LoadLevel");
    c["argument"] = level;
    return c;
  }
  if (level == 1) return menuCall("PlayGame");
  if (level == 6) return menuCall("loadLevel6");
  return menuCall("PlayGame" + std::to_string(level));
}

std::string buttonName(int level) { return "Level " + std::to_string(level); }

Json levelButton(int level, int slot) {
  const float x = static_cast<float>(slot % 3 - 1) * kColumnStep;
  const float y = slot < 3 ? kRowStep / 2.0f : -kRowStep / 2.0f;
  Json number = {{"name", "Number"},
                 {"components", Json::array({{{"type", "UILabel"}, {"text", std::to_string(displayNumber(level))}}})}};
  Json children = Json::array({number});
  // Level 1 is always open: its lock never shows.
  if (level == 1) children.push_back({{"name", "Lock"}, {"active", false}});
  return {{"template", "LevelButton"},
          {"name", buttonName(level)},
          {"components", Json::array({{{"type", "UIRect"}, {"anchoredPosition", {x, y}}},
                                      {{"type", "UIButton"}, {"onClick", Json::array({levelButtonCall(level)})}}})},
          {"children", children}};
}

Json page(std::span<const int> levels, std::size_t first, int index) {
  Json buttons = Json::array();
  for (std::size_t i = first; i < levels.size() && i < first + kLevelsPerPage; ++i)
    buttons.push_back(levelButton(levels[i], static_cast<int>(i - first)));
  return {{"name", "Page " + std::to_string(index + 1)},
          {"components", Json::array({rect(0, 0, kPageWidth, kPageHeight)})},
          {"children", buttons}};
}

int pageCount(std::span<const int> levels) {
  return static_cast<int>((levels.size() + kLevelsPerPage - 1) / kLevelsPerPage);
}

Json pager(std::span<const int> levels) {
  Json pages = Json::array();
  for (int i = 0; i < pageCount(levels); ++i) pages.push_back(page(levels, static_cast<std::size_t>(i) * kLevelsPerPage, i));
  Json view = rect(0, kPagerY, kPageWidth, kPageHeight);
  return {{"name", "Pager"},
          {"components", Json::array({view,
                                      {{"type", "UIImage"}, {"color", {1, 1, 1, 0}}},
                                      {{"type", "UIScrollView"},
                                       {"content", "Pages"},
                                       {"horizontal", true},
                                       {"vertical", false},
                                       {"inertia", false}},
                                      {{"type", "ScrollSnapRect"},
                                       {"prevButton", "../Prev"},
                                       {"nextButton", "../Next"},
                                       {"pageSelectionIcons", "../Page Icons"},
                                       {"unselectedPage", "page_dot.svg"},
                                       {"selectedPage", "page_dot_selected.svg"}}})},
          {"children", Json::array({{{"name", "Pages"},
                                     {"components", Json::array({rect(0, 0, kPageWidth, kPageHeight)})},
                                     {"children", pages}}})}};
}

Json pageIcons(int pages) {
  Json icons = Json::array();
  for (int i = 0; i < pages; ++i) {
    const float x = (static_cast<float>(i) - static_cast<float>(pages - 1) / 2.0f) * kIconStep;
    icons.push_back({{"name", "Icon " + std::to_string(i + 1)},
                     {"components", Json::array({rect(x, 0, 24, 24), image("page_dot.svg")})}});
  }
  return {{"name", "Page Icons"}, {"components", Json::array({rect(0, -300, 400, 40)})}, {"children", icons}};
}

Json stepButton(const char* name, float x, const char* sprite) {
  return object(name, Json::array({rect(x, kPagerY, 100, 100), image(sprite), {{"type", "UIButton"}}}));
}

Json worldPanel(const WorldPanel& panel) {
  const std::span<const int> levels = levelsOfWorld(panel.world);
  Json sky = coverImage(panel.backdrop);
  sky["coverAlign"] = {panel.skyAlign, 0.5f};
  Json backdrop = {{"name", "Backdrop"}, {"components", Json::array({stretched(), sky})}};
  return {{"name", panel.objectName},
          {"active", panel.world == World::Forest},
          {"components", Json::array({stretched()})},
          {"children", Json::array({backdrop, pager(levels), stepButton("Prev", -580, "button_prev.svg"), stepButton("Next", 580, "button_next.svg"),
                                    pageIcons(pageCount(levels))})}};
}

// One world's star total at the top: a solid chip in the world's colour, the world's mark,
// a star and the number.
Json starTotal(const char* name, float x, const char* mark, Json color) {
  Json chip = {{"type", "UIImage"}, {"sprite", "counter_chip.svg"}, {"color", color}};
  Json icon = {{"name", "World"}, {"components", Json::array({rect(-55, 0, 46, 46), image(mark)})}};
  Json star = {{"name", "Star"}, {"components", Json::array({rect(-12, 0, 42, 42), image("star_filled.svg")})}};
  Json count = {{"name", "Count"},
                {"components", Json::array({rect(44, 0, 70, 56),
                                            {{"type", "UILabel"},
                                             {"text", "0"},
                                             {"fontSize", 36},
                                             {"bold", true},
                                             {"alignment", 4},
                                             {"color", {1, 1, 1, 1}}}})}};
  return {{"name", name},
          {"components", Json::array({rect(x, 305, 170, 70), chip})},
          {"children", Json::array({icon, star, count})}};
}

Json backButton() { return button("Menu", "button_menu.svg", -570, 295, 96, menuCall("GoToMenu")); }

// At the top between the menu button and the totals; hidden until a world is done.
Json completedBadge() {
  Json text = label("", 21, {1, 1, 1, 1});
  Json badge = object("World Completed", Json::array({rect(-230, 300, 560, 100), block({0.1f, 0.14f, 0.2f, 0.8f})}),
                      Json::array({object("Star", Json::array({rect(-232, 0, 64, 64), image("star_filled.svg")})),
                                   object("Text", Json::array({rect(35, 0, 470, 96), text}))}));
  badge["active"] = false;
  return badge;
}

Json canvas() {
  Json children = Json::array();
  for (const WorldPanel& panel : kPanels) children.push_back(worldPanel(panel));
  children.push_back(backButton());
  children.push_back(completedBadge());
  children.push_back(starTotal("Forest Stars", 150, "icon_forest.svg", {0.22, 0.52, 0.14, 1}));
  children.push_back(starTotal("Desert Stars", 340, "icon_desert.svg", {0.78, 0.5, 0.16, 1}));
  children.push_back(starTotal("Snow Stars", 530, "icon_snow.svg", {0.27, 0.5, 0.74, 1}));
  return {{"name", "Canvas"}, {"components", Json::array({{{"type", "Canvas"}}, {{"type", "UIRect"}}})}, {"children", children}};
}

std::string buttonPath(const WorldPanel& panel, std::span<const int> levels, std::size_t index) {
  return std::string("/Canvas/") + panel.objectName + "/Pager/Pages/Page " + std::to_string(index / kLevelsPerPage + 1) +
         "/" + buttonName(levels[index]);
}

Json controller() {
  Json c = {{"type", "LevelMenuController"},
            {"nStarCount", "/Canvas/Forest Stars/Count"},
            {"dStartCount", "/Canvas/Desert Stars/Count"},
            {"sStarCount", "/Canvas/Snow Stars/Count"},
            {"nWorld", "/Canvas/World N"},
            {"sWorld", "/Canvas/World S"},
            {"dWorld", "/Canvas/World D"},
            {"worldCompletedBadge", "/Canvas/World Completed"},
            {"worldCompletedText", "/Canvas/World Completed/Text"}};
  for (const WorldPanel& panel : kPanels) {
    const std::span<const int> levels = levelsOfWorld(panel.world);
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const std::string button = buttonPath(panel, levels, i);
      const std::string level = std::to_string(levels[i]);
      c["lock" + level] = button + "/Lock";
      for (int stars = 0; stars <= 3; ++stars)
        c["level" + level + "_" + std::to_string(stars) + "star"] = button + "/Stars " + std::to_string(stars);
    }
  }
  // The level selection can be the first scene shown (--scene): it applies the comfort choices.
  return {{"name", "LevelMenu"}, {"components", Json::array({c, {{"type", "ComfortSettingsLoader"}}})}};
}

}  // namespace

std::string levelSelectSceneText() {
  Json camera = {{"name", "Main Camera"},
                 {"tag", "MainCamera"},
                 {"position", {0, 0, -10}},
                 {"components", Json::array({{{"type", "Camera"}, {"orthographicSize", 5}, {"background", "#2b3a55"}}})}};
  Json scene = {{"comment", "Generated by tools/menuscenes from the level list; do not edit by hand."},
                {"objects", Json::array({camera, {{"template", "AudioManager"}}, controller(), canvas()})}};
  return scene.dump(1) + "\n";
}

}  // namespace pelloran
