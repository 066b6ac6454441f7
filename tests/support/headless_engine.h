#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/register_engine_components.h"
#include "tests/support/temp_dir.h"

namespace pelloran::testing {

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
