/*
 * Builds the level selection screen from the stored star keys and turns its buttons into scene
 * loads. One sorted list of levels fixes the index shared by `locks` and `starRows`: reflect binds
 * the scene's separately named fields to those slots, and lock and row find them again by level
 * number. On start, buildScreen walks the levels in order, and each stored key opens the next
 * level and shows the level's own stars. The store is only read here; leaving for the main menu
 * passes state on through Global.
 */
#include "game/menus/level_menu_controller.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_label.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/menus/click_sound.h"
#include "game/menus/scene_loader.h"
#include "game/menus/world_stars.h"
#include "game/text/catalogue_language.h"
#include "game/text/result_texts.h"
#include "platform/system_language.h"

namespace pelloran {

namespace {

// Sorted because indexOf does a binary search; the order in which the worlds are gathered does not
// matter.
std::vector<int> allLevels() {
  std::vector<int> out;
  for (World world : {World::Forest, World::Desert, World::Snow})
    for (int level : levelsOfWorld(world)) out.push_back(level);
  std::sort(out.begin(), out.end());
  return out;
}

// The level that a cleared level opens by number on this screen (113 and 213 are opened by 12
// and 24 in a step of their own), or 0.
int nextNumberOpened(int level) {
  // Each range ends one short of its block: 35 opens 36, while 36, 150 and 224 give 0 and open
  // nothing.
  const bool opens = (level >= 1 && level <= 35) || (level >= 113 && level <= 149) || (level >= 213 && level <= 223);
  return opens ? level + 1 : 0;
}

// The names are irregular: 1 gives "PlayGame", 6 gives "loadLevel6", 7 gives "PlayGame7". reflect
// registers operations under these strings, so a scene's buttons must use them exactly.
std::string buttonOperationName(int level) {
  if (level == 1) return "PlayGame";
  if (level == 6) return "loadLevel6";
  return "PlayGame" + std::to_string(level);
}

void setShown(GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

const std::vector<int>& LevelMenuController::levels() {
  static const std::vector<int> kLevels = allLevels();
  return kLevels;
}

int LevelMenuController::indexOf(int level) {
  const auto& all = levels();
  // lower_bound finds the first level not below the one asked for, so the equality test is needed
  // to turn a number in a gap between blocks into -1 instead of its neighbour's index.
  const auto found = std::lower_bound(all.begin(), all.end(), level);
  return found != all.end() && *found == level ? static_cast<int>(found - all.begin()) : -1;
}

// Both lists get their full size here because the field readers registered in reflect index them
// without a bounds check.
LevelMenuController::LevelMenuController() : locks(levels().size()), starRows(levels().size()) {}

void LevelMenuController::reflect(TypeInfo& type) {
  Reflector<LevelMenuController>(type, "LevelMenuController")
      .field("nStarCount", &LevelMenuController::nStarCount)
      .field("dStartCount", &LevelMenuController::dStartCount)
      .field("sStarCount", &LevelMenuController::sStarCount)
      .field("nWorld", &LevelMenuController::nWorld)
      .field("sWorld", &LevelMenuController::sWorld)
      .field("dWorld", &LevelMenuController::dWorld)
      .field("worldCompletedBadge", &LevelMenuController::worldCompletedBadge)
      .field("worldCompletedText", &LevelMenuController::worldCompletedText)
      .operation("LoadLevel", &LevelMenuController::LoadLevel)
      .operation("GoBack", &LevelMenuController::GoBack)
      .operation("GoToMenu", &LevelMenuController::GoToMenu);
  // The scene names each lock and star row on its own ("lock113", "level113_2star"); they are
  // read into the lists by index.
  const auto& all = levels();
  // Adds five reference fields per level: for 113 these are "lock113" and "level113_0star" to
  // "level113_3star". The lambdas capture the indexes by value, since they are kept in the type's
  // field list and run long after this loop has ended.
  for (std::size_t i = 0; i < all.size(); ++i) {
    const int level = all[i];
    FieldInfo lockField;
    lockField.name = "lock" + std::to_string(level);
    lockField.isReference = true;
    lockField.read = [i](Component& c, const void* json, const FieldContext& ctx) {
      return FieldCodec<Ref<GameObject>>::read(*static_cast<const Json*>(json), static_cast<LevelMenuController&>(c).locks[i], ctx);
    };
    lockField.copy = [i](const Component& from, Component& to, const CloneMap& clones) {
      FieldCodec<Ref<GameObject>>::copy(static_cast<const LevelMenuController&>(from).locks[i],
                                        static_cast<LevelMenuController&>(to).locks[i], clones);
    };
    type.fields.push_back(std::move(lockField));
    for (std::size_t stars = 0; stars < 4; ++stars) {
      FieldInfo rowField;
      rowField.name = "level" + std::to_string(level) + "_" + std::to_string(stars) + "star";
      rowField.isReference = true;
      rowField.read = [i, stars](Component& c, const void* json, const FieldContext& ctx) {
        return FieldCodec<Ref<GameObject>>::read(*static_cast<const Json*>(json),
                                                 static_cast<LevelMenuController&>(c).starRows[i][stars], ctx);
      };
      rowField.copy = [i, stars](const Component& from, Component& to, const CloneMap& clones) {
        FieldCodec<Ref<GameObject>>::copy(static_cast<const LevelMenuController&>(from).starRows[i][stars],
                                          static_cast<LevelMenuController&>(to).starRows[i][stars], clones);
      };
      type.fields.push_back(std::move(rowField));
    }
    // Levels up to 36 each get an operation with the number built in; higher ones go through
    // LoadLevel, which takes the number as its argument.
    if (level <= 36)
      type.operations.push_back(
          {buttonOperationName(level), [level](Component& c) { static_cast<LevelMenuController&>(c).playLevel(level); }});
  }
}

GameObject* LevelMenuController::lock(int level) const {
  const int i = indexOf(level);
  return i < 0 ? nullptr : locks[static_cast<std::size_t>(i)].get();
}

GameObject* LevelMenuController::row(int level, int stars) const {
  const int i = indexOf(level);
  // Null stands for an unknown level, a star count outside 0 to 3 or an unset reference; setShown
  // accepts it and does nothing.
  if (i < 0 || stars < 0 || stars > 3) return nullptr;
  return starRows[static_cast<std::size_t>(i)][static_cast<std::size_t>(stars)].get();
}

void LevelMenuController::start() { buildScreen(); }

void LevelMenuController::buildScreen() {
  Global::tutorialDisplaye = false;
  const KeyValueStore& store = engine().store();
  if (UILabel* label = nStarCount.get()) label->setText(std::to_string(getNatureStars(store)));
  if (UILabel* label = dStartCount.get()) label->setText(std::to_string(getDesertStars(store)));
  if (UILabel* label = sStarCount.get()) label->setText(std::to_string(getSnowStars(store)));
  if (const auto world = worldFromCode(Global::world)) {
    setShown(nWorld.get(), *world == World::Forest);
    setShown(sWorld.get(), *world == World::Snow);
    setShown(dWorld.get(), *world == World::Desert);
  }
  setShown(row(1, 0), true);
  // Ascending order matters. Clearing 12 shows the zero-star row of 13, and the later step for 13
  // swaps it for the stars earned. In reverse, 12 would bring back the zero-star row beside the
  // earned one.
  for (int level = 1; level <= 36; ++level) levelStep(level);
  // These two openings come before the steps of 113 and 213 for the same reason.
  if (store.hasKey(levelStarsKey(12))) openLevel(113);
  if (store.hasKey(levelStarsKey(24))) openLevel(213);
  for (int level : levels())
    if (level > 36) levelStep(level);
  showWorldCompletion();
}

// Does nothing unless the chosen world's last level has a stored key. It only ever turns the badge
// on, so the scene has to start with it hidden.
void LevelMenuController::showWorldCompletion() {
  const auto world = worldFromCode(Global::world);
  if (!world || !engine().store().hasKey(levelStarsKey(levelsOfWorld(*world).back()))) return;
  const CatalogueLanguage language = playerLanguage(engine().config().language);
  const std::string_view text = *world == World::Forest   ? forestWorldCompletedText(language)
                                : *world == World::Desert ? desertWorldCompletedText(language)
                                                          : snowWorldCompletedText(language);
  if (UILabel* label = worldCompletedText.get()) label->setText(std::string(text));
  if (GameObject* badge = worldCompletedBadge.get()) badge->setActive(true);
}

void LevelMenuController::openLevel(int level) {
  setShown(row(level, 0), true);
  setShown(lock(level), false);
}

void LevelMenuController::levelStep(int level) {
  const KeyValueStore& store = engine().store();
  const std::string key = levelStarsKey(level);
  // Without a stored key the level keeps the look it has from the scene or from its predecessor's
  // step.
  if (!store.hasKey(key)) return;
  if (const int next = nextNumberOpened(level)) openLevel(next);
  // A level with its own stars has been cleared: it opens, rather than showing its stars
  // poking out under a lock (an imported store, a level cleared before its predecessor).
  setShown(lock(level), false);
  setShown(row(level, 0), false);
  const int stars = store.getInt(key);
  // A stored value outside 1 to 3 falls back to the zero-star row, so 0 and 5 look the same.
  setShown(row(level, stars >= 1 && stars <= 3 ? stars : 0), true);
}

void LevelMenuController::playLevel(int level) {
  playClick(engine());
  // The lock's visibility is the test, so this depends on buildScreen having run. A level with no
  // lock bound counts as open.
  if (GameObject* shownLock = lock(level); shownLock && shownLock->activeSelf()) return;
  SceneLoader::LoadAScene(engine(), levelSceneName(level));
}

void LevelMenuController::LoadLevel(int level) {
  playClick(engine());
  // Level 114 is opened by 113, but 113 by 12 and 213 by 24. The level's own key is enough too,
  // which matches levelStep unlocking a level that was cleared before its predecessor.
  const int opener = level == 213 ? 24 : level == 113 ? 12 : level - 1;
  const KeyValueStore& store = engine().store();
  if (!isLevel(level) || (!store.hasKey(levelStarsKey(opener)) && !store.hasKey(levelStarsKey(level)))) return;
  SceneLoader::LoadAScene(engine(), levelSceneName(level));
}

void LevelMenuController::GoBack() {
  playClick(engine());
  engine().loadScene(kLevelSelectScene);
}

void LevelMenuController::GoToMenu() {
  playClick(engine());
  Global::currentLevel = 1;
  Global::fromLevelSelection = true;
  engine().loadScene(kMainMenuScene);
}

// The back key sets the same two globals as GoToMenu, without the click; keep the two in step so
// the main menu finds the same state either way.
void LevelMenuController::update() {
  if (!engine().input().backKeyDown()) return;
  Global::currentLevel = 1;
  Global::fromLevelSelection = true;
  SceneLoader::LoadAScene(engine(), kMainMenuScene);
}

}  // namespace pelloran
