#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/content_path.h"

namespace pelloran {

class ClipCache;
class TemplateCache;

/// How the engine runs: chosen on the command line or by a test.
struct EngineConfig {
  /// No window and no audio device; every frame lasts exactly `headlessFrameTime`.
  bool headless = false;
  float headlessFrameTime = 1.0f / 60.0f;
  /// Root of scenes/, templates/, levels/, art/, sounds/.
  std::string contentDir = defaultContentDir();
  /// The game's settings file (addresses, share text); empty: settings.json in `contentDir`.
  std::string settingsFile;
  /// Where the saved progress lives; empty: the user's data directory.
  std::string dataDir;
  /// Parsed templates shared with other engines (a tool replaying a level); none: each scene
  /// load reads its templates from disk.
  std::shared_ptr<TemplateCache> templates;
  /// Clips shared with other engines that have no sound device either (a tool replaying a
  /// level); none: each engine reads and decodes its sounds.
  std::shared_ptr<ClipCache> clips;
  /// Keep progress in memory only, with no file (tools that play levels over and over).
  bool memoryStore = false;
  /// Where rasterised art and the fonts' lookup are kept between sessions; empty: made afresh
  /// each run.
  std::string cacheDir;
  /// Also write the debug log here; empty: stderr only.
  std::string logFile;
  /// The system language to report instead of the desktop's (a code such as "ja" or "pt-BR").
  std::string language;
  /// Scene to start in; empty: the game's first scene.
  std::string startScene;
  /// Quit after this many frames; 0: run until quit.
  long frames = 0;
  /// Replay this recorded input; record the session's input to that file.
  std::string inputFile;
  std::string recordFile;
  /// Write the saved progress to this file, or read it from that one, instead of playing.
  std::string exportProgressFile;
  std::string importProgressFile;
  /// Take the workshop level in this shared level's file as the level being built, instead of
  /// playing.
  std::string importLevelFile;
  /// Print the monotonic clock's reading (ns) once the first frame is shown: start-up is timed
  /// from outside against it.
  bool printFirstFrameTime = false;
  /// Write a PNG of the last frame here on exit.
  std::string screenshotFile;
  bool fullscreen = false;
  /// Where the window's size and full-screen state are kept between sessions; empty: not kept.
  std::string windowMemoryFile;
  bool debugPhysics = false;
  /// In a frame between two physics steps, show the bodies that far between their poses before
  /// and after the last step, so every frame moves (the physics is the same). Unset: in a
  /// window yes, headless no (tests and tools see the steps as they are).
  std::optional<bool> blendPhysicsPoses;
  /// A sprite drawn at a size it has no raster for yet, having one at another size, is drawn
  /// from that one scaled while the right one is made on a worker, and sharp from the frame it
  /// is ready. Unset: in a window yes, headless no (every picture drawn from the right rasters).
  std::optional<bool> drawNearestRaster;
  /// Keep the debug log out of stderr (tests).
  bool quietLog = false;
};

}  // namespace pelloran
