#pragma once

// A headless engine over a scratch content folder with flat-coloured test sprites.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/register_engine_components.h"
#include "engine/render/camera.h"
#include "tests/support/temp_dir.h"

namespace pelloran::test {

/// A scratch content folder with an empty art/ in it, removed with the object.
struct ScratchContent : testing::TempDir {
  ScratchContent() { std::filesystem::create_directories(path() / "art"); }
};

/// Writes an SVG of one flat colour, `w` × `h` SVG pixels, into art/.
inline void writeFlatSvg(const std::filesystem::path& content, const std::string& file, const char* fill, int w,
                         int h) {
  std::ofstream(content / "art" / file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\""
                                        << h << "\" viewBox=\"0 0 " << w << " " << h << "\"><rect width=\"" << w
                                        << "\" height=\"" << h << "\" fill=\"" << fill << "\"/></svg>";
}

inline std::unique_ptr<Engine> headlessEngine(const std::filesystem::path& content) {
  EngineConfig c;
  c.headless = true;
  c.quietLog = true;
  c.contentDir = content.string();
  c.dataDir = content.string();
  registerEngineComponents();
  return std::make_unique<Engine>(c);
}

/// A main camera at `position` showing 2 × `orthographicSize` world units of height.
inline Camera& addMainCamera(Engine& engine, Vec3 position = Vec3(0.0f), float orthographicSize = 5.0f) {
  GameObject& o = engine.createObject("Main Camera");
  o.setTag("MainCamera");
  o.transform().setLocalPosition(position);
  Camera& camera = o.addComponent<Camera>();
  camera.orthographicSize = orthographicSize;
  return camera;
}

}  // namespace pelloran::test
