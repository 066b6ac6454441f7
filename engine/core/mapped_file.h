#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pelloran {

/// A regular file's bytes, read whole into pages mapped for them alone. Read, not mapped from the
/// file: another program cutting the file short while the game uses it cannot raise SIGBUS, and
/// the pages go back to the system in one piece when it is dropped.
class MappedFile {
 public:
  /// None when the file is missing, empty, not a regular file, larger than maxBytes or cut short
  /// while read.
  static std::optional<MappedFile> open(const std::string& path, std::size_t maxBytes);

  MappedFile() = default;
  ~MappedFile();
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const std::uint8_t> bytes() const { return {static_cast<const std::uint8_t*>(mapping), length}; }

 private:
  void* mapping = nullptr;
  std::size_t length = 0;
};

}  // namespace pelloran
