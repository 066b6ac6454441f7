#include "platform/game_settings.h"

#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

namespace pelloran {

namespace {

// Settings are flat: deeper nesting is a broken file, refused before anything walks it.
constexpr int kMaxDepth = 8;

bool tooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '{' || c == '[') {
      if (++depth > kMaxDepth) return true;
    } else if (c == '}' || c == ']') --depth;
  }
  return false;
}

void readText(const nlohmann::json& document, const char* key, std::string& out, std::vector<std::string>& problems) {
  const auto found = document.find(key);
  if (found == document.end()) return;
  if (!found->is_string()) {
    problems.push_back(std::string("settings: \"") + key + "\" is not a text; the default is kept");
    return;
  }
  out = found->get<std::string>();
}

}  // namespace

GameSettings readGameSettings(std::string_view jsonText, std::vector<std::string>& problems) {
  GameSettings settings;
  if (tooDeep(jsonText)) {
    problems.push_back("settings: nested too deeply; the defaults are used");
    return settings;
  }
  const nlohmann::json document = nlohmann::json::parse(jsonText, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    problems.push_back("settings: not a JSON object; the defaults are used");
    return settings;
  }
  readText(document, "configAddress", settings.configAddress, problems);
  readText(document, "packageId", settings.packageId, problems);
  readText(document, "storePage", settings.storePage, problems);
  readText(document, "storeWebPage", settings.storeWebPage, problems);
  readText(document, "ratingPage", settings.ratingPage, problems);
  readText(document, "privacyPage", settings.privacyPage, problems);
  readText(document, "shareMessage", settings.shareMessage, problems);
  return settings;
}

GameSettings loadGameSettings(const std::string& path, std::vector<std::string>& problems) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    problems.push_back("settings: cannot read " + path + "; the defaults are used");
    return GameSettings{};
  }
  std::ostringstream text;
  text << file.rdbuf();
  std::vector<std::string> found;
  GameSettings settings = readGameSettings(text.str(), found);
  for (std::string& line : found) problems.push_back(std::move(line) + " (" + path + ")");
  return settings;
}

}  // namespace pelloran
