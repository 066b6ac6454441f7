#pragma once

#include <string>
#include <string_view>

namespace pelloran {

class KeyValueStore;

/// The player's progress as a small JSON document, to move or back it up:
///   {"progress": 1, "stars": {"1": 3, "113": 2}, "myLevels": [{…}, …]}
/// Every level with stars is listed by its number, and the builder's own levels (without their
/// proofs: a workshop proves what it is given afresh); nothing else of the store is.
std::string exportProgress(const KeyValueStore& store);

/// Reads such a document, checked whole before anything is stored: an unknown key, a level the
/// game does not have, stars outside 0 to 3 or a workshop level a share code could not hold refuse
/// it (false, `error` names the key), and so do more levels than the builder may keep. Stars are
/// raised, never lowered; levels not already kept join the builder's. The one "workshop" level of
/// older files is read as one of them.
bool importProgress(std::string_view text, KeyValueStore& store, std::string& error);

/// The same for files: `--export-progress FILE` and `--import-progress FILE`. The exported file
/// is written whole or not at all, "-" is the standard output, and a device or FIFO is written
/// through (see writeOutputFile); nothing is exported from a store that could not be opened.
/// Only a regular file of a sane size is imported: a FIFO or a device is refused at once.
bool exportProgressFile(const std::string& path, const KeyValueStore& store, std::string& error);
bool importProgressFile(const std::string& path, KeyValueStore& store, std::string& error);

}  // namespace pelloran
