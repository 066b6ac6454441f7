#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class GameObject;

/// A level's hint line, shown once the three bottles it watches are all gone.
class HintActive : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The hint to show.
  Ref<GameObject> hintLine;
  /// The bottles watched; one left unset counts as gone.
  Ref<GameObject> bottle1;
  Ref<GameObject> bottle2;
  Ref<GameObject> bottle3;
  /// Cleared once the hint has been shown; it is never hidden again.
  bool firstTime = true;

  void update() override;
};

}  // namespace pelloran
