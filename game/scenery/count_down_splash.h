#pragma once

#include "engine/core/component.h"

namespace pelloran {

struct TypeInfo;

/// The splash screen's timer: counts whole seconds down from `timeLeft` and opens the main menu
/// when exactly one is left (so a start value of N opens it after N − 1 seconds; a value that
/// is not a whole number never does).
class CountDownSplash : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The scene the splash leads to.
  static constexpr const char* kNextScene = "MainMenu";

  /// Seconds left, set by the scene.
  float timeLeft = 0.0f;

  void start() override;
  void update() override;

 private:
  bool menuRequested = false;
};

}  // namespace pelloran
