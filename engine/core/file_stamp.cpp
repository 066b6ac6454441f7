/*
 * Joins the modification seconds, nanoseconds and size with dots; stat() follows links, and any
 * failure of it reads as "missing".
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

}  // namespace pelloran
