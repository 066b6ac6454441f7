#pragma once

// A real level of the game with the platform services set up as a test asks: which ad networks
// fill, how long the house ads last; and the committed recordings to play in it.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "engine/store/key_value_store.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "game/services/ad_script.h"
#include "game/services/services_host.h"
#include "platform/ads/ad_mediation.h"
#include "tests/game/services/filling_services.h"
#include "tests/support/headless_engine.h"

namespace pelloran::testing {

inline std::string readRecording(const std::string& name) {
  std::ifstream in(std::string(PELLORAN_TEST_DATA_DIR) + "/recordings/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline bool shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

/// Settings whose networks, by name, never fill.
inline ServicesSettings withEmptyNetworks(const std::vector<std::string>& empty) {
  ServicesSettings settings = fillingServices();
  settings.ads.rewardedSeconds = 2.0f;
  settings.ads.interstitialCloseSeconds = 1.0f;
  for (AdNetworkSettings& network : settings.ads.networks)
    for (const std::string& name : empty)
      if (network.name == name) network.failToLoad = true;
  return settings;
}

/// Long enough for every network of the default settings to have loaded.
inline constexpr float kAllLoadedSeconds = 2.5f;

class ServicesLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGameStatics();
    prepareGame(*engine);
  }
  void TearDown() override { resetGameStatics(); }

  /// The services as this test wants them; call before the first level.
  void configure(ServicesSettings settings) { ServicesHost::configure(*engine, std::move(settings)); }
  AdMediation& ads() { return ServicesHost::of(*engine).ads(); }
  AdScript& adScript() { return *AdScript::instance; }
  GameManager& level() { return *engine->findObjectOfType<GameManager>(); }

  void loadLevel(int number) {
    ASSERT_TRUE(engine->loadSceneNow(levelSceneName(number))) << engine->lastSceneError();
  }

  /// Plays a committed recording in a level from its first frame until `done` holds once the
  /// recording is over; fails after `limitSeconds`.
  template <class Done>
  void play(int number, const std::string& recording, Done done, float limitSeconds = 40.0f) {
    std::string error;
    std::unique_ptr<InputScript> script = InputScript::parse(readRecording(recording), error);
    ASSERT_TRUE(script) << recording << ": " << error;
    const InputScript& input = *script;
    engine->playInput(std::move(script));
    loadLevel(number);
    const float until = engine->time().unscaledTime + limitSeconds;
    while (engine->time().unscaledTime < until) {
      if (input.finished() && done()) return;
      engine.frames(1);
    }
    FAIL() << recording << " did not get there";
  }

  /// Frames until `done` holds; fails after `limitSeconds` of real time.
  template <class Done>
  bool until(Done done, float limitSeconds = 20.0f) {
    const float end = engine->time().unscaledTime + limitSeconds;
    while (engine->time().unscaledTime < end) {
      if (done()) return true;
      engine.frames(1);
    }
    return done();
  }

  HeadlessEngine engine;
};

}  // namespace pelloran::testing
