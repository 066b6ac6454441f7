#include "engine/render/raster_cache.h"

#include <array>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>


#include "engine/core/log.h"
#include "engine/core/replace_file.h"

namespace pelloran {
namespace fs = std::filesystem;

namespace {

// Raw pixels after a small header: reading one back costs a file read, no decoding. The last
// digit grows when rasters are made differently (2: partly covered edges cut off).
constexpr std::array<char, 4> kMagic = {'P', 'R', 'C', '2'};
constexpr std::size_t kHeaderBytes = kMagic.size() + 2 * sizeof(std::uint32_t);
// Far above any raster made (4096 pixels a side): a damaged header cannot name a size whose
// byte count wraps around.
constexpr std::uint32_t kMostPixels = 1u << 15;

std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::size_t pixelBytes(std::uint32_t width, std::uint32_t height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

RasterCache::RasterCache(Log& logTo, std::string folder) : log(logTo), dir(std::move(folder)) {}

std::string RasterCache::key(std::string_view svgBytes, int width, int height) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%016llx-%zx-%dx%d", static_cast<unsigned long long>(fnv1a(svgBytes)),
                svgBytes.size(), width, height);
  return text.data();
}

std::string RasterCache::entryPath(const std::string& key) const { return (fs::path(dir) / (key + ".raster")).string(); }

std::optional<RasterCache::Mapped> RasterCache::load(const std::string& key) const {
  if (dir.empty()) return std::nullopt;
  std::optional<MappedFile> file = MappedFile::open(entryPath(key));
  if (!file || file->bytes().size() <= kHeaderBytes) return std::nullopt;
  const std::uint8_t* bytes = file->bytes().data();
  std::uint32_t width = 0, height = 0;
  std::memcpy(&width, bytes + kMagic.size(), sizeof width);
  std::memcpy(&height, bytes + kMagic.size() + sizeof width, sizeof height);
  // The key names the size asked for; the rasteriser may round a side, so the entry keeps its own.
  if (std::memcmp(bytes, kMagic.data(), kMagic.size()) != 0 || width == 0 || height == 0 || width > kMostPixels ||
      height > kMostPixels || file->bytes().size() != kHeaderBytes + pixelBytes(width, height))
    return std::nullopt;
  Mapped raster;
  raster.file = std::move(*file);
  raster.w = static_cast<int>(width);
  raster.h = static_cast<int>(height);
  raster.pixels = bytes + kHeaderBytes;
  return raster;
}

void RasterCache::store(const std::string& key, const Image& image) {
  if (dir.empty() || failed || image.width <= 0 || image.height <= 0) return;
  std::error_code ignored;
  fs::create_directories(dir, ignored);
  const std::uint32_t width = static_cast<std::uint32_t>(image.width);
  const std::uint32_t height = static_cast<std::uint32_t>(image.height);
  const auto bytesOf = [](const auto& value) { return std::string_view(reinterpret_cast<const char*>(&value), sizeof value); };
  const std::string_view pixels(reinterpret_cast<const char*>(image.rgba.data()), image.rgba.size());
  if (!replaceFile(entryPath(key), {std::string_view(kMagic.data(), kMagic.size()), bytesOf(width), bytesOf(height), pixels}))
    return;
  failed = true;
  log.line("render: rasters are not cached in '" + dir + "' (cannot write there); rasterising each start");
}

}  // namespace pelloran
