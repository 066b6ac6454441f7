#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/store/key_value_store.h"
#include "game/actors/pig.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "game/menus/audio_manager.h"
#include "game/menus/sounds_handler.h"
#include "tests/support/headless_engine.h"

namespace pelloran::test {

/// Lets a test watch the contacts of an object (added after the object's own components, so it
/// sees each contact after them).
class ContactProbe : public Component {
 public:
  static void reflect(TypeInfo& type) { Reflector<ContactProbe>(type, "TargetsContactProbe"); }
  std::function<void(const Collision&)> onContact;
  void onCollisionEnter(const Collision& c) override {
    if (onContact) onContact(c);
  }
};

/// A headless game engine with the shared state reset, for the level actors.
class ActorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::resetToStartValues();
    registerGameComponents();
    TypeRegistry::ensure<ContactProbe>();
  }

  void load(std::string_view json) {
    ASSERT_TRUE(engine->loadSceneFromText("T", json, "t.json")) << engine->lastSceneError();
  }
  GameObject& object(std::string_view path) {
    GameObject* o = engine->find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  void soundOn() { engine->store().setInt(kSoundKey, 1); }

  /// A free body at `at`, moving at `velocity` with no gravity.
  GameObject& body(std::string name, std::string tag, Vec2 at, Vec2 velocity, float radius = 0.2f) {
    GameObject& b = engine->createObject(std::move(name));
    b.setTag(std::move(tag));
    b.transform().setLocalPosition(Vec3(at, 0.0f));
    auto& rb = b.addComponent<Rigidbody2D>();
    rb.setGravityScale(0.0f);
    rb.setVelocity(velocity);
    b.addComponent<CircleCollider2D>().setRadius(radius);
    return b;
  }

  testing::HeadlessEngine engine;
};

}  // namespace pelloran::test
