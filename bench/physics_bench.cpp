// A level-sized world (columns of blocks, 10 bottles, a ball thrown into them, bottles
// shattering) stepped 500 times through the engine's physics layer and through bare Box2D, which
// must end in the same body positions. Two cases:
//
// - GameLike, the case the physics goals are judged on: each bottle shatters 0.5 s (25 steps)
//   after its own first touch of the ground, with the blast of the level template
//   (content/templates/LevelCommon.json: force 15, radius 2, lift 0.5). The four bottles between
//   the columns stand on one block each, as bottles stand on structures in the levels (one on
//   the ground would count and shatter as the level opens).
// - GameLikeWithoutFragments, the control: GameLike, but each bottle is only removed (with the
//   same blast) where it would shatter. Its fragment-phase steps show what the collapsing
//   structure costs at that time by itself; the difference to GameLike is the fragments' share.
// - AllAtOnceWorstCase, kept so nothing is hidden: all ten bottles shatter in the same step in
//   the middle of the collapse, each with a blast of force 40. No level does this.
//
// Each step runs in a function named after its phase (impact, fragments flying, fragments at
// rest...), so callgrind gives each phase's instructions: inclusive cost / steps in the phase,
// which `--once` prints with the steps the bottles shattered at. `--once` runs each case once in
// each half (for callgrind; bench/physics_phases does the division); otherwise Google Benchmark
// times them and prints the time ratios.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/kept_apart.h"
#include "engine/core/fnv1a.h"
#include "engine/engine.h"
#include "engine/physics/collision.h"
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
constexpr float kDt = 0.02f;
constexpr int kColumns = 6;
constexpr int kBlocksPerColumn = 10;
constexpr int kBottles = 10;
constexpr int kFragments = 10;
constexpr int kFragmentGroup = -7;  // as Explodable gives its fragments
const Vec2 kBlock{0.4f, 0.8f};
const Vec2 kBottle{0.3f, 0.9f};
constexpr float kBallRadius = 0.43f;

// The ball reaches the first column at about step 22 (both cases).
constexpr int kImpactFrom = 20;
constexpr int kImpactTo = 70;
/// Fragments count as flying for the first second after their bottle shattered.
constexpr int kFlyingSteps = 50;

struct Blast {
  float force = 0.0f;
  float radius = 0.0f;
  float lift = 0.0f;
};

struct Throw {
  Vec2 from{0.0f};
  Vec2 velocity{0.0f};
};

/// The game's rule: a bottle shatters 0.5 s after its first ground contact.
struct GameLike {
  static constexpr const char* kName = "GameLike";
  static constexpr bool kPlinths = true;
  /// Into the upper half of the columns: four of the six bottles on top reach the ground, at
  /// different times (a low throw buries them all under blocks, where they never count).
  static constexpr Throw kThrow{{-4.0f, 7.0f}, {22.0f, 6.0f}};
  static constexpr Blast kBlast{15.0f, 2.0f, 0.5f};
  static constexpr int kDelaySteps = 25;
  /// Whether the bottle that first touched the ground during step `contact` (-1: not yet)
  /// shatters before step `step`.
  static bool due(int contact, int step) { return contact >= 0 && step == contact + 1 + kDelaySteps; }
  static constexpr bool kFragments = true;
};

struct GameLikeWithoutFragments : GameLike {
  static constexpr const char* kName = "GameLikeWithoutFragments";
  static constexpr bool kFragments = false;
};

/// Every bottle at once, mid-collapse, with a strong blast each.
struct AllAtOnceWorstCase {
  static constexpr const char* kName = "AllAtOnceWorstCase";
  static constexpr bool kPlinths = false;
  static constexpr Throw kThrow{{-4.0f, 1.5f}, {22.0f, 4.0f}};
  static constexpr Blast kBlast{40.0f, 2.0f, 0.5f};
  static constexpr int kShatterStep = 150;
  static bool due(int, int step) { return step == kShatterStep; }
  static constexpr bool kFragments = true;
};

struct Placement {
  Vec2 position;
  Vec2 size;
};

float columnX(int c) { return 6.0f + 1.2f * static_cast<float>(c); }
/// Between column i and i + 1.
float gapX(int i) { return 6.6f + 1.2f * static_cast<float>(i); }

/// The level: columns of blocks with a bottle on each, and four bottles between the columns
/// (on a block each, or on the ground).
std::vector<Placement> blocks(bool plinths) {
  std::vector<Placement> out;
  for (int c = 0; c < kColumns; ++c)
    for (int i = 0; i < kBlocksPerColumn; ++i) out.push_back({Vec2(columnX(c), 0.4f + 0.8f * static_cast<float>(i)), kBlock});
  if (plinths)
    for (int i = 0; i < kBottles - kColumns; ++i) out.push_back({Vec2(gapX(i), 0.5f * kBlock.y), kBlock});
  return out;
}

std::vector<Placement> bottles(bool plinths) {
  std::vector<Placement> out;
  for (int c = 0; c < kColumns; ++c) out.push_back({Vec2(columnX(c), 0.8f * kBlocksPerColumn + 0.45f), kBottle});
  const float floor = plinths ? kBlock.y : 0.0f;
  for (int i = 0; i < kBottles - kColumns; ++i) out.push_back({Vec2(gapX(i), floor + 0.45f), kBottle});
  return out;
}

std::vector<Vec2> boxOutline(Vec2 size) {
  const Vec2 h = size * 0.5f;
  return {Vec2(-h.x, -h.y), Vec2(h.x, -h.y), Vec2(h.x, h.y), Vec2(-h.x, h.y)};
}

// ---------------------------------------------------------------------------------------------
// Through the engine

/// Notes the step of its bottle's first contact with an object tagged "ground", from the
/// engine's contact callback, as the game's bottles do.
class GroundWatch : public Component {
 public:
  const int* clock = nullptr;
  int firstContact = -1;
  void onCollisionEnter(const Collision& c) override {
    if (firstContact < 0 && c.gameObject->tag() == "ground") firstContact = *clock;
  }
};

struct LayerWorld {
  Engine engine;
  std::vector<GameObject*> bottleObjects;
  ExplosionForce* blast = nullptr;
  int clock = 0;

  static EngineConfig config() {
    EngineConfig c;
    c.headless = true;
    c.quietLog = true;
    c.dataDir = std::filesystem::temp_directory_path().string();
    return c;
  }

  LayerWorld(bool plinths, Throw t, Blast b) : engine(config()) {
    registerEngineComponents();
    TypeRegistry::ensure<GroundWatch>();
    engine.loadSceneFromText("Bench", R"({"objects": []})", "bench.json");
    GameObject& ball = engine.createObject("Ball");
    ball.transform().setLocalPosition(Vec3(t.from, 0.0f));
    auto& ballBody = ball.addComponent<Rigidbody2D>();
    ball.addComponent<CircleCollider2D>().circleRadius = kBallRadius;
    ballBody.setVelocity(t.velocity);
    for (const Placement& p : blocks(plinths)) add("Block", p);
    for (const Placement& p : bottles(plinths)) bottleObjects.push_back(&add("bottle", p));
    GameObject& ground = engine.createObject("Ground");
    ground.setTag("ground");
    ground.addComponent<EdgeCollider2D>().points = {Vec2(-50.0f, 0.0f), Vec2(50.0f, 0.0f)};
    GameObject& blastObject = engine.createObject("Blast");
    blast = &blastObject.addComponent<ExplosionForce>();
    blast->force = b.force;
    blast->radius = b.radius;
    blast->upliftModifier = b.lift;
  }

  GameObject& add(const char* name, const Placement& p) {
    GameObject& o = engine.createObject(name);
    o.transform().setLocalPosition(Vec3(p.position, 0.0f));
    o.addComponent<Rigidbody2D>();
    o.addComponent<BoxCollider2D>().size = p.size;
    if (std::strcmp(name, "bottle") == 0) {
      o.addComponent<Explodable>().fragmentCount = kFragments;
      o.addComponent<GroundWatch>().clock = &clock;
    }
    return o;
  }

  int firstGroundContact(std::size_t bottle) const { return bottleObjects[bottle]->getComponent<GroundWatch>()->firstContact; }

  void shatter(std::size_t bottle, bool withFragments) {
    GameObject* b = bottleObjects[bottle];
    const Vec3 at = b->transform().worldPosition();
    if (withFragments) b->getComponent<Explodable>()->explode();
    // The engine removes it at the end of the frame; the benchmark steps no frames.
    b->setActive(false);
    blast->doExplosion(at);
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

struct BareWorld : b2ContactListener {
  b2World world{b2Vec2(0.0f, -9.81f)};
  Blast blastValues;
  /// Every body in creation order (the order the engine's blast visits them in).
  std::vector<b2Body*> order;
  /// Null once shattered.
  std::vector<b2Body*> bottleBodies;
  std::vector<int> groundContacts;
  std::vector<b2Body*> fragments;
  b2Body* ground = nullptr;
  int clock = 0;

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

  BareWorld(bool plinths, Throw t, Blast b) : blastValues(b) {
    world.SetContactListener(this);
    b2Body* ball = body(t.from);
    ball->SetLinearVelocity(b2Vec2(t.velocity.x, t.velocity.y));
    std::vector<b2Body*> boxes;
    std::vector<Vec2> sizes;
    for (const Placement& p : blocks(plinths)) {
      boxes.push_back(body(p.position));
      sizes.push_back(p.size);
    }
    for (const Placement& p : bottles(plinths)) {
      boxes.push_back(body(p.position));
      bottleBodies.push_back(boxes.back());
      sizes.push_back(p.size);
    }
    groundContacts.assign(bottleBodies.size(), -1);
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
    ground = world.CreateBody(&groundDef);
    order.push_back(ground);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-50.0f, 0.0f), b2Vec2(50.0f, 0.0f));
    b2FixtureDef groundFixture;
    groundFixture.shape = &edge;
    groundFixture.friction = 0.4f;
    groundFixture.density = 1.0f;
    ground->CreateFixture(&groundFixture);
  }

  void BeginContact(b2Contact* contact) override {
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    if (b == ground) std::swap(a, b);
    if (a != ground) return;
    for (std::size_t i = 0; i < bottleBodies.size(); ++i)
      if (bottleBodies[i] == b && groundContacts[i] < 0) groundContacts[i] = clock;
  }

  int firstGroundContact(std::size_t bottle) const { return groundContacts[bottle]; }

  void shatter(std::size_t index, bool withFragments) {
    b2Body* bottle = bottleBodies[index];
    const Vec2 at(bottle->GetPosition().x, bottle->GetPosition().y);
    if (!withFragments) {
      remove(index);
      blast(at);
      return;
    }
    const float angle = bottle->GetAngle();
    // The same pose arithmetic the engine's transforms do.
    const Quat rotation = rotationZ(glm::degrees(angle));
    const float bodyAngle = glm::radians(angleZ(rotation));
    const int count = fragmentPieceCount(polygonArea(boxOutline(kBottle)), kFragments);
    std::vector<std::pair<b2Body*, std::vector<Vec2>>> pending;
    for (const std::vector<Vec2>& piece : fracturePolygon(boxOutline(kBottle), count, seed())) {
      const Vec2 centre = polygonCentroid(piece);
      const Vec3 world3 = Vec3(glm::translate(glm::mat4(1.0f), Vec3(at, 0.0f)) * glm::toMat4(rotation) *
                               glm::scale(glm::mat4(1.0f), Vec3(1.0f)) * glm::vec4(centre, 0.0f, 1.0f));
      const Vec2 place(world3);
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(place.x, place.y);
      def.angle = bodyAngle;
      def.angularDamping = 0.05f;
      b2Body* f = world.CreateBody(&def);
      order.push_back(f);
      fragments.push_back(f);
      f->SetGravityScale(1.0f);
      f->SetLinearVelocity(bottle->GetLinearVelocityFromWorldPoint(b2Vec2(place.x, place.y)));
      f->SetAngularVelocity(glm::radians(glm::degrees(bottle->GetAngularVelocity())));
      std::vector<Vec2> local;
      for (Vec2 p : piece) local.push_back(p - centre);
      pending.emplace_back(f, local);
    }
    remove(index);
    // The engine builds the new fixtures before its blast looks for bodies.
    for (auto& [f, local] : pending) polygon(f, local, kFragmentGroup);
    blast(at);
  }

  void remove(std::size_t bottle) {
    std::erase(order, bottleBodies[bottle]);
    world.DestroyBody(bottleBodies[bottle]);
    bottleBodies[bottle] = nullptr;
  }

  void blast(Vec2 centre) {
    const float radius = blastValues.radius;
    for (b2Body* b : order) {
      if (b->GetType() != b2_dynamicBody) continue;
      const Vec2 c(b->GetWorldCenter().x, b->GetWorldCenter().y);
      const Vec2 dc = c - centre;
      if (glm::dot(dc, dc) > radius * radius) continue;
      const Vec2 d = Vec2(b->GetPosition().x, b->GetPosition().y) - centre;
      const float distance = glm::length(d);
      const Vec2 away = distance > 1e-4f ? d / distance : Vec2(0.0f, 1.0f);
      const float strength = blastValues.force * (1.0f - distance / radius);
      const Vec2 force = (away + Vec2(0.0f, blastValues.lift)) * strength;
      b->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    }
  }

  static std::uint32_t seed() {
    return fnv1a32("bottle") ^ static_cast<std::uint32_t>(kFragments);
  }

  void step() { world.Step(kDt, 8, 3); }

  int awakeBodies() {
    int n = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) n += b->GetType() == b2_dynamicBody && b->IsAwake();
    return n;
  }

  std::vector<Vec2> positions() {
    std::vector<Vec2> out;
    for (b2Body* b : order)
      if (b->GetType() == b2_dynamicBody && std::find(fragments.begin(), fragments.end(), b) == fragments.end())
        out.emplace_back(b->GetPosition().x, b->GetPosition().y);
    for (b2Body* b : fragments) out.emplace_back(b->GetPosition().x, b->GetPosition().y);
    return out;
  }
};

// ---------------------------------------------------------------------------------------------
// The run, one step at a time, each step in the function of its phase

enum Phase { kBefore, kImpact, kSettling, kFragmentsFlying, kFragmentsResting, kPhaseCount };
const std::array<const char*, kPhaseCount> kPhaseNames = {"before", "impact", "settling", "fragmentsFlying",
                                                          "fragmentsResting"};

/// A step's phase: fragments fly for a second after each shattering (that wins over the
/// impact); once every flight is over they rest until the end.
Phase phaseOf(int step, int flyingUntil, bool anyShattered) {
  if (step < flyingUntil) return kFragmentsFlying;
  if (step >= kImpactFrom && step < kImpactTo) return kImpact;
  if (anyShattered) return kFragmentsResting;
  return step < kImpactFrom ? kBefore : kSettling;
}

// Named and kept apart (no merging of identical bodies), so callgrind can tell the
// phases and the cases apart.
template <class World, class Case>
PELLORAN_KEPT_APART void stepBefore(World& w) {
  w.step();
}
template <class World, class Case>
PELLORAN_KEPT_APART void stepImpact(World& w) {
  w.step();
}
template <class World, class Case>
PELLORAN_KEPT_APART void stepSettling(World& w) {
  w.step();
}
template <class World, class Case>
PELLORAN_KEPT_APART void stepFragmentsFlying(World& w) {
  w.step();
}
template <class World, class Case>
PELLORAN_KEPT_APART void stepFragmentsResting(World& w) {
  w.step();
}
template <class World, class Case>
PELLORAN_KEPT_APART void shatterBottle(World& w, std::size_t bottle) {
  w.shatter(bottle, Case::kFragments);
}

struct RunLog {
  std::vector<Vec2> positions;
  std::vector<std::pair<int, int>> shatters;  // (bottle, step)
  std::array<int, kPhaseCount> steps{};
  std::array<long, kPhaseCount> awake{};  // summed over the phase's steps (bare half only)
};

template <class World>
int awakeOf(World& w) {
  if constexpr (requires { w.awakeBodies(); })
    return w.awakeBodies();
  else
    return 0;
}

template <class Case, class World>
RunLog runAll(World& w) {
  RunLog log;
  std::vector<bool> shattered(kBottles, false);
  int flyingUntil = -1;
  for (int i = 0; i < kSteps; ++i) {
    for (std::size_t b = 0; b < shattered.size(); ++b) {
      if (shattered[b] || !Case::due(w.firstGroundContact(b), i)) continue;
      shatterBottle<World, Case>(w, b);
      shattered[b] = true;
      flyingUntil = i + kFlyingSteps;
      log.shatters.emplace_back(static_cast<int>(b), i);
    }
    w.clock = i;
    const Phase phase = phaseOf(i, flyingUntil, !log.shatters.empty());
    switch (phase) {
      case kBefore: stepBefore<World, Case>(w); break;
      case kImpact: stepImpact<World, Case>(w); break;
      case kSettling: stepSettling<World, Case>(w); break;
      case kFragmentsFlying: stepFragmentsFlying<World, Case>(w); break;
      default: stepFragmentsResting<World, Case>(w); break;
    }
    ++log.steps[phase];
    log.awake[phase] += awakeOf(w);
  }
  log.positions = w.positions();
  return log;
}

template <class Case>
PELLORAN_KEPT_APART RunLog runOurLayer() {
  auto w = std::make_unique<LayerWorld>(Case::kPlinths, Case::kThrow, Case::kBlast);
  return runAll<Case>(*w);
}

template <class Case>
PELLORAN_KEPT_APART RunLog runBareBox2D() {
  auto w = std::make_unique<BareWorld>(Case::kPlinths, Case::kThrow, Case::kBlast);
  return runAll<Case>(*w);
}

template <class Case>
bool sameRun() {
  const RunLog ours = runOurLayer<Case>();
  const RunLog bare = runBareBox2D<Case>();
  std::size_t differ = 0;
  const bool sameCount = ours.positions.size() == bare.positions.size();
  if (sameCount)
    for (std::size_t i = 0; i < ours.positions.size(); ++i) differ += ours.positions[i] != bare.positions[i];
  const bool same = sameCount && differ == 0 && ours.shatters == bare.shatters;
  std::printf("%s: bodies ours %zu, bare %zu; positions that differ: %zu; shatters %s\n", Case::kName,
              ours.positions.size(), bare.positions.size(), differ, ours.shatters == bare.shatters ? "same" : "DIFFER");
  std::printf("  shattered (bottle@step):");
  for (auto [b, s] : bare.shatters) std::printf(" %d@%d", b, s);
  std::printf("\n  steps per phase (mean awake bodies):");
  for (int p = 0; p < kPhaseCount; ++p)
    if (bare.steps[p] > 0)
      std::printf(" %s %d (%.0f)", kPhaseNames[p], bare.steps[p], static_cast<double>(bare.awake[p]) / bare.steps[p]);
  std::printf("\n");
  return same;
}

template <class Case>
void BM_OurLayer(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(runOurLayer<Case>());
}
template <class Case>
void BM_BareBox2D(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(runBareBox2D<Case>());
}
BENCHMARK(BM_OurLayer<GameLike>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBox2D<GameLike>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurLayer<GameLikeWithoutFragments>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBox2D<GameLikeWithoutFragments>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurLayer<AllAtOnceWorstCase>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBox2D<AllAtOnceWorstCase>)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const bool gameLikeSame = sameRun<GameLike>();
  const bool controlSame = sameRun<GameLikeWithoutFragments>();
  const bool worstSame = sameRun<AllAtOnceWorstCase>();
  const bool same = gameLikeSame && controlSame && worstSame;
  if (argc > 1 && std::strcmp(argv[1], "--once") == 0) return same ? 0 : 1;
  benchmark::Initialize(&argc, argv);
  struct Collect : benchmark::ConsoleReporter {
    std::map<std::string, std::pair<double, double>> times;  // case: (ours, bare)
    void ReportRuns(const std::vector<Run>& runs) override {
      for (const Run& r : runs) {
        const std::string name = r.benchmark_name();
        const std::string key = name.substr(name.find('<'));
        auto& [ours, bare] = times[key];
        (name.find("Our") != std::string::npos ? ours : bare) = r.GetAdjustedRealTime();
      }
      ConsoleReporter::ReportRuns(runs);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [key, t] : reporter.times)
    if (t.second > 0.0) std::printf("time ratio ours / bare %s: %.3f\n", key.c_str(), t.first / t.second);
  return same ? 0 : 1;
}
