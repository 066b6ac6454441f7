#pragma once

#include "engine/render/text_mesh.h"
#include "game/scenery/color_fade_out.h"

namespace pelloran {

struct TypeInfo;

/// The water hint of a level: puts the hint of levels 25, 27 and 28 on its object's world text
/// in the player's language, brings it to the front with a dark rim that reads over snow and sky,
/// keeps its line inside the view, and fades it out over ten seconds.
class RenderText : public ColorFadeOut<TextMesh, int> {
 public:
  static void reflect(TypeInfo& type);

  RenderText() : ColorFadeOut<TextMesh, int>(10) {}

  /// The sorting layer and order the hint is drawn with, over the level's scenery.
  static constexpr const char* kSortingLayer = "Foreground";
  static constexpr int kOrderInLayer = 50;

  /// Restarts the fade from now over `fadeTimeInput` seconds.
  void StartFading(int fadeTimeInput) { startFading(fadeTimeInput); }

  void start() override;
};

}  // namespace pelloran
