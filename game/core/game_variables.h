#pragma once

namespace pelloran {

/// The ball's physics constants.
struct GameVariables {
  /// Squared speed at or below which a thrown ball is at rest.
  static constexpr float MinVelocity = 0.09f;
  /// Circle collider radius in flight.
  static constexpr float BirdColliderRadiusNormal = 0.86f;
  /// Radius while the ball waits: the slingshot grabs a touch inside it.
  static constexpr float BirdColliderRadiusBig = 4.5f;
  /// Radius while the player pulls the ball.
  static constexpr float BirdColliderRadiusZero = 0.0f;
};

}  // namespace pelloran
