/*
 * Opens a path for reading only when it is a regular file within a size cap, and reads it whole.
 * The checks are made on the open descriptor, so the file tested is the file read. readRegularFile
 * runs open, resize and read in that order and returns a reason, empty on success.
 */
#include "engine/core/regular_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelloran {

RegularFile::RegularFile(const std::string& path, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer that may never come.
  const int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (opened < 0) {
    why = std::strerror(errno);
    return;
  }
  struct stat info {};
  if (::fstat(opened, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = "not a regular file";
  } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    why = "larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    // Set only once both checks pass, so a refused file is closed below and isOpen() stays false.
    fd = opened;
    length = static_cast<std::size_t>(info.st_size);
    return;
  }
  ::close(opened);
}

RegularFile::~RegularFile() {
  if (fd >= 0) ::close(fd);
}

bool RegularFile::readAll(void* to) const {
  auto* at = static_cast<char*>(to);
  std::size_t done = 0;
  while (done < length) {
    const ssize_t got = ::pread(fd, at + done, length - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    // Zero means the file ended before length bytes; an empty file never enters the loop and
    // succeeds.
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool isRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out) {
  const RegularFile file(path, maxBytes);
  if (!file.isOpen()) return file.error();
  out.resize(file.size());
  if (!file.readAll(out.data())) return "cut short while read";
  return {};
}

}  // namespace pelloran
