#pragma once

#include <string>
#include <string_view>

namespace pelloran {

class KeyValueStore;

/// The player's progress as a small JSON document, to move or back it up:
///   {"progress": 1, "stars": {"1": 3, "113": 2}, "workshop": {…}}
/// Every level with stars is listed by its number, and the level being built in the workshop
/// (without its proof: a workshop proves what it is given afresh); nothing else of the store is.
std::string exportProgress(const KeyValueStore& store);

/// Reads such a document, checked whole before anything is stored: an unknown key, a level the
/// game does not have, stars outside 0 to 3 or a workshop level a share code could not hold refuse
/// it (false, `error` names the key). Stars are raised, never lowered; a workshop level takes the
/// kept one's place.
bool importProgress(std::string_view text, KeyValueStore& store, std::string& error);

/// The same for files: `--export-progress FILE` and `--import-progress FILE`. The exported file
/// is written whole or not at all, "-" is the standard output, and a device or FIFO is written
/// through (see writeOutputFile); nothing is exported from a store that could not be opened.
/// Only a regular file of a sane size is imported: a FIFO or a device is refused at once.
bool exportProgressFile(const std::string& path, const KeyValueStore& store, std::string& error);
bool importProgressFile(const std::string& path, KeyValueStore& store, std::string& error);

}  // namespace pelloran
