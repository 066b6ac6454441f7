/*
 * Compares three captured frames of one red sprite by counting its pixels: whole, shattered by
 * explode(), and after deleteFragments(). A frame runs before each capture, so the picture shows
 * the state the previous call left.
 */
#include <gtest/gtest.h>

#include "engine/physics/explodable.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "render_test_support.h"

namespace pelloran::test {
namespace {

int redPixels(const Image& frame) {
  int count = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const Color c = frame.pixel(x, y);
      // Strict limits leave out edge pixels blended with the background. The test's blue
      // background can never count as red.
      if (c.r > 0.9f && c.g < 0.1f && c.b < 0.1f) ++count;
    }
  return count;
}

// A shattered sprite keeps drawing as its pieces, and stops once they are deleted.
TEST(FragmentDrawer, DrawsTheShatteredSpriteUntilItsFragmentsAreDeleted) {
  const ScratchContent scratch;
  const std::filesystem::path& content = scratch.path();
  writeFlatSvg(content, "red.svg", "#ff0000", 200, 200);
  auto engine = headlessEngine(content);
  Camera& camera = addMainCamera(*engine, Vec3(0.0f, 0.0f, -10.0f), 5.0f);
  camera.background = Color{0.0f, 0.0f, 1.0f, 1.0f};
  GameObject& crate = engine->createObject("Crate");
  crate.addComponent<SpriteRenderer>().sprite = "red.svg";
  crate.addComponent<Rigidbody2D>().type = RigidbodyType2D::Kinematic;
  crate.addComponent<BoxCollider2D>().size = Vec2(2.0f, 2.0f);
  Explodable& explodable = crate.addComponent<Explodable>();
  // Taken before the explosion, since deleteFragments() finds the pieces through this reference.
  const Ref<Explodable> ref(explodable);
  engine->runFrame();
  const int whole = redPixels(engine->renderer().captureFrame());
  // Guards the later checks: had the sprite never drawn, the final count of 0 would prove nothing.
  ASSERT_GT(whole, 10000);

  explodable.explode();
  engine->runFrame();
  const int pieces = redPixels(engine->renderer().captureFrame());
  EXPECT_GT(pieces, whole * 8 / 10) << "the pieces still draw the sprite";

  Explodable::deleteFragments(*engine, ref);
  engine->runFrame();
  EXPECT_EQ(redPixels(engine->renderer().captureFrame()), 0);
}

}  // namespace
}  // namespace pelloran::test
