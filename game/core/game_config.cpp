/*
 * Turns a JSON text into a GameConfig record and, as a separate step, publishes the record's
 * values to the statics of Global. parse passes each member through readMember, which leaves the
 * default in place when there is nothing to read and fills error when the kind is wrong. parse
 * itself does not touch Global, so a refused document changes none of the values in use.
 */
#include "game/core/game_config.h"

#include <type_traits>

#include "engine/core/json_reader.h"
#include "game/core/global.h"

namespace pelloran {
namespace {

/// Reads one member if present; a member of the wrong kind refuses the document.
template <class T>
bool readMember(const Json& doc, const char* key, T& out, std::string& error) {
  auto it = doc.find(key);
  // An explicit null is treated like an absent member: out keeps its value and the read succeeds.
  if (it == doc.end() || it->is_null()) return true;
  std::string problem;
  // bool has to be tested first, because std::is_integral_v<bool> is also true and would send it
  // to the integer reader.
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
  // The && chain stops at the first bad member, so error names that one.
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

// The gaps are ints in the record but floats in Global. backFillAds and bannerLevel are not
// copied.
void GameConfig::copyToGlobal() const {
  Global::AdGap1 = static_cast<float>(adGap1);
  Global::AdGap2 = static_cast<float>(adGap2);
  Global::AdGap3 = static_cast<float>(adGap3);
  Global::AdGap4 = static_cast<float>(adGap4);
  Global::const1 = const1;
  Global::retryCount1 = retryCount1;
  Global::retryCount2 = retryCount2;
  Global::retryCount3 = retryCount3;
  Global::retryCount4 = retryCount4;
  Global::backFillAdGap = static_cast<float>(backFillAdGap);
  Global::backFillAdGapToContinue = static_cast<float>(backFillAdGapToContinue);
}

}  // namespace pelloran
