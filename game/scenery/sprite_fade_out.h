#pragma once

#include "engine/core/component.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"

namespace pelloran {

/// A sprite that fades out over `fadeTime` seconds from when its scene starts. `Seconds` is the
/// type the fade's length is kept in (whole seconds for some fades, fractions for others).
template <class Seconds>
class SpriteFadeOut : public Component {
 public:
  /// Fade duration, seconds.
  Seconds fadeTime{};
  /// Game clock when the fade started.
  float startTime = 0.0f;
  /// Seconds of fade remaining, recomputed every frame.
  float timeLeft = 0.0f;

  /// Restarts the fade from now over `fadeTimeInput` seconds.
  void startFading(Seconds fadeTimeInput) {
    fadeTime = fadeTimeInput;
    startTime = engine().time().time;
  }

  void update() override {
    const float length = static_cast<float>(fadeTime);
    // Measured from the game clock, so time spent inactive counts as faded.
    timeLeft = length - (engine().time().time - startTime);
    // Past the end nothing is written: the last frame's small alpha stays.
    if (timeLeft <= 0.0f) return;
    SpriteRenderer* sprite = gameObject().template getComponent<SpriteRenderer>();
    if (!sprite) return;
    sprite->color.a = timeLeft / length;
  }

 protected:
  explicit SpriteFadeOut(Seconds initialFadeTime) : fadeTime(initialFadeTime) {}
};

}  // namespace pelloran
