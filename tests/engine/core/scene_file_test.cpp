/*
 * Tests the loading of JSON scenes and templates: field values, transforms, references, instance
 * overrides, error messages and the sharing of parsed templates. A small reflected component
 * receives the values, and a fixture writes two templates into a temporary content folder before
 * it starts an engine on that folder. The tests then pass scene text or a scene name to the engine
 * and look at the objects it built, or at the error it kept. The broken scenes are a parameterized
 * table run through one test body, which also checks that a failed load leaves the running scene
 * in place.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/enum_range.h"
#include "engine/core/reflector.h"
#include "engine/core/template_cache.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {
enum class Mode { Calm = 0, Wild = 1 };
}  // namespace

// This stands between the two unnamed namespaces because a specialization must be declared in a
// namespace that encloses the primary template. The bounds are inclusive and appear in the
// loader's message: mode 3 gives "expected one of the values from 0 to 1". A new Mode value needs
// a new last here.
template <>
struct EnumRange<Mode> {
  static constexpr int first = 0, last = 1;
};

namespace {

/// A component with one field of every kind a scene file can set.
class Sample : public Component {
 public:
  // The strings are the JSON keys and may differ from the members: friend is a C++ keyword, so the
  // key "friend" fills the member other. Renaming a key breaks the scene texts and the expected
  // messages below.
  static void reflect(TypeInfo& type) {
    Reflector<Sample>(type, "Sample")
        .field("count", &Sample::count)
        .field("speed", &Sample::speed)
        .field("on", &Sample::on)
        .field("label", &Sample::label)
        .field("offset", &Sample::offset)
        .field("tint", &Sample::tint)
        .field("mode", &Sample::mode)
        .field("weights", &Sample::weights)
        .field("friend", &Sample::other)
        .field("crowd", &Sample::crowd)
        .field("peer", &Sample::peer);
  }
  int count = 0;
  float speed = 0.0f;
  bool on = false;
  std::string label;
  Vec3 offset{0.0f};
  Color tint;
  Mode mode = Mode::Calm;
  std::vector<float> weights;
  // References are written as object paths in the file. A Ref to a component, like peer below,
  // also names an object by path, and loading fails if that object has no such component.
  Ref<GameObject> other;
  std::vector<Ref<GameObject>> crowd;
  Ref<Sample> peer;
};

class SceneFileTest : public ::testing::Test {
 protected:
  // Sample has to be registered before a scene names it, and the templates must be on disk before
  // a test loads them. Each ofstream is a temporary, so its file is flushed and closed at the end
  // of its statement.
  void SetUp() override {
    TypeRegistry::ensure<Sample>();
    std::filesystem::create_directories(content.path() / "templates");
    std::ofstream(content.path() / "templates" / "Crate.json") << R"({
      "name": "Crate", "tag": "Brick", "scale": 0.5,
      "components": [{"type": "Sample", "count": 1, "label": "crate", "friend": "Lid"}],
      "children": [{"name": "Lid", "position": [0, 1], "components": [{"type": "Sample", "count": 7}]}]})";
    // Loop names itself as its template, so instancing it would never end without a depth limit.
    // The "nest too deep" case relies on it.
    std::ofstream(content.path() / "templates" / "Loop.json") << R"({"template": "Loop"})";
    EngineConfig config;
    config.contentDir = content.str();
    engine = std::make_unique<testing::HeadlessEngine>(config);
  }
  // The fixed name "S" is what activeSceneName() must still return after a later load fails.
  bool load(const std::string& text) { return (*engine)->loadSceneFromText("S", text, "scenes/S.json"); }
  Engine& e() { return **engine; }

  // Members are destroyed in reverse order, so the engine is gone before the folder it reads from.
  // Keep content declared ahead of engine.
  testing::TempDir content;
  std::unique_ptr<testing::HeadlessEngine> engine;
};

TEST_F(SceneFileTest, ReadsEveryFieldKindAndTheTransform) {
  // A refers to B although B comes later in the list, so references can only be resolved once all
  // the objects exist. "/B" starts at the scene root, while "../B" goes up from A and down to its
  // sibling.
  ASSERT_TRUE(load(R"({"gravity": [0, -5], "objects": [
      {"name": "A", "tag": "Pig", "position": [1, 2], "rotation": 90, "scale": [2, 3],
       "components": [{"type": "Sample", "count": 3, "speed": 1.5, "on": true, "label": "hi",
         "offset": [1, 2, 3], "tint": "#ff000080", "mode": 1, "weights": [0.5, 2],
         "friend": "/B", "crowd": ["/B", "/A"], "peer": "../B"}]},
      {"name": "B", "components": [{"type": "Sample", "enabled": false}]}]})"))
      << e().lastSceneError();
  GameObject* a = e().find("A");
  ASSERT_NE(a, nullptr);
  const Sample& s = *a->getComponent<Sample>();
  EXPECT_EQ(s.count, 3);
  EXPECT_FLOAT_EQ(s.speed, 1.5f);
  EXPECT_TRUE(s.on);
  EXPECT_EQ(s.label, "hi");
  EXPECT_EQ(s.offset, Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(s.tint.r, 1.0f);
  // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(s.tint.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(s.mode, Mode::Wild);
  EXPECT_EQ(s.weights, (std::vector<float>{0.5f, 2.0f}));
  EXPECT_EQ(s.other.get(), e().find("B"));
  ASSERT_EQ(s.crowd.size(), 2u);
  EXPECT_EQ(s.crowd[1].get(), a);
  ASSERT_TRUE(s.peer);
  // Sample reflects no "enabled" field, yet the key is accepted on it, so it belongs to components
  // in general. A disabled component can still be the target of a reference.
  EXPECT_FALSE(s.peer->enabled());
  EXPECT_EQ(a->tag(), "Pig");
  EXPECT_NEAR(a->transform().angleZDegrees(), 90.0f, 1e-4f);
  // Two numbers set x and y, and z keeps its neutral 1. For a position the missing z is 0.
  EXPECT_EQ(a->transform().localScale(), Vec3(2, 3, 1));
}

TEST_F(SceneFileTest, TemplatesInstanceWithOverridesAndInternalReferences) {
  ASSERT_TRUE(load(R"({"objects": [
      {"template": "Crate", "name": "Crate A", "position": [4, 0],
       "components": [{"type": "Sample", "count": 2}],
       "children": [{"name": "Lid", "components": [{"type": "Sample", "label": "lid"}]},
                    {"name": "Extra"}]},
      {"template": "Crate"}]})"))
      << e().lastSceneError();
  GameObject* a = e().find("Crate A");
  ASSERT_NE(a, nullptr);
  const Sample& top = *a->getComponent<Sample>();
  EXPECT_EQ(top.count, 2) << "instance overrides the template's field";
  EXPECT_EQ(top.label, "crate") << "and keeps the fields it does not mention";
  EXPECT_EQ(a->tag(), "Brick");
  EXPECT_EQ(a->transform().localPosition(), Vec3(4, 0, 0));
  ASSERT_NE(a->child("Lid"), nullptr);
  // The child "Lid" is matched by name and merged field by field: 7 comes from the template and
  // "lid" from the instance. "Extra" matches no template child, so it is added as a new one.
  EXPECT_EQ(a->child("Lid")->getComponent<Sample>()->count, 7);
  EXPECT_EQ(a->child("Lid")->getComponent<Sample>()->label, "lid");
  EXPECT_NE(a->child("Extra"), nullptr);
  EXPECT_EQ(top.other.get(), a->child("Lid")) << "a template's relative reference stays inside its instance";
  // The second instance gives neither name nor tag, so its tag must come from the template.
  EXPECT_EQ(e().findObjectsWithTag("Brick").size(), 2u);
}

// One row of the table: what becomes the test's name, and text is a std::string because the deep
// nesting row is put together at run time.
struct BrokenScene {
  const char* what;
  std::string text;
  const char* expected;  // part of the one message
};

// The rows include numbers that parse but do not fit. 4294967297 is 2^32 + 1 and would turn into 1
// if cut to 32 bits, and 1e39 is above the largest float, about 3.4e38. The speed -3e38 would fit
// a float and is refused all the same, so the accepted range is narrower than the type's.
class SceneFileErrors : public SceneFileTest, public ::testing::WithParamInterface<BrokenScene> {};

TEST_P(SceneFileErrors, FailWithOneClearMessageAndKeepTheOldScene) {
  ASSERT_TRUE(load(R"({"objects": [{"name": "Old"}]})"));
  // Clearing the log after the good load lets the count below prove that the failure wrote exactly
  // one line.
  e().log().clear();
  EXPECT_FALSE(e().loadSceneFromText("Broken", GetParam().text, "scenes/Broken.json"));
  EXPECT_EQ(e().activeSceneName(), "S");
  EXPECT_NE(e().find("Old"), nullptr) << "nothing half-loaded replaced the running scene";
  ASSERT_EQ(e().log().lines().size(), 1u);
  const std::string& line = e().log().lines()[0];
  EXPECT_NE(line.find("scenes/Broken.json"), std::string::npos) << line;
  EXPECT_NE(line.find(GetParam().expected), std::string::npos) << line;
  e().runFrame();  // and the game goes on
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrors,
    ::testing::Values(
        BrokenScene{"bad json", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", "line 2"},
        BrokenScene{"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                    "objects[0] \"A\" > components[0]: unknown component type 'Nope'"},
        BrokenScene{"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Sample", "cont": 1}]}]})",
                    "unknown field 'cont'"},
        BrokenScene{"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Sample", "count": "x"}]}]})",
                    "Sample > count: expected a whole number"},
        BrokenScene{"dangling reference",
                    R"({"objects": [{"name": "A", "components": [{"type": "Sample", "friend": "/Ghost"}]}]})",
                    "friend: no object at path '/Ghost'"},
        BrokenScene{"reference to a missing component",
                    R"({"objects": [{"name": "A", "components": [{"type": "Sample", "peer": "/B"}]}, {"name": "B"}]})",
                    "object '/B' has no Sample"},
        BrokenScene{"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", "unknown key 'colour'"},
        BrokenScene{"missing template", R"({"objects": [{"template": "Ghost"}]})", "template 'Ghost' not found"},
        BrokenScene{"self-including template", R"({"objects": [{"template": "Loop"}]})", "nest too deep"},
        BrokenScene{"child error", R"({"objects": [{"name": "A", "children": [{"name": "K", "scale": "big"}]}]})",
                    "children[0] \"K\" > scale"},
        // Hostile files: each of these once crashed the game or loaded as something else.
        BrokenScene{"infinite position", R"({"objects": [{"name": "A", "position": [1e39, 0]}]})",
                    "position: the number 1e+39 is out of range"},
        BrokenScene{"huge rotation", R"({"objects": [{"name": "A", "rotation": 1e300}]})", "rotation: the number"},
        BrokenScene{"huge field", R"({"objects": [{"name": "A", "components": [{"type": "Sample", "speed": -3e38}]}]})",
                    "speed: the number"},
        BrokenScene{"number overflow", R"({"objects": [{"name": "A", "rotation": 1e400}]})", "number overflow"},
        BrokenScene{"wrapping integer",
                    R"({"objects": [{"name": "A", "components": [{"type": "Sample", "count": 4294967297}]}]})",
                    "count: the whole number 4294967297 is out of range"},
        BrokenScene{"enum out of range", R"({"objects": [{"name": "A", "components": [{"type": "Sample", "mode": 3}]}]})",
                    "mode: expected one of the values from 0 to 1"},
        BrokenScene{"body type out of range",
                    R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody2D", "bodyType": 3}]}]})",
                    "bodyType: expected one of the values from 0 to 2"},
        BrokenScene{"children not a list", R"({"objects": [{"name": "A", "children": 7}]})", "\"children\" must be a list"},
        BrokenScene{"negative enum", R"({"objects": [{"name": "A", "components": [{"type": "Sample", "mode": -1}]}]})",
                    "mode: expected one of the values"},
        BrokenScene{"template outside the folder", R"({"objects": [{"template": "../templates/Crate"}]})",
                    "is not a template name"},
        BrokenScene{"template with a NUL", R"({"objects": [{"template": "Crate\u0000x"}]})", "is not a template name"},
        BrokenScene{"deep nesting", std::string(R"({"objects": [{"name": "A", "comment": )") +
                                        std::string(20000, '[') + std::string(20000, ']') + "}]}",
                    "nested deeper than 64 levels at line 1"}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, and they must be
      // unique. "self-including template" becomes "self_including_template"; other punctuation in
      // a new row would need handling here.
      std::string n = info.param.what;
      for (char& c : n)
        if (c == ' ' || c == '-') c = '_';
      return n;
    });

TEST_F(SceneFileTest, MissingSceneIsReported) {
  EXPECT_FALSE(e().loadSceneNow("Nowhere"));
  EXPECT_TRUE(e().log().contains("scene 'Nowhere' not found"));
}

TEST_F(SceneFileTest, ASceneOrTemplateThatIsNoRegularFileIsRefusedAtOnce) {
  std::filesystem::create_directories(content.path() / "scenes");
  // Opening a named pipe for reading blocks until somebody opens it for writing, and nobody does
  // here. A loader that simply opened the file would hang this test instead of failing it.
  ASSERT_EQ(::mkfifo((content.path() / "scenes" / "Piped.json").c_str(), 0644), 0);
  EXPECT_FALSE(e().loadSceneNow("Piped"));
  EXPECT_NE(e().lastSceneError().find("scenes/Piped.json: cannot be read (not a regular file)"), std::string::npos)
      << e().lastSceneError();
  ASSERT_EQ(::mkfifo((content.path() / "templates" / "Piped.json").c_str(), 0644), 0);
  EXPECT_FALSE(load(R"({"objects": [{"template": "Piped"}]})"));
  EXPECT_NE(e().lastSceneError().find("(templates/Piped.json) cannot be read: not a regular file"), std::string::npos)
      << e().lastSceneError();
}

// A template edited on disk after the first load shows only where no cache holds it.
TEST_F(SceneFileTest, EnginesSharingATemplateCacheParseEachTemplateOnce) {
  const std::string scene = R"({"objects": [{"template": "Crate", "name": "C"}]})";
  // Each call starts a fresh engine on the same folder, so only the cache passed in can carry a
  // parsed template from one call to the next. It returns -1 if the object is missing, which no
  // expectation below accepts.
  auto countIn = [&](const std::shared_ptr<TemplateCache>& templates) {
    EngineConfig config;
    config.contentDir = content.str();
    config.templates = templates;
    testing::HeadlessEngine other(config);
    EXPECT_TRUE(other->loadSceneFromText("S", scene, "scenes/S.json")) << other->lastSceneError();
    GameObject* crate = other->find("C");
    return crate ? crate->getComponent<Sample>()->count : -1;
  };
  const auto templates = std::make_shared<TemplateCache>();
  EXPECT_EQ(countIn(templates), 1);
  // The file now says 2 where it said 1, so the count tells which version an engine used. The
  // shared cache still answers 1, while no cache and a new empty cache both read the disk and get
  // 2.
  std::ofstream(content.path() / "templates" / "Crate.json", std::ios::trunc)
      << R"({"name": "Crate", "components": [{"type": "Sample", "count": 2}]})";
  EXPECT_EQ(countIn(templates), 1);
  EXPECT_EQ(countIn(nullptr), 2);
  EXPECT_EQ(countIn(std::make_shared<TemplateCache>()), 2);
}

}  // namespace
}  // namespace pelloran
