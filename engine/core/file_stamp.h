#pragma once

#include <string>

namespace pelloran {

/// A file's or folder's modification time and size as text, or "missing": a file edited,
/// replaced or appearing later has another stamp, so a result kept from it can be checked.
std::string fileStamp(const std::string& path);

}  // namespace pelloran
