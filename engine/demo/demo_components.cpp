/*
 * Three small components that exercise the engine: one moves by a routine and update() together,
 * one turns in update() alone, and one hands its motion to the tween manager in start(). Each
 * lists its saved fields in reflect(), which runs when registerDemoComponents() first ensures its
 * type.
 */
#include "engine/demo/demo_components.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/tween/tween_manager.h"

namespace pelloran {

void DemoShuttle::reflect(TypeInfo& type) {
  Reflector<DemoShuttle>(type, "DemoShuttle")
      .field("offset", &DemoShuttle::offset)
      .field("speed", &DemoShuttle::speed)
      .field("pause", &DemoShuttle::pause);
}

void DemoShuttle::start() {
  origin = transform().localPosition();
  startRoutine(shuttle());
}

// Shares `moving` with update(): update() clears it on reaching an end, and this loop waits out
// the pause, flips the direction and sets it again. Each one-way trip therefore adds one to
// `laps`, after its pause.
Routine DemoShuttle::shuttle() {
  for (;;) {
    co_await waitUntil([this] { return !moving; });
    co_await waitSeconds(pause);
    direction = -direction;
    moving = true;
    ++laps;
  }
}

void DemoShuttle::update() {
  if (!moving) return;
  // The floor keeps a zero offset from dividing by zero below.
  const float length = std::max(0.001f, glm::length(offset));
  // Progress is a fraction of the path: length 2, speed 2 and a 0.25 s frame add 0.25.
  progress = std::clamp(progress + direction * speed * engine().time().deltaTime / length, 0.0f, 1.0f);
  // Exact comparison works because clamp returns the bounds themselves.
  if (progress == 0.0f || progress == 1.0f) moving = false;
  transform().setLocalPosition(origin + offset * progress);
}

void DemoSpinner::reflect(TypeInfo& type) {
  Reflector<DemoSpinner>(type, "DemoSpinner").field("degreesPerSecond", &DemoSpinner::degreesPerSecond);
}

void DemoSpinner::update() {
  const float angle = angleZ(transform().localRotation()) + degreesPerSecond * engine().time().deltaTime;
  transform().setLocalRotation(rotationZ(angle));
}

void DemoTweener::reflect(TypeInfo& type) {
  Reflector<DemoTweener>(type, "DemoTweener")
      .field("offset", &DemoTweener::offset)
      .field("moveSeconds", &DemoTweener::moveSeconds)
      .field("punch", &DemoTweener::punch)
      .field("punchSeconds", &DemoTweener::punchSeconds);
}

void DemoTweener::start() {
  TweenManager& tweens = engine().tweens();
  // A zero offset starts no move tween.
  if (offset != Vec3(0.0f))
    tweens.localMove(gameObject(), transform().localPosition() + offset, moveSeconds)
        .ease(Ease::InOutSine)
        .loops(-1, LoopType::Yoyo);
  if (punch != Vec3(0.0f)) tweens.punchScale(gameObject(), punch, punchSeconds, 4, 0.5f).loops(-1);
}

void registerDemoComponents() {
  TypeRegistry::ensure<DemoShuttle>();
  TypeRegistry::ensure<DemoSpinner>();
  TypeRegistry::ensure<DemoTweener>();
}

}  // namespace pelloran
