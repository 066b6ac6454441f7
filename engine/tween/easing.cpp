/*
 * Computes eased progress from closed formulas in t. evaluateEase() settles the two ends itself
 * and passes the open range between them to evaluateInside(), whose formulas rely on that: the
 * circular ones would take the root of a negative number outside it. In-out curves are built from
 * two halves that meet at 0.5.
 */
#include "engine/tween/easing.h"

#include <cmath>
#include <numbers>

namespace pelloran {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
// The in-out back curve scales the overshoot so each half overshoots by the same 10 %.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// Elastic with amplitude 1: period 0.3 of the duration; the in-out curve stretches it by 1.5.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = kElasticPeriod * 1.5f;

// Four parabolas that meet at 1, with low points of 0.75, 0.9375 and 0.984375 in between. The
// tests run in rising order, and t is shifted inside the branch that takes it. At t = 0.5 the
// second gives 0.015625 + 0.75 = 0.765625.
float outBounce(float t) {
  constexpr float kScale = 7.5625f;
  constexpr float kSpan = 2.75f;
  if (t < 1.0f / kSpan) return kScale * t * t;
  if (t < 2.0f / kSpan) {
    t -= 1.5f / kSpan;
    return kScale * t * t + 0.75f;
  }
  if (t < 2.5f / kSpan) {
    t -= 2.25f / kSpan;
    return kScale * t * t + 0.9375f;
  }
  t -= 2.625f / kSpan;
  return kScale * t * t + 0.984375f;
}

// A quarter-period shift puts the sine at -1 for t = 1, so the negated product arrives at 1.
float inElastic(float t, float period) {
  const float shift = period / 4.0f;
  return -std::exp2(10.0f * (t - 1.0f)) * std::sin((t - 1.0f - shift) * 2.0f * kPi / period);
}

// Starts at 0 thanks to the same shift, but with a period of 0.3 it ends near 1.0005;
// evaluateEase() replaces that value.
float outElastic(float t, float period) {
  const float shift = period / 4.0f;
  return std::exp2(-10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period) + 1.0f;
}

float inOutPower(float t, float power) {
  if (t < 0.5f) return std::pow(2.0f, power - 1.0f) * std::pow(t, power);
  return 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

float evaluateInside(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return inOutPower(t, 2.0f);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
      return inOutPower(t, 3.0f);
    case Ease::InQuart:
      return std::pow(t, 4.0f);
    case Ease::OutQuart:
      return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
      return inOutPower(t, 4.0f);
    case Ease::InQuint:
      return std::pow(t, 5.0f);
    case Ease::OutQuint:
      return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint:
      return inOutPower(t, 5.0f);
    case Ease::InExpo:
      return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack:
      // Dips below 0 first, to about -0.1 near t = 0.42, before rising to 1.
      return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = kBackInOutOvershoot;
      if (t < 0.5f) return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f;
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
      return inElastic(t, kElasticPeriod);
    case Ease::OutElastic:
      return outElastic(t, kElasticPeriod);
    case Ease::InOutElastic:
      // inElastic() ends at 1 and outElastic() starts at 0, so the scaled halves join at 0.5.
      return t < 0.5f ? inElastic(2.0f * t, kElasticInOutPeriod) / 2.0f
                      : (outElastic(2.0f * t - 1.0f, kElasticInOutPeriod) + 1.0f) / 2.0f;
    case Ease::InBounce:
      // The out curve turned round in both axes, so the small bounces come first.
      return 1.0f - outBounce(1.0f - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached by a number outside the enum, which then plays as linear.
  return t;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
  // The end points are pinned so a finished tween lands exactly on its values (the exponential
  // and elastic formulas are only approximately 0 and 1 there).
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return evaluateInside(ease, t);
}

bool easeStaysInRange(Ease ease) {
  switch (ease) {
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return false;
    // A new easing lands here, so one that overshoots needs a case above.
    default:
      return true;
  }
}

}  // namespace pelloran
