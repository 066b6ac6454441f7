#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/engine.h"

namespace pelloran {

/// Fades the colour of the `Faded` drawable on the same object out over `fadeTime` seconds
/// from `startTime`, recomputed every frame from the game clock. `Seconds` is the type the
/// fade's length is kept in (whole seconds for some fades, fractions for others).
template <class Faded, class Seconds>
class ColorFadeOut : public Component {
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
    Faded* drawable = gameObject().template getComponent<Faded>();
    if (!drawable) return;
    drawable->color.a = timeLeft / length;
  }

 protected:
  explicit ColorFadeOut(Seconds initialFadeTime) : fadeTime(initialFadeTime) {}
};

}  // namespace pelloran
