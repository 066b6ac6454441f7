#pragma once

#include <string>

#include "engine/core/object.h"
#include "game/services/ad_buttons.h"

namespace pelloran {

struct TypeInfo;

/// A second, simpler ad controller whose operations are bound to buttons: the shared ad
/// operations, banner network 0 at the top, rewarded videos that grant nothing, and the
/// start-up notification and rating prompt of the scene it sits in.
class AdsManager : public AdButtons {
 public:
  static void reflect(TypeInfo& type);

  /// Never assigned: nothing finds this controller through it.
  static inline Ref<AdsManager> Instance;


  /// Banner network 0 at the top, standard size.
  void ShowBannerAdmob();
  /// Grants nothing.
  void CompleteMethod(bool completed) override;

  void awake() override;
  void start() override;
};

}  // namespace pelloran
