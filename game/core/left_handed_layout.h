#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class UIRect;

/// The in-level button group, mirrored to the other side of the screen for a left-handed
/// player: each listed button keeps its distance from the edge it is anchored to, on the
/// opposite edge. The slingshot and the level stay as they are.
class LeftHandedLayout : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The buttons of the group.
  std::vector<Ref<UIRect>> buttons;

  void start() override;

  /// Puts the buttons on the left-handed side (`on`) or back on the designed one.
  void setMirrored(bool on);
  bool mirrored() const { return isMirrored; }
  /// The same for the scene's layout, if it has one.
  static void applyIn(const Engine& engine, bool on);

 private:
  bool isMirrored = false;
};

}  // namespace pelloran
