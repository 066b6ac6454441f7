#pragma once

#include "engine/core/component.h"

namespace pelloran {

struct TypeInfo;
class AdScript;

/// Button glue: forwards to the live ad controller.
class CallAds : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The banner on the next frame.
  void showBanner();
  /// The extra-ball offer.
  void watchVideo();
  /// Hides the banner, then the skip-level offer.
  void watchSkipVideo();

 private:
  /// The live controller, or nullptr with a log line.
  AdScript* controller() const;
};

}  // namespace pelloran
