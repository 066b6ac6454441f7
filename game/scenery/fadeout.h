#pragma once

#include "game/scenery/sprite_fade_out.h"

namespace pelloran {

struct TypeInfo;

/// A scene's sprite that fades out over twelve seconds once the scene starts.
class Fadeout : public SpriteFadeOut<int> {
 public:
  static void reflect(TypeInfo& type);

  /// The length the fade is given when its scene starts, seconds.
  static constexpr int kSceneFadeTime = 12;

  Fadeout() : SpriteFadeOut<int>(10) {}

  void start() override;
};

}  // namespace pelloran
