#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class Explodable;

/// Holds its object's fracture component; a tap on the object does nothing.
class ExplodeOnClick : public Component {
 public:
  static void reflect(TypeInfo& type);

  void start() override;

 private:
  Ref<Explodable> _explodable;
};

}  // namespace pelloran
