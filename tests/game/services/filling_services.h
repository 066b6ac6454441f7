#pragma once

#include "game/services/services_host.h"

namespace pelloran::testing {

/// The platform services with ad networks that always fill, so a test's offer or interstitial
/// is there when it asks (the delivered networks fill only some requests).
inline ServicesSettings fillingServices() {
  ServicesSettings settings;
  settings.ads = AdSettings::alwaysFilling();
  return settings;
}

}  // namespace pelloran::testing
