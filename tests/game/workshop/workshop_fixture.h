#pragma once

// A headless game with the workshop open, and the builder's keys and clicks.

#include <gtest/gtest.h>

#include <initializer_list>

#include "game/game_app.h"
#include "game/workshop/level_workshop.h"
#include "tests/support/headless_engine.h"

namespace pelloran::testing {

class WorkshopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGameStatics();
    prepareGame(*engine);
    ASSERT_TRUE(engine->loadSceneNow(kWorkshopScene)) << engine->lastSceneError();
    engine.frames(1);
  }
  void TearDown() override { resetGameStatics(); }

  void tap(EngineKey key) {
    engine->input().pressKey(key);
    engine.frames(1);
    engine->input().releaseKey(key);
    engine.frames(1);
  }
  void keys(std::initializer_list<EngineKey> list) {
    for (EngineKey key : list) tap(key);
  }
  /// A press and release at a place of the window, in design pixels from the bottom left.
  void click(Vec2 at) {
    engine->input().pressPointer(at);
    engine.frames(1);
    engine->input().releasePointer(at);
    engine.frames(1);
  }
  static const WorkshopLevel& level() { return LevelWorkshop::session().level; }

  HeadlessEngine engine;
};

}  // namespace pelloran::testing
