/*
 * Checks how UIBase brings a panel's elements in and out by tweening position, scale and alpha.
 * load() builds a scene with five children at known places and the groups a test asks for, and
 * keeps the panel; at() and alpha() then read elements by name. With an active panel the entry is
 * set up during the load, so start values can be read before a frame runs. Time then moves through
 * engine.seconds(), or step() where single frames matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "game/game_app.h"
#include "game/menus/ui_base.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// A panel whose children A, B, C, D, E sit at x = 0, 100, 200, 300, 400; `groups` fills UIBase.
std::string panelScene(const std::string& groups, bool active = true) {
  std::string children;
  const char* names = "ABCDE";
  // Starting from a std::string matters: names[i] is then appended as a character instead of being
  // added to a literal's pointer. The comma goes before each child but the first, so i = 2 gives
  // `,` and C at x = 200.
  for (int i = 0; i < 5; ++i)
    children += std::string(i ? "," : "") + R"({"name": ")" + names[i] + R"(", "position": [)" +
                std::to_string(i * 100) + R"(, 0], "components": [{"type": "UIRect"}, {"type": "UIImage"}]})";
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UIRect"}], "children": [
      {"name": "Panel", "active": )" + std::string(active ? "true" : "false") +
         R"(, "components": [{"type": "UIRect"}, {"type": "UIBase")" + groups + R"(}], "children": [)" + children +
         "]}]}]}";
}

class UIBaseTest : public ::testing::Test {
 protected:
  void SetUp() override { registerGameComponents(); }

  // `groups` is inserted after the UIBase type, so it must be empty or begin with a comma. Loading
  // again points panel at the new scene's object, so a UIBase reference from an earlier load must
  // not be used afterwards.
  UIBase& load(const std::string& groups, bool active = true) {
    EXPECT_TRUE(engine->loadSceneFromText("T", panelScene(groups, active), "t.json")) << engine->lastSceneError();
    engine->forEachObject([this](GameObject& o) {
      if (o.name() == "Panel") panel = &o;
    });
    return *panel->getComponent<UIBase>();
  }
  // Throws for an unknown name, so a misspelt element fails the test with an exception instead of
  // a null dereference.
  GameObject& element(const char* name) const {
    for (const auto& child : panel->children())
      if (child->name() == name) return *child;
    throw std::runtime_error("no element");
  }
  Vec3 at(const char* name) const { return element(name).transform().localPosition(); }
  float alpha(const char* name) const { return element(name).getComponent<UIImage>()->color.a; }
  void step(float seconds) { engine->runFrame(seconds); }

  testing::HeadlessEngine engine;
  GameObject* panel = nullptr;
};

TEST_F(UIBaseTest, EachSideSlidesInFromItsOwnEdgeAlongTheElementsAxes) {
  load(R"(, "momentEaseIn": 0,
      "topElements": {"elements": ["A"], "distance": 50},
      "bottomElements": {"elements": ["B"], "distance": 50},
      "leftElements": {"elements": ["C"], "distance": 50},
      "rightElements": {"elements": ["D"], "distance": 50})");
  // No frame has run yet, so these are the starting offsets: C rests at 200 and starts at 200 - 50
  // = 150, D rests at 300 and starts at 300 + 50 = 350.
  EXPECT_NEAR(at("A").y, 50.0f, 1e-3f);
  EXPECT_NEAR(at("B").y, -50.0f, 1e-3f);
  EXPECT_NEAR(at("C").x, 150.0f, 1e-3f);
  EXPECT_NEAR(at("D").x, 350.0f, 1e-3f);
  EXPECT_NEAR(alpha("A"), 0.0f, 1e-4f) << "fading in";
  engine.seconds(0.5f);
  for (const char* name : {"A", "B", "C", "D"}) {
    EXPECT_NEAR(at(name).y, 0.0f, 1e-3f) << name;
    EXPECT_NEAR(alpha(name), 1.0f, 1e-4f) << name;
  }
  EXPECT_NEAR(at("C").x, 200.0f, 1e-3f);
}

TEST_F(UIBaseTest, TurnedElementSlidesAlongItsOwnUp) {
  // Loaded inactive so that A can be turned before the entry works out its direction;
  // setActive(true) then begins the entry.
  load(R"(, "topElements": {"elements": ["A"], "distance": 50})", false);
  element("A").transform().setLocalRotation(rotationZ(90.0f));
  panel->setActive(true);
  EXPECT_NEAR(at("A").x, -50.0f, 1e-3f) << "a quarter turn left puts its up towards -x";
  EXPECT_NEAR(at("A").y, 0.0f, 1e-3f);
}

TEST_F(UIBaseTest, ElementsOfAGroupStartOneAfterAnother) {
  load(R"(, "leftElements": {"elements": ["A", "B", "C"], "Delay": 0.2, "elementsDelay": 0.01, "distance": 50})");
  // Resting places 0, 100 and 200, each less the distance of 50. With a group delay of 0.2 s and
  // 0.01 s per element, the starts fall at 0.20, 0.21 and 0.22 s, and the steps below land between
  // them.
  const float start[] = {-50.0f, 50.0f, 150.0f};
  auto moved = [&](int i, const char* name) { return std::abs(at(name).x - start[i]) > 1e-4f; };
  step(0.195f);
  step(0.01f);  // 0.205 s
  EXPECT_TRUE(moved(0, "A"));
  EXPECT_FALSE(moved(1, "B"));
  step(0.01f);  // 0.215 s
  EXPECT_TRUE(moved(1, "B"));
  EXPECT_FALSE(moved(2, "C"));
  step(0.01f);  // 0.225 s
  EXPECT_TRUE(moved(2, "C"));
}

TEST_F(UIBaseTest, ScaleElementsGrowFromNothingAndFadeOnlyElementsFadeIn) {
  load(R"(, "scaleElements": {"elements": ["A"], "Delay": 0.1}, "onlyFadeElements": {"elements": ["B"], "needFade": false})");
  // The scale is 0 straight after loading although the group's delay of 0.1 s has not passed, so
  // the element does not show at full size while it waits.
  EXPECT_EQ(element("A").transform().localScale().x, 0.0f);
  EXPECT_EQ(alpha("B"), 0.0f) << "fade-only elements fade whatever their group says";
  EXPECT_EQ(at("B").x, 100.0f) << "and do not move";
  engine.seconds(0.6f);
  EXPECT_NEAR(element("A").transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(alpha("B"), 1.0f, 1e-4f);
}

TEST_F(UIBaseTest, WithoutTheMasterFadeEntryFadesAreSkippedButExitFadesRun) {
  UIBase& base = load(R"(, "needFade": false, "topElements": {"elements": ["A"]})");
  // The entry leaves alpha at 1 because the panel's own needFade is false. The exit below still
  // takes it to 0, so that flag governs the entry only.
  EXPECT_EQ(alpha("A"), 1.0f);
  engine.seconds(0.5f);
  base.TweenOutAllElements();
  engine.seconds(0.45f);
  EXPECT_NEAR(alpha("A"), 0.0f, 1e-4f);
}

TEST_F(UIBaseTest, EmptyPanelHidesAfterTheMargin) {
  UIBase& base = load("");
  base.TweenOutAllElements();
  // With no elements there is no tween time to wait for, and only the margin is left. The checks
  // at 0.15 s and 0.25 s bracket it.
  engine.seconds(0.15f);
  EXPECT_TRUE(panel->activeSelf());
  engine.seconds(0.1f);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UIBaseTest, ExitWaitsForTheSumOfAllDurationsThenRestoresTheRestingPlaces) {
  UIBase& base = load(R"(, "topElements": {"elements": ["A", "B"]}, "rightElements": {"elements": ["C", "D"]},
      "onlyFadeElements": {"elements": ["E"]})");
  engine.seconds(0.6f);
  base.TweenOutAllElements();
  engine.seconds(0.5f);
  // No distance is given, so the default applies: A goes from 0 to 500 and C from 200 to 700.
  EXPECT_NEAR(at("A").y, 500.0f, 1e-3f) << "slid off upwards";
  EXPECT_NEAR(at("C").x, 700.0f, 1e-3f) << "slid off to the right";
  // The wait adds the durations up although the tweens overlap: 5 × 0.4 s = 2.0 s plus a margin of
  // 0.2 s. The slides are already over at 0.5 s; the checks at 2.1 s and 2.25 s bracket the
  // hiding.
  engine.seconds(1.6f);
  EXPECT_TRUE(panel->activeSelf()) << "five elements of 0.4 s: hidden after 2.2 s, not before";
  engine.seconds(0.15f);
  EXPECT_FALSE(panel->activeSelf());
  // Positions are put back once the panel is hidden, so that the next entry has the true resting
  // place to return to rather than the 500 where the exit ended.
  EXPECT_NEAR(at("A").y, 0.0f, 1e-3f);
  EXPECT_NEAR(at("C").x, 200.0f, 1e-3f);
  EXPECT_EQ(alpha("A"), 0.0f) << "faded elements keep alpha 0 until shown again";

  panel->setActive(true);
  EXPECT_NEAR(at("A").y, 500.0f, 1e-3f) << "showing again slides in from the restored place";
  engine.seconds(0.5f);
  EXPECT_NEAR(at("A").y, 0.0f, 1e-3f);
  EXPECT_NEAR(alpha("A"), 1.0f, 1e-4f);
}

TEST_F(UIBaseTest, PulsingRunsOnlyWhenAllowedAndStopsOnRequest) {
  UIBase& still = load(R"(, "AnimElements": {"elements": ["A"]})");
  // IsScaleAnim is not set here, so the call must leave the scale at exactly 1.
  still.ScaleLoopObjects();
  engine.seconds(0.3f);
  EXPECT_EQ(element("A").transform().localScale().x, 1.0f);

  UIBase& pulsing = load(R"(, "IsScaleAnim": true, "AnimElements": {"elements": ["A"]})");
  pulsing.ScaleLoopObjects();
  engine.seconds(3.3f);
  EXPECT_NE(element("A").transform().localScale().x, 1.0f) << "still pulsing after several loops";
  pulsing.StopScaleLoopObjects();
  // Stopping leaves the scale wherever the pulse had got to; it is not brought back to 1, so the
  // value is captured and compared with itself later.
  const float stopped = element("A").transform().localScale().x;
  engine.seconds(0.3f);
  EXPECT_EQ(element("A").transform().localScale().x, stopped);
}

}  // namespace
}  // namespace pelloran
