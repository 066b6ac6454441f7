#pragma once

#include <optional>
#include <string>

namespace pelloran {

/// Puts text on the system clipboard (the desktop's stand-in for a phone's share sheet); false
/// and an error text when there is no clipboard to write to.
bool copyToClipboard(const std::string& text, std::string& error);

/// The text on the system clipboard; nullopt and an error text when there is none.
std::optional<std::string> textOnClipboard(std::string& error);

}  // namespace pelloran
