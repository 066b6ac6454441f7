#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/workshop/workshop_level.h"

namespace pelloran {

/// A workshop level as a short text to pass on (a clipboard, a message): a mark and the level text
/// in URL-safe base64.
std::string shareCodeOf(const WorkshopLevel& level);
/// The code of any text, as shareCodeOf writes a level's; for tools and tests that make codes.
std::string shareCodeOfText(std::string_view text);

/// The level a share code holds, checked as untrusted input (size, alphabet, then every limit of a
/// workshop level); nullopt and a reason otherwise. Spaces and line breaks around it are ignored.
std::optional<WorkshopLevel> levelOfShareCode(std::string_view code, std::string& error);

}  // namespace pelloran
