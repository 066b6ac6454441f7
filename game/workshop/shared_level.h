#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/workshop/workshop_level.h"

namespace pelloran {

/// A workshop level as passed on in a file: the level and the sender's proof of it, the
/// solver's clearing play and the build that made it. The proof is only the sender's word: a
/// level read from a file is proven again before this game treats it as proven.
struct SharedLevel {
  WorkshopLevel level;
  /// The clearing play, an input recording of the level from its load.
  std::string recording;
  /// The game's build the play was found with.
  std::string build;
};

/// This game's build, as a shared level names it.
std::string_view thisBuild();

/// The file's text for a level and its clearing play, proven with this build.
std::string sharedLevelText(const WorkshopLevel& level, std::string_view recording);

/// Reads a shared level's file text, checked as untrusted input (size, nesting, only the keys
/// it has, the level as a share code's, a recording that reads as one); nullopt and a reason
/// otherwise.
std::optional<SharedLevel> readSharedLevel(std::string_view text, std::string& error);

/// The same from a file: only a regular file of a sane size is read.
std::optional<SharedLevel> readSharedLevelFile(const std::string& path, std::string& error);

/// A share code or a shared level's file text, as found on a clipboard: the level it holds, its
/// proof (if any) dropped.
std::optional<WorkshopLevel> levelOfSharedText(std::string_view text, std::string& error);

}  // namespace pelloran
