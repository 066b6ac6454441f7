#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pelloran {

/// True when name can name a file in the content folder: parts of letters, digits, '_', '-' and
/// '.', joined by single '/', none starting with '.' (so no "..", no hidden files, no NUL).
bool isContentName(std::string_view name);

/// The content folder found from where the running program is: a `content` folder beside it
/// (the build tree links the source's there), else where an install puts it relative to its
/// binary (`../share/games/pelloran` beside `games/`), so a moved install still finds it.
std::string defaultContentDir();

/// `folder/name` when name is a content name and the file it resolves to, links followed, stays
/// inside folder; else an empty text. The folder itself (from the command line) is used as given.
std::string contentFilePath(const std::string& folder, std::string_view name);

/// Far above the largest scene, level or picture the game ships: no larger content file is read.
inline constexpr std::size_t kMostContentBytes = std::size_t{16} << 20;

/// What readContentFile found.
enum class ContentRead { Read, Missing, Refused };

/// Reads the content file `name` of folder whole into `out`. Missing when no file is there;
/// Refused, with `why` saying so, when name is no content name or leads outside the folder, or
/// the file is no regular file (a FIFO is refused at once, never waited on) or is larger than
/// kMostContentBytes.
ContentRead readContentFile(const std::string& folder, std::string_view name, std::string& out, std::string& why);

}  // namespace pelloran
