#pragma once

// A headless engine over a scratch content folder with flat-coloured test sprites.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/engine.h"
#include "engine/register_engine_components.h"
#include "engine/render/camera.h"

namespace pelloran::test {

/// A content folder of this process alone: tests run in parallel and must not share files.
inline std::filesystem::path scratchContentDir(const std::string& name) {
  static int made = 0;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("pelloran_render_" + name + "_" + std::to_string(::getpid()) + "_" +
                                     std::to_string(made++));
  std::filesystem::create_directories(dir / "art");
  return dir;
}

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
