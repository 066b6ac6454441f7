#pragma once

// A small level for the slingshot, ball and level-controller tests: camera, slingshot with its
// anchors and lines (the rest position stays outside the leaning fork), four balls (ball1, ball10, ball2, ball3; ball3 is the reserve), a ground
// edge, one bottle and one brick.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/store/key_value_store.h"
#include "engine/tween/tween_manager.h"
#include "game/actors/bird.h"
#include "game/actors/bird_animations.h"
#include "game/actors/slingshot.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/pop_up_manager.h"
#include "game/game_app.h"
#include "game/menus/audio_manager.h"
#include "game/scenery/camera_follow.h"
#include "game/services/ad_script.h"
#include "tests/support/headless_engine.h"

namespace pelloran::testing {

/// Band middle of the fixture's slingshot, and its rest position (0.5 right of the middle).
inline const Vec2 kMiddle{-6.0f, -1.0f};
inline const Vec2 kRest{-5.5f, -1.0f};
inline constexpr float kThrowSpeed = 8.0f;

/// The fixture scene; `level` and `ballNames` vary per test.
inline std::string levelScene(int level, const std::vector<std::string>& ballNames, bool dotsMode = false) {
  std::string balls;
  float x = -9.0f;
  for (const std::string& name : ballNames) {
    balls += R"({"name": ")" + name + R"(", "tag": "Bird", "position": [)" + std::to_string(x) +
             R"(, -3.6], "scale": 0.4, "components": [
        {"type": "Bird"}, {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.86},
        {"type": "TrailRenderer"}, {"type": "AudioSource", "playOnAwake": false},
        {"type": "SpriteRenderer", "sprite": "ball.svg"}]},)";
    x -= 1.0f;
  }
  return R"J({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraFollow"}]},
    {"name": "Slingshot", "position": [-6, -2], "components": [
       {"type": "SlingShot", "leftSlingShootOrigin": "Left Anchor", "rightSlingShootOrigin": "Right Anchor",
        "leftOrgin2": "Left Origin 2", "rightOrigin2": "Right Origin 2",
        "slingShootLineRenderer1": "Band Left", "slingShootLineRenderer2": "Band Right",
        "trajectoryLineRenderer": "Trajectory", "slingBeltRenderer": "Belt",
        "birdWaitPosition": "/Bird Wait Position (1)", "throwSpeed": )J" +
         std::to_string(kThrowSpeed) + R"J(, "oldLine": )J" + (dotsMode ? "false" : "true") + R"J(,
        "_dot": "/Dot", "animator": "."},
       {"type": "Animator", "enabled": false, "parameters": [{"name": "Action", "value": 0}]}],
     "children": [
       {"name": "Left Anchor", "position": [-0.25, 1]},
       {"name": "Right Anchor", "position": [0.25, 1]},
       {"name": "Left Origin 2", "position": [-0.5, 1]},
       {"name": "Right Origin 2", "position": [0.5, 1]},
       {"name": "Band Left", "components": [{"type": "LineRenderer", "positions": [[0, 0], [0, 0]]}]},
       {"name": "Band Right", "components": [{"type": "LineRenderer", "positions": [[0, 0], [0, 0]]}]},
       {"name": "Belt", "components": [{"type": "LineRenderer", "positions": [[0, 0], [0, 0]]}]},
       {"name": "Trajectory", "components": [{"type": "LineRenderer"}]}]},
    {"name": "Bird Wait Position (1)", "position": [-5.5, -1]},
    {"name": "Dot", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "trajectory_dot.svg"}]},
    )J" + balls + R"J(
    {"name": "Ground", "tag": "ground", "components": [{"type": "EdgeCollider2D", "points": [[-40, -4], [60, -4]]}]},
    {"name": "Bottle", "tag": "Pig", "position": [10, -3.3],
     "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.45, 1.3]}]},
    {"name": "Brick", "tag": "Brick", "position": [12, -3.5],
     "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1, 1]}]},
    {"name": "Panels", "children": [
       {"name": "GameOver", "active": false}, {"name": "Failed", "active": false},
       {"name": "Reward", "active": false}, {"name": "BlackBg"}, {"name": "LevelUp", "active": false},
       {"name": "Menu", "active": false}, {"name": "Retry", "active": false},
       {"name": "Pause"}, {"name": "Replay"}]},
    {"name": "Level", "components": [{"type": ")J" +
         std::string("GameManager") + R"J(", "cameraFollow": "/Main Camera", "slingShot": "/Slingshot",
       "target": 1, "currentLevel": )J" + std::to_string(level) + R"J(,
       "gameOverPanel": "/Panels/GameOver", "gameFailed": "/Panels/Failed", "rewardCanvas": "/Panels/Reward",
       "blackBg": "/Panels/BlackBg", "levelup": "/Panels/LevelUp", "menu": "/Panels/Menu",
       "retry": "/Panels/Retry", "pauseBtn": "/Panels/Pause", "replayBtn": "/Panels/Replay"}]}
  ]})J";
}

/// Resets the shared statics and runs one fixture level.
class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::resetToStartValues();
    registerGameComponents();
  }

  /// Loads the fixture with these balls on this level; asserts it loaded.
  void load(int level = 7, std::vector<std::string> balls = {"ball1", "ball10", "ball2", "ball3"},
            bool dotsMode = false, const std::string& controllerType = "GameManager") {
    std::string scene = levelScene(level, balls, dotsMode);
    const std::string from = R"({"type": "GameManager")";
    scene.replace(scene.find(from), from.size(), R"({"type": ")" + controllerType + "\"");
    ASSERT_TRUE(engine->loadSceneFromText("LEVEL" + std::to_string(level), scene, "level.json"))
        << engine->lastSceneError();
  }

  GameManager& controller() { return *engine->findObjectOfType<GameManager>(); }
  SlingShot& sling() { return *engine->find("Slingshot")->getComponent<SlingShot>(); }
  GameObject& ball(const std::string& name) { return *engine->find(name); }

  /// Screen pixels of a world point through the main camera.
  Vec2 screenOf(Vec2 world) {
    const Vec3 s = Camera::main(*engine)->worldToScreenPoint(Vec3(world.x, world.y, 0.0f));
    return Vec2(s.x, s.y);
  }

  /// Runs frames until the level is Playing with a ball on the slingshot whose collider is on.
  void untilReady(float limitSeconds = 5.0f) {
    const float until = engine->time().time + limitSeconds;
    while (engine->time().time < until) {
      engine.frames(1);
      GameObject* loaded = sling().birdToThrow.get();
      if (GameManager::gameState == GameState::Playing && loaded && sling().enabled() &&
          loaded->getComponent<CircleCollider2D>()->enabled())
        return;
    }
    FAIL() << "no ball became ready";
  }

  /// Presses on the rest position, drags to `world` and holds there for a frame.
  void pullTo(Vec2 world) {
    engine->input().pressPointer(screenOf(kRest));
    engine.frames(1);
    engine->input().movePointer(screenOf(world));
    engine.frames(1);
  }

  void release(Vec2 world) {
    engine->input().releasePointer(screenOf(world));
    engine.frames(1);
  }

  HeadlessEngine engine;
};

}  // namespace pelloran::testing
