/*
 * Keeps the window's size and full-screen state in a small JSON file between runs. The constructor
 * reads the file and applies it to the renderer, and the destructor writes back the state the
 * window has then. A missing or unusable file leaves the default placement in force, and both
 * objects do nothing without a file name or a window.
 */
#include "engine/window_memory.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace pelloran {
namespace {

// A window smaller than this could not show a panel; larger than this is no real screen.
constexpr int kMinSide = 160;
constexpr int kMaxSide = 16384;

// Compared as a 64-bit value, so a huge number is not first cut down to an int that might fall in
// range.
bool sensibleSide(const nlohmann::json& value) {
  return value.is_number_integer() && value.get<long long>() >= kMinSide && value.get<long long>() <= kMaxSide;
}

}  // namespace

std::optional<WindowPlacement> readWindowPlacement(const std::string& file, Log& log) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // With exceptions off, broken JSON yields a discarded value, which fails the object test below.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  // The object test must come first because value() throws on other types. A missing key gives
  // null, which fails its own check.
  if (!doc.is_object() || !sensibleSide(doc.value("width", nlohmann::json())) ||
      !sensibleSide(doc.value("height", nlohmann::json())) || !doc.value("fullscreen", nlohmann::json()).is_boolean()) {
    log.line("window: " + file + " is not a window placement; the window opens at its usual size");
    return std::nullopt;
  }
  return WindowPlacement{doc["width"].get<int>(), doc["height"].get<int>(), doc["fullscreen"].get<bool>()};
}

bool writeWindowPlacement(const std::string& file, const WindowPlacement& placement, Log& log) {
  // A failed directory creation needs no report of its own: the file then fails to open and that
  // is logged.
  std::error_code ignored;
  const std::filesystem::path target = file;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ignored);
  const nlohmann::json doc = {{"width", placement.width}, {"height", placement.height}, {"fullscreen", placement.fullscreen}};
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << doc.dump(2) << '\n';
  // Closing flushes the buffer, so a late write error is caught by the test that follows.
  out.close();
  if (!out) log.line("window: cannot write " + file + "; the window's size is not remembered");
  return static_cast<bool>(out);
}

WindowMemory::WindowMemory(std::string placementFile, Renderer& r, Log& l, bool forceFullscreen)
    : file(std::move(placementFile)), renderer(r), log(l) {
  if (file.empty() || !renderer.hasWindow()) return;
  if (std::optional<WindowPlacement> stored = readWindowPlacement(file, log)) remembered = *stored;
  renderer.setWindowSize(remembered.width, remembered.height);
  if (remembered.fullscreen || forceFullscreen) renderer.setFullscreen(true);
}

// The renderer must still have its window here, as the mode and size are read from it.
WindowMemory::~WindowMemory() {
  if (file.empty() || !renderer.hasWindow()) return;
  WindowPlacement now = remembered;
  now.fullscreen = renderer.fullscreen();
  // A full-screen window has the screen's size; the windowed size to come back to stays as it was.
  if (!now.fullscreen) {
    const auto [width, height] = renderer.windowSize();
    now.width = width;
    now.height = height;
  }
  writeWindowPlacement(file, now, log);
}

}  // namespace pelloran
