#include "game/core/game_config.h"

#include <nlohmann/json.hpp>

#include "game/core/global.h"

namespace pelloran {
namespace {

using Json = nlohmann::json;

bool readInt(const Json& doc, const char* key, int& out, std::string& error) {
  auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) return true;
  if (!it->is_number_integer()) {
    error = std::string("member '") + key + "' is not a whole number";
    return false;
  }
  out = it->get<int>();
  return true;
}

bool readFloat(const Json& doc, const char* key, float& out, std::string& error) {
  auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) return true;
  if (!it->is_number()) {
    error = std::string("member '") + key + "' is not a number";
    return false;
  }
  out = it->get<float>();
  return true;
}

bool readBool(const Json& doc, const char* key, bool& out, std::string& error) {
  auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) return true;
  if (!it->is_boolean()) {
    error = std::string("member '") + key + "' is not true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

}  // namespace

std::optional<GameConfig> GameConfig::parse(std::string_view json, std::string& error) {
  const Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "the configuration is not a JSON object";
    return std::nullopt;
  }
  GameConfig c;
  const bool ok = readInt(doc, "adGap1", c.adGap1, error) && readInt(doc, "adGap2", c.adGap2, error) &&
                  readInt(doc, "adGap3", c.adGap3, error) && readInt(doc, "adGap4", c.adGap4, error) &&
                  readFloat(doc, "const1", c.const1, error) && readInt(doc, "retryCount1", c.retryCount1, error) &&
                  readInt(doc, "retryCount2", c.retryCount2, error) &&
                  readInt(doc, "retryCount3", c.retryCount3, error) &&
                  readInt(doc, "retryCount4", c.retryCount4, error) &&
                  readBool(doc, "backFillAds", c.backFillAds, error) &&
                  readInt(doc, "bannerLevel", c.bannerLevel, error) &&
                  readInt(doc, "backFillAdGap", c.backFillAdGap, error) &&
                  readInt(doc, "backFillAdGapToContinue", c.backFillAdGapToContinue, error);
  if (!ok) return std::nullopt;
  return c;
}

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
