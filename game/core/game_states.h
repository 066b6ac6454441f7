#pragma once

namespace pelloran {

/// The level controller's state (GameManager::gameState).
enum class GameState {
  Start = 0,
  BirdMovingToSlingshot = 1,
  Playing = 2,
  Won = 3,
  Lost = 4,
  RewardedBall = 5,
  skipLevelReward = 6,
  Rewared_Video_Started = 7,
  SkipRewared_Video_Started = 8,
  Rewared_Video_InCompleted = 9,
  SkipRewared_Video_InCompleted = 10,
};

/// A ball before and after its throw.
enum class BirdState { BeforeThrown = 0, Thrown = 1 };

/// The slingshot: waiting, being pulled, ball in flight.
enum class SlingshotState { Idle = 0, UserPulling = 1, BirdFlying = 2 };

}  // namespace pelloran
