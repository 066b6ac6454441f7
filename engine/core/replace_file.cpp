#include "engine/core/replace_file.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace pelloran {

std::error_code replaceFile(const std::string& path, std::initializer_list<std::string_view> parts) {
  // Named by process, so that two writers of the same file never share the file set aside.
  const std::string partial = path + "." + std::to_string(::getpid()) + ".part";
  std::error_code error;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    for (std::string_view part : parts) out.write(part.data(), static_cast<std::streamsize>(part.size()));
    if (!out.flush()) error = std::make_error_code(std::errc::io_error);
  }
  if (!error) std::filesystem::rename(partial, path, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
  }
  return error;
}

}  // namespace pelloran
