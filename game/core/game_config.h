#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelloran {

/// The remote configuration document: ad gaps and retry thresholds.
struct GameConfig {
  int adGap1 = 0;
  int adGap2 = 0;
  int adGap3 = 0;
  int adGap4 = 0;
  float const1 = 0.0f;
  int retryCount1 = 0;
  int retryCount2 = 0;
  int retryCount3 = 0;
  int retryCount4 = 0;
  bool backFillAds = false;
  int bannerLevel = 0;
  int backFillAdGap = 0;
  int backFillAdGapToContinue = 0;

  /// Reads the document; a missing member counts 0. A document that is not a JSON object, or
  /// has a member of the wrong type, is refused (nullopt, `error` says why).
  static std::optional<GameConfig> parse(std::string_view json, std::string& error);

  /// Copies the whole record into Global (missing members therefore set their values to 0).
  void copyToGlobal() const;
};

}  // namespace pelloran
