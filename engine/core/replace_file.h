#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

namespace pelloran {

/// Makes `parts`, one after another, the whole of the file at `path`. Written aside and renamed
/// into place, so that a reader (another game starting meanwhile too) finds the old file or the
/// new one, never half of one; on failure the old file stays as it was. Returns why it failed.
std::error_code replaceFile(const std::string& path, std::initializer_list<std::string_view> parts);

}  // namespace pelloran
