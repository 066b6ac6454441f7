/*
 * Checks the loading overlay in a headless engine: when its canvas is on during a load, how its
 * loader image moves and where its marker is anchored. Tests load a small "First" scene from text,
 * and LoadAScene() then switches to "Next", which the source added in SetUp() supplies. The
 * overlay is reached through a static Instance and survives the scene change, so references taken
 * before a load still hold after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/store/key_value_store.h"
#include "game/core/comfort_settings.h"
#include "game/core/global.h"
#include "game/game_app.h"
#include "game/menus/scene_loader.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGameStatics();
    registerGameComponents();
    engine->addSceneSource([](std::string_view name) -> std::optional<SceneDocument> {
      if (name != "Next") return std::nullopt;
      return SceneDocument{R"({"objects": [{"name": "Only in Next"}]})", "next.json", ""};
    });
  }
  void TearDown() override { resetGameStatics(); }

  // Takes the scene's objects as comma-separated JSON without the enclosing brackets, which are
  // added here.
  void load(const std::string& objects) {
    ASSERT_TRUE(engine->loadSceneFromText("First", R"({"objects": [)" + objects + "]}", "first.json"))
        << engine->lastSceneError();
  }
  // Needs a scene with an overlay, since Instance is dereferenced.
  bool overlayShown() const { return SceneLoader::Instance->thisCanvas->enabled(); }

  testing::HeadlessEngine engine;
};

TEST_F(SceneLoaderTest, ShowsTheOverlayFromTheShakesEndToTheShrinksEndAcrossTheSceneLoad) {
  load(R"({"template": "SceneLoader"})");
  engine.frames(1);
  SceneLoader* overlay = SceneLoader::Instance.get();
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlayShown()) << "off until a loading";

  SceneLoader::LoadAScene(*engine, "Next");
  engine.frames(1);
  // The scene changes within the first frame; the animation plays on over the new scene.
  EXPECT_EQ(engine->activeSceneName(), "Next");
  ASSERT_EQ(SceneLoader::Instance.get(), overlay) << "the overlay outlives the load";
  engine.seconds(0.1f);
  EXPECT_FALSE(overlayShown()) << "still shaking";
  // A quarter of a second has now passed: the shake is over, the canvas is on and the scale is
  // already falling below 1.
  engine.seconds(0.15f);
  EXPECT_TRUE(overlayShown());
  GameObject& loader = overlay->loaderImage->gameObject();
  EXPECT_LT(loader.transform().localScale().x, 1.0f);
  engine.seconds(1.3f);
  EXPECT_FALSE(overlayShown());
  EXPECT_NEAR(loader.transform().localScale().x, 0.0f, 1e-4f);
  EXPECT_NEAR(loader.transform().localRotation().w, 1.0f, 1e-5f) << "turned back upright";
  const Vec2 ball = overlay->ballRect->frame().origin;
  const Vec2 marker = overlay->rectTransform->frame().origin;
  EXPECT_NEAR(ball.x, marker.x, 0.5f);
  EXPECT_NEAR(ball.y, marker.y, 0.5f);

  SceneLoader::LoadAScene(*engine, "First");
  engine.frames(1);
  // The last loading left the scale at 0, so without a reset the loader would stay invisible in
  // this one.
  EXPECT_NEAR(loader.transform().localScale().x, 1.0f, 0.05f) << "every loading starts from full size";
}

// Calmer effects keep the loading's timing but not its shake.
TEST_F(SceneLoaderTest, ShakesTheLoaderUnlessCalmerEffectsAreChosen) {
  for (const bool calmer : {false, true}) {
    SCOPED_TRACE(calmer ? "calmer effects" : "as designed");
    ComfortSettings settings;
    settings.reduceEffects = calmer;
    // Saved before the scene loads, so the overlay finds the choice already in the store.
    settings.save(engine->store());
    load(R"({"template": "SceneLoader"})");
    engine.frames(1);
    GameObject& loader = SceneLoader::Instance->loaderImage->gameObject();
    SceneLoader::LoadAScene(*engine, "Next");
    float furthest = 0.0f;
    for (int frame = 0; frame < 15; ++frame) {
      engine.frames(1);
      // Keeps the largest offset over all 15 frames, because a shake may pass through the centre
      // on any single one.
      furthest = std::max(furthest, glm::length(loader.transform().localPosition()));
    }
    if (calmer)
      EXPECT_EQ(furthest, 0.0f);
    else
      EXPECT_GT(furthest, 0.0f);
    EXPECT_TRUE(overlayShown()) << "shown once the shake's time is over";
    // Lets this loading finish before the next pass builds its own overlay.
    engine.seconds(1.5f);
  }
}

TEST_F(SceneLoaderTest, LoadsWithoutAnimationWhenThereIsNoOverlay) {
  load(R"({"name": "Plain"})");
  SceneLoader::LoadAScene(*engine, "Next");
  engine.frames(1);
  EXPECT_EQ(engine->activeSceneName(), "Next");
  EXPECT_NE(engine->find("Only in Next"), nullptr);
}

TEST_F(SceneLoaderTest, PinsTheMarkerToTheWaitingBallOnTheScreenOnlyInALevel) {
  // The j delimiter is needed because the name ending in (1) is followed by a quote, which would
  // close a plain raw string early.
  const std::string scene = R"j({"template": "LevelCamera", "position": [0, 0, -10]},
      {"name": "Bird Wait Position (1)", "position": [-4, -2]},
      {"template": "SceneLoader"})j";
  Global::currentLevel = 0;
  load(scene);
  const Vec2 unpinned = SceneLoader::Instance->rectTransform->anchorMin;
  EXPECT_FLOAT_EQ(unpinned.x, 0.2f) << "outside a level the marker stays where it was made";

  // Must be set before load(): the marker is checked straight after it, with no frame run in
  // between.
  Global::currentLevel = 3;
  load(scene);
  SceneLoader& overlay = *SceneLoader::Instance;
  const Vec3 expected = Camera::main(*engine)->worldToViewportPoint(Vec3(-4.0f, -2.0f, 0.0f));
  EXPECT_FLOAT_EQ(overlay.pos.x, -4.0f);
  EXPECT_FLOAT_EQ(overlay.viewportPoint.x, expected.x);
  // Both anchors are expected on the ball's viewport point, which pins the marker there instead of
  // stretching it.
  EXPECT_FLOAT_EQ(overlay.rectTransform->anchorMin.y, expected.y);
  EXPECT_FLOAT_EQ(overlay.rectTransform->anchorMax.x, expected.x);
}

}  // namespace
}  // namespace pelloran
