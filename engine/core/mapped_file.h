#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pelloran {

/// A file mapped read-only whole. Its pages are read in by the thread that opens it, so whoever
/// copies from it takes no faults, and they stay the system's file cache's rather than ours.
class MappedFile {
 public:
  /// None when the file is missing, empty or cannot be mapped.
  static std::optional<MappedFile> open(const std::string& path);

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
