#include "engine/render/raster_cache.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "engine/core/log.h"

namespace pelloran {
namespace fs = std::filesystem;

namespace {

// Raw pixels after a small header: reading one back costs a file read, no decoding. The last
// digit grows when rasters are made differently (2: partly covered edges cut off).
constexpr std::array<char, 4> kMagic = {'P', 'R', 'C', '2'};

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

std::optional<Image> RasterCache::load(const std::string& key) const {
  if (dir.empty()) return std::nullopt;
  std::ifstream in(entryPath(key), std::ios::binary);
  if (!in) return std::nullopt;
  std::array<char, kMagic.size()> magic{};
  std::uint32_t width = 0, height = 0;
  in.read(magic.data(), magic.size());
  in.read(reinterpret_cast<char*>(&width), sizeof width);
  in.read(reinterpret_cast<char*>(&height), sizeof height);
  // The key names the size asked for; the rasteriser may round a side, so the entry keeps its own.
  if (!in || magic != kMagic || width == 0 || height == 0) return std::nullopt;
  Image image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgba.resize(pixelBytes(width, height));
  in.read(reinterpret_cast<char*>(image.rgba.data()), static_cast<std::streamsize>(image.rgba.size()));
  if (in.gcount() != static_cast<std::streamsize>(image.rgba.size()) || in.peek() != std::char_traits<char>::eof())
    return std::nullopt;
  return image;
}

void RasterCache::store(const std::string& key, const Image& image) {
  if (dir.empty() || failed || image.width <= 0 || image.height <= 0) return;
  std::error_code error;
  fs::create_directories(dir, error);
  // Written aside and renamed into place, so a second game starting at the same time never
  // reads half an entry.
  const std::string path = entryPath(key);
  const std::string partial = path + "." + std::to_string(::getpid()) + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    const std::uint32_t width = static_cast<std::uint32_t>(image.width);
    const std::uint32_t height = static_cast<std::uint32_t>(image.height);
    out.write(kMagic.data(), kMagic.size());
    out.write(reinterpret_cast<const char*>(&width), sizeof width);
    out.write(reinterpret_cast<const char*>(&height), sizeof height);
    out.write(reinterpret_cast<const char*>(image.rgba.data()), static_cast<std::streamsize>(image.rgba.size()));
    if (!out.flush()) error = std::make_error_code(std::errc::io_error);
  }
  if (!error) fs::rename(partial, path, error);
  if (!error) return;
  fs::remove(partial, error);
  failed = true;
  log.line("render: rasters are not cached in '" + dir + "' (cannot write there); rasterising each start");
}

}  // namespace pelloran
