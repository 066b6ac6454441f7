/*
 * Sends debug lines to as many as three sinks: stderr, a file and a list in memory. line() and
 * info() take the lock and pass the text to keep(), which relies on them holding it because one
 * thread cannot lock a std::mutex twice. Until openFile() succeeds, lines go to memory and, from
 * line(), to stderr.
 */
#include "engine/core/log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace pelloran {

Log::Log() = default;
Log::~Log() = default;

void Log::FileCloser::operator()(std::FILE* f) const { std::fclose(f); }

void Log::line(std::string_view text) {
  const std::lock_guard<std::mutex> one(writing);
  if (echoToStderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  keep(text);
}

void Log::info(std::string_view text) {
  const std::lock_guard<std::mutex> one(writing);
  keep(text);
}

void Log::keep(std::string_view text) {
  if (file) {
    std::fprintf(file.get(), "%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(file.get());
  }
  // A long session would otherwise grow this without end; drop the oldest quarter at a time.
  if (history.size() >= kKeptLines) history.erase(history.begin(), history.begin() + kKeptLines / 4);
  // At 4096 kept lines the oldest 1024 go, which leaves 3073 after this one.
  history.emplace_back(text);
}

bool Log::openFile(const std::string& path) {
  namespace fs = std::filesystem;
  // A missing file yields the largest possible size but also sets this, which keeps it from being
  // renamed.
  std::error_code ignored;
  const fs::path target = path;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ignored);
  // Sessions append; a log grown past the cap starts again, the previous one kept beside it.
  if (fs::file_size(target, ignored) > kMaxFileBytes && !ignored) fs::rename(target, path + ".old", ignored);
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) {
    std::fprintf(stderr, "cannot open log file %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  const std::lock_guard<std::mutex> one(writing);
  // This closes a file opened earlier, under the lock so that no writer is using it.
  file.reset(f);
  return true;
}

void Log::clear() {
  const std::lock_guard<std::mutex> one(writing);
  history.clear();
}

bool Log::contains(std::string_view text) const {
  const std::lock_guard<std::mutex> one(writing);
  for (const std::string& l : history)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace pelloran
