#pragma once

// The real level scenes, played headless as a player would: taps on their buttons, the back key,
// frames. Scenes without a file yet load as empty stand-ins, so a test can see which scene a
// button led to.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_rect.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "game/services/ad_script.h"
#include "tests/support/headless_engine.h"

namespace pelloran::testing {

class InLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGameStatics();
    prepareGame(*engine);
    const std::filesystem::path content = engine->config().contentDir;
    engine->addSceneSource([content](std::string_view name) -> std::optional<SceneDocument> {
      const std::optional<int> level = levelFromSceneName(name);
      const std::filesystem::path file = level ? content / "levels" / (std::to_string(*level) + ".json")
                                               : content / "scenes" / (std::string(name) + ".json");
      if (std::filesystem::exists(file)) return std::nullopt;
      return SceneDocument{R"({"objects": [{"name": "Stand-in"}]})", std::string(name) + ".json", {}};
    });
  }
  void TearDown() override { resetGameStatics(); }

  /// Loads a level scene now and runs its first frame.
  void play(int level) {
    ASSERT_TRUE(engine->loadSceneNow(levelSceneName(level))) << engine->lastSceneError();
    engine.frames(1);
  }

  /// The ad orchestration every level carries, kept across scene loads.
  AdScript& adScript() { return *AdScript::instance; }

  GameObject& object(const std::string& path) {
    GameObject* o = engine->find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : engine->createObject("missing " + path);
  }
  bool shown(const std::string& path) { return engine->find(path) != nullptr; }

  /// Presses and lets go on the middle of a UI element, a frame each.
  void tap(const std::string& path) {
    const Vec2 at = UIRect::frameOf(object(path)).rect().center();
    engine->input().pressPointer(at);
    engine.frames(1);
    engine->input().releasePointer(at);
    engine.frames(1);
  }

  /// Runs frames until the scene has changed (a load waits for the end of its frame).
  std::string sceneAfterAFrame() {
    engine.frames(1);
    return engine->activeSceneName();
  }

  HeadlessEngine engine;
};

/// The same, over a table of cases.
template <class Case>
class InLevelCases : public InLevelTest, public ::testing::WithParamInterface<Case> {};

inline constexpr const char* kPauseButton = "Level/Canvas/PauseButton";
inline constexpr const char* kReplayButton = "Level/Canvas/ReplayButton";
inline constexpr const char* kPausePanel = "Level/Canvas/GamePausePanel";
inline constexpr const char* kResume = "Level/Canvas/GamePausePanel/Panel/Resume";
inline constexpr const char* kSoundIcon = "Level/Canvas/GamePausePanel/Panel/Sound";
inline constexpr const char* kMuteIcon = "Level/Canvas/GamePausePanel/Panel/Mute";

}  // namespace pelloran::testing
