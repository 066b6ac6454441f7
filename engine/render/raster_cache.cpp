#include "engine/render/raster_cache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include "engine/core/fnv1a.h"
#include "engine/core/log.h"
#include "engine/core/replace_file.h"

namespace pelloran {
namespace fs = std::filesystem;

namespace {

// Raw pixels after a small header: reading one back costs a file read, no decoding. The last
// digit grows when rasters are made differently (2: partly covered edges cut off).
constexpr std::array<char, 4> kMagic = {'P', 'R', 'C', '2'};
constexpr std::size_t kHeaderBytes = kMagic.size() + 2 * sizeof(std::uint32_t);
// Twice any raster made (4096 pixels a side): a damaged header cannot name a size whose byte
// count wraps around, and no file much larger than a real entry is read.
constexpr std::uint32_t kMostPixels = 1u << 13;
constexpr std::string_view kEntrySuffix = ".raster";

std::size_t pixelBytes(std::uint32_t width, std::uint32_t height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

RasterCache::RasterCache(Log& logTo, std::string folder, std::uint64_t capBytes)
    : log(logTo), dir(std::move(folder)), cap(capBytes) {}

std::string RasterCache::key(std::string_view svgBytes, int width, int height) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%016llx-%zx-%dx%d", static_cast<unsigned long long>(fnv1a64(svgBytes)),
                svgBytes.size(), width, height);
  return text.data();
}

std::string RasterCache::entryPath(const std::string& key) const {
  return (fs::path(dir) / (key + std::string(kEntrySuffix))).string();
}

std::optional<RasterCache::Mapped> RasterCache::load(const std::string& key) const {
  if (dir.empty()) return std::nullopt;
  const std::string path = entryPath(key);
  std::optional<MappedFile> file =
      MappedFile::open(path, std::min<std::uint64_t>(cap, kHeaderBytes + pixelBytes(kMostPixels, kMostPixels)));
  if (!file || file->bytes().size() <= kHeaderBytes) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) forget(key);
    return std::nullopt;
  }
  const std::uint8_t* bytes = file->bytes().data();
  std::uint32_t width = 0, height = 0;
  std::memcpy(&width, bytes + kMagic.size(), sizeof width);
  std::memcpy(&height, bytes + kMagic.size() + sizeof width, sizeof height);
  // The key names the size asked for; the rasteriser may round a side, so the entry keeps its own.
  if (std::memcmp(bytes, kMagic.data(), kMagic.size()) != 0 || width == 0 || height == 0 || width > kMostPixels ||
      height > kMostPixels || file->bytes().size() != kHeaderBytes + pixelBytes(width, height)) {
    forget(key);
    return std::nullopt;
  }
  // Its modification time is when it was last used: the oldest go first when the folder is full.
  ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0);
  Mapped raster;
  raster.file = std::move(*file);
  raster.w = static_cast<int>(width);
  raster.h = static_cast<int>(height);
  raster.pixels = bytes + kHeaderBytes;
  return raster;
}

bool RasterCache::has(const std::string& key) const {
  if (dir.empty()) return false;
  struct stat entry {};
  return ::stat(entryPath(key).c_str(), &entry) == 0 && S_ISREG(entry.st_mode);
}

void RasterCache::store(const std::string& key, const Image& image) {
  if (dir.empty() || image.width <= 0 || image.height <= 0) return;
  // One at a time: two rasters of the same key would share the file set aside for it.
  const std::lock_guard<std::mutex> one(storing);
  if (failed) return;
  std::error_code ignored;
  fs::create_directories(dir, ignored);
  const std::uint32_t width = static_cast<std::uint32_t>(image.width);
  const std::uint32_t height = static_cast<std::uint32_t>(image.height);
  const auto bytesOf = [](const auto& value) { return std::string_view(reinterpret_cast<const char*>(&value), sizeof value); };
  const std::string_view pixels(reinterpret_cast<const char*>(image.rgba.data()), image.rgba.size());
  if (!replaceFile(entryPath(key), {std::string_view(kMagic.data(), kMagic.size()), bytesOf(width), bytesOf(height), pixels})) {
    if (folderBytes) *folderBytes += kHeaderBytes + pixels.size();
    keepUnderCap();
    return;
  }
  failed = true;
  log.line("render: rasters are not cached in '" + dir + "' (cannot write there); rasterising each start");
}

void RasterCache::forget(const std::string& key) const {
  std::error_code ignored;
  fs::remove(entryPath(key), ignored);
}

void RasterCache::keepUnderCap() {
  if (folderBytes && *folderBytes <= cap) return;
  struct Entry {
    fs::file_time_type used;
    std::uint64_t bytes = 0;
    fs::path path;
  };
  std::vector<Entry> entries;
  std::uint64_t total = 0;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
    std::error_code each;
    if (e.path().extension() != kEntrySuffix || !e.is_regular_file(each)) continue;
    Entry entry{e.last_write_time(each), e.file_size(each), e.path()};
    if (each) continue;
    total += entry.bytes;
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
  for (const Entry& entry : entries) {
    if (total <= cap) break;
    std::error_code removeError;
    if (fs::remove(entry.path, removeError)) total -= entry.bytes;
  }
  folderBytes = total;
}

}  // namespace pelloran
