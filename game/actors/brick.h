#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class AudioSource;
class SpriteRenderer;

/// A block with hit points, worn down by the speed of whatever moving body strikes it: it cracks
/// as they fall and breaks apart in splinters or chips and dust when they run out.
class Brick : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Hit sound.
  Ref<AudioSource> audioSource;
  /// Hit points left.
  float health = 70.0f;

  void awake() override;
  void onCollisionEnter(const Collision& collision) override;

  /// How worn the block shows: 0 whole, 1 cracked, 2 badly cracked.
  int wearStage() const { return shownStage; }

 private:
  void showWear();
  void breakApart();

  float startHealth = 70.0f;
  int shownStage = 0;
  /// The crack overlay, made at the first crack.
  Ref<SpriteRenderer> cracks;
};

}  // namespace pelloran
