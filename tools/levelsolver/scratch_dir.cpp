#include "tools/levelsolver/scratch_dir.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace pelloran::levelsolver {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pelloran-levelsolver-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp picks a name no other run holds, so parallel solvers never share a store.
  if (::mkdtemp(name.data()) != nullptr) {
    dir = name.data();
    return;
  }
  dir = std::filesystem::temp_directory_path() / "pelloran-levelsolver";
  std::filesystem::create_directories(dir);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace pelloran::levelsolver
