#pragma once

#include "engine/core/component.h"

namespace pelloran {

struct TypeInfo;

/// The launch interstitial: on the first arrival at the main menu in a process, network 0's
/// interstitial if it is ready. Never again, even when it had nothing to show.
class AdLaunch : public Component {
 public:
  static void reflect(TypeInfo& type);
  void update() override;
};

}  // namespace pelloran
