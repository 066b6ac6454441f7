#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/text/catalogue_language.h"

namespace pelloran {

class GameObject;
class GameServices;
class UILabel;

/// Draws the game service's achievements and leaderboard screens from its local record, in the
/// player's language.
class GameServicesView {
 public:
  GameServicesView(GameObject& parent, GameServices& services, CatalogueLanguage language);
  void present();

 private:
  /// One line of the screen: a badge, a name with a smaller line under it, a value on the far side.
  struct Row {
    Ref<GameObject> back;
    Ref<GameObject> badge;
    Ref<UILabel> name;
    Ref<UILabel> detail;
    Ref<UILabel> value;
  };
  void addRow(GameObject& card, int index);
  void fill();
  void fillAchievements();
  void fillLeaderboard();
  void setRow(const Row& row, const std::string& name, const std::string& detail, const std::string& value) const;

  GameServices& services;
  CatalogueLanguage language;
  Ref<GameObject> screen;
  Ref<UILabel> title;
  std::vector<Row> rows;
  /// The screen the labels were filled for (as the package's Screen value).
  int filledFor = 0;
};

}  // namespace pelloran
