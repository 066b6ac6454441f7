#pragma once

#include "engine/core/enum_range.h"

namespace pelloran {

/// The shape of a tween's progress over time. Scene files store the value as a number, so the
/// order of this list never changes: new easings go at the end.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// Number of easings in `Ease`.
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
template <>
struct EnumRange<Ease> {
  static constexpr int first = 0, last = kEaseCount - 1;
};

/// Eased progress for linear progress t in [0, 1]: exactly 0 at t ≤ 0 and exactly 1 at t ≥ 1.
/// Back and elastic easings leave [0, 1] in between.
float evaluateEase(Ease ease, float t);

/// True for the easings whose value stays inside [0, 1] (all but back and elastic).
bool easeStaysInRange(Ease ease);

}  // namespace pelloran
