#pragma once

#include "engine/core/component.h"

namespace pelloran {

struct TypeInfo;

/// The edge of the play area: removes every body that crosses into its trigger area, whatever
/// its tag. Below the ground there is no play, and a plank or a fragment falling forever would
/// cost physics steps for the rest of the level. A bottle removed here is not knocked down.
class PlayAreaEdge : public Component {
 public:
  static void reflect(TypeInfo& type);

  void onTriggerEnter(const Collider& other) override;
};

}  // namespace pelloran
