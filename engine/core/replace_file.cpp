/*
 * Writes a whole file by filling a sibling file and renaming it over the target, and sends a
 * command line's output down the fitting path. writeOutputFile picks by what the path names:
 * standard output, a new or existing regular file through replaceFile, or anything else but a
 * folder through writeThrough. writeAll does the writing for all three, and the first error met is
 * the one reported.
 */
#include "engine/core/replace_file.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelloran {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// write may take fewer bytes than asked, so each part is shortened by what went out until it is
// empty.
std::error_code writeAll(int fd, std::initializer_list<std::string_view> parts) {
  for (std::string_view part : parts) {
    while (!part.empty()) {
      const ssize_t wrote = ::write(fd, part.data(), part.size());
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote < 0) return lastError();
      part.remove_prefix(static_cast<std::size_t>(wrote));
    }
  }
  return {};
}

}  // namespace

std::error_code replaceFile(const std::string& path, std::initializer_list<std::string_view> parts) {
  // Named by process, so that two writers of the same file never share the file set aside.
  const std::string partial = path + "." + std::to_string(::getpid()) + ".part";
  // O_TRUNC clears what an earlier run with the same process id left; O_NOFOLLOW refuses a link
  // standing at that name.
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return lastError();
  std::error_code error;
  // The new file takes the old one's permissions: a file the player keeps private stays so.
  if (struct stat old {}; ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
    error = lastError();
  if (!error) error = writeAll(fd, parts);
  // Closing can report a write that failed late, so it must come before the rename.
  if (::close(fd) != 0 && !error) error = lastError();
  if (!error) std::filesystem::rename(partial, path, error);
  if (error) ::unlink(partial.c_str());
  return error;
}

namespace {

std::string writeThrough(const std::string& path, std::string_view text) {
  // Non-blocking only to open: a FIFO nobody reads is refused instead of waited on.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ENXIO ? "no program reads from it" : lastError().message();
  std::error_code error;
  // Back to blocking, so that writes wait for a slow reader instead of failing with EAGAIN.
  if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    error = lastError();
  if (!error) error = writeAll(fd, {text});
  if (::close(fd) != 0 && !error) error = lastError();
  return error ? error.message() : std::string();
}

}  // namespace

std::string writeOutputFile(const std::string& path, std::string_view text) {
  namespace fs = std::filesystem;
  if (path == "-") {
    const std::error_code error = writeAll(STDOUT_FILENO, {text});
    return error ? error.message() : std::string();
  }
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) {
    if (errno != ENOENT) return lastError().message();
    const fs::path folder = fs::path(path).parent_path();
    if (std::error_code ec; !folder.empty() && !fs::is_directory(folder, ec)) return "no such folder '" + folder.string() + "'";
    const std::error_code error = replaceFile(path, {text});
    return error ? error.message() : std::string();
  }
  if (S_ISDIR(target.st_mode)) return "it is a folder";
  if (!S_ISREG(target.st_mode)) return writeThrough(path, text);
  std::error_code ec;
  // Renaming over a link would replace the link itself, so the file it names is found first.
  const fs::path file = fs::canonical(path, ec);
  if (ec) return ec.message();
  const std::error_code error = replaceFile(file.string(), {text});
  return error ? error.message() : std::string();
}

}  // namespace pelloran
