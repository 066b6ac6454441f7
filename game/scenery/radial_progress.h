#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class UIImage;
class GameManager;

/// The ring around the extra-ball offer: fills at `speed` per second and, once full, declines
/// the offer so the failed panel shows.
class RadialProgress : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The radially filled ring.
  Ref<UIImage> LoadingBar;
  /// Progress, 0…100; never reset, so a ring shown again in the same level is already full.
  float currentValue = 0.0f;
  /// Progress units per second.
  float speed = 0.0f;
  /// The level's controller, found when the scene starts.
  Ref<GameManager> gm;

  /// The progress at which the offer is declined.
  static constexpr float kFull = 100.0f;

  void start() override;
  void update() override;
};

}  // namespace pelloran
