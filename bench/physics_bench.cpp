// A level-sized world (60 blocks, 10 bottles, a ball thrown into them, the bottles shattered)
// stepped 500 times through the engine's physics layer and through bare Box2D, which must end
// in the same body positions. `--once` runs each a single time (for callgrind); otherwise
// Google Benchmark times both and the ratio is printed.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/explodable.h"
#include "engine/physics/explosion_force.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_fracture.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_check.h"
#include "engine/physics/shape_colliders.h"
#include "engine/register_engine_components.h"

namespace {

using namespace pelloran;

constexpr int kSteps = 500;
constexpr int kShatterStep = 150;
constexpr float kDt = 0.02f;
constexpr int kColumns = 6;
constexpr int kBlocksPerColumn = 10;
constexpr int kBottles = 10;
constexpr int kFragments = 10;
constexpr float kBlastForce = 40.0f;
constexpr float kBlastRadius = 2.0f;
constexpr float kBlastLift = 0.5f;
constexpr int kFragmentGroup = -7;  // as Explodable gives its fragments
const Vec2 kBlock{0.4f, 0.8f};
const Vec2 kBottle{0.3f, 0.9f};
const Vec2 kBallStart{-4.0f, 1.5f};
const Vec2 kBallVelocity{22.0f, 4.0f};
constexpr float kBallRadius = 0.43f;

struct Placement {
  Vec2 position;
  Vec2 size;
};

/// The level: columns of blocks with a bottle on each, and four bottles on the ground between.
std::vector<Placement> blocks() {
  std::vector<Placement> out;
  for (int c = 0; c < kColumns; ++c)
    for (int i = 0; i < kBlocksPerColumn; ++i)
      out.push_back({Vec2(6.0f + 1.2f * static_cast<float>(c), 0.4f + 0.8f * static_cast<float>(i)), kBlock});
  return out;
}

std::vector<Placement> bottles() {
  std::vector<Placement> out;
  for (int c = 0; c < kColumns; ++c)
    out.push_back({Vec2(6.0f + 1.2f * static_cast<float>(c), 0.8f * kBlocksPerColumn + 0.45f), kBottle});
  for (int i = 0; i < kBottles - kColumns; ++i) out.push_back({Vec2(6.6f + 1.2f * static_cast<float>(i), 0.45f), kBottle});
  return out;
}

std::vector<Vec2> boxOutline(Vec2 size) {
  const Vec2 h = size * 0.5f;
  return {Vec2(-h.x, -h.y), Vec2(h.x, -h.y), Vec2(h.x, h.y), Vec2(-h.x, h.y)};
}

// ---------------------------------------------------------------------------------------------
// Through the engine

struct LayerWorld {
  Engine engine;
  std::vector<GameObject*> bottleObjects;
  std::vector<Rigidbody2D*> bodies;
  ExplosionForce* blast = nullptr;

  static EngineConfig config() {
    EngineConfig c;
    c.headless = true;
    c.quietLog = true;
    c.dataDir = std::filesystem::temp_directory_path().string();
    return c;
  }

  LayerWorld() : engine(config()) {
    registerEngineComponents();
    engine.loadSceneFromText("Bench", R"({"objects": []})", "bench.json");
    GameObject& ball = engine.createObject("Ball");
    ball.transform().setLocalPosition(Vec3(kBallStart, 0.0f));
    auto& ballBody = ball.addComponent<Rigidbody2D>();
    ball.addComponent<CircleCollider2D>().circleRadius = kBallRadius;
    ballBody.setVelocity(kBallVelocity);
    bodies.push_back(&ballBody);
    for (const Placement& p : blocks()) add("Block", p);
    for (const Placement& p : bottles()) bottleObjects.push_back(&add("bottle", p));
    GameObject& ground = engine.createObject("Ground");
    ground.addComponent<EdgeCollider2D>().points = {Vec2(-50.0f, 0.0f), Vec2(50.0f, 0.0f)};
    GameObject& blastObject = engine.createObject("Blast");
    blast = &blastObject.addComponent<ExplosionForce>();
    blast->force = kBlastForce;
    blast->radius = kBlastRadius;
    blast->upliftModifier = kBlastLift;
  }

  GameObject& add(const char* name, const Placement& p) {
    GameObject& o = engine.createObject(name);
    o.transform().setLocalPosition(Vec3(p.position, 0.0f));
    bodies.push_back(&o.addComponent<Rigidbody2D>());
    o.addComponent<BoxCollider2D>().size = p.size;
    if (std::strcmp(name, "bottle") == 0) o.addComponent<Explodable>().fragmentCount = kFragments;
    return o;
  }

  void shatter() {
    for (std::size_t i = 0; i < bottleObjects.size(); ++i) {
      GameObject* b = bottleObjects[i];
      const Vec3 at = b->transform().worldPosition();
      b->getComponent<Explodable>()->explode();
      // The engine removes it at the end of the frame; the benchmark steps no frames.
      b->setActive(false);
      blast->doExplosion(at);
    }
  }

  void step() {
    engine.physics().step(kDt);
    engine.physics().dispatchContacts();
  }

  std::vector<Vec2> positions() {
    std::vector<Vec2> out;
    for (GameObject* o : engine.findObjectsWithTag("Untagged"))
      if (auto* rb = o->getComponent<Rigidbody2D>()) out.push_back(rb->position());
    for (GameObject* o : engine.findObjectsWithTag("pig")) out.push_back(o->getComponent<Rigidbody2D>()->position());
    return out;
  }
};

// ---------------------------------------------------------------------------------------------
// Bare Box2D, built in the same order with the same values

struct BareWorld {
  b2World world{b2Vec2(0.0f, -9.81f)};
  /// Every body in creation order (the order the engine's blast visits them in).
  std::vector<b2Body*> order;
  std::vector<b2Body*> bottleBodies;
  std::vector<b2Body*> fragments;

  b2Body* body(Vec2 at) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(at.x, at.y);
    def.angularDamping = 0.05f;
    b2Body* b = world.CreateBody(&def);
    order.push_back(b);
    return b;
  }

  static void polygon(b2Body* b, std::vector<Vec2> points, int group) {
    checkConvexPolygon(points);
    std::vector<b2Vec2> v;
    for (Vec2 p : points) v.emplace_back(p.x, p.y);
    b2PolygonShape shape;
    shape.Set(v.data(), static_cast<int32>(v.size()));
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    def.friction = 0.4f;
    def.filter.groupIndex = static_cast<int16>(group);
    b->CreateFixture(&def);
  }

  BareWorld() {
    b2Body* ball = body(kBallStart);
    ball->SetLinearVelocity(b2Vec2(kBallVelocity.x, kBallVelocity.y));
    std::vector<b2Body*> boxes;
    std::vector<Vec2> sizes;
    for (const Placement& p : blocks()) {
      boxes.push_back(body(p.position));
      sizes.push_back(p.size);
    }
    for (const Placement& p : bottles()) {
      boxes.push_back(body(p.position));
      bottleBodies.push_back(boxes.back());
      sizes.push_back(p.size);
    }
    // Fixtures come at the first step, in the order the colliders were added.
    b2CircleShape circle;
    circle.m_radius = kBallRadius;
    b2FixtureDef def;
    def.shape = &circle;
    def.density = 1.0f;
    def.friction = 0.4f;
    ball->CreateFixture(&def);
    for (std::size_t i = 0; i < boxes.size(); ++i) polygon(boxes[i], boxOutline(sizes[i]), 0);
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    order.push_back(ground);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-50.0f, 0.0f), b2Vec2(50.0f, 0.0f));
    b2FixtureDef groundFixture;
    groundFixture.shape = &edge;
    groundFixture.friction = 0.4f;
    groundFixture.density = 1.0f;
    ground->CreateFixture(&groundFixture);
  }

  void shatter() {
    std::vector<std::pair<b2Body*, std::vector<Vec2>>> pending;
    for (b2Body* bottle : bottleBodies) {
      const Vec2 at(bottle->GetPosition().x, bottle->GetPosition().y);
      const float angle = bottle->GetAngle();
      // The same pose arithmetic the engine's transforms do.
      const Quat rotation = rotationZ(glm::degrees(angle));
      const float bodyAngle = glm::radians(angleZ(rotation));
      const int count = fragmentPieceCount(polygonArea(boxOutline(kBottle)), kFragments);
      for (const std::vector<Vec2>& piece : fracturePolygon(boxOutline(kBottle), count, seed())) {
        const Vec2 centre = polygonCentroid(piece);
        const Vec3 world3 = Vec3(glm::translate(glm::mat4(1.0f), Vec3(at, 0.0f)) * glm::toMat4(rotation) *
                                 glm::scale(glm::mat4(1.0f), Vec3(1.0f)) * glm::vec4(centre, 0.0f, 1.0f));
        const Vec2 world(world3);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(world.x, world.y);
        def.angle = bodyAngle;
        def.angularDamping = 0.05f;
        b2Body* f = world_.CreateBody(&def);
        order.push_back(f);
        fragments.push_back(f);
        f->SetGravityScale(1.0f);
        const b2Vec2 v = bottle->GetLinearVelocityFromWorldPoint(b2Vec2(world.x, world.y));
        f->SetLinearVelocity(v);
        f->SetAngularVelocity(glm::radians(glm::degrees(bottle->GetAngularVelocity())));
        std::vector<Vec2> local;
        for (Vec2 p : piece) local.push_back(p - centre);
        pending.emplace_back(f, local);
      }
      std::erase(order, bottle);
      world_.DestroyBody(bottle);
      // The engine builds the new fixtures before its first blast looks for bodies.
      for (auto& [f, local] : pending) polygon(f, local, kFragmentGroup);
      pending.clear();
      blast(at);
    }
    bottleBodies.clear();
  }

  void blast(Vec2 centre) {
    for (b2Body* b : order) {
      if (b->GetType() != b2_dynamicBody) continue;
      const Vec2 c(b->GetWorldCenter().x, b->GetWorldCenter().y);
      const Vec2 dc = c - centre;
      if (glm::dot(dc, dc) > kBlastRadius * kBlastRadius) continue;
      const Vec2 d = Vec2(b->GetPosition().x, b->GetPosition().y) - centre;
      const float distance = glm::length(d);
      const Vec2 away = distance > 1e-4f ? d / distance : Vec2(0.0f, 1.0f);
      const float strength = kBlastForce * (1.0f - distance / kBlastRadius);
      const Vec2 force = (away + Vec2(0.0f, kBlastLift)) * strength;
      b->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    }
  }

  static std::uint32_t seed() {
    std::uint32_t h = 2166136261u;
    for (char ch : std::string("bottle")) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    return h ^ static_cast<std::uint32_t>(kFragments);
  }

  void step() { world.Step(kDt, 8, 3); }

  std::vector<Vec2> positions() {
    std::vector<Vec2> out;
    for (b2Body* b : order)
      if (b->GetType() == b2_dynamicBody && std::find(fragments.begin(), fragments.end(), b) == fragments.end())
        out.emplace_back(b->GetPosition().x, b->GetPosition().y);
    for (b2Body* b : fragments) out.emplace_back(b->GetPosition().x, b->GetPosition().y);
    return out;
  }

  b2World& world_ = world;
};

// Named and kept apart (noipa: no merging of identical bodies), so callgrind can tell the
// phases apart: the ball hits the structure during the impact phase, and the fragments fly
// during the first second after the shattering.
constexpr int kImpactFrom = 20;
constexpr int kImpactTo = 70;
constexpr int kFlyingTo = kShatterStep + 50;

template <class World>
[[gnu::noipa]] void stepsBefore(World& w, int from, int to) {
  for (int i = from; i < to; ++i) w.step();
}
template <class World>
[[gnu::noipa]] void impactSteps(World& w, int from, int to) {
  for (int i = from; i < to; ++i) w.step();
}
template <class World>
[[gnu::noipa]] void settlingSteps(World& w, int from, int to) {
  for (int i = from; i < to; ++i) w.step();
}
template <class World>
[[gnu::noipa]] void fragmentsFlyingSteps(World& w, int from, int to) {
  for (int i = from; i < to; ++i) w.step();
}
template <class World>
[[gnu::noipa]] void fragmentsRestingSteps(World& w, int from, int to) {
  for (int i = from; i < to; ++i) w.step();
}

template <class World>
void runAll(World& w) {
  stepsBefore(w, 0, kImpactFrom);
  impactSteps(w, kImpactFrom, kImpactTo);
  settlingSteps(w, kImpactTo, kShatterStep);
  w.shatter();
  fragmentsFlyingSteps(w, kShatterStep, kFlyingTo);
  fragmentsRestingSteps(w, kFlyingTo, kSteps);
}

[[gnu::noipa]] std::vector<Vec2> runOurLayer() {
  auto w = std::make_unique<LayerWorld>();
  runAll(*w);
  return w->positions();
}

[[gnu::noipa]] std::vector<Vec2> runBareBox2D() {
  auto w = std::make_unique<BareWorld>();
  runAll(*w);
  return w->positions();
}

bool samePositions() {
  const std::vector<Vec2> ours = runOurLayer();
  const std::vector<Vec2> bare = runBareBox2D();
  std::size_t differ = 0;
  if (ours.size() == bare.size())
    for (std::size_t i = 0; i < ours.size(); ++i) differ += ours[i] != bare[i];
  std::printf("bodies: ours %zu, bare %zu; positions that differ: %zu\n", ours.size(), bare.size(), differ);
  return ours.size() == bare.size() && differ == 0;
}

void BM_OurLayer(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(runOurLayer());
}
void BM_BareBox2D(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(runBareBox2D());
}
BENCHMARK(BM_OurLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBox2D)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const bool same = samePositions();
  if (argc > 1 && std::strcmp(argv[1], "--once") == 0) return same ? 0 : 1;
  benchmark::Initialize(&argc, argv);
  struct Collect : benchmark::ConsoleReporter {
    double ours = 0.0;
    double bare = 0.0;
    void ReportRuns(const std::vector<Run>& runs) override {
      for (const Run& r : runs) (r.benchmark_name().find("Our") != std::string::npos ? ours : bare) = r.GetAdjustedRealTime();
      ConsoleReporter::ReportRuns(runs);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.bare > 0.0) std::printf("time ratio ours / bare: %.3f\n", reporter.ours / reporter.bare);
  return same ? 0 : 1;
}
