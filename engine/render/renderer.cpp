#include "engine/render/renderer.h"

#include "engine/core/engine.h"

namespace pelloran {

Renderer::Renderer(Engine& e) : engine(e) {}
Renderer::~Renderer() = default;
bool Renderer::pumpEvents() { return true; }
void Renderer::draw() {}
bool Renderer::saveScreenshot(const std::string& path) {
  engine.log().line("screenshot: no renderer yet, " + path + " not written");
  return false;
}

}  // namespace pelloran
