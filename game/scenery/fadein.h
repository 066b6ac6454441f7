#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class UIImage;

/// An image that fades in over about a second once its scene starts.
class Fadein : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The image on this object, taken when the scene starts.
  Ref<UIImage> rend;

  /// Alpha added at each step of the fade, and the seconds between steps.
  static constexpr float kAlphaStep = 0.05f;
  static constexpr float kStepSeconds = 0.05f;

  void start() override;

 private:
  Routine fadeRun();
};

}  // namespace pelloran
