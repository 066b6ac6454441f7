#pragma once

#include "engine/core/component.h"

namespace pelloran {

struct TypeInfo;

/// A button that leaves a level for the main menu, which then opens on the world selection.
class GoToMainMenu : public Component {
 public:
  static void reflect(TypeInfo& type);

  void GoToMenu();
};

}  // namespace pelloran
