/*
 * Turns a JSON settings text into a GameSettings that starts out with its defaults and is
 * overwritten member by member. Nothing here aborts the load for one bad member: the helpers leave
 * their target untouched and add a line to `problems`. loadGameSettings() fetches the file's text,
 * hands it to readGameSettings() and adds the path to whatever lines come back.
 */
#include "platform/game_settings.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/json_reader.h"

namespace pelloran {

namespace {

// Settings are flat: deeper nesting is a broken file, refused before anything walks it.
constexpr int kMaxDepth = 8;

// A missing key is silent, while a wrong type, JSON null included, is reported. An empty string is
// a valid text and does replace the default.
void readText(const nlohmann::json& document, const char* key, std::string& out, std::vector<std::string>& problems) {
  const auto found = document.find(key);
  if (found == document.end()) return;
  if (!found->is_string()) {
    problems.push_back(std::string("settings: \"") + key + "\" is not a text; the default is kept");
    return;
  }
  out = found->get<std::string>();
}

/// Reads the whole number at `key` of `object` when it is one from 0 to 100000.
void readCount(const nlohmann::json& object, const char* key, int& out, std::vector<std::string>& problems) {
  const auto found = object.find(key);
  if (found == object.end()) return;
  // The range is checked in 64 bits before the cast to int, so 4294967297 is refused instead of
  // wrapping to 1. A value written as 3.0 is parsed as floating point and refused too.
  if (!found->is_number_integer() || found->get<std::int64_t>() < 0 || found->get<std::int64_t>() > 100000) {
    problems.push_back(std::string("settings: \"") + key + "\" must be a whole number from 0 to 100000");
    return;
  }
  out = static_cast<int>(found->get<std::int64_t>());
}

/// The member `key` when it is an object; nullptr (with a line when present) otherwise.
const nlohmann::json* section(const nlohmann::json& document, const char* key, std::vector<std::string>& problems) {
  const auto found = document.find(key);
  if (found == document.end()) return nullptr;
  // The pointer leads into `document`, so it is valid only as long as the caller keeps that
  // document alive and unchanged.
  if (found->is_object()) return &*found;
  problems.push_back(std::string("settings: \"") + key + "\" must be an object; its defaults are kept");
  return nullptr;
}

}  // namespace

GameSettings readGameSettings(std::string_view jsonText, std::vector<std::string>& problems) {
  GameSettings settings;
  if (lineNestedDeeperThan(jsonText, kMaxDepth) != 0) {
    problems.push_back("settings: nested too deeply; the defaults are used");
    return settings;
  }
  // The final false turns parse exceptions off; malformed text yields a discarded value, which the
  // next check catches.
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
  // No type check here: whatever stands at "ads" goes to AdSettings::fromJson, and its result
  // replaces the whole default.
  if (const auto ads = document.find("ads"); ads != document.end()) settings.ads = AdSettings::fromJson(*ads, problems);
  if (const nlohmann::json* rating = section(document, "rating", problems)) {
    readCount(*rating, "sessionsBeforePrompt", settings.rating.sessionsBeforePrompt, problems);
    readCount(*rating, "daysBeforePrompt", settings.rating.daysBeforePrompt, problems);
    readCount(*rating, "eventsBeforePrompt", settings.rating.eventsBeforePrompt, problems);
  }
  if (const nlohmann::json* services = section(document, "gameServices", problems)) {
    const auto login = services->find("loginSucceeds");
    if (login != services->end() && login->is_boolean())
      settings.gameServices.loginSucceeds = login->get<bool>();
    else if (login != services->end())
      problems.push_back("settings: \"loginSucceeds\" must be true or false");
  }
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
  // Collected apart from `problems`, so that only this file's lines get the path appended and
  // those the caller already had stay as they are.
  std::vector<std::string> found;
  GameSettings settings = readGameSettings(text.str(), found);
  for (std::string& line : found) problems.push_back(std::move(line) + " (" + path + ")");
  return settings;
}

}  // namespace pelloran
