#include "engine/core/log.h"

#include <cerrno>
#include <cstring>

namespace pelloran {

Log::Log() = default;
Log::~Log() = default;

void Log::FileCloser::operator()(std::FILE* f) const { std::fclose(f); }

void Log::line(std::string_view text) {
  if (echoToStderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  if (file) {
    std::fprintf(file.get(), "%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(file.get());
  }
  // A long session would otherwise grow this without end; drop the oldest quarter at a time.
  if (history.size() >= kKeptLines) history.erase(history.begin(), history.begin() + kKeptLines / 4);
  history.emplace_back(text);
}

bool Log::openFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) {
    std::fprintf(stderr, "cannot open log file %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  file.reset(f);
  return true;
}

bool Log::contains(std::string_view text) const {
  for (const std::string& l : history)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace pelloran
