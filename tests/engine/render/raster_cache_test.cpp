/*
 * Checks the rasters kept on disk from two sides: through whole engines that draw an SVG, and on a
 * RasterCache used directly. Each drawnCentre() makes and destroys its own engine, so the folder
 * at cacheDir is what links one draw to the next, as it would link two sessions. The tests change
 * that folder between draws, or fill it by hand, and then look at the pixel drawn, the entries
 * left or the log.
 */
#include "engine/render/raster_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_test_support.h"

namespace pelloran {
namespace {

// A 100 × 100 SVG under a camera showing 10 units of height over 720 pixels: drawn 72 px wide.
constexpr int kDrawnPixels = 72;

class RasterCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.setEchoToStderr(false);
    cacheDir = content / "cache";
    test::writeFlatSvg(content, "red.svg", "#ff0000", 100, 100);
    // The key is made from the SVG's bytes, so they are read back from the file the engine will
    // draw.
    std::ostringstream bytes;
    bytes << std::ifstream(content / "art" / "red.svg").rdbuf();
    svg = bytes.str();
  }

  // Draws red.svg once through a fresh headless engine keeping rasters in `cacheDir`.
  Color drawnCentre() {
    EngineConfig c;
    c.headless = true;
    c.quietLog = true;
    c.contentDir = content.string();
    c.dataDir = content.string();
    c.cacheDir = cacheDir.string();
    registerEngineComponents();
    Engine engine(c);
    test::addMainCamera(engine, Vec3(0.0f, 0.0f, -10.0f), 5.0f);
    engine.createObject("Red").addComponent<SpriteRenderer>().sprite = "red.svg";
    const Color centre = engine.renderer().captureFrame().pixel(640, 360);
    // The engine and its log end with this function, so the answer is noted here for the test to
    // read.
    engineSaidNotCached = engine.log().contains("not cached");
    return centre;
  }

  // The sizes around the drawn one that have an entry.
  std::vector<int> cachedSizes() {
    std::vector<int> sizes;
    RasterCache cache(log, cacheDir.string());
    // Entries cannot be listed by size, so each square size from 36 to 144 is asked for by its
    // key.
    for (int side = kDrawnPixels / 2; side <= kDrawnPixels * 2; ++side)
      if (cache.load(RasterCache::key(svg, side, side))) sizes.push_back(side);
    return sizes;
  }

  static Image flat(int side, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Image image;
    image.width = image.height = side;
    // Filled in place: inserting {r, g, b, 255} pixel by pixel trips GCC 12's -Wstringop-overflow at
    // -O3 inside std::vector's range insert, which writes nothing out of bounds (one of the false
    // positives of GCC's meta-bug 88443).
    image.rgba.resize(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
      image.rgba[i] = r;
      image.rgba[i + 1] = g;
      image.rgba[i + 2] = b;
      image.rgba[i + 3] = 255;
    }
    return image;
  }

  const test::ScratchContent scratch;
  // Refers into `scratch`, which therefore has to be declared, and so constructed, first.
  const std::filesystem::path& content = scratch.path();
  std::filesystem::path cacheDir;
  std::string svg;
  Log log;
  bool engineSaidNotCached = false;
};

TEST_F(RasterCacheTest, AnSvgIsRasterisedAtTheSizeDrawnAndKept) {
  EXPECT_GT(drawnCentre().r, 0.9f);
  const std::vector<int> sizes = cachedSizes();
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_GE(sizes[0], kDrawnPixels);
  // 72 * 109 / 100 is 78 in whole numbers: the raster may be a little larger than drawn, never
  // smaller, which would blur it.
  EXPECT_LE(sizes[0], kDrawnPixels * 109 / 100);
}

TEST_F(RasterCacheTest, ALaterSessionDrawsTheKeptRasterInsteadOfRasterisingAgain) {
  drawnCentre();
  const std::vector<int> sizes = cachedSizes();
  ASSERT_EQ(sizes.size(), 1u);
  // Blue under the red SVG's key can only reach the screen from the cache.
  RasterCache(log, cacheDir.string()).store(RasterCache::key(svg, sizes[0], sizes[0]), flat(sizes[0], 0, 0, 255));
  const Color centre = drawnCentre();
  EXPECT_GT(centre.b, 0.9f);
  EXPECT_LT(centre.r, 0.1f);
}

TEST_F(RasterCacheTest, ABrokenEntryIsRasterisedAgainAndReplaced) {
  drawnCentre();
  const int side = cachedSizes().at(0);
  const std::string key = RasterCache::key(svg, side, side);
  // Takes the first file found, which is the right one because a single draw of a single sprite
  // leaves a single entry.
  const std::filesystem::path entry = *std::filesystem::directory_iterator(cacheDir);
  // Half the file keeps the 12-byte header whole and loses pixels, as a write cut short would.
  std::filesystem::resize_file(entry, std::filesystem::file_size(entry) / 2);
  EXPECT_FALSE(RasterCache(log, cacheDir.string()).load(key));
  EXPECT_GT(drawnCentre().r, 0.9f);
  EXPECT_TRUE(RasterCache(log, cacheDir.string()).load(key));
}

TEST_F(RasterCacheTest, DamagedEntriesAreNotRead) {
  // Lays out an entry as the cache reads it: four bytes of magic, width and height as 32-bit
  // numbers in the machine's byte order, then the pixels.
  auto entry = [](const char* magic, std::uint32_t width, std::uint32_t height, std::size_t pixelBytes) {
    std::string bytes(magic, 4);
    bytes.append(reinterpret_cast<const char*>(&width), sizeof width);
    bytes.append(reinterpret_cast<const char*>(&height), sizeof height);
    bytes.append(pixelBytes, '\x7f');
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each case breaks one rule. A 2 × 2 raster needs 2 * 2 * 4 = 16 bytes of pixels, so 15 and 17
  // are both wrong. The 65536 × 1 entry has all its 262144 bytes, so only a limit on the size can
  // refuse it. The last string is given its length because it holds a zero byte.
  const Case cases[] = {
      {"another format", entry("PRC1", 2, 2, 16)},
      {"no width", entry("PRC2", 0, 2, 16)},
      {"pixels missing", entry("PRC2", 2, 2, 15)},
      {"bytes beyond the pixels", entry("PRC2", 2, 2, 17)},
      {"a size beyond any raster, its pixels all there", entry("PRC2", 1u << 16, 1, std::size_t{4} << 16)},
      {"header cut short", std::string("PRC2\x02\0", 6)},
  };
  std::filesystem::create_directories(cacheDir);
  RasterCache cache(log, cacheDir.string());
  for (const Case& c : cases) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // load() opens it.
    std::ofstream(cacheDir / "k-2x2.raster", std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_FALSE(cache.load("k-2x2")) << c.what;
    EXPECT_FALSE(std::filesystem::exists(cacheDir / "k-2x2.raster")) << c.what << ": removed, so no start reads it again";
  }
  // The same name with the right 16 bytes loads, which shows that the refusals above came from the
  // damage.
  std::ofstream(cacheDir / "k-2x2.raster", std::ios::binary | std::ios::trunc) << entry("PRC2", 2, 2, 16);
  const std::optional<RasterCache::Mapped> whole = cache.load("k-2x2");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->width() * whole->height(), 4);
  EXPECT_EQ(whole->rgba()[15], 0x7f);
}

TEST_F(RasterCacheTest, TheFolderStaysUnderItsCapTheEntriesUsedLongestAgoGoingFirst) {
  // Room for three 16 × 16 entries: a fourth pushes out the one used longest ago.
  const Image image = flat(16, 1, 2, 3);
  // A 12-byte header and 16 * 16 * 4 = 1024 bytes of pixels make 1036, so the cap is 3108 bytes.
  const std::uint64_t entryBytes = 12 + image.rgba.size();
  RasterCache cache(log, cacheDir.string(), 3 * entryBytes);
  for (const char* key : {"a", "b", "c"}) cache.store(key, image);
  ASSERT_TRUE(cache.load("a")) << "a is used again, so b is now the oldest";
  cache.store("d", image);
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(cacheDir)) kept.push_back(entry.path().stem().string());
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"a", "c", "d"}));
  // A later session's cache counts what an earlier one left.
  RasterCache later(log, cacheDir.string(), 3 * entryBytes);
  // From longest ago to latest the folder holds c, a, d. This cache stored none of them, so it can
  // only make room for e by finding them on disk.
  later.store("e", image);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cacheDir), std::filesystem::directory_iterator()), 3);
  EXPECT_FALSE(later.load("c")) << "the oldest of that folder went";
  EXPECT_TRUE(later.load("e"));
}

TEST_F(RasterCacheTest, AFolderThatCannotBeWrittenLogsOnceAndStillDraws) {
  // A plain file stands where the parent folder should be, so the cache folder cannot be made
  // whatever rights the user has.
  std::ofstream(content / "not_a_folder") << "x";
  cacheDir = content / "not_a_folder" / "cache";
  EXPECT_GT(drawnCentre().r, 0.9f);
  EXPECT_TRUE(engineSaidNotCached);
  RasterCache cache(log, cacheDir.string());
  cache.store("k-1x1", flat(1, 0, 0, 0));
  cache.store("k-1x1", flat(1, 0, 0, 0));
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& line) { return line.find("not cached") != std::string::npos; }),
            1);
}

TEST(RasterCacheKey, NamesTheContentAndTheSize) {
  struct Case {
    const char* bytes;
    int width;
    int height;
    bool sameAsFirst;
  };
  // The first case is the reference, compared with itself. The 32 × 64 one has the same area with
  // its sides swapped, so a key made from the pixel count would fail.
  const Case cases[] = {
      {"<svg a/>", 64, 32, true},
      {"<svg b/>", 64, 32, false},
      {"<svg a/> ", 64, 32, false},
      {"<svg a/>", 32, 64, false},
      {"<svg a/>", 64, 33, false},
  };
  const std::string first = RasterCache::key(cases[0].bytes, cases[0].width, cases[0].height);
  for (const Case& c : cases)
    EXPECT_EQ(RasterCache::key(c.bytes, c.width, c.height) == first, c.sameAsFirst) << c.bytes << " " << c.width
                                                                                   << "x" << c.height;
}

}  // namespace
}  // namespace pelloran
