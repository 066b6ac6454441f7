#pragma once

#include "engine/render/sprite_renderer.h"
#include "game/scenery/color_fade_out.h"

namespace pelloran {

struct TypeInfo;

/// A scene's sprite that fades out over twelve seconds once the scene starts.
class Fadeout : public ColorFadeOut<SpriteRenderer, int> {
 public:
  static void reflect(TypeInfo& type);

  /// The length the fade is given when its scene starts, seconds.
  static constexpr int kSceneFadeTime = 12;

  Fadeout() : ColorFadeOut<SpriteRenderer, int>(10) {}

  void start() override;
};

}  // namespace pelloran
