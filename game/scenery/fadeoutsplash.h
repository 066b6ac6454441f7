#pragma once

#include "engine/render/sprite_renderer.h"
#include "game/scenery/color_fade_out.h"

namespace pelloran {

struct TypeInfo;

/// The splash picture's fade: out in half a second once the splash starts.
class Fadeoutsplash : public ColorFadeOut<SpriteRenderer, float> {
 public:
  static void reflect(TypeInfo& type);

  /// The length the fade is given when its scene starts, seconds.
  static constexpr float kSceneFadeTime = 0.5f;

  Fadeoutsplash() : ColorFadeOut<SpriteRenderer, float>(2.0f) {}

  void start() override;
};

}  // namespace pelloran
