#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class Explodable;

/// A block that shatters half a second after a ball strikes it.
class BreakBrick : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Shatters the block with a blast at its position.
  void explodebottle();

  void start() override;
  void onCollisionEnter(const Collision& collision) override;

 private:
  Ref<Explodable> _explodable;
};

}  // namespace pelloran
