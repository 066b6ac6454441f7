#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/joint_builder.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_check.h"
#include "engine/render/camera.h"

namespace pelloran {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 toB2(Vec2 v) { return b2Vec2(v.x, v.y); }
Vec2 fromB2(b2Vec2 v) { return Vec2(v.x, v.y); }

/// Grows whenever code sets the local pose of the object or of any parent.
std::uint64_t chainVersion(const GameObject& object) {
  // The sum changes when any one link of the chain changes. A new parent could happen to give the
  // same sum, which is why pullTransforms also compares the parent pointer.
  std::uint64_t v = 0;
  for (const GameObject* o = &object; o; o = o->parent()) v += o->transform().changeCount();
  return v;
}

int depthOf(const GameObject& object) {
  // A root object has depth 0, its child 1, and so on.
  int depth = 0;
  for (const GameObject* o = object.parent(); o; o = o->parent()) ++depth;
  return depth;
}

// The pointer is the one flush() stores in each fixture, so a collider's fixtures must be gone
// before the collider itself is.
Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

/// A contact or trigger entry seen during the step, delivered after it.
struct ContactRecord {
  // References, not raw pointers: a callback for an earlier record may destroy either collider,
  // and deliverSide then drops this one.
  Ref<Collider> a;
  Ref<Collider> b;
  // Velocities as the contact begins, before the solver has answered it; read after the step they
  // would already show the bounce.
  Vec2 velocityA{0.0f};
  Vec2 velocityB{0.0f};
  Vec2 point{0.0f};
  Vec2 normal{0.0f};
  bool sensor = false;
};

class ContactRecorder : public b2ContactListener {
 public:
  explicit ContactRecorder(std::vector<ContactRecord>& out) : records(out) {}
  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ContactRecord r;
    r.a = colliderOf(fa);
    r.b = colliderOf(fb);
    r.velocityA = fromB2(fa->GetBody()->GetLinearVelocity());
    r.velocityB = fromB2(fb->GetBody()->GetLinearVelocity());
    r.sensor = fa->IsSensor() || fb->IsSensor();
    // Box2D computes no manifold for sensors, so point and normal stay zero for them.
    if (!r.sensor && contact->GetManifold()->pointCount > 0) {
      b2WorldManifold m;
      contact->GetWorldManifold(&m);
      // Only the first manifold point is kept. The normal points from fixture A to fixture B.
      r.point = fromB2(m.points[0]);
      r.normal = fromB2(m.normal);
    }
    records.push_back(r);
  }

 private:
  std::vector<ContactRecord>& records;
};

Joint2D* jointOf(b2Joint* j) { return reinterpret_cast<Joint2D*>(j->GetUserData().pointer); }

/// A body whose object's transform and Box2D pose are kept in step.
struct BodySync {
  b2Body* body = nullptr;
  GameObject* object = nullptr;
  /// Null for a static collider's own body, which physics never moves.
  Rigidbody2D* rigidbody = nullptr;
  std::uint64_t version = 0;
  const GameObject* parent = nullptr;
  int depth = 0;
  Vec2 writtenPosition{0.0f};
  float writtenAngle = 0.0f;
  /// The body's pose as the last step began.
  Vec2 previousPosition{0.0f};
  float previousAngle = 0.0f;
  /// Shown blended: the object's own pose as the step left it, and as shown.
  bool blended = false;
  Vec3 stepLocalPosition{0.0f};
  Quat stepLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 shownLocalPosition{0.0f};
  Quat shownLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  /// While shown: in step with the body before, the chain's version once all were shown, and
  /// whether nothing moved it since.
  bool inStepBeforeShow = false;
  std::uint64_t shownVersion = 0;
  bool untouchedSinceShow = false;
};

float lerpAngle(float from, float to, float fraction) {
  // The short way round, so a body turning past ±π does not spin back for a frame.
  const float turn = std::remainder(to - from, 2.0f * glm::pi<float>());
  return from + turn * fraction;
}

void placeObject(Transform& t, int depth, Vec2 position) {
  const float z = depth == 0 ? t.localPosition().z : t.worldPosition().z;
  t.setWorldPosition(Vec3(position, z));
}

}  // namespace

struct PhysicsWorld::Impl {
  b2World world{b2Vec2(0.0f, -9.81f)};
  std::vector<ContactRecord> contacts;
  /// The records being delivered; kept apart so that a callback's changes cannot touch them.
  std::vector<ContactRecord> dispatching;
  ContactRecorder recorder{contacts};
  /// Parents before children, so a child's pose is written after its parent's.
  std::vector<BodySync> syncs;
  std::vector<Ref<Collider>> dirty;
  std::uint64_t nextSerial = 1;
  /// Joints waiting for their bodies, and those built, in the order they were added.
  std::vector<Ref<Joint2D>> pendingJoints;
  std::vector<Ref<Joint2D>> builtJoints;

  /// Box2D removes a body's joints with it: those joints wait to be built again, for the body may
  /// come back (a piece disabled and shown again).
  struct JointGoodbye : b2DestructionListener {
    explicit JointGoodbye(Impl& world) : impl(world) {}
    void SayGoodbye(b2Joint* joint) override {
      Joint2D* j = jointOf(joint);
      j->joint = nullptr;
      impl.queueJoint(*j);
    }
    void SayGoodbye(b2Fixture*) override {}
    Impl& impl;
  } goodbye{*this};
  /// The world's own body, which joints without a connected body hold to; made when first
  /// needed, so that a world without joints holds only the scene's bodies.
  b2Body* anchorBody = nullptr;

  Impl() {
    world.SetContactListener(&recorder);
    world.SetDestructionListener(&goodbye);
  }

  void queueJoint(Joint2D& j) {
    if (j.queued || j.joint || j.broken) return;
    j.queued = true;
    pendingJoints.emplace_back(j);
  }

  /// The Box2D body `object` moves with: its nearest enabled Rigidbody2D's, else its own static
  /// collider's; nullptr while there is none in the world.
  static b2Body* bodyOf(GameObject& object) {
    GameObject& owner = Joint2D::bodyObjectOf(object);
    if (Rigidbody2D* rb = owner.findComponent<Rigidbody2D>([](const Rigidbody2D& r) { return r.isActiveAndEnabled(); }))
      return rb->body;
    Collider* own = object.findComponent<Collider>([](const Collider& c) { return c.ownsBody && c.body; });
    return own ? own->body : nullptr;
  }

  b2Body* worldAnchor() {
    if (!anchorBody) {
      b2BodyDef def;
      anchorBody = world.CreateBody(&def);
    }
    return anchorBody;
  }

  void breakOverloadedJoints(float dt) {
    std::erase_if(builtJoints, [](const Ref<Joint2D>& ref) { return !ref || !ref->joint; });
    const float perSecond = 1.0f / dt;
    for (const Ref<Joint2D>& ref : builtJoints) {
      Joint2D& j = *ref;
      if (j.breakForce <= 0.0f && j.breakTorque <= 0.0f) continue;
      const float force = j.joint->GetReactionForce(perSecond).Length();
      const float torque = std::fabs(j.joint->GetReactionTorque(perSecond));
      const bool overloaded = (j.breakForce > 0.0f && force > j.breakForce) || (j.breakTorque > 0.0f && torque > j.breakTorque);
      if (!overloaded) continue;
      world.DestroyJoint(j.joint);
      j.joint = nullptr;
      j.broken = true;
    }
  }

  void addSync(b2Body* body, GameObject& object, Rigidbody2D* rb) {
    BodySync s;
    s.body = body;
    s.object = &object;
    s.rigidbody = rb;
    s.version = chainVersion(object);
    s.parent = object.parent();
    s.depth = depthOf(object);
    s.writtenPosition = fromB2(body->GetPosition());
    s.writtenAngle = body->GetAngle();
    s.previousPosition = s.writtenPosition;
    s.previousAngle = s.writtenAngle;
    auto at = std::upper_bound(syncs.begin(), syncs.end(), s.depth, [](int d, const BodySync& x) { return d < x.depth; });
    syncs.insert(at, s);
  }

  void removeSync(const b2Body* body) {
    std::erase_if(syncs, [body](const BodySync& s) { return s.body == body; });
  }

  /// Code moved the object (or a parent) since we last looked: move the body there.
  void pullTransforms() {
    bool reordered = false;
    for (BodySync& s : syncs) {
      const std::uint64_t v = chainVersion(*s.object);
      const GameObject* parent = s.object->parent();
      // Both tests are needed: the version catches moves anywhere up the chain, the pointer
      // catches a change of parent.
      if (v == s.version && parent == s.parent) continue;
      if (parent != s.parent) {
        s.parent = parent;
        s.depth = depthOf(*s.object);
        // Sorting waits until the loop is over, since it would move entries under the running
        // iteration.
        reordered = true;
      }
      s.version = v;
      const Transform& t = s.object->transform();
      const Vec2 p = t.position2D();
      const float angle = glm::radians(t.angleZDegrees());
      s.body->SetTransform(toB2(p), angle);
      s.writtenPosition = p;
      s.writtenAngle = angle;
      // SetTransform does not wake a body, and a sleeping one would hang at its new place instead
      // of falling.
      if (s.body->GetType() != b2_staticBody) s.body->SetAwake(true);
    }
    if (reordered)
      std::stable_sort(syncs.begin(), syncs.end(), [](const BodySync& a, const BodySync& b) { return a.depth < b.depth; });
  }

  /// Physics moved the body: move the object.
  void pushTransforms() {
    for (BodySync& s : syncs) {
      if (!s.rigidbody || !s.body->IsAwake()) continue;
      const Vec2 p = fromB2(s.body->GetPosition());
      const float angle = s.body->GetAngle();
      if (p == s.writtenPosition && angle == s.writtenAngle) continue;
      Transform& t = s.object->transform();
      placeObject(t, s.depth, p);
      if (angle != s.writtenAngle) t.setWorldRotation(rotationZ(glm::degrees(angle)));
      s.writtenPosition = p;
      s.writtenAngle = angle;
      s.version = chainVersion(*s.object);
    }
  }

  /// After the pull, so a body code has just moved starts its step from there.
  void notePosesBeforeStep() {
    for (BodySync& s : syncs) {
      s.previousPosition = fromB2(s.body->GetPosition());
      s.previousAngle = s.body->GetAngle();
    }
  }

  void showBlended(float fraction) {
    for (BodySync& s : syncs) {
      s.inStepBeforeShow = chainVersion(*s.object) == s.version;
      s.blended = false;
      // One code moved since the step stays where it was put.
      if (!s.rigidbody || !s.inStepBeforeShow || (s.previousPosition == s.writtenPosition && s.previousAngle == s.writtenAngle)) continue;
      Transform& t = s.object->transform();
      s.stepLocalPosition = t.localPosition();
      s.stepLocalRotation = t.localRotation();
      placeObject(t, s.depth, glm::mix(s.previousPosition, s.writtenPosition, fraction));
      if (s.previousAngle != s.writtenAngle)
        t.setWorldRotation(rotationZ(glm::degrees(lerpAngle(s.previousAngle, s.writtenAngle, fraction))));
      s.shownLocalPosition = t.localPosition();
      s.shownLocalRotation = t.localRotation();
      s.blended = true;
    }
    // Once all are shown: a child's chain counts its parent's blending too.
    for (BodySync& s : syncs) s.shownVersion = chainVersion(*s.object);
  }

  void restoreBlended() {
    // Whether code moved an object (or a parent) since it was shown, asked of all before any is
    // put back.
    for (BodySync& s : syncs) s.untouchedSinceShow = s.inStepBeforeShow && chainVersion(*s.object) == s.shownVersion;
    // What code set stands, and reaches the body at the next step; the rest goes back, so a
    // turn set by code does not carry the blended place into the body.
    for (BodySync& s : syncs) {
      if (!s.blended) continue;
      s.blended = false;
      Transform& t = s.object->transform();
      if (t.localPosition() == s.shownLocalPosition) t.setLocalPosition(s.stepLocalPosition);
      if (t.localRotation() == s.shownLocalRotation) t.setLocalRotation(s.stepLocalRotation);
    }
    // Back where the step left them: nothing for the next step to pull into the bodies.
    for (BodySync& s : syncs) {
      if (s.untouchedSinceShow) s.version = chainVersion(*s.object);
      s.inStepBeforeShow = false;
      s.untouchedSinceShow = false;
    }
  }
};

PhysicsWorld::PhysicsWorld(Engine& e) : engine(e), debugDraw(e.config().debugPhysics), impl(std::make_unique<Impl>()) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(Vec2 g) {
  worldGravity = g;
  impl->world.SetGravity(toB2(g));
}

// The world's anchor body is ours, not the scene's.
int PhysicsWorld::bodyCount() const { return impl->world.GetBodyCount() - (impl->anchorBody ? 1 : 0); }

int PhysicsWorld::jointCount() const { return impl->world.GetJointCount(); }

void PhysicsWorld::step(float dt) {
  flush();
  impl->pullTransforms();
  impl->notePosesBeforeStep();
  impl->world.Step(dt, kVelocityIterations, kPositionIterations);
  impl->pushTransforms();
  impl->breakOverloadedJoints(dt);
}

void PhysicsWorld::showBlendedPoses(float fraction) { impl->showBlended(std::clamp(fraction, 0.0f, 1.0f)); }

void PhysicsWorld::restoreStepPoses() { impl->restoreBlended(); }

// ---------------------------------------------------------------------------------------------
// Bodies and colliders

void PhysicsWorld::createBody(Rigidbody2D& rb) {
  // A second call does nothing, so flush() and the component may both ask for the body.
  if (rb.body) return;
  const Transform& t = rb.transform();
  b2BodyDef def;
  // Indexed by the numeric value of rb.type, so the order here must match that enum: dynamic,
  // kinematic, static.
  const b2BodyType kinds[] = {b2_dynamicBody, b2_kinematicBody, b2_staticBody};
  def.type = kinds[static_cast<int>(rb.type)];
  def.position = toB2(t.position2D());
  def.angle = glm::radians(t.angleZDegrees());
  // Velocities set before the body existed start to count here. The angular one is converted from
  // degrees to the radians Box2D uses.
  def.linearVelocity = toB2(rb.pendingVelocity);
  def.angularVelocity = glm::radians(rb.pendingAngularVelocity);
  def.gravityScale = rb.gravity;
  def.linearDamping = rb.linearDrag;
  def.angularDamping = rb.rotationalDrag;
  def.fixedRotation = rb.fixedRotation;
  // Lets removeCollider get from a body back to its rigidbody; a static collider's own body leaves
  // this at zero.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.body = impl->world.CreateBody(&def);
  impl->addSync(rb.body, rb.gameObject(), &rb);
  // Colliders below move onto this body (from their static bodies or a parent's body).
  std::function<void(GameObject&)> claim = [&](GameObject& o) {
    // This only queues the colliders; their fixtures move when flush() next rebuilds them.
    for (Collider* c : o.getComponents<Collider>()) colliderChanged(*c);
    for (const auto& child : o.children()) claim(*child);
  };
  claim(rb.gameObject());
}

void PhysicsWorld::destroyBody(Rigidbody2D& rb) {
  if (!rb.body) return;
  for (b2Fixture* f = rb.body->GetFixtureList(); f; f = f->GetNext()) {
    Collider* c = colliderOf(f);
    // A collider can have several fixtures. The first one met clears its body pointer, so the
    // others are passed over here.
    if (!c || !c->body) continue;
    c->fixtures.clear();
    c->body = nullptr;
    // Queued again so that the next flush() finds it another body: a parent's, or a static one of
    // its own.
    colliderChanged(*c);
  }
  impl->removeSync(rb.body);
  // Destroys the remaining fixtures as well, which is why the colliders' fixture lists were
  // emptied above.
  impl->world.DestroyBody(rb.body);
  rb.body = nullptr;
}

void PhysicsWorld::colliderChanged(Collider& c) {
  // The flag keeps a collider in the queue once, however many of its properties change before the
  // next flush().
  if (c.queued) return;
  c.queued = true;
  impl->dirty.emplace_back(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
  if (!c.body) return;
  if (c.ownsBody) {
    // With an own body, destroying that body takes the fixtures along. On a shared body only this
    // collider's fixtures may go, and the mass is then worked out again without them.
    impl->removeSync(c.body);
    impl->world.DestroyBody(c.body);
  } else {
    for (b2Fixture* f : c.fixtures) c.body->DestroyFixture(f);
    if (auto* rb = reinterpret_cast<Rigidbody2D*>(c.body->GetUserData().pointer)) rb->applyMass();
  }
  c.fixtures.clear();
  c.body = nullptr;
  c.ownsBody = false;
}

namespace {

/// Where a collider's local points go in its body's frame: its object's scale, and its pose
/// relative to the body's object when the body is on a parent.
struct ShapeFrame {
  const Transform* collider = nullptr;
  const Transform* body = nullptr;
  Vec3 scale{1.0f};

  Vec2 map(Vec2 p) const {
    // The body already carries this object's position and rotation, so only the scale, which Box2D
    // bodies do not have, is applied to the points.
    if (collider == body) return p * Vec2(scale);
    const Vec2 world(collider->transformPoint(Vec3(p, 0.0f)));
    // Goes through world space, then undoes the body's position and rotation. With the body at (2,
    // 0) turned by 90 degrees, the world point (2, 1) gives d = (0, 1) and ends as (1, 0) in the
    // body's frame.
    const float a = -glm::radians(body->angleZDegrees());
    const Vec2 d = world - body->position2D();
    return Vec2(std::cos(a) * d.x - std::sin(a) * d.y, std::sin(a) * d.x + std::cos(a) * d.y);
  }
  // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 under scale (2, -3)
  // becomes 1.5.
  float mapRadius(float r) const { return r * std::max(std::fabs(scale.x), std::fabs(scale.y)); }
};

std::string describe(const Collider& c) { return c.gameObject().name() + " (" + c.typeInfo().name + ")"; }

}  // namespace

void PhysicsWorld::flush() {
  std::vector<Ref<Collider>> batch;
  batch.swap(impl->dirty);
  for (const Ref<Collider>& ref : batch) {
    Collider* c = ref.get();
    if (!c) continue;
    c->queued = false;
    removeCollider(*c);
    if (!c->isActiveAndEnabled() || c->gameObject().isDestroying()) continue;

    Rigidbody2D* rb = c->attachedRigidbody();
    if (rb && !rb->body) createBody(*rb);
    ShapeFrame frame{&c->transform(), rb ? &rb->transform() : &c->transform(), c->transform().lossyScale()};
    if (rb) {
      c->body = rb->body;
    } else {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = toB2(c->transform().position2D());
      def.angle = glm::radians(c->transform().angleZDegrees());
      c->body = impl->world.CreateBody(&def);
      c->ownsBody = true;
      impl->addSync(c->body, c->gameObject(), nullptr);
    }
    c->serial = impl->nextSerial++;

    b2FixtureDef def;
    def.friction = c->friction;
    def.restitution = c->bounciness;
    def.density = c->density;
    def.isSensor = c->isTrigger;
    def.filter.groupIndex = static_cast<std::int16_t>(c->collisionGroup);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(c);
    auto add = [&](const b2Shape& shape) {
      def.shape = &shape;
      c->fixtures.push_back(c->body->CreateFixture(&def));
    };
    for (const ColliderShape& s : c->shapes()) {
      std::vector<Vec2> points;
      for (Vec2 p : s.points) points.push_back(frame.map(p));
      if (s.kind == ColliderShape::Kind::Circle) {
        b2CircleShape circle;
        circle.m_p = toB2(points[0]);
        circle.m_radius = frame.mapRadius(s.radius);
        if (circle.m_radius > 0.0f) add(circle);
      } else if (s.kind == ColliderShape::Kind::Polygon) {
        if (std::string error = checkConvexPolygon(points); !error.empty()) {
          engine.log().line("ERROR: " + describe(*c) + ": " + error + "; collider skipped");
          continue;
        }
        std::vector<b2Vec2> vertices;
        for (Vec2 p : points) vertices.push_back(toB2(p));
        b2PolygonShape polygon;
        polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
        add(polygon);
      } else {
        if (std::string error = checkChain(points, s.loop); !error.empty()) {
          engine.log().line("ERROR: " + describe(*c) + ": " + error + "; collider skipped");
          continue;
        }
        // Separate two-sided edges: Box2D's chains collide from one side only.
        const std::size_t segments = s.loop ? points.size() : points.size() - 1;
        for (std::size_t i = 0; i < segments; ++i) {
          b2EdgeShape edge;
          edge.SetTwoSided(toB2(points[i]), toB2(points[(i + 1) % points.size()]));
          add(edge);
        }
      }
    }
    if (rb) rb->applyMass();
  }
  buildPendingJoints();
}

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsWorld::addJoint(Joint2D& j) { impl->queueJoint(j); }

void PhysicsWorld::removeJoint(Joint2D& j) {
  if (!j.joint) return;
  impl->world.DestroyJoint(j.joint);
  j.joint = nullptr;
}

void PhysicsWorld::buildPendingJoints() {
  std::vector<Ref<Joint2D>>& pending = impl->pendingJoints;
  if (pending.empty()) return;
  std::erase_if(pending, [this](const Ref<Joint2D>& ref) {
    Joint2D* j = ref.get();
    if (!j) return true;
    const bool gone = !j->isActiveAndEnabled() || j->gameObject().isDestroying() || j->broken || j->joint ||
                      (!j->connectedBody.isUnset() && !j->connectedBody);
    if (gone) {
      j->queued = false;
      return true;
    }
    const JointDef& def = j->definition();  // set up from the poses now, though a body may come later
    b2Body* own = Impl::bodyOf(j->gameObject());
    GameObject* connected = j->connectedBody.get();
    b2Body* other = connected ? Impl::bodyOf(*connected) : impl->worldAnchor();
    // Colliders were built just before: an active object without a body has none to give.
    const GameObject* missing = !own ? &j->gameObject() : !other && connected->activeInHierarchy() ? connected : nullptr;
    const std::string problem = missing ? "'" + missing->name() + "' has no body to join"
                                : own == other ? std::string("joins a body to itself")
                                               : std::string();
    if (problem.empty() && (!own || !other)) return false;  // the other piece is not shown yet
    j->queued = false;
    if (!problem.empty()) {
      engine.log().line("ERROR: " + j->gameObject().name() + " (" + j->typeInfo().name + "): " + problem +
                        "; joint left out");
      j->broken = true;
      return true;
    }
    j->joint = buildB2Joint(impl->world, def, own, other);
    j->joint->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(j);
    impl->builtJoints.emplace_back(*j);
    return true;
  });
}

// ---------------------------------------------------------------------------------------------
// Contacts

namespace {

void deliverCollision(GameObject& target, const Collision& collision) {
  if (!target.activeInHierarchy()) return;
  // By index: a callback may add components to the object.
  for (std::size_t i = 0; i < target.components().size(); ++i) target.components()[i]->onCollisionEnter(collision);
}

void deliverTrigger(GameObject& target, const Collider& other) {
  if (!target.activeInHierarchy()) return;
  for (std::size_t i = 0; i < target.components().size(); ++i) target.components()[i]->onTriggerEnter(other);
}

/// One side of a contact: to the collider's object, and to its body's object when that differs.
void deliverSide(const Ref<Collider>& selfRef, const Ref<Collider>& otherRef, Vec2 ownVelocity, Vec2 otherVelocity,
                 Vec2 point, Vec2 normal, bool sensor) {
  Collider* self = selfRef.get();
  Collider* other = otherRef.get();
  // Either collider may have been destroyed by an earlier callback of the same batch.
  if (!self || !other) return;
  Rigidbody2D* ownBody = self->attachedRigidbody();
  GameObject* bodyObject = ownBody ? &ownBody->gameObject() : nullptr;
  if (sensor) {
    deliverTrigger(self->gameObject(), *other);
    if (bodyObject && bodyObject != &self->gameObject() && otherRef.get()) deliverTrigger(*bodyObject, *otherRef.get());
    return;
  }
  Collision c;
  c.collider = other;
  c.gameObject = &other->gameObject();
  c.rigidbody = other->attachedRigidbody();
  c.otherCollider = self;
  c.ownVelocity = ownVelocity;
  c.otherVelocity = otherVelocity;
  // The other side's motion as seen from this one: own (3, 0) and other (-1, 0) give (-4, 0).
  c.relativeVelocity = otherVelocity - ownVelocity;
  c.point = point;
  c.normal = normal;
  deliverCollision(self->gameObject(), c);
  // The first delivery may have destroyed either collider, so both are looked up again before the
  // body's object hears of the contact.
  if (bodyObject && bodyObject != &self->gameObject() && selfRef.get() && otherRef.get()) deliverCollision(*bodyObject, c);
}

}  // namespace

void PhysicsWorld::dispatchContacts() {
  // Both lists keep their capacity: a step with contacts would otherwise allocate again.
  std::vector<ContactRecord>& batch = impl->dispatching;
  if (!batch.empty()) return;  // called from a callback: this delivery is still under way
  batch.swap(impl->contacts);
  for (const ContactRecord& r : batch) {
    deliverSide(r.a, r.b, r.velocityA, r.velocityB, r.point, r.normal, r.sensor);
    // The second side sees the contact mirrored: velocities swapped and normal reversed, so that
    // for each receiver the normal points from itself towards the other.
    deliverSide(r.b, r.a, r.velocityB, r.velocityA, r.point, -r.normal, r.sensor);
  }
  // Must come last, since a non-empty batch is what marks a delivery as under way.
  batch.clear();
}

// ---------------------------------------------------------------------------------------------
// Queries

std::vector<Collider*> PhysicsWorld::overlapPointAll(Vec2 worldPoint) {
  flush();
  struct Query : b2QueryCallback {
    b2Vec2 point;
    std::vector<Collider*> found;
    bool ReportFixture(b2Fixture* f) override {
      // The box query only yields candidates; this is the exact test. Box2D's edge shapes contain
      // no point, so chain colliders are never found here.
      if (f->TestPoint(point)) {
        Collider* c = colliderOf(f);
        // A collider made of several fixtures is listed once.
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
      }
      return true;
    }
  } query;
  query.point = toB2(worldPoint);
  b2AABB box;
  box.lowerBound = query.point - b2Vec2(0.001f, 0.001f);
  box.upperBound = query.point + b2Vec2(0.001f, 0.001f);
  impl->world.QueryAABB(&query, box);
  // The broad phase reports in no useful order. Serial numbers are unique, so this one is fully
  // determined.
  std::sort(query.found.begin(), query.found.end(), [](const Collider* a, const Collider* b) {
    if (a->ownsBody != b->ownsBody) return !a->ownsBody;
    return a->serial < b->serial;
  });
  return query.found;
}

Collider* PhysicsWorld::overlapPoint(Vec2 worldPoint) {
  std::vector<Collider*> all = overlapPointAll(worldPoint);
  return all.empty() ? nullptr : all.front();
}

std::vector<Rigidbody2D*> PhysicsWorld::bodiesInRadius(Vec2 centre, float radius) {
  flush();
  std::vector<Rigidbody2D*> found;
  for (const BodySync& s : impl->syncs) {
    if (!s.rigidbody || s.body->GetType() != b2_dynamicBody) continue;
    // Measured from the pose the body has in Box2D; a move made by code since the last step is not
    // seen until the next one. The limit is inclusive: an offset of (3, 4) counts for radius 5, as
    // 25 <= 25.
    const Vec2 d = fromB2(s.body->GetWorldCenter()) - centre;
    if (glm::dot(d, d) <= radius * radius) found.push_back(s.rigidbody);
  }
  return found;
}

void PhysicsWorld::handleFrameInput() {
  Input& input = engine.input();
  if (input.keyDown(EngineKey::DebugPhysics)) debugDraw = !debugDraw;
  if (!input.pointerDown()) return;
  const Camera* camera = Camera::main(engine);
  if (!camera) return;
  const Vec2 world(camera->screenToWorldPoint(Vec3(input.pointerPosition(), 0.0f)));
  Collider* hit = overlapPoint(world);
  if (!hit) return;
  // A handler may destroy the object, so the reference is tested before each call. The index,
  // unlike an iterator, also survives components being added.
  Ref<GameObject> target(hit->gameObject());
  for (std::size_t i = 0; target && i < target->components().size(); ++i) target->components()[i]->onMouseDown();
}

// ---------------------------------------------------------------------------------------------
// Debug view

std::vector<DebugLine> PhysicsWorld::debugLines() {
  flush();
  std::vector<DebugLine> lines;
  const Color staticColor{0.6f, 0.6f, 0.6f, 1.0f};
  const Color dynamicColor{0.3f, 0.9f, 0.3f, 1.0f};
  const Color sleepingColor{0.2f, 0.45f, 0.2f, 1.0f};
  const Color kinematicColor{0.4f, 0.5f, 1.0f, 1.0f};
  const Color triggerColor{1.0f, 0.9f, 0.2f, 1.0f};
  const Color contactColor{1.0f, 0.2f, 0.2f, 1.0f};
  const Color jointColor{0.85f, 0.45f, 1.0f, 1.0f};
  for (b2Body* body = impl->world.GetBodyList(); body; body = body->GetNext()) {
    Color color = body->GetType() == b2_staticBody      ? staticColor
                  : body->GetType() == b2_kinematicBody ? kinematicColor
                  : body->IsAwake()                     ? dynamicColor
                                                        : sleepingColor;
    const b2Transform& xf = body->GetTransform();
    auto line = [&](b2Vec2 a, b2Vec2 b, Color col) { lines.push_back({fromB2(b2Mul(xf, a)), fromB2(b2Mul(xf, b)), col}); };
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      const Color col = f->IsSensor() ? triggerColor : color;
      const b2Shape* shape = f->GetShape();
      if (shape->GetType() == b2Shape::e_circle) {
        const auto* c = static_cast<const b2CircleShape*>(shape);
        constexpr int kSegments = 16;
        for (int i = 0; i < kSegments; ++i) {
          const float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
          const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
          line(c->m_p + c->m_radius * b2Vec2(std::cos(a0), std::sin(a0)),
               c->m_p + c->m_radius * b2Vec2(std::cos(a1), std::sin(a1)), col);
        }
        line(c->m_p, c->m_p + c->m_radius * b2Vec2(1.0f, 0.0f), col);  // shows the spin
      } else if (shape->GetType() == b2Shape::e_polygon) {
        const auto* p = static_cast<const b2PolygonShape*>(shape);
        for (int i = 0; i < p->m_count; ++i) line(p->m_vertices[i], p->m_vertices[(i + 1) % p->m_count], col);
      } else if (shape->GetType() == b2Shape::e_edge) {
        const auto* e = static_cast<const b2EdgeShape*>(shape);
        line(e->m_vertex1, e->m_vertex2, col);
      }
    }
  }
  for (b2Contact* c = impl->world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    b2WorldManifold m;
    c->GetWorldManifold(&m);
    for (int i = 0; i < c->GetManifold()->pointCount; ++i) lines.push_back({fromB2(m.points[i]), fromB2(m.points[i]), contactColor});
  }
  for (b2Joint* j = impl->world.GetJointList(); j; j = j->GetNext())
    lines.push_back({fromB2(j->GetAnchorA()), fromB2(j->GetAnchorB()), jointColor});
  return lines;
}

}  // namespace pelloran
