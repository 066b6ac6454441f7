#pragma once

#include <string>
#include <string_view>

namespace pelloran {

/// A file's or folder's modification time and size as text, or "missing": a file edited,
/// replaced or appearing later has another stamp, so a result kept from it can be checked.
std::string fileStamp(const std::string& path);

/// "STAMP\tPATH": the path with its stamp now, for a kept result to name what it was made from.
std::string stampedPath(const std::string& path);

/// Whether a stampedPath() text still holds: false when the file changed or the text is no such line.
bool stampStillHolds(std::string_view stamped);

}  // namespace pelloran
