/*
 * Breaks bottles one at a time and checks when the watcher turns the hidden hint on. HintScene
 * builds the scene and keeps a pointer to the hint, and breakBottle removes a bottle by name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "game/game_app.h"
#include "game/scenery/hint_active.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// Three bottles, a hidden hint and the watcher; `watched` lists the watcher's bottle fields.
class HintScene {
 public:
  // The text continues the watcher's JSON object, so it must begin with a comma.
  explicit HintScene(const std::string& watched) {
    registerGameComponents();
    EXPECT_TRUE(engine->loadSceneFromText("T", R"({"objects": [
        {"name": "B1"}, {"name": "B2"}, {"name": "B3"},
        {"name": "Hint", "active": false},
        {"name": "Watcher", "components": [{"type": "HintActive", "hintLine": "/Hint")" + watched + "}]}]}",
                                          "t.json"))
        << engine->lastSceneError();
    engine.frames(1);
    engine->forEachObject([this](GameObject& o) {
      if (o.name() == "Hint") hint = &o;
    });
  }
  void breakBottle(const char* name) {
    engine->destroy(*engine->find(name));
    // Gives the engine frames to finish the removal and the watcher a chance to notice it.
    engine.frames(2);
  }

  testing::HeadlessEngine engine;
  GameObject* hint = nullptr;
};

TEST(HintActive, ShowsTheHintOnceEveryWatchedBottleIsGone) {
  HintScene scene(R"(, "bottle1": "/B1", "bottle2": "/B2", "bottle3": "/B3")");
  scene.breakBottle("B1");
  scene.breakBottle("B3");
  EXPECT_FALSE(scene.hint->activeSelf()) << "B2 still stands";
  scene.breakBottle("B2");
  EXPECT_TRUE(scene.hint->activeSelf());

  // Hiding the hint by hand while the bottles are still gone shows that the watcher acts once;
  // firstTime turning false is what holds it back.
  scene.hint->setActive(false);
  scene.engine.frames(2);
  EXPECT_FALSE(scene.hint->activeSelf()) << "shown once per scene";
  EXPECT_FALSE(scene.engine->find("Watcher")->getComponent<HintActive>()->firstTime);
}

TEST(HintActive, ABottleNeverAssignedCountsAsGone) {
  // bottle2 is left out although B2 stands in the scene, so only the other two decide.
  HintScene scene(R"(, "bottle1": "/B1", "bottle3": "/B3")");
  scene.breakBottle("B1");
  EXPECT_FALSE(scene.hint->activeSelf());
  scene.breakBottle("B3");
  EXPECT_TRUE(scene.hint->activeSelf());
}

}  // namespace
}  // namespace pelloran
