/*
 * Names each scratch folder by process id and a counter within the process, which keeps tests
 * running in parallel apart.
 */
#include "tests/support/temp_dir.h"

#include <atomic>
#include <system_error>

#include <unistd.h>

namespace pelloran::testing {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  dir = std::filesystem::temp_directory_path() /
        ("pelloran-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids are reused, so a folder left behind by an earlier process may have this name.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure instead of throwing, and an exception leaving a
  // destructor would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace pelloran::testing
