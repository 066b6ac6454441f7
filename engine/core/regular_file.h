#pragma once

#include <cstddef>
#include <string>

namespace pelloran {

/// A regular file open for reading. Opened without waiting, so a FIFO, a device or a folder
/// where a file is expected is refused at once instead of blocking the start, and refused too
/// when larger than a cap, before anything is read or mapped.
class RegularFile {
 public:
  /// Opens path; when that fails, isOpen() is false and error() says why in a few words.
  RegularFile(const std::string& path, std::size_t maxBytes);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  bool isOpen() const { return fd >= 0; }
  /// "not a regular file", "larger than N bytes", or the system's reason ("No such file or directory").
  const std::string& error() const { return why; }
  /// The size the file had when opened.
  std::size_t size() const { return length; }
  /// Reads size() bytes into `to`; false when the file shrank meanwhile. A read, not a mapping:
  /// a file another program cuts short meanwhile gives a short read, never a SIGBUS.
  bool readAll(void* to) const;

 private:
  int fd = -1;
  std::size_t length = 0;
  std::string why;
};

/// True when path (links followed) is a regular file: safe to open without a FIFO's wait.
bool isRegularFile(const std::string& path);

/// The whole of the regular file at path, at most maxBytes, into `out`. Returns why it could not
/// be read (see RegularFile::error), or an empty text.
std::string readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out);

}  // namespace pelloran
