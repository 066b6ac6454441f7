#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace pelloran {

/// The engine's debug log: plain lines to a log file, kept in memory for tests; warnings and errors
/// also to stderr. Lines may be written from any thread.
class Log {
 public:
  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  /// Writes a warning or an error (one line, no newline needed) to every sink.
  void line(std::string_view text);
  /// Writes a line that reports how things go, not that something went wrong: to the log file
  /// and the kept lines, never to stderr, which carries only warnings and errors.
  void info(std::string_view text);

  /// Also writes to this file from now on, making its folder; false (and a line on stderr) if it
  /// cannot be opened. A file past kMaxFileBytes is first moved to `<path>.old`.
  bool openFile(const std::string& path);
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
  /// Stops echoing to stderr (tests that expect noisy failures keep their output clean).
  void setEchoToStderr(bool echo) { echoToStderr = echo; }

  /// The newest lines kept in memory; older ones live only in stderr and the log file.
  static constexpr std::size_t kKeptLines = 4096;

  /// The lines written since start or the last clear() (at most kKeptLines), oldest first. Not
  /// while another thread writes.
  const std::vector<std::string>& lines() const { return history; }
  /// True when some line contains the text.
  bool contains(std::string_view text) const;
  void clear();

 private:
  /// To the file and the kept lines; the caller holds `writing`.
  void keep(std::string_view text);
  struct FileCloser {
    void operator()(std::FILE* f) const;
  };
  std::unique_ptr<std::FILE, FileCloser> file;
  mutable std::mutex writing;
  std::vector<std::string> history;
  bool echoToStderr = true;
};

}  // namespace pelloran
