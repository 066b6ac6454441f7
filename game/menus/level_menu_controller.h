#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

class UILabel;

/// Runs the level selection: a lock or a row of earned stars over every level's button, the
/// worlds' star totals, the world panel chosen in the main menu, the level buttons and the way
/// back to the main menu. Everything is rebuilt from the stored stars each time the scene starts.
class LevelMenuController : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Lock over each level's button (`lock1` … `lock224`), indexed like levels().
  std::vector<Ref<GameObject>> locks;
  /// The four star rows of each level (`level1_0star` … `level224_3star`), indexed like levels().
  std::vector<std::array<Ref<GameObject>, 4>> starRows;
  Ref<UILabel> nStarCount;
  Ref<UILabel> dStartCount;
  Ref<UILabel> sStarCount;
  Ref<GameObject> nWorld;
  Ref<GameObject> sWorld;
  Ref<GameObject> dWorld;
  /// Shown over the panel of a world whose last level is cleared, with that world's completed
  /// text: where the game's last level leads, and where a player sees a world is done.
  Ref<GameObject> worldCompletedBadge;
  Ref<UILabel> worldCompletedText;

  /// Every level of the screen, in the order of the lock and star-row lists.
  static const std::vector<int>& levels();

  /// Button of an open level 1–36; a locked one only clicks.
  void playLevel(int level);
  /// Buttons of levels 113–150 and 213–224: opens the level when its opening key exists.
  void LoadLevel(int level);
  void GoBack();
  void GoToMenu();

  LevelMenuController();
  void start() override;
  void update() override;

 private:
  void buildScreen();
  void levelStep(int level);
  void showWorldCompletion();
  void openLevel(int level);
  GameObject* lock(int level) const;
  GameObject* row(int level, int stars) const;
  static int indexOf(int level);
};

}  // namespace pelloran
