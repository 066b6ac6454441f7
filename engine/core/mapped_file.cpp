/*
 * Copies a file into private anonymous pages through RegularFile and owns them until destruction.
 * Moving hands the pages over and leaves the source empty, so munmap runs once for each mapping.
 */
#include "engine/core/mapped_file.h"

#include <utility>

#include <sys/mman.h>

#include "engine/core/regular_file.h"

namespace pelloran {

std::optional<MappedFile> MappedFile::open(const std::string& path, std::size_t maxBytes) {
  const RegularFile source(path, maxBytes);
  // mmap refuses a length of zero.
  if (!source.isOpen() || source.size() == 0) return std::nullopt;
  void* at = ::mmap(nullptr, source.size(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) return std::nullopt;
  MappedFile file;
  file.mapping = at;
  file.length = source.size();
  // The mapping already belongs to `file` here, so a failed read unmaps it on return.
  if (!source.readAll(at)) return std::nullopt;
  ::mprotect(at, file.length, PROT_READ);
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
