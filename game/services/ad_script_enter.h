#pragma once

#include "engine/core/component.h"

namespace pelloran {

struct TypeInfo;

/// Marks a scene's entry for the ads: the scene's "ad already shown" flag starts clear.
class AdScriptEnter : public Component {
 public:
  static void reflect(TypeInfo& type);

  static inline bool hasShownAdOneTime = false;

  void start() override;
};

}  // namespace pelloran
