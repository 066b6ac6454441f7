#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/register_engine_components.h"

namespace pelloran::testing {

/// A fresh temporary folder, removed with the object.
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

/// An object by its path from a shown root ("/Canvas/Popup/Title"), shown or hidden itself.
GameObject* findShownOrHidden(const Engine& engine, std::string_view path);

/// A headless engine with quiet logging and a private data folder.
struct HeadlessEngine {
  explicit HeadlessEngine(EngineConfig config = {});
  Engine& operator*() { return *engine; }
  Engine* operator->() { return engine.get(); }
  /// Runs n frames of 1/60 s.
  void frames(int n);
  /// Runs frames until the game clock has advanced by `seconds`.
  void seconds(float s);

  TempDir data;
  std::unique_ptr<Engine> engine;
};

}  // namespace pelloran::testing
