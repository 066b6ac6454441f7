/*
 * Turns a JSON text into a GameConfig and copies values from it into Global for the rest of the
 * game. Parsing fills a local record member by member and hands it out only when every member was
 * accepted, so a refused document leaves no half-read values behind. Nothing reaches Global until
 * copyToGlobal is called on the result.
 */
#include "game/core/game_config.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/json_reader.h"
#include "game/core/global.h"

namespace pelloran {
namespace {

// Far more tries than a player makes before the skip offer could matter.
constexpr int kMostRetries = 1000;

/// Reads one member if present; a member of the wrong kind refuses the document.
template <class T>
bool readMember(const Json& doc, const char* key, T& out, std::string& error) {
  auto it = doc.find(key);
  // A missing or null member succeeds without touching out, so the record's default stays.
  if (it == doc.end() || it->is_null()) return true;
  std::string problem;
  // bool has to be tested first: is_integral is true for it as well and would send it to the
  // integer reader.
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean())
      out = it->get<bool>();
    else
      problem = "expected true or false";
  } else if constexpr (std::is_integral_v<T>) {
    problem = readJsonInteger(*it, out);
  } else {
    problem = readJsonNumber(*it, out);
  }
  if (problem.empty()) return true;
  error = std::string("member '") + key + "': " + problem;
  return false;
}

}  // namespace

std::optional<GameConfig> GameConfig::parse(std::string_view json, std::string& error) {
  Json doc;
  if (!parseJsonDocument(json, doc, error)) return std::nullopt;
  if (!doc.is_object()) {
    error = "the configuration is not a JSON object";
    return std::nullopt;
  }
  GameConfig c;
  // The chain stops at the first member refused, so error names that one and the later members are
  // not read.
  const bool ok = readMember(doc, "adGap1", c.adGap1, error) && readMember(doc, "adGap2", c.adGap2, error) &&
                  readMember(doc, "adGap3", c.adGap3, error) && readMember(doc, "adGap4", c.adGap4, error) &&
                  readMember(doc, "const1", c.const1, error) && readMember(doc, "retryCount1", c.retryCount1, error) &&
                  readMember(doc, "retryCount2", c.retryCount2, error) &&
                  readMember(doc, "retryCount3", c.retryCount3, error) &&
                  readMember(doc, "retryCount4", c.retryCount4, error) &&
                  readMember(doc, "backFillAds", c.backFillAds, error) &&
                  readMember(doc, "bannerLevel", c.bannerLevel, error) &&
                  readMember(doc, "backFillAdGap", c.backFillAdGap, error) &&
                  readMember(doc, "backFillAdGapToContinue", c.backFillAdGapToContinue, error);
  if (!ok) return std::nullopt;
  return c;
}

void GameConfig::copyToGlobal() const {
  Global::AdGap1 = static_cast<float>(adGap1);
  Global::AdGap2 = static_cast<float>(adGap2);
  Global::AdGap3 = static_cast<float>(adGap3);
  Global::AdGap4 = static_cast<float>(adGap4);
  Global::const1 = const1;
  // Counted up once a try: a value from the server near the integer's end would overflow.
  Global::retryCount1 = std::clamp(retryCount1, 0, kMostRetries);
  // For example, -5 becomes 0 and 5000 becomes 1000.
  Global::retryCount2 = std::clamp(retryCount2, 0, kMostRetries);
  Global::retryCount3 = std::clamp(retryCount3, 0, kMostRetries);
  Global::retryCount4 = std::clamp(retryCount4, 0, kMostRetries);
  Global::backFillAdGap = static_cast<float>(backFillAdGap);
  Global::backFillAdGapToContinue = static_cast<float>(backFillAdGapToContinue);
}

}  // namespace pelloran
