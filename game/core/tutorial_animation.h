#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class UIRect;

/// Level 1's tutorial as a moving picture over the real slingshot: the hand takes the ball at
/// the fork, pulls it back while the dotted flight grows, lets go, the ball flies off along the
/// dots, and it all starts again until the tutorial is closed (hiding the object stops it).
class TutorialAnimation : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// One round of the loop, seconds.
  static constexpr float kLoopSeconds = 3.6f;

  /// The pointing hand; its fingertip is `fingertip` (design pixels from its pivot).
  Ref<UIRect> hand;
  Vec2 fingertip{-22.0f, 50.0f};
  /// The ball the hand takes, drawn over the dimmed scene.
  Ref<UIRect> ball;
  /// The dots of the predicted flight, in order from the fork outwards.
  Ref<GameObject> path;
  /// How far the hand pulls, world units back and down from the ball's rest.
  Vec2 pull{-1.2f, -0.55f};

  /// Seconds into the current round.
  float roundTime() const { return clock; }
  /// How far the pull has gone in this round, 0…1.
  float pullFraction() const;

  void start() override;
  void update() override;

 private:
  /// The ball's rest on the fork and the world-to-design-pixel mapping of this frame.
  bool findRest(Vec3& rest) const;
  Vec2 toDesign(Vec3 world) const;
  /// Where the thrown ball is `t` seconds after the release, for the pull of this round.
  Vec3 flightPoint(Vec3 rest, float t) const;
  void placeHandAndBall(Vec3 rest);
  void placeDots(Vec3 rest);

  float clock = 0.0f;
  float throwSpeed = 10.0f;
};

}  // namespace pelloran
