#pragma once

#include "engine/core/component.h"

namespace pelloran {

struct TypeInfo;

/// The buttons of the result panels: retry, back to the level selection, next level.
class menuctrl : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Replays the level behind the loading overlay.
  void Load();
  /// Back to the level selection; the tries at this level start again.
  void GoBack();
  /// On to the successor level, or first the continue video when no ad has run for long.
  void NextLevel();
};

}  // namespace pelloran
