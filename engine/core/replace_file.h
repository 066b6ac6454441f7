#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

namespace pelloran {

/// Makes `parts`, one after another, the whole of the file at `path`. Written aside and renamed
/// into place, so that a reader (another game starting meanwhile too) finds the old file or the
/// new one, never half of one; on failure the old file stays as it was. The new file keeps the old
/// one's permissions. Whatever stands at path is replaced, a link or a FIFO too. Returns why it failed.
std::error_code replaceFile(const std::string& path, std::initializer_list<std::string_view> parts);

/// Writes text as the whole of the output a command line named: "-" is the standard output; a
/// regular file, also one a link names, is replaced as by replaceFile (the link stays); anything
/// else that takes writes (a device, a FIFO a program reads) is written through, never replaced.
/// Returns why it failed in words for the player ("no such folder 'x'"), or an empty text.
std::string writeOutputFile(const std::string& path, std::string_view text);

}  // namespace pelloran
