// One level-sized frame drawn through the engine's renderer and through bare SDL2 with the
// identical draw list, both on SDL's software renderer. The labels go through the UI and its
// text cache; the bare half blits the same text images, made once.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sprite_fragment.h"
#include "engine/register_engine_components.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/font_text_rasterizer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"

namespace pelloran {
namespace {

// The visible height is twice the orthographic size, so 720 / (2 * 5) = 72. EngineFrame's camera
// size and the 1280 x 720 numbers below have to change with it, or the two halves draw different
// pictures.
constexpr float kPixelsPerUnit = 72.0f;  // orthographic size 5 on a 720-pixel-high screen
constexpr int kSprites = 200;
constexpr int kFragments = 100;          // three triangles each
// BareFrame builds one index list from this count and uses it for each line, so all lines need
// exactly this many points.
constexpr int kLinePoints = 25;
const std::string kArt = std::string(PELLORAN_CONTENT_DIR) + "/art/";
const Color kLabelColor{1.0f, 0.95f, 0.6f, 1.0f};

// The draw list, in world units, shared by both paths.
struct SpriteDraw {
  std::string file;
  Vec2 position;
  float scale;
  // Degrees, counter-clockwise in the y-up world. SDL turns clockwise on its y-down screen, so
  // addCopy negates it.
  float angle;
  int layer;
  int order;
};
// A label's rectangle: centre and size in design pixels (origin bottom-left).
struct LabelDraw {
  std::string text;
  Vec2 centre;
  Vec2 size;
  int fontSize;
};
struct Scene {
  // The scale makes a picture 32 local units wide span the window: 32 * (1280 / 72 / 32) * 72 =
  // 1280 pixels.
  SpriteDraw background{"bg_forest_sky.svg", Vec2(0.0f, 1.6f), 1280.0f / 72.0f / 32.0f, 0.0f, 0, 0};
  std::vector<SpriteDraw> sprites;
  std::vector<Vec2> fragmentCentres;
  std::vector<Vec2> fragmentShape;  // a pentagon, local
  std::vector<std::vector<Vec3>> lines;
  std::vector<LabelDraw> labels{{"Score 12500", Vec2(120.0f, 690.0f), Vec2(220.0f, 40.0f), 28},
                                {"Level 14", Vec2(640.0f, 690.0f), Vec2(200.0f, 40.0f), 28},
                                {"Balls 2", Vec2(1160.0f, 690.0f), Vec2(200.0f, 40.0f), 28},
                                {"\u30ec\u30d9\u30eb\u30af\u30ea\u30a2", Vec2(640.0f, 400.0f), Vec2(400.0f, 60.0f), 40},
                                {"\u0646\u062c\u0627\u062d \u0627\u0644\u0645\u0633\u062a\u0648\u0649", Vec2(640.0f, 320.0f), Vec2(400.0f, 60.0f), 40}};
  Scene() {
    // A grid of 20 columns and 10 rows, each sprite turned 7 degrees further than the last. Number
    // 47 is in column 7, row 2: a block at (-2.4, -2.6) turned 329 degrees.
    for (int i = 0; i < kSprites; ++i)
      sprites.push_back({i % 2 ? "block_wood.svg" : "plank_wood.svg",
                         Vec2(-8.0f + 0.8f * static_cast<float>(i % 20), -4.0f + 0.7f * static_cast<float>(i / 20)),
                         0.5f, 7.0f * static_cast<float>(i), 1, 1});
    for (int i = 0; i < kFragments; ++i)
      fragmentCentres.push_back(Vec2(-7.5f + 1.5f * static_cast<float>(i % 10), -3.5f + 0.8f * static_cast<float>(i / 10)));
    for (int k = 0; k < 5; ++k) {
      // Corners 72 degrees apart on a circle of radius 0.3. That keeps them inside the sprite's
      // -0.5 to 0.5 square, so adding 0.5 gives texture coordinates between 0.2 and 0.8.
      const float a = glm::two_pi<float>() * static_cast<float>(k) / 5.0f;
      fragmentShape.push_back(Vec2(std::cos(a), std::sin(a)) * 0.3f);
    }
    for (int l = 0; l < 2; ++l) {
      std::vector<Vec3> points;
      for (int i = 0; i < kLinePoints; ++i) {
        // Dividing by one less than the count puts the end points exactly at -7 and 7. The curve
        // is an arch: for the first line y is 2 in the middle and 2 - 0.04 * 49 = 0.04 at the
        // ends, and the second line runs one unit lower.
        const float x = -7.0f + 14.0f * static_cast<float>(i) / (kLinePoints - 1);
        points.push_back(Vec3(x, 2.0f - 0.04f * x * x - static_cast<float>(l), 0.0f));
      }
      lines.push_back(points);
    }
  }
};

// ---------------------------------------------------------------------------------------------
// Through the engine

struct EngineFrame {
  std::unique_ptr<Engine> engine;
  // Turns the scene into engine objects and does the first-time work here, so that the timed loop
  // has only renderFrame left to call.
  explicit EngineFrame(const Scene& scene) {
    EngineConfig c;
    c.headless = true;
    c.quietLog = true;
    // Runs again for each EngineFrame the program builds, so it must tolerate repeated calls.
    registerEngineComponents();
    engine = std::make_unique<Engine>(c);
    GameObject& cam = engine->createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>().orthographicSize = 5.0f;
    auto addSprite = [&](const SpriteDraw& d, const char* layer) {
      GameObject& o = engine->createObject(d.file);
      o.transform().setLocalPosition(Vec3(d.position, 0.0f));
      o.transform().setLocalScale(Vec3(d.scale));
      o.transform().setLocalRotation(rotationZ(d.angle));
      SpriteRenderer& s = o.addComponent<SpriteRenderer>();
      s.sprite = d.file;
      s.sortingLayer = layer;
      s.orderInLayer = d.order;
    };
    addSprite(scene.background, "Background");
    for (const SpriteDraw& d : scene.sprites) addSprite(d, "Default");
    // The renderer draws the pieces the physics world keeps, as it keeps a shattered sprite's.
    FragmentGroup pieces;
    for (Vec2 centre : scene.fragmentCentres) {
      GameObject& o = engine->createObject("Piece");
      pieces.pieces.emplace_back(&o);
      o.transform().setLocalPosition(Vec3(centre, 0.0f));
      SpriteFragment& f = o.addComponent<SpriteFragment>();
      f.sprite = "block_wood.svg";
      f.points = scene.fragmentShape;
      // Here v grows upwards with local y; BareFrame flips it for SDL, whose v grows downwards.
      // Corner (0.3, 0) maps to (0.8, 0.5) in both.
      for (Vec2 p : scene.fragmentShape) f.uvs.push_back(p + Vec2(0.5f));
    }
    engine->physics().fragmentGroups().push_back(std::move(pieces));
    for (const auto& points : scene.lines) {
      LineRenderer& line = engine->createObject("Line").addComponent<LineRenderer>();
      line.positions = points;
      line.texture = "band.svg";
      line.textureScale = Vec2(0.0f, 1.0f);
      // Full width in world units. The bare half offsets its edges by half of this, 0.075, to each
      // side, so the two values go together.
      line.startWidth = line.endWidth = 0.15f;
      line.sortingLayer = "Foreground";
    }
    GameObject& canvas = engine->createObject("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<UIRect>();
    for (const LabelDraw& d : scene.labels) {
      GameObject& o = engine->createObject(d.text, &canvas);
      UIRect& rect = o.addComponent<UIRect>();
      // With both anchors on the parent's bottom-left corner, anchoredPosition can take the centre
      // in design pixels unchanged.
      rect.anchorMin = rect.anchorMax = Vec2(0.0f);
      rect.anchoredPosition = d.centre;
      rect.sizeDelta = d.size;
      UILabel& label = o.addComponent<UILabel>();
      label.text = d.text;
      label.fontSize = d.fontSize;
      label.color = kLabelColor;
    }
    // The whole draw list every frame, as the bare half draws it: a still frame would otherwise
    // come from the kept backdrop.
    engine->renderer().setBackdropCache(false);
    engine->runFrame();
    engine->renderer().renderFrame();  // rasterises every texture once
  }
};

// ---------------------------------------------------------------------------------------------
// Bare SDL2: the same calls with everything precomputed

int bucketSide(float longSide) {
  // The renderer's raster steps: eighth octaves of the longer side, rounded up.
  const float steps = 8.0f * std::log2(std::max(longSide, 1.0f)) - 1e-3f;
  // A long side of 100 gives 8 * log2(100) = 53.15, rounded up to step 54, and 2^(54/8) comes to
  // 108 pixels. The small amount taken off above keeps an exact step such as 64 from slipping to
  // the next one through float error. The clamp limits sides to 8 to 4096 pixels.
  const int step = std::clamp(static_cast<int>(std::ceil(steps)), 24, 96);
  return static_cast<int>(std::round(std::exp2(static_cast<float>(step) / 8.0f)));
}

// Size of the art in local units, at 100 SVG units each, read from the file's text. The file must
// carry a viewBox in double quotes with its four numbers separated by spaces. It is read again on
// each call, so call this during setup and not from draw.
Vec2 svgLocalSize(const std::string& file) {
  std::ifstream in(kArt + file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  const std::size_t at = s.find("viewBox=\"");
  // The 9 skips the length of the search text, leaving the stream at the first number.
  std::istringstream box(s.substr(at + 9, 80));
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
  box >> x >> y >> w >> h;
  return Vec2(w, h) / 100.0f;
}

// Moves the world origin to the middle of the window and flips y: (-8, -4) becomes (64, 648).
Vec2 toPixels(Vec2 w) { return Vec2(640.0f + w.x * kPixelsPerUnit, 360.0f - w.y * kPixelsPerUnit); }

// An unrotated image's edges on whole pixels, each rounded, as the engine places them.
SDL_FRect onWholePixels(const SDL_FRect& r) {
  // Rounding the edges and not the size keeps neighbours touching. With x 10.4 and width 5.3 the
  // edges go to 10 and 16, a width of 6, where rounding the width alone would give 5.
  const float left = std::round(r.x), top = std::round(r.y);
  return SDL_FRect{left, top, std::round(r.x + r.w) - left, std::round(r.y + r.h) - top};
}

// The constructor loads textures and works out vertices, indices and rectangles; draw then only
// issues SDL calls, which is what makes it a fair lower bound to time.
struct BareFrame {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  // Owns the art textures, keyed by file and raster side. The copies, fragmentTexture and
  // lineTexture only borrow from it.
  std::map<std::pair<std::string, int>, SDL_Texture*> textures;
  struct Copy {
    SDL_Texture* texture;
    SDL_FRect dst;
    double angle;
  };
  std::vector<Copy> copies;
  SDL_Texture* fragmentTexture = nullptr;
  std::vector<std::vector<SDL_Vertex>> fragments;
  // Three triangles fanned out from corner 0, which fits a five-cornered convex shape only;
  // another corner count in the scene needs another list.
  std::vector<int> fanIndices{0, 1, 2, 0, 2, 3, 0, 3, 4};
  SDL_Texture* lineTexture = nullptr;
  std::vector<std::vector<SDL_Vertex>> lines;
  std::vector<int> lineIndices;
  std::vector<Copy> labels;
  std::vector<SDL_Texture*> labelTextures;

  SDL_Texture* texture(const std::string& file, Vec2 pixels) {
    const Vec2 local = svgLocalSize(file);
    const int side = bucketSide(std::max(pixels.x, pixels.y));
    // A new key starts as null, and because this is a reference, the assignment further down
    // stores the texture in the map.
    auto& slot = textures[{file, side}];
    if (slot) return slot;
    const float aspect = local.x / local.y;
    // The bucket side goes to the longer edge and the other follows the aspect: side 108 at 2:1
    // gives 108 x 54, at 1:2 it gives 54 x 108. Neither falls below one pixel.
    const int w = std::max(1, static_cast<int>(std::round(aspect >= 1.0f ? side : side * aspect)));
    const int h = std::max(1, static_cast<int>(std::round(aspect >= 1.0f ? side / aspect : side)));
    SDL_RWops* in = SDL_RWFromFile((kArt + file).c_str(), "rb");
    SDL_Surface* image = IMG_LoadSizedSVG_RW(in, w, h);
    // The sized SVG loader leaves the stream open, so it is closed here.
    SDL_RWclose(in);
    slot = SDL_CreateTextureFromSurface(renderer, image);
    SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);  // as the engine samples its art
    SDL_FreeSurface(image);
    return slot;
  }

  void addCopy(const SpriteDraw& d) {
    const Vec2 size = svgLocalSize(d.file) * d.scale * kPixelsPerUnit;
    const Vec2 c = toPixels(d.position);
    copies.push_back({texture(d.file, size), SDL_FRect{c.x - size.x / 2, c.y - size.y / 2, size.x, size.y}, -d.angle});
  }

  explicit BareFrame(const Scene& scene) {
    // The software renderer draws straight into this surface, and differingPixels reads the result
    // from it.
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Must be the first copy added: draw takes the front entry as the background and starts its
    // sprite loop at index 1.
    addCopy(scene.background);
    fragmentTexture = texture("block_wood.svg", Vec2(kPixelsPerUnit));
    for (Vec2 centre : scene.fragmentCentres) {
      std::vector<SDL_Vertex> v;
      for (Vec2 p : scene.fragmentShape) {
        const Vec2 px = toPixels(centre + p);
        v.push_back(SDL_Vertex{{px.x, px.y}, {255, 255, 255, 255}, {p.x + 0.5f, 1.0f - (p.y + 0.5f)}});
      }
      fragments.push_back(v);
    }
    for (const SpriteDraw& d : scene.sprites) addCopy(d);
    for (const auto& points : scene.lines) {
      // The whole length is needed before any vertex, both to choose the raster size and to scale
      // u to 0 to 1.
      float total = 0.0f;
      for (std::size_t i = 0; i + 1 < points.size(); ++i) total += glm::length(Vec2(points[i + 1] - points[i]));
      // Both lines are the same curve at different heights, so they reach the same cached texture
      // and one pointer serves both.
      lineTexture = texture("band.svg", Vec2(total * kPixelsPerUnit, 0.15f * kPixelsPerUnit));
      std::vector<SDL_Vertex> v;
      float along = 0.0f;
      for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 p(points[i]);
        // Direction from the previous point to the next, which smooths the joints; at the ends the
        // point itself stands in for the missing neighbour. These points must differ, since a zero
        // vector cannot be normalized.
        const Vec2 d = Vec2(points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0]);
        const Vec2 n = glm::normalize(Vec2(-d.y, d.x)) * 0.075f;
        if (i > 0) along += glm::length(Vec2(points[i] - points[i - 1]));
        const Vec2 a = toPixels(p + n), b = toPixels(p - n);
        v.push_back(SDL_Vertex{{a.x, a.y}, {255, 255, 255, 255}, {along / total, 0.0f}});
        v.push_back(SDL_Vertex{{b.x, b.y}, {255, 255, 255, 255}, {along / total, 1.0f}});
      }
      lines.push_back(v);
    }
    // Two triangles per segment over the vertex pairs: segment 0 uses 0 1 2, 2 1 3 and segment 1
    // uses 2 3 4, 4 3 5. The 25 points give 24 segments and 144 indices.
    for (int i = 0; i + 1 < kLinePoints; ++i)
      for (int k : {0, 1, 2, 2, 1, 3}) lineIndices.push_back(2 * i + k);
    addLabels(scene);
  }

  // The same text images the UI makes (same fonts, same style), uploaded once; placed at the
  // top-left of each rectangle as an upper-left aligned label is.
  void addLabels(const Scene& scene) {
    Log log;
    log.setEchoToStderr(false);
    FontTextRasterizer text(log);
    for (const LabelDraw& d : scene.labels) {
      TextStyle style;
      style.pixelSize = d.fontSize;
      style.color = kLabelColor;
      style.wrapWidth = static_cast<int>(d.size.x);
      const std::shared_ptr<const TextImage> image = text.image(d.text, style);
      const Image& pixels = image->pixels;
      // The surface borrows the pixel memory, so image has to stay alive until the texture has
      // been made from it. The cast only satisfies SDL's signature; the pixels are just read.
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width,
                                                          pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
      SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
      SDL_FreeSurface(s);
      labelTextures.push_back(t);
      // From a centre with y up to a top-left corner with y down: the score label at (120, 690),
      // sized 220 x 40, lands at (10, 10).
      const float x = std::round(d.centre.x - d.size.x * 0.5f);
      const float y = std::round(720.0f - (d.centre.y + d.size.y * 0.5f));
      labels.push_back({t, SDL_FRect{x, y, static_cast<float>(pixels.width), static_cast<float>(pixels.height)}, 0.0});
    }
  }

  // Textures go before the renderer that made them, and the surface goes last because the renderer
  // draws into it.
  ~BareFrame() {
    for (SDL_Texture* t : labelTextures) SDL_DestroyTexture(t);
    for (auto& [key, t] : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  // Later calls paint over earlier ones, so this order decides what is in front: background,
  // fragments, sprites, lines, labels. It has to agree with the engine's sorting or
  // differingPixels will count the overlaps.
  void draw() {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect content{0, 0, 1280, 720};
    SDL_SetRenderDrawColor(renderer, 135, 199, 235, 255);
    SDL_RenderFillRect(renderer, &content);
    SDL_RenderSetClipRect(renderer, &content);
    const Copy& bg = copies.front();
    const SDL_FRect background = onWholePixels(bg.dst);
    SDL_RenderCopyF(renderer, bg.texture, nullptr, &background);
    for (const auto& v : fragments)
      SDL_RenderGeometry(renderer, fragmentTexture, v.data(), static_cast<int>(v.size()), fanIndices.data(),
                         static_cast<int>(fanIndices.size()));
    for (std::size_t i = 1; i < copies.size(); ++i) {
      SDL_SetTextureColorMod(copies[i].texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(copies[i].texture, 255);
      // The null centre turns the image about the middle of its rectangle. Turned sprites keep
      // their fractional position, unlike the background and labels.
      SDL_RenderCopyExF(renderer, copies[i].texture, nullptr, &copies[i].dst, copies[i].angle, nullptr, SDL_FLIP_NONE);
    }
    for (const auto& v : lines)
      SDL_RenderGeometry(renderer, lineTexture, v.data(), static_cast<int>(v.size()), lineIndices.data(),
                         static_cast<int>(lineIndices.size()));
    for (const Copy& label : labels) {
      SDL_SetTextureColorMod(label.texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(label.texture, 255);
      const SDL_FRect placed = onWholePixels(label.dst);
      SDL_RenderCopyF(renderer, label.texture, nullptr, &placed);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
  }
};

// How many pixels the two halves' frames differ in visibly: a check that they draw one frame.
int differingPixels() {
  const Scene scene;
  EngineFrame ours(scene);
  BareFrame bare(scene);
  const Image a = ours.engine->renderer().captureFrame();
  bare.draw();
  int differing = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) {
      // The pitch is in bytes, and dividing by 4 turns it into an index of 32-bit pixels.
      const Uint32 pixel = static_cast<const Uint32*>(bare.surface->pixels)[y * bare.surface->pitch / 4 + x];
      Uint8 r = 0, g = 0, b = 0;
      SDL_GetRGB(pixel, bare.surface->format, &r, &g, &b);
      const Color c = a.pixel(x, y);
      // The largest difference in a single channel decides: red 200 against 170 is 30 steps and
      // counts, while 10 steps in all three channels does not.
      const float d = std::max({std::abs(c.r - r / 255.0f), std::abs(c.g - g / 255.0f), std::abs(c.b - b / 255.0f)});
      if (d > 24.0f / 255.0f) ++differing;
    }
  return differing;
}

void BM_EngineFrame(benchmark::State& state) {
  const Scene scene;
  EngineFrame frame(scene);
  for (auto _ : state) frame.engine->renderer().renderFrame();
}
// The minimum time becomes part of the reported name, and main looks the result up by that name.
// Changing it here without changing main's key makes the ratio line disappear.
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BareSdlFrame(benchmark::State& state) {
  const Scene scene;
  BareFrame frame(scene);
  for (auto _ : state) frame.draw();
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

/// Prints as usual and keeps each benchmark's real time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Filled in each benchmark's own time unit, milliseconds for both here. The ratio holds only
  // while the two units are equal.
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    // Keeps iteration runs and passes over aggregates such as means; a repeated run replaces the
    // earlier value of the same name.
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) seconds[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace
}  // namespace pelloran

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  pelloran::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto ours = reporter.seconds.find("BM_EngineFrame/min_time:2.000");
  const auto bare = reporter.seconds.find("BM_BareSdlFrame/min_time:2.000");
  // A command-line filter can leave out either benchmark, and then no ratio is printed.
  if (ours != reporter.seconds.end() && bare != reporter.seconds.end() && bare->second > 0.0)
    std::printf("engine frame / bare SDL2 frame: %.3f (goal: at most 1.2)\n", ours->second / bare->second);
  // Filtering at sprite edges differs by a few hundred pixels; a missing or misplaced draw by
  // thousands, and then the ratio compares two different pictures.
  const int differing = pelloran::differingPixels();
  // Half a percent of the frame, 4608 pixels.
  const int allowed = 1280 * 720 / 200;
  std::printf("pixels that differ between the two frames: %d of %d (at most %d)\n", differing, 1280 * 720, allowed);
  benchmark::Shutdown();
  // The exit code depends on the picture comparison alone; a ratio above the goal is printed but
  // does not fail the run.
  return differing <= allowed ? 0 : 1;
}
