#include "game/core/progress_file.h"

#include <charconv>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/json_reader.h"
#include "engine/core/regular_file.h"
#include "engine/core/replace_file.h"
#include "engine/store/key_value_store.h"
#include "game/core/level_stars.h"
#include "game/core/levels.h"
#include "game/workshop/my_levels.h"

namespace pelloran {
namespace {

constexpr int kProgressVersion = 1;
// Every level with its stars takes a few kilobytes and my levels at their fullest (50 of 200
// pieces each) under 2 MB as exported; a larger file is no progress of ours.
constexpr std::size_t kMostProgressBytes = std::size_t{4} << 20;
constexpr World kWorlds[] = {World::Forest, World::Desert, World::Snow};

/// The level a key of "stars" names: plain digits of a level of the game.
bool levelOfKey(const std::string& key, int& level) {
  const auto [end, problem] = std::from_chars(key.data(), key.data() + key.size(), level);
  // Converting back to text accepts only the plain spelling: "7" passes, "007" does not. The end
  // check refuses "7a", and isLevel refuses numbers between the blocks, such as 37.
  return problem == std::errc() && end == key.data() + key.size() && std::to_string(level) == key && isLevel(level);
}

/// The stars a document gives each level, or an error naming the key.
std::string readStars(const Json& doc, std::map<int, int>& stars) {
  if (!doc.is_object()) return "not a JSON object";
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "progress" && it.key() != "stars" && it.key() != "workshop" && it.key() != "myLevels")
      return "unknown key '" + it.key() + "'";
  int version = 0;
  const auto v = doc.find("progress");
  if (v == doc.end()) return "\"progress\": is missing";
  if (std::string e = readJsonInteger(*v, version, kProgressVersion, kProgressVersion); !e.empty())
    return "\"progress\": " + e;
  const auto list = doc.find("stars");
  if (list == doc.end() || !list->is_object()) return "\"stars\": expected an object of level numbers";
  for (auto it = list->begin(); it != list->end(); ++it) {
    int level = 0;
    if (!levelOfKey(it.key(), level)) return "\"stars\" > \"" + it.key() + "\": not a level of the game";
    if (std::string e = readJsonInteger(*it, stars[level], 0, 3); !e.empty())
      return "\"stars\" > \"" + it.key() + "\": " + e;
  }
  return {};
}

/// The builder's levels a document carries, each checked as any imported level: "myLevels", and
/// "workshop", the one level files from before the list carry.
std::string readMyLevels(const Json& doc, std::vector<WorkshopLevel>& levels) {
  if (const auto it = doc.find("workshop"); it != doc.end()) {
    std::string error;
    std::optional<WorkshopLevel> read = WorkshopLevel::fromLevelText(it->dump(), error);
    if (!read) return "\"workshop\": " + error;
    levels.push_back(std::move(*read));
  }
  if (const auto it = doc.find("myLevels"); it != doc.end())
    if (std::string error = MyLevels::readJson(*it, levels); !error.empty()) return "\"myLevels\": " + error;
  return {};
}

}  // namespace

std::string exportProgress(const KeyValueStore& store) {
  Json stars = Json::object();
  for (const World world : kWorlds)
    for (const int level : levelsOfWorld(world))
      if (const int earned = store.getInt(levelStarsKey(level)); earned > 0) stars[std::to_string(level)] = earned;
  Json doc{{"progress", kProgressVersion}, {"stars", stars}};
  std::string dropped;
  doc["myLevels"] = MyLevels::read(store, dropped).toJson();
  return doc.dump(2) + "\n";
}

bool importProgress(std::string_view text, KeyValueStore& store, std::string& error) {
  Json doc;
  if (!parseJsonDocument(text, doc, error)) return false;
  std::map<int, int> stars;
  error = readStars(doc, stars);
  std::vector<WorkshopLevel> levels;
  if (error.empty()) error = readMyLevels(doc, levels);
  if (!error.empty()) return false;
  std::string dropped;
  MyLevels mine = MyLevels::read(store, dropped);
  if (!mine.addAll(levels, error)) return false;
  std::vector<std::pair<std::string, int>> raises;
  for (const auto& [level, earned] : stars) raises.emplace_back(levelStarsKey(level), earned);
  // One transaction: a kill leaves the whole import stored or none of it.
  store.raiseInts(raises);
  mine.write(store);
  return true;
}

bool exportProgressFile(const std::string& path, const KeyValueStore& store, std::string& error) {
  // A store the game could not open would export as empty, over what may be the only backup.
  if (!store.persistent()) {
    error = "the store could not be opened (see the store's line above); nothing was exported to " + path;
    return false;
  }
  if (const std::string failed = writeOutputFile(path, exportProgress(store)); !failed.empty()) {
    error = "cannot write " + path + ": " + failed;
    return false;
  }
  return true;
}

bool importProgressFile(const std::string& path, KeyValueStore& store, std::string& error) {
  std::string text;
  if (const std::string failed = readRegularFile(path, kMostProgressBytes, text); !failed.empty()) {
    error = path + ": cannot be read (" + failed + ")";
    return false;
  }
  if (!importProgress(text, store, error)) {
    error = path + ": " + error;
    return false;
  }
  if (!store.persistent()) error = "the progress in " + path + " could not be saved (see the store's line above)";
  return error.empty();
}

}  // namespace pelloran
