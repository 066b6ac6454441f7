#pragma once

#include <filesystem>
#include <string>

namespace pelloran::levelsolver {

/// A fresh folder under the system's temporary folder, removed with the object (a run's store).
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::string str() const { return dir.string(); }

 private:
  std::filesystem::path dir;
};

}  // namespace pelloran::levelsolver
