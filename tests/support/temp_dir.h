#pragma once

#include <filesystem>
#include <string>

namespace pelloran::testing {

/// A fresh scratch folder of this test alone (tests run in parallel, in one process or many),
/// removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return dir; }
  std::string str() const { return dir.string(); }

 private:
  std::filesystem::path dir;
};

}  // namespace pelloran::testing
