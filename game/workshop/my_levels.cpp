/*
 * Keeps the builder's levels as a list with one open index, and carries that list to and from the
 * store as JSON. Text that comes in, from the store or an import, passes through
 * WorkshopLevel::fromLevelText, and what goes out is built from levelText. Methods that change the
 * list also settle openIndex on an existing entry, since level() and keepOpen() index without a
 * check.
 */
#include "game/workshop/my_levels.h"

#include <algorithm>

#include "engine/store/key_value_store.h"

namespace pelloran {
MyLevels::MyLevels() : levels(1) {}

// The old single-level key is tried when the list's text is empty, not when the list is
// unreadable. If nothing reads, the result is the constructor's one empty level.
MyLevels MyLevels::read(const KeyValueStore& store, std::string& dropped) {
  MyLevels mine;
  const std::string kept = store.getString(kMyLevelsKey);
  std::vector<WorkshopLevel> read;
  if (!kept.empty()) {
    Json list;
    std::string error;
    if (!parseJsonDocument(kept, list, error) || !list.is_array()) dropped = "the list: " + (error.empty() ? "not a list" : error);
    else
      // One level that no longer reads costs only itself.
      for (std::size_t i = 0; i < list.size() && read.size() < static_cast<std::size_t>(kMostLevels); ++i)
        if (std::optional<WorkshopLevel> level = WorkshopLevel::fromLevelText(list[i].dump(), error))
          read.push_back(std::move(*level));
        else
          dropped += (dropped.empty() ? "level " : "; level ") + std::to_string(i + 1) + ": " + error;
  } else if (const std::string old = store.getString(kWorkshopLevelKey); !old.empty()) {
    std::string error;
    if (std::optional<WorkshopLevel> level = WorkshopLevel::fromLevelText(old, error)) read.push_back(std::move(*level));
    else dropped = error;
  }
  if (read.empty()) return mine;
  mine.levels = std::move(read);
  // Dropped entries can leave fewer levels than the stored index expects: index 4 with three
  // levels left opens 2.
  mine.openIndex = std::clamp(store.getInt(kMyLevelOpenKey), 0, mine.count() - 1);
  return mine;
}

void MyLevels::write(KeyValueStore& store) const {
  store.setString(kMyLevelsKey, toJson().dump());
  store.setInt(kMyLevelOpenKey, openIndex);
}

bool MyLevels::add(WorkshopLevel level) {
  if (count() >= kMostLevels) return false;
  levels.push_back(std::move(level));
  openIndex = count() - 1;
  return true;
}

// Adding count() before the second remainder brings a negative one back into range: from 0 by -1
// among three, -1 becomes 2.
void MyLevels::openBy(int step) { openIndex = ((openIndex + step) % count() + count()) % count(); }

void MyLevels::removeOpen() {
  if (count() == 1) {
    levels.front() = WorkshopLevel();
    return;
  }
  levels.erase(levels.begin() + openIndex);
  // The next level slides into the freed index; after deleting the last of three, min(2, 1) steps
  // back to 1.
  openIndex = std::min(openIndex, count() - 1);
}

Json MyLevels::toJson() const {
  Json list = Json::array();
  // Parsed back so that the array holds objects; pushed as plain text they would be strings, which
  // fromLevelText refuses.
  for (const WorkshopLevel& level : levels) list.push_back(Json::parse(level.levelText()));
  return list;
}

// Levels before a bad entry are already in `out`, so use it only when the returned text is empty.
std::string MyLevels::readJson(const Json& list, std::vector<WorkshopLevel>& out) {
  if (!list.is_array()) return "expected a list of levels";
  if (list.size() > static_cast<std::size_t>(kMostLevels)) return std::string("more than ") + std::to_string(kMostLevels) + " levels";
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string error;
    std::optional<WorkshopLevel> level = WorkshopLevel::fromLevelText(list[i].dump(), error);
    if (!level) return "level " + std::to_string(i + 1) + ": " + error;
    out.push_back(std::move(*level));
  }
  return {};
}

bool MyLevels::addAll(const std::vector<WorkshopLevel>& imported, std::string& error) {
  // Compared by their texts, each written once.
  std::vector<std::string> known;
  for (const WorkshopLevel& level : levels) known.push_back(level.levelText());
  std::vector<WorkshopLevel> fresh;
  for (const WorkshopLevel& level : imported)
    if (std::string text = level.levelText(); std::find(known.begin(), known.end(), text) == known.end()) {
      // Remembering the new text also drops repeats within the import itself.
      known.push_back(std::move(text));
      fresh.push_back(level);
    }
  // An untouched empty level gives its place to what comes in.
  const bool onlyEmpty = count() == 1 && levels.front().pieces().empty() && !fresh.empty();
  // Checked before the list changes: with 48 kept there is room for 2, so three new ones are
  // refused together.
  const int room = kMostLevels - (onlyEmpty ? 0 : count());
  if (static_cast<int>(fresh.size()) > room) {
    error = "my levels would be more than " + std::to_string(kMostLevels) + " (" + std::to_string(count()) + " kept, " +
            std::to_string(fresh.size()) + " new)";
    return false;
  }
  if (onlyEmpty) levels.clear();
  for (WorkshopLevel& level : fresh) levels.push_back(std::move(level));
  openIndex = std::clamp(openIndex, 0, count() - 1);
  return true;
}

}  // namespace pelloran
