#include "engine/render/rope_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/physics/joint_2d.h"
#include "engine/render/line_renderer.h"

namespace pelloran {

void RopeRenderer::reflect(TypeInfo& type) { Reflector<RopeRenderer>(type, "RopeRenderer"); }

void RopeRenderer::start() {
  joint = gameObject().getComponent<Joint2D>();
  line = gameObject().getComponent<LineRenderer>();
  if (LineRenderer* l = line.get()) l->useWorldSpace = true;
  lateUpdate();
}

void RopeRenderer::lateUpdate() {
  LineRenderer* l = line.get();
  if (!l) return;
  const Joint2D* j = joint.get();
  if (!j || !j->isBuilt()) {
    l->setPositionCount(0);
    return;
  }
  const float z = transform().worldPosition().z;
  l->setPositionCount(2);
  l->setPosition(0, Vec3(j->worldAnchor(), z));
  l->setPosition(1, Vec3(j->worldConnectedAnchor(), z));
}

}  // namespace pelloran
