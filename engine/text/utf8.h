#pragma once

#include <string>
#include <string_view>

namespace pelloran {

/// Code points of a UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
/// UTF-8 bytes of a code-point text.
std::string encodeUtf8(std::u32string_view text);

}  // namespace pelloran
