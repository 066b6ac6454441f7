#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/text_mesh.h"
#include "game/scenery/color_fade_out.h"

namespace pelloran {

struct TypeInfo;

/// The water hint of a level: puts the hint of levels 25, 27 and 28 on its object's world text
/// in the player's language, brings it to the front with a dark rim that reads over snow and sky,
/// keeps its line inside the view, and fades it out over ten seconds. The hint's rows of arrows
/// stand apart from its words, right over the ponds (objects tagged "water"), whatever the words'
/// length in the player's language.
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
  void update() override;

  /// The world texts showing the arrows, one per run of arrows in a row.
  const std::vector<Ref<TextMesh>>& arrows() const { return arrowMeshes; }

 private:
  void dress(TextMesh& mesh) const;
  void placeArrows(const TextMesh& words, const std::vector<std::string>& rows);

  std::vector<Ref<TextMesh>> arrowMeshes;
};

}  // namespace pelloran
