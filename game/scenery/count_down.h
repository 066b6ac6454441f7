#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class UILabel;

/// The result panel's countdown: counts whole seconds down from `timeLeft` and, once fewer
/// than one is left, raises the game-over flag that lets the panel's buttons show.
class CountDown : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Seconds left; keeps counting below zero.
  float timeLeft = 1.5f;
  /// Shows `timeLeft` (optional).
  Ref<UILabel> countdown;

  void start() override;
  void update() override;
};

}  // namespace pelloran
