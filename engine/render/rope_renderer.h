#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class Joint2D;
class LineRenderer;

/// Draws its object's joint as a rope or chain: each frame, after the updates, the object's
/// LineRenderer runs from the joint's anchor to its connected end; nothing while the joint is not
/// built (broken, or its other end gone).
class RopeRenderer : public Component {
 public:
  static void reflect(TypeInfo& type);

  void start() override;
  void lateUpdate() override;

 private:
  Ref<Joint2D> joint;
  Ref<LineRenderer> line;
};

}  // namespace pelloran
