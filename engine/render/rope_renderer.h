#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class Joint2D;
class LineRenderer;

/// Draws its object's joints as one rope or chain through its LineRenderer, each frame after
/// the updates: from the first joint's connected end to its anchor, along the anchors of the
/// others, up to the last one's connected end (a crate on one rope, a swing on two). Joints that
/// are not built (broken, or their other end gone) are left out; nothing is drawn without any.
class RopeRenderer : public Component {
 public:
  static void reflect(TypeInfo& type);

  void start() override;
  void lateUpdate() override;

 private:
  std::vector<Ref<Joint2D>> joints;
  std::vector<const Joint2D*> built;
  Ref<LineRenderer> line;
};

}  // namespace pelloran
