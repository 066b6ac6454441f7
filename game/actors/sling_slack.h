#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class LineRenderer;
class SlingShot;

/// The bands of an empty fork: while the slingshot's own bands are off they hang slack between
/// the prongs, and right after a throw they snap forward past the fork and settle.
class SlingSlack : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The slingshot whose bands this stands in for.
  Ref<SlingShot> slingShot;
  /// The slack band: three points, prong, pouch, prong.
  Ref<LineRenderer> band;
  /// How far the slack pouch hangs below the line between the prongs.
  float sag = 0.1f;

  void lateUpdate() override;

 private:
  /// The middle of the pouch ends, where the bands let go of it at the throw.
  Vec2 heldPouch{0.0f};
  bool wasHeld = false;
  /// Game clock when the bands let go; negative before the first throw.
  float letGoAt = -1.0f;
};

}  // namespace pelloran
