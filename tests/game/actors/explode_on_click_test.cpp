// A tap on an ExplodeOnClick object reaches it and leaves the object whole.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "tests/game/actors/targets_fixture.h"

namespace pelloran::test {
namespace {

/// Counts the taps that reach its object, to prove the tap landed.
struct TapCounter : Component {
  static void reflect(TypeInfo& type) { Reflector<TapCounter>(type, "ExplodeOnClickTapCounter"); }
  void onMouseDown() override { ++taps; }
  int taps = 0;
};

TEST_F(ActorsTest, ExplodeOnClickLeavesATappedObjectWhole) {
  TypeRegistry::ensure<TapCounter>();
  load(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Crate", "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"type": "Explodable"},
                                     {"type": "ExplodeOnClick"}, {"type": "ExplodeOnClickTapCounter"}]}
  ]})");
  engine.frames(1);
  const Ref<GameObject> crate(object("Crate"));
  const Vec2 onCrate(Camera::main(*engine)->worldToScreenPoint(Vec3(0.0f)));
  engine->input().inject({InputEvent::Kind::PointerPress, onCrate});
  engine.frames(2);
  engine->input().inject({InputEvent::Kind::PointerRelease, onCrate});
  engine.seconds(1.0f);
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->getComponent<TapCounter>()->taps, 1);
  EXPECT_TRUE(crate->activeInHierarchy());
}

}  // namespace
}  // namespace pelloran::test
