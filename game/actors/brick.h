#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class AudioSource;

/// A block with hit points, worn down by the speed of whatever moving body strikes it; removed
/// when they run out.
class Brick : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Hit sound.
  Ref<AudioSource> audioSource;
  /// Hit points left.
  float health = 70.0f;

  void awake() override;
  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace pelloran
