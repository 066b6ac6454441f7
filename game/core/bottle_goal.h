#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class LeftHandedLayout;
class UIImage;

/// The level's goal in the corner, without words: one bottle for each that must fall, each
/// filling up as a bottle comes down. It waits for level 1's tutorial to be done, fills in
/// reading order (right to left for a right-to-left language), and stays opposite the in-level
/// buttons when they change sides.
class BottleGoal : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// One goal bottle, copied once per bottle of the target; its image named "Fill" fills.
  Ref<GameObject> icon;
  /// Width of one bottle and the gap between two, design pixels.
  float iconWidth = 30.0f;
  float spacing = 8.0f;
  /// Seconds a bottle takes to fill once its bottle has fallen.
  float fillSeconds = 0.35f;

  /// The bottles made for this level, in the order they fill.
  const std::vector<Ref<GameObject>>& icons() const { return made; }
  /// How many bottles are full or filling.
  int filling() const { return fallen; }

  void start() override;
  void update() override;

 private:
  void makeIcons();
  void followButtonSide();
  void fill();

  std::vector<Ref<GameObject>> made;
  std::vector<Ref<UIImage>> fills;
  Ref<LeftHandedLayout> layout;
  bool mirrored = false;
  int fallen = 0;
};

}  // namespace pelloran
