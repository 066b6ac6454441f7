/*
 * Turns the joints found on the object into a polyline for its LineRenderer. start() looks both up
 * once; lateUpdate() then filters the joints anew and rewrites every position, so a joint that
 * stops being built drops out of the rope.
 */
#include "engine/render/rope_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/physics/joint_2d.h"
#include "engine/render/line_renderer.h"

namespace pelloran {

void RopeRenderer::reflect(TypeInfo& type) { Reflector<RopeRenderer>(type, "RopeRenderer"); }

void RopeRenderer::start() {
  joints.clear();
  for (Joint2D* j : gameObject().getComponents<Joint2D>()) joints.emplace_back(j);
  built.reserve(joints.size());
  line = gameObject().getComponent<LineRenderer>();
  // lateUpdate() writes world anchors as positions.
  if (LineRenderer* l = line.get()) l->useWorldSpace = true;
  lateUpdate();
}

void RopeRenderer::lateUpdate() {
  LineRenderer* l = line.get();
  if (!l) return;
  built.clear();
  for (const Ref<Joint2D>& ref : joints)
    if (const Joint2D* j = ref.get(); j && j->isBuilt()) built.push_back(j);
  if (built.empty()) {
    l->setPositionCount(0);
    return;
  }
  const float z = transform().worldPosition().z;
  const int count = static_cast<int>(built.size());
  // Two joints give four points; a lone joint gives three, the last equal to the first.
  l->setPositionCount(count + 2);
  l->setPosition(0, Vec3(built.front()->worldConnectedAnchor(), z));
  for (int i = 0; i < count; ++i) l->setPosition(i + 1, Vec3(built[static_cast<std::size_t>(i)]->worldAnchor(), z));
  l->setPosition(count + 1, Vec3(built.back()->worldConnectedAnchor(), z));
}

}  // namespace pelloran
