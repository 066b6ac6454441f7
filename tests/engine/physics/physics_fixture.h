/*
 * Gives each test its own headless engine with an empty scene, helpers that add ground, balls and
 * boxes to it, and a way to run frames. The helpers return references to objects that the engine
 * holds, so a reference must not be used after its object is destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/register_engine_components.h"
#include "tests/support/temp_dir.h"

namespace pelloran::test {

/// A headless engine with an empty scene, and builders for the usual bodies.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : engine(makeConfig(data)) {
    // Comes before any scene with components is loaded, as scene text names component types by
    // string.
    registerEngineComponents();
    engine.loadSceneFromText("T", R"({"objects": []})", "t.json");
  }

  static EngineConfig makeConfig(const testing::TempDir& data) {
    EngineConfig c;
    c.headless = true;
    c.quietLog = true;
    c.dataDir = data.str();
    return c;
  }

  GameObject& ground(float y = 0.0f, const char* tag = "ground") {
    GameObject& g = engine.createObject("Ground");
    g.setTag(tag);
    auto& edge = g.addComponent<EdgeCollider2D>();
    edge.points = {Vec2(-50.0f, y), Vec2(50.0f, y)};
    // The points are written straight into the field, so the collider has to be told that its
    // shape changed.
    edge.markChanged();
    return g;
  }

  GameObject& ball(Vec2 at, float radius = 0.5f, const char* name = "Ball") {
    GameObject& b = engine.createObject(name);
    b.transform().setLocalPosition(Vec3(at, 0.0f));
    b.addComponent<Rigidbody2D>();
    b.addComponent<CircleCollider2D>().setRadius(radius);
    return b;
  }

  GameObject& box(Vec2 at, Vec2 size, const char* name = "Box") {
    GameObject& b = engine.createObject(name);
    b.transform().setLocalPosition(Vec3(at, 0.0f));
    b.addComponent<Rigidbody2D>();
    b.addComponent<BoxCollider2D>().size = size;
    return b;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame();
  }

  // Declared before engine, whose initializer reads it; it is also destroyed after engine, so the
  // directory outlasts its user.
  testing::TempDir data;
  Engine engine;
};

}  // namespace pelloran::test
