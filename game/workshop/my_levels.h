#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_reader.h"
#include "game/workshop/workshop_level.h"

namespace pelloran {

class KeyValueStore;

/// The store keys of the builder's own levels, kept with the progress: the list (a JSON array of
/// levels in the level file format) and the one the workshop has open.
inline constexpr const char* kMyLevelsKey = "MyLevels";
inline constexpr const char* kMyLevelOpenKey = "MyLevelOpen";
/// Where a store from before the list kept its one level; read when there is no list yet.
inline constexpr const char* kWorkshopLevelKey = "WorkshopLevel";

/// The builder's levels: never empty, one of them open in the workshop. Each is checked as any
/// imported level when it is read; one that no longer reads is dropped with a reason.
class MyLevels {
 public:
  /// A builder keeps this many at most; more is refused, never overwritten.
  static constexpr int kMostLevels = 50;

  /// One empty level, open.
  MyLevels();

  /// The list kept in the store (or the one level of an older store); `dropped` names what could
  /// not be read.
  static MyLevels read(const KeyValueStore& store, std::string& dropped);
  void write(KeyValueStore& store) const;

  int count() const { return static_cast<int>(levels.size()); }
  int open() const { return openIndex; }
  const WorkshopLevel& level(int index) const { return levels[static_cast<std::size_t>(index)]; }

  /// Keeps the open level as it now stands.
  void keepOpen(const WorkshopLevel& level) { levels[static_cast<std::size_t>(openIndex)] = level; }
  /// Adds a level and opens it; false (nothing changed) when the list is full.
  bool add(WorkshopLevel level);
  /// Opens another level, counting round.
  void openBy(int step);
  /// Deletes the open level and opens its neighbour; the last one gives way to an empty level.
  void removeOpen();

  /// The levels as a JSON array, for the progress file.
  Json toJson() const;
  /// Reads such an array as untrusted input; an error naming the entry otherwise.
  static std::string readJson(const Json& list, std::vector<WorkshopLevel>& out);
  /// Adds every level not already kept, as one import: false and an error when they would not fit.
  bool addAll(const std::vector<WorkshopLevel>& imported, std::string& error);

 private:
  std::vector<WorkshopLevel> levels;
  int openIndex = 0;
};

}  // namespace pelloran
