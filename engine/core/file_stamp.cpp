/*
 * Builds text stamps from stat() and later checks them against a fresh one; a file that is still
 * absent matches its "missing" stamp.
 */
#include "engine/core/file_stamp.h"

#include <sys/stat.h>

namespace pelloran {

std::string fileStamp(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "missing";
  return std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + "." +
         std::to_string(info.st_size);
}

std::string stampedPath(const std::string& path) { return fileStamp(path) + "\t" + path; }

bool stampStillHolds(std::string_view stamped) {
  // Splits at the first tab: stamps contain none, so the path may.
  const std::size_t tab = stamped.find('\t');
  return tab != std::string_view::npos && fileStamp(std::string(stamped.substr(tab + 1))) == stamped.substr(0, tab);
}

}  // namespace pelloran
