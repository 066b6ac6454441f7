/*
 * Checks the order in which components receive their lifecycle calls and when objects are created,
 * found, copied and destroyed. A recording component appends each call to one shared journal, and
 * the tests compare that journal with the expected sequence after loading a scene or running
 * frames. Frames last 1/60 s and fixed steps 0.02 s, which decides the frames that contain a fixed
 * step. Tests clear the journal midway to look at a single phase.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <string>
#include <vector>

#include "engine/core/reflector.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// Shared by all recorders, whichever engine they live in. SetUp() empties it so that a test does
// not see calls from the one before.
std::vector<std::string> journal;

/// Writes every lifecycle call to the journal as "<object>.<call>".
class Recorder : public Component {
 public:
  // Registering the fields by name lets scene files set them and lets copies of an object carry
  // them over.
  static void reflect(TypeInfo& type) {
    Reflector<Recorder>(type, "Recorder").field("label", &Recorder::label).field("partner", &Recorder::partner);
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixed"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

  std::string label;
  Ref<GameObject> partner;

 private:
  // An empty label falls back to the object's name, so most tests see entries such as "A.start"
  // without setting one.
  void note(const char* what) { journal.push_back((label.empty() ? name() : label) + "." + what); }
};

/// Sees nothing but its own start; has no per-frame hooks.
class Quiet : public Component {};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    // The scene texts name this type only as a string, so it has to be registered before a scene
    // is loaded.
    TypeRegistry::ensure<Recorder>();
  }
  testing::HeadlessEngine engine;
};

TEST_F(LifecycleTest, SceneObjectsWakeThenStartBeforeTheirFirstFrame) {
  ASSERT_TRUE(engine->loadSceneFromText("T", R"({"objects": [
      {"name": "A", "components": [{"type": "Recorder"}]},
      {"name": "B", "components": [{"type": "Recorder"}]}]})", "t.json"));
  // Each object is woken and enabled before the next one is touched, and no start call comes
  // during the load.
  EXPECT_EQ(journal, (std::vector<std::string>{"A.awake", "A.enable", "B.awake", "B.enable"}));
  journal.clear();
  engine.frames(1);
  // 1/60 s is less than one fixed step of 0.02 s: no fixed step on the first frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"A.start", "B.start", "A.update", "B.update"}));
  journal.clear();
  engine.frames(1);
  // Two frames make 0.033 s, enough for one step of 0.02 s. The fixed step comes before the
  // updates, and start is not repeated.
  EXPECT_EQ(journal, (std::vector<std::string>{"A.fixed", "B.fixed", "A.update", "B.update"}));
}

TEST_F(LifecycleTest, FixedStepsFollowTheGameClock) {
  GameObject& o = engine->createObject("F");
  o.addComponent<Recorder>();
  engine.frames(60);  // one second
  const auto fixed = std::count(journal.begin(), journal.end(), "F.fixed");
  // One second holds 1 / 0.02 = 50 fixed steps, although 60 frames were run.
  EXPECT_EQ(fixed, 50);
  EXPECT_NEAR(engine->time().time, 1.0f, 1e-4f);
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationAndStartsThatFrame) {
  ASSERT_TRUE(engine->loadSceneFromText("T", R"({"objects": [
      {"name": "Late", "active": false, "components": [{"type": "Recorder"}]}]})", "t.json"));
  engine.frames(3);
  EXPECT_TRUE(journal.empty());
  GameObject* late = nullptr;
  // find() does not see inactive objects, so the only object of the scene is picked up by visiting
  // them all.
  engine->forEachObject([&](GameObject& o) { late = &o; });
  late->setActive(true);
  // Waking happens inside setActive() itself, while start waits for the next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"Late.awake", "Late.enable"}));
  journal.clear();
  engine.frames(1);
  ASSERT_GE(journal.size(), 1u);
  EXPECT_EQ(journal.front(), "Late.start");
  late->setActive(false);
  EXPECT_EQ(journal.back(), "Late.disable");
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndEmptiesHandles) {
  GameObject& parent = engine->createObject("P");
  parent.addComponent<Recorder>();
  GameObject& child = engine->createObject("C", &parent);
  child.addComponent<Recorder>();
  Ref<GameObject> parentRef(parent);
  Ref<GameObject> childRef(child);
  Ref<Recorder> recorder(parent.getComponent<Recorder>());
  engine.frames(1);
  // Drops the calls from waking and the first frame, leaving only what the destruction causes.
  journal.clear();

  engine->destroy(parent);
  EXPECT_TRUE(parentRef) << "still there until the end of the frame";
  EXPECT_TRUE(parent.isDestroying());
  engine.frames(1);
  // Destroying the parent takes its child along, and handles to objects and components alike turn
  // empty.
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recorder);
  // A handle whose target was destroyed can still be told apart from one that was never set.
  EXPECT_FALSE(recorder.isUnset());
  EXPECT_EQ(engine->find("P"), nullptr);
  // Only the presence of these calls is checked, not the order between parent and child.
  for (const char* call : {"P.disable", "P.destroy", "C.disable", "C.destroy"})
    EXPECT_NE(std::find(journal.begin(), journal.end(), call), journal.end()) << call;
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
  Ref<GameObject> ref(engine->createObject("D"));
  engine->destroy(*ref, 0.5f);
  // 0.45 s is short of the 0.5 s delay, and the next 0.1 s pass it.
  engine.seconds(0.45f);
  EXPECT_TRUE(ref);
  engine.seconds(0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFramesButObjectStays) {
  GameObject& o = engine->createObject("E");
  Recorder& r = o.addComponent<Recorder>();
  engine.frames(1);
  r.setEnabled(false);
  // Comes after the disabling so that the disable call is not counted among the three frames.
  journal.clear();
  engine.frames(3);
  EXPECT_EQ(journal, std::vector<std::string>{});
  r.setEnabled(true);
  // Enabling again calls only the enable hook; the component is not woken a second time.
  EXPECT_EQ(journal, std::vector<std::string>{"E.enable"});
}

TEST_F(LifecycleTest, LookupsSeeOnlyActiveObjectsAndExactTags) {
  ASSERT_TRUE(engine->loadSceneFromText("T", R"({"objects": [
      {"name": "b2", "tag": "Bird"}, {"name": "b1", "tag": "Bird"}, {"name": "bird", "tag": "bird"},
      {"name": "hidden", "tag": "Bird", "active": false},
      {"name": "Holder", "children": [{"name": "Inner", "components": [{"type": "Recorder"}]}]}]})",
                                        "t.json"));
  const auto birds = engine->findObjectsWithTag("Bird");
  // The lower-case tag and the inactive object are left out. The order is that of the scene file,
  // not of the names, so b2 comes first.
  ASSERT_EQ(birds.size(), 2u);
  EXPECT_EQ(birds[0]->name(), "b2");
  EXPECT_EQ(engine->find("hidden"), nullptr);
  EXPECT_NE(engine->find("Holder/Inner"), nullptr);
  EXPECT_NE(engine->findObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, CopiesKeepReferencesInsideTheCopy) {
  ASSERT_TRUE(engine->loadSceneFromText("T", R"({"objects": [
      {"name": "Outside"},
      {"name": "Tpl", "components": [{"type": "Recorder", "label": "tpl", "partner": "Kid"}],
       "children": [{"name": "Kid", "components": [{"type": "Recorder", "label": "kid", "partner": "/Outside"}]}]}]})",
                                        "t.json"));
  GameObject* original = engine->find("Tpl");
  ASSERT_NE(original, nullptr);
  GameObject& copy = engine->instantiate(*original);
  Recorder* top = copy.getComponent<Recorder>();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->label, "tpl");
  EXPECT_EQ(top->partner.get(), copy.child("Kid")) << "internal reference points into the copy";
  // This partner was given as a path from the scene's root and lies outside the copied tree, so
  // original and copy share it.
  EXPECT_EQ(copy.child("Kid")->getComponent<Recorder>()->partner.get(), engine->find("Outside"))
      << "outside reference is kept";
}

TEST_F(LifecycleTest, SurvivorsOutliveSceneLoadsAndOthersDoNot) {
  ASSERT_TRUE(engine->loadSceneFromText("One", R"({"objects": [{"name": "Keep"}, {"name": "Drop"}]})", "one.json"));
  Ref<GameObject> keep(engine->find("Keep"));
  Ref<GameObject> drop(engine->find("Drop"));
  engine->dontDestroyOnLoad(*keep);
  // Loading from text replaces the scene at once: no frame is run before the checks below.
  ASSERT_TRUE(engine->loadSceneFromText("Two", R"({"objects": [{"name": "New"}]})", "two.json"));
  EXPECT_EQ(engine->activeSceneName(), "Two");
  EXPECT_TRUE(keep);
  EXPECT_FALSE(drop);
  EXPECT_NE(engine->find("New"), nullptr);
}

TEST_F(LifecycleTest, SceneLoadRequestedDuringFrameHappensAtItsEnd) {
  testing::TempDir content;
  std::filesystem::create_directories(content.path() / "scenes");
  {
    std::ofstream(content.path() / "scenes" / "Next.json") << R"({"objects": [{"name": "There"}]})";
  }
  // Loading by name needs a scenes folder, so this test builds its own engine on a content
  // directory instead of using the fixture's.
  EngineConfig config;
  config.contentDir = content.str();
  testing::HeadlessEngine e(config);
  ASSERT_TRUE(e->loadSceneFromText("First", R"({"objects": [{"name": "Here"}]})", "first.json"));
  e->loadScene("Next");
  // loadScene() only notes the request; the old scene stays active until the frame is over.
  EXPECT_EQ(e->activeSceneName(), "First");
  e.frames(1);
  EXPECT_EQ(e->activeSceneName(), "Next");
  EXPECT_NE(e->find("There"), nullptr);
}

TEST_F(LifecycleTest, OnlyTypesWithFrameHooksAreVisited) {
  // The hook bits reflect the frame methods a class overrides. Quiet overrides none, so its mask
  // is zero and the frame loop can pass it by.
  EXPECT_EQ(TypeRegistry::ensure<Quiet>().hooks, 0u);
  EXPECT_NE(TypeRegistry::ensure<Recorder>().hooks & kHookUpdate, 0u);
}

}  // namespace
}  // namespace pelloran
