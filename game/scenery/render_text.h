#pragma once

#include "engine/core/component.h"

namespace pelloran {

/// The water hint of a level: puts the hint of levels 25, 27 and 28 on its object's world text
/// in the player's language, brings it to the front and fades it out.
class RenderText : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Fade duration, seconds.
  int fadeTime = 10;
  /// Game clock when the fade started.
  float startTime = 0.0f;
  /// Seconds of fade remaining, recomputed every frame.
  float timeLeft = 0.0f;

  /// The sorting layer and order the hint is drawn with, over the level's scenery.
  static constexpr const char* kSortingLayer = "Foreground";
  static constexpr int kOrderInLayer = 50;

  /// Restarts the fade from now over `fadeTimeInput` seconds.
  void StartFading(int fadeTimeInput);

  void start() override;
  void update() override;
};

}  // namespace pelloran
