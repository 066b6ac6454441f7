#pragma once

#include <vector>

#include "engine/core/object.h"

namespace pelloran {

class GameObject;
class GameServices;
class UILabel;

/// Draws the game service's achievements and leaderboard screens from its local record.
class GameServicesView {
 public:
  GameServicesView(GameObject& parent, GameServices& services);
  void present();

 private:
  void fill();

  GameServices& services;
  Ref<GameObject> screen;
  Ref<UILabel> title;
  std::vector<Ref<UILabel>> rows;
  std::vector<Ref<GameObject>> badges;
  /// The screen the labels were filled for (as the package's Screen value).
  int filledFor = 0;
};

}  // namespace pelloran
