// Frame times in a real window: levels played from their recordings, then a zoom out and back,
// each frame timed and put in a phase (aiming, flight, shattering, result, zoom), with the time
// from one SDL_RenderPresent to the next, the share of frames over 16.7 ms and the still frames
// in flight (ball and camera where the frame before left them). Then the control: bare SDL in a
// window of the same size, filling per frame as many screens as the game's frame did (fill: the
// mean screens of pixels a frame filled), paced the same.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_frame_time_bench [WxH] [--vsync] [--stepped] [LEVEL…]
//
// Game frames advance by a fixed 1/60 s, so a recording replays as it does headless. Without
// --vsync the window's vertical sync is off, so a frame's work is timed apart from its wait.
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/renderer.h"
#include "game/actors/slingshot.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<Clock::time_point> presents;

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

// Every present of the process passes here, the engine's and the control's alike.
extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  real(renderer);
  presents.push_back(Clock::now());
}

namespace pelloran {
namespace {

enum Phase { kAiming, kFlight, kShattering, kResult, kZoom, kZoomWarm, kOther, kPhaseCount };
constexpr std::array<const char*, kPhaseCount> kPhaseNames = {"aiming", "flight", "shattering", "result",
                                                              "zoom cold", "zoom warm", "other"};
/// A second of frames after a bottle lands or breaks counts as shattering.
constexpr long kShatterFrames = 60;
constexpr long kFrameLimit = 120 * 60;
/// Frames played on after the recording's last input: the result panel comes in.
constexpr long kResultFrames = 240;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;
/// World units a second past which a ball's body counts as moving.
constexpr float kMovingSpeed = 0.05f;

struct Frame {
  Phase phase = kOther;
  double workMs = 0.0;
  /// Since the present before, 0 for the first.
  double presentMs = 0.0;
  double overdraw = 0.0;
  bool still = false;
  /// The game clock stood: the window lost its focus (another program's window on the same
  /// display), so the run does not measure play.
  bool paused = false;
};

struct Run {
  std::vector<Frame> frames;
  std::string backend;
};

std::string recordingText(int level) {
  std::ifstream in(std::string(PELLORAN_RECORDINGS_DIR) + "/level" + std::to_string(level) + "_clear.txt");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path benchFolder(const char* name) { return std::filesystem::temp_directory_path() / name; }

/// `stepped` (--stepped): the bodies shown as the physics steps left them, not blended.
EngineConfig windowConfig(bool stepped) {
  EngineConfig c;
  c.blendPhysicsPoses = !stepped;
  c.quietLog = true;
  c.dataDir = benchFolder("pelloran-frame-time-bench").string();
  c.cacheDir = benchFolder("pelloran-frame-time-bench-cache").string();
  return c;
}

/// A window of the given size, or nullptr (and a message) when there is no display.
std::unique_ptr<Engine> windowedEngine(int width, int height, bool stepped) {
  auto engine = std::make_unique<Engine>(windowConfig(stepped));
  if (!engine->renderer().hasWindow()) {
    std::fprintf(stderr, "no window: run under a display (xvfb-run)\n");
    return nullptr;
  }
  engine->renderer().setWindowSize(width, height);
  resetGameStatics();
  prepareGame(*engine);
  return engine;
}

/// What the eye follows in flight: the thrown ball and the camera.
struct View {
  Vec3 ball{0.0f};
  Vec3 camera{0.0f};
  float zoom = 0.0f;
  /// The ball's body is moving: a frame that shows it where the last one did is a still frame.
  bool ballMoving = false;
  bool samePlace(const View& o) const { return ball == o.ball && camera == o.camera && zoom == o.zoom; }
};

View stepView(const Engine& engine) {
  View v;
  if (const SlingShot* sling = SlingShot::inScene(engine))
    if (const GameObject* ball = sling->birdToThrow.get()) {
      v.ball = ball->transform().worldPosition();
      const Rigidbody2D* body = ball->getComponent<Rigidbody2D>();
      v.ballMoving = body && glm::length(body->velocity()) > kMovingSpeed;
    }
  if (const Camera* camera = Camera::main(engine)) {
    v.camera = camera->transform().worldPosition();
    v.zoom = camera->orthographicSize;
  }
  return v;
}

/// Ball and camera as the frame just drawn showed them: the bodies the way between their last
/// two steps that the frame was drawn at, as the engine blends them for drawing (unless stepped).
View viewOf(Engine& engine) {
  const bool blended = engine.config().blendPhysicsPoses.value_or(true);
  const Time& t = engine.time();
  if (blended) engine.physics().showBlendedPoses((t.time - t.fixedTime) / t.fixedDeltaTime);
  const View v = stepView(engine);
  if (blended) engine.physics().restoreStepPoses();
  return v;
}

bool resultShown(const Engine& engine) {
  const GameManager* level = engine.findObjectOfType<GameManager>();
  const GameObject* panel = level ? level->gameOverPanel.get() : nullptr;
  return panel && panel->activeInHierarchy();
}

SlingshotState slingState(const Engine& engine) {
  const SlingShot* sling = SlingShot::inScene(engine);
  return sling ? sling->slingShootState : SlingshotState::Idle;
}

/// Runs frames the way the window loop does: each starts once the last was shown, and waits for
/// its slot before it is shown. A frame's work is its time less that wait.
class FrameTimer {
 public:
  explicit FrameTimer(Engine& e) : engine(e) {}

  Frame run() {
    const std::size_t presentsBefore = presents.size();
    const long shownBefore = engine.renderer().framesShown();
    const Clock::time_point start = Clock::now();
    engine.runFrame(kFrameSeconds);
    const Clock::time_point end = Clock::now();
    const bool shown = engine.renderer().framesShown() != shownBefore;
    Frame f;
    f.workMs = milliseconds(end - start) - (shown ? 1000.0 * engine.renderer().lastPresentWaitSeconds() : 0.0);
    if (!shown) engine.renderer().waitForNextFrame();
    if (presents.size() > presentsBefore && presentsBefore > 0)
      f.presentMs = milliseconds(presents.back() - presents[presentsBefore - 1]);
    f.overdraw = engine.renderer().lastFrameStats().overdraw;
    f.paused = engine.time().paused;
    return f;
  }

 private:
  Engine& engine;
};

void playLevel(Engine& engine, int level, Run& out) {
  std::string error;
  std::unique_ptr<InputScript> script = InputScript::parse(recordingText(level), error);
  if (!script) {
    std::fprintf(stderr, "level %d: no recording (%s)\n", level, error.c_str());
    return;
  }
  const InputScript& input = *script;
  engine.playInput(std::move(script));
  if (!engine.loadSceneNow(levelSceneName(level))) {
    std::fprintf(stderr, "level %d did not load\n", level);
    return;
  }
  FrameTimer timer(engine);
  long lastShatter = -kShatterFrames;
  int bottlesDown = Global::count;
  std::size_t bottles = engine.findObjectsWithTag("Pig").size();
  View before = viewOf(engine);
  long tail = kResultFrames;
  for (long frame = 0; frame < kFrameLimit && tail > 0 && !engine.quitRequested(); ++frame) {
    if (input.finished()) --tail;
    const SlingshotState stateBefore = slingState(engine);
    Frame f = timer.run();
    const View now = viewOf(engine);
    const std::size_t bottlesNow = engine.findObjectsWithTag("Pig").size();
    if (Global::count != bottlesDown || bottlesNow != bottles) lastShatter = frame;
    bottlesDown = Global::count;
    bottles = bottlesNow;
    const bool result = resultShown(engine);
    // A frame that changes the sling's state (the grab, the throw, the landing) is neither phase.
    const SlingshotState steady = stateBefore == slingState(engine) ? stateBefore : SlingshotState::Idle;
    f.phase = now.zoom != before.zoom             ? kZoom
              : result                               ? kResult
              : frame - lastShatter < kShatterFrames ? kShattering
              : steady == SlingshotState::BirdFlying ? kFlight
              : steady == SlingshotState::UserPulling ? kAiming
                                                      : kOther;
    f.still = f.phase == kFlight && now.ballMoving && now.samePlace(before);
    before = now;
    out.frames.push_back(f);
  }
}

/// The mouse wheel out by `steps` one step a frame, a second's rest, and back in: the first time
/// with no rasters made for those zooms yet (`phase` kZoom), the next time warm (kZoomWarm).
void zoomOutAndIn(Engine& engine, int steps, Phase phase, Run& out) {
  FrameTimer timer(engine);
  View before = viewOf(engine);
  const auto frame = [&](float wheel) {
    if (wheel != 0.0f) engine.input().inject({InputEvent::Kind::Wheel, Vec2(640.0f, 360.0f), 0, wheel});
    Frame f = timer.run();
    const View now = viewOf(engine);
    f.phase = now.zoom != before.zoom ? phase : kOther;
    before = now;
    out.frames.push_back(f);
  };
  for (int i = 0; i < steps; ++i) frame(-1.0f);
  for (int i = 0; i < 60; ++i) frame(0.0f);
  for (int i = 0; i < steps; ++i) frame(1.0f);
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())) - 1.0));
  return values[at];
}

void printRow(const char* name, const std::vector<double>& work, const std::vector<double>& present, int still, double fill) {
  const long over = std::count_if(work.begin(), work.end(), [](double ms) { return ms > kBudgetMs; });
  std::printf("%-11s %5zu  %6.1f %6.1f %6.1f %6.1f  %5.1f %%   %6.1f %6.1f %6.1f %6.1f  %5d  %4.1f\n", name, work.size(),
              percentile(work, 0.5), percentile(work, 0.95), percentile(work, 0.99), percentile(work, 1.0),
              work.empty() ? 0.0 : 100.0 * static_cast<double>(over) / static_cast<double>(work.size()),
              percentile(present, 0.5), percentile(present, 0.95), percentile(present, 0.99),
              percentile(present, 1.0), still, fill);
}

void report(const char* title, const Run& run) {
  std::printf("\n%s (%s)\n", title, run.backend.c_str());
  std::printf("%-11s %5s  %6s %6s %6s %6s  %7s   %6s %6s %6s %6s  %5s  %4s\n", "phase", "frames", "p50", "p95", "p99",
              "max", ">16.7", "pp50", "pp95", "pp99", "ppmax", "still", "fill");
  for (int p = 0; p < kPhaseCount; ++p) {
    std::vector<double> work;
    std::vector<double> present;
    int still = 0;
    double fill = 0.0;
    for (const Frame& f : run.frames) {
      if (f.phase != p) continue;
      fill += f.overdraw;
      work.push_back(f.workMs);
      if (f.presentMs > 0.0) present.push_back(f.presentMs);
      still += f.still ? 1 : 0;
    }
    if (!work.empty()) printRow(kPhaseNames[p], work, present, still, fill / static_cast<double>(work.size()));
  }
  const long paused = std::count_if(run.frames.begin(), run.frames.end(), [](const Frame& f) { return f.paused; });
  if (paused > 0) std::printf("WARNING: %ld frames with the game clock paused (focus lost): run again on a display of its own\n", paused);
}

/// Bare SDL: a window of the same size showing, each frame, as many blended window-sized copies
/// of one texture as the game's frame filled screens, paced the same way.
Run bareControl(int width, int height, const Run& game) {
  Run out;
  SDL_Window* window = SDL_CreateWindow("control", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) return out;
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  out.backend = info.name;
  SDL_Texture* layer = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xC0000000u | static_cast<std::uint32_t>(i * 2654435761u & 0xFFFFFFu);
  SDL_UpdateTexture(layer, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(layer, SDL_ScaleModeLinear);
  FramePacer pacer;
  pacer.setRate(60);
  for (const Frame& g : game.frames) {
    const std::size_t presentsBefore = presents.size();
    const Clock::time_point start = Clock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_RenderClear(renderer);
    double screens = std::max(g.overdraw, 1.0);
    for (; screens >= 1.0; screens -= 1.0) SDL_RenderCopy(renderer, layer, nullptr, nullptr);
    const SDL_Rect part{0, 0, width, static_cast<int>(screens * height)};
    if (part.h > 0) SDL_RenderCopy(renderer, layer, &part, &part);
    pacer.waitForSlot();
    SDL_RenderPresent(renderer);
    const Clock::time_point end = Clock::now();
    Frame f = g;
    f.workMs = milliseconds(end - start) - 1000.0 * pacer.lastWaitSeconds();
    f.presentMs = presentsBefore > 0 ? milliseconds(presents.back() - presents[presentsBefore - 1]) : 0.0;
    f.still = false;
    out.frames.push_back(f);
  }
  SDL_DestroyTexture(layer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return out;
}

int run(int argc, char** argv) {
  int width = 1280;
  int height = 720;
  std::vector<int> levels;
  bool vsync = false;
  bool shownStepped = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--vsync") {
      vsync = true;
      continue;
    }
    if (std::string(argv[i]) == "--stepped") {
      shownStepped = true;
      continue;
    }
    // A size is "WxH"; a level's number alone must not be read as a width.
    if (int w = 0, h = 0; std::sscanf(argv[i], "%dx%d", &w, &h) == 2) {
      width = w;
      height = h;
      continue;
    }
    levels.push_back(std::atoi(argv[i]));
  }
  if (levels.empty()) levels = {11, 2, 27};
  if (!vsync) setenv("SDL_RENDER_VSYNC", "0", 1);
  // Cold: no rasters kept from an earlier run.
  std::filesystem::remove_all(benchFolder("pelloran-frame-time-bench-cache"));
  Run game;
  for (int level : levels) {
    std::unique_ptr<Engine> engine = windowedEngine(width, height, shownStepped);
    if (!engine) return 1;
    game.backend = engine->renderer().backendName();
    playLevel(*engine, level, game);
  }
  if (std::unique_ptr<Engine> engine = windowedEngine(width, height, shownStepped); engine && engine->loadSceneNow("LEVEL11")) {
    FrameTimer settle(*engine);
    for (int i = 0; i < 240; ++i) game.frames.push_back(settle.run());
    zoomOutAndIn(*engine, 8, kZoom, game);
    zoomOutAndIn(*engine, 8, kZoomWarm, game);
  }
  std::printf("frame-time bench, %d x %d, levels", width, height);
  for (int level : levels) std::printf(" %d", level);
  std::printf("; frame work and present-to-present (pp), ms; vertical sync %s; bodies shown %s\n",
              vsync ? "asked" : "off", shownStepped ? "as stepped" : "blended");
  report("game", game);
  presents.clear();
  report("bare SDL filling the same screens", bareControl(width, height, game));
  return 0;
}

}  // namespace
}  // namespace pelloran

int main(int argc, char** argv) { return pelloran::run(argc, argv); }
