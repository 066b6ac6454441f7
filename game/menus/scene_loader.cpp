/*
 * Covers a scene change with an animated overlay. `LoadAScene` finds the overlay through the
 * static `Instance`, starts its tweens and requests the load without waiting for them. Two tween
 * endings drive the canvas: the shake's end turns it on after 0.2 seconds and the shrink's end
 * turns it off after 1.5. `awake` must have run first, since it finds the canvas and records where
 * the ball starts.
 */
#include "game/menus/scene_loader.h"

#include "engine/engine.h"
#include "engine/core/reflector.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/comfort_settings.h"
#include "game/core/global.h"

namespace pelloran {

namespace {
// Shared by the spin, the shrink and the ball's flight, so that they end together.
constexpr float kLoadingSeconds = 1.5f;
constexpr float kLoaderTurnDegrees = 180.0f;
// Must stay shorter than `kLoadingSeconds`; otherwise the canvas would be turned on after
// `HideLoaderImage` had run and would stay on.
constexpr float kShakeSeconds = 0.2f;
constexpr float kShakeStrength = 1.0f;
constexpr int kShakeVibrato = 2;
constexpr float kShakeRandomness = 90.0f;
constexpr const char* kWaitingBallName = "Bird Wait Position (1)";
}  // namespace

void SceneLoader::reflect(TypeInfo& type) {
  Reflector<SceneLoader>(type, "SceneLoader")
      .field("loaderImage", &SceneLoader::loaderImage)
      .field("rectTransform", &SceneLoader::rectTransform)
      .field("ballRect", &SceneLoader::ballRect)
      .operation("EnableCanvas", &SceneLoader::EnableCanvas)
      .operation("HideLoaderImage", &SceneLoader::HideLoaderImage);
}

void SceneLoader::awake() {
  Instance = this;
  thisCanvas = gameObject().getComponent<Canvas>();
  if (Canvas* canvas = thisCanvas.get()) canvas->setEnabled(false);
  // Recorded before any tween has moved the ball, because each later flight starts from this
  // value.
  if (UIRect* ball = ballRect.get()) ballStart = ball->gameObject().transform().localPosition();
  if (!gameObject().parent()) engine().dontDestroyOnLoad(gameObject());
}

void SceneLoader::onEnable() {
  if (Global::currentLevel < 1) return;
  const GameObject* waiting = engine().find(kWaitingBallName);
  const Camera* camera = Camera::main(engine());
  if (!waiting || !camera) return;
  pos = waiting->transform().position2D();
  const Vec3 viewport = camera->worldToViewportPoint(Vec3(pos.x, pos.y, 0.0f));
  viewportPoint = Vec2(viewport.x, viewport.y);
  if (UIRect* marker = rectTransform.get()) {
    // Equal anchors pin the marker to one point instead of stretching it between two.
    marker->anchorMin = viewportPoint;
    marker->anchorMax = viewportPoint;
  }
}

void SceneLoader::LoadAScene(Engine& engine, std::string_view _sceneName) {
  if (SceneLoader* overlay = Instance.get(); overlay && overlay->loaderImage) overlay->playLoadingAnimation();
  engine.loadScene(_sceneName);
}

void SceneLoader::playLoadingAnimation() {
  // Relies on the caller's check that `loaderImage` is set.
  GameObject& loader = loaderImage->gameObject();
  TweenManager& tweens = engine().tweens();
  // The previous run shrank the picture to nothing, so it needs its full size back first.
  loader.transform().setLocalScale(Vec3(1.0f));
  tweens.localRotateZ(loader, kLoaderTurnDegrees, kLoadingSeconds, RotateMode::AsGiven);
  if (UIRect* ball = ballRect.get(); ball && rectTransform) {
    // Each loading flies the ball from its own start, wherever the last one left it.
    GameObject& ballObject = ball->gameObject();
    ballObject.transform().setLocalPosition(ballStart);
    // Measured after the ball is back at its start, since the offset is added to `ballStart`. With
    // the ball at (100, 50) and the marker at (400, 250), the flight covers (300, 200).
    const Vec2 toMarker = rectTransform->frame().origin - ball->frame().origin;
    tweens.localMove(ballObject, ballStart + Vec3(toMarker.x, toMarker.y, 0.0f), kLoadingSeconds);
  }
  // The callbacks hold a reference they can test, not a bare `this`, because the overlay may be
  // gone when a tween ends.
  const Ref<SceneLoader> self(this);
  tweens.scale(loader, Vec3(0.0f), kLoadingSeconds).onComplete([self](Tween&) {
    if (SceneLoader* s = self.get()) s->HideLoaderImage();
  });
  // Calmer effects keep the shake's timing (the canvas shows when it ends) without the movement.
  const float strength = ComfortSettings::of(engine()).reduceEffects ? 0.0f : kShakeStrength;
  tweens.shakePosition(loader, kShakeSeconds, strength, kShakeVibrato, kShakeRandomness, false, true)
      .onComplete([self](Tween&) {
        if (SceneLoader* s = self.get()) s->EnableCanvas();
      });
}

void SceneLoader::EnableCanvas() {
  if (Canvas* canvas = thisCanvas.get()) canvas->setEnabled(true);
}

void SceneLoader::HideLoaderImage() {
  if (Canvas* canvas = thisCanvas.get()) canvas->setEnabled(false);
  if (UIImage* image = loaderImage.get()) image->gameObject().transform().setLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace pelloran
