/*
 * Maps a whole file read-only and owns that mapping through moves: opening gives back a filled
 * object or none, and the destructor or a move assignment unmaps. A null mapping means there is
 * nothing to release, which is how a moved-from object is left.
 */
#include "engine/core/mapped_file.h"

#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelloran {

std::optional<MappedFile> MappedFile::open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  MappedFile file;
  // mmap refuses a length of 0, so an empty file ends as none.
  if (::fstat(fd, &info) == 0 && info.st_size > 0) {
    const auto length = static_cast<std::size_t>(info.st_size);
    void* at = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (at != MAP_FAILED) {
      file.mapping = at;
      file.length = length;
    }
  }
  ::close(fd);
  // A mapping outlives its descriptor, so the close above is right on every path.
  if (!file.mapping) return std::nullopt;
  return file;
}

MappedFile::~MappedFile() {
  if (mapping) ::munmap(mapping, length);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : mapping(std::exchange(other.mapping, nullptr)), length(std::exchange(other.length, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this == &other) return *this;
  if (mapping) ::munmap(mapping, length);
  mapping = std::exchange(other.mapping, nullptr);
  length = std::exchange(other.length, 0);
  return *this;
}

}  // namespace pelloran
