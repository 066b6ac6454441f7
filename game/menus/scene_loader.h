#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class Canvas;
class Engine;
class UIImage;
class UIRect;

/// The loading overlay: kept across scene loads, it shows a short animation (the loader picture
/// shakes, spins and shrinks while a ball flies to the waiting ball's place) each time a scene is
/// loaded through it.
class SceneLoader : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The overlay last created.
  static inline Ref<SceneLoader> Instance;

  /// The loader picture that spins and shrinks.
  Ref<UIImage> loaderImage;
  /// The overlay's own canvas; off while no loading shows.
  Ref<Canvas> thisCanvas;
  /// World position of the level's "Bird Wait Position (1)", and that point on the viewport.
  Vec2 pos{0.0f};
  Vec2 viewportPoint{0.0f};
  /// The ball's target marker, pinned to `viewportPoint`.
  Ref<UIRect> rectTransform;
  /// The ball picture that flies to the marker.
  Ref<UIRect> ballRect;

  /// Loads `_sceneName` at the end of this frame, behind the overlay's animation when there is
  /// an overlay with a loader picture.
  static void LoadAScene(Engine& engine, std::string_view _sceneName);
  /// Shows the overlay.
  void EnableCanvas();
  /// Hides the overlay and turns the loader picture back upright at once.
  void HideLoaderImage();

  void awake() override;
  void onEnable() override;

 private:
  void playLoadingAnimation();
  Vec3 ballStart{0.0f};
};

}  // namespace pelloran
