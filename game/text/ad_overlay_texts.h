#pragma once

#include <string>
#include <string_view>

#include "game/text/catalogue_language.h"

namespace pelloran {

/// The small tag that marks the interstitial as an ad.
std::string_view adTagText(CatalogueLanguage language);

/// The rewarded video's countdown: "Reward in 3 s".
std::string rewardCountdownText(CatalogueLanguage language, int seconds);

/// The strip of the house banner.
std::string_view bannerText(CatalogueLanguage language);

/// How many promotions the interstitial takes turns with.
inline constexpr int kPromotionCount = 3;

/// The title of one of the interstitial's promotions (0 to kPromotionCount - 1).
std::string_view promotionTitleText(CatalogueLanguage language, int promotion);

/// The line under a promotion's title.
std::string_view promotionBodyText(CatalogueLanguage language, int promotion);

}  // namespace pelloran
