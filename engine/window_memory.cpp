#include "engine/window_memory.h"

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/core/replace_file.h"
#include "engine/render/renderer.h"

namespace pelloran {
namespace {

// A window smaller than this could not show a panel; larger than this is no real screen.
constexpr int kMinSide = 160;
constexpr int kMaxSide = 16384;
// A placement is three short fields.
constexpr std::size_t kMostBytes = 4096;

// Compared as a 64-bit value, so a huge number is not first cut down to an int that might fall in
// range.
bool sensibleSide(const nlohmann::json& value) {
  return value.is_number_integer() && value.get<long long>() >= kMinSide && value.get<long long>() <= kMaxSide;
}

}  // namespace

std::optional<WindowPlacement> readWindowPlacement(const std::string& file, Log& log) {
  std::string text;
  if (const std::string error = readRegularFile(file, kMostBytes, text); !error.empty()) {
    // A first start has none; anything else in its place is worth a line.
    if (std::error_code ec; std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
      log.line("window: " + file + " cannot be read (" + error + "); the window opens at its usual size");
    return std::nullopt;
  }
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object() || !sensibleSide(doc.value("width", nlohmann::json())) ||
      !sensibleSide(doc.value("height", nlohmann::json())) || !doc.value("fullscreen", nlohmann::json()).is_boolean()) {
    log.line("window: " + file + " is not a window placement; the window opens at its usual size");
    return std::nullopt;
  }
  return WindowPlacement{doc["width"].get<int>(), doc["height"].get<int>(), doc["fullscreen"].get<bool>()};
}

bool writeWindowPlacement(const std::string& file, const WindowPlacement& placement, Log& log) {
  std::error_code ignored;
  const std::filesystem::path target = file;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ignored);
  const nlohmann::json doc = {{"width", placement.width}, {"height", placement.height}, {"fullscreen", placement.fullscreen}};
  // Written aside and renamed: whatever stands at the path (a FIFO would block a plain open) is replaced.
  const bool written = !replaceFile(file, {doc.dump(2), "\n"});
  if (!written) log.line("window: cannot write " + file + "; the window's size is not remembered");
  return written;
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
