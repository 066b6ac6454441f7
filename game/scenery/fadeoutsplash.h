#pragma once

#include "game/scenery/sprite_fade_out.h"

namespace pelloran {

struct TypeInfo;

/// The splash picture's fade: out in half a second once the splash starts.
class Fadeoutsplash : public SpriteFadeOut<float> {
 public:
  static void reflect(TypeInfo& type);

  /// The length the fade is given when its scene starts, seconds.
  static constexpr float kSceneFadeTime = 0.5f;

  Fadeoutsplash() : SpriteFadeOut<float>(2.0f) {}

  void start() override;
};

}  // namespace pelloran
