#include "engine/render/kept_backdrop.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <SDL.h>

#include "engine/core/file_stamp.h"
#include "engine/core/log.h"
#include "engine/core/replace_file.h"

namespace pelloran {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "pelloran-backdrop 1";
constexpr std::string_view kPixelsLine = "\npixels\n";
// Far above the few hundred art files a first view names: no larger file is read.
constexpr std::size_t kMostHeaderBytes = std::size_t{1} << 20;

std::string hex(std::uint64_t value) {
  // Sixteen digits hold any 64-bit value; to_chars writes no terminator and no leading zeros, so
  // 255 becomes "ff".
  char text[17];
  const auto end = std::to_chars(text, text + sizeof text, value, 16).ptr;
  return std::string(text, end);
}

// The next line of `text` (without its newline), `text` moved past it.
std::string_view takeLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

// The next space-separated word of `text`, `text` moved past it.
std::string_view takeWord(std::string_view& text) {
  const std::size_t end = text.find(' ');
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return word;
}

// The whole text must be a number: "12x", an empty text and a value too large for Number all fail.
template <typename Number>
bool parse(std::string_view text, Number& out, int base = 10) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  return error == std::errc() && end == text.data() + text.size();
}

// The rest of `line` after `name` and a space, or nothing when it names something else.
std::optional<std::string_view> field(std::string_view line, std::string_view name) {
  // The length test comes first so that line[name.size()] exists. The space test keeps "viewer 5"
  // from passing as "view".
  if (line.size() <= name.size() || !line.starts_with(name) || line[name.size()] != ' ') return std::nullopt;
  return line.substr(name.size() + 1);
}

// Whether the header's `held` line lists a run of `leading`'s first digests; how many.
std::optional<std::size_t> heldRun(std::string_view list, std::span<const std::uint64_t> leading) {
  std::size_t count = 0;
  while (!list.empty()) {
    std::uint64_t digest = 0;
    // The count is tested before leading[count] is read. With leading digests a, b, c the list "a
    // b" gives 2, while "a c" or a list longer than leading gives nothing.
    if (count >= leading.size() || !parse(takeWord(list), digest, 16) || digest != leading[count]) return std::nullopt;
    ++count;
  }
  if (count == 0) return std::nullopt;
  return count;
}

// Whether every "file STAMP\tPATH" line has its stamp still; stops at the first other line.
bool filesUnchanged(std::string_view& lines) {
  while (true) {
    std::string_view rest = lines;
    const auto entry = field(takeLine(rest), "file");
    if (!entry) return true;
    if (!stampStillHolds(*entry)) return false;
    lines = rest;
  }
}

std::string environmentOf(const std::string& rendererName) {
  SDL_version sdl;
  // Asks for the SDL library in use at run time, which may differ from the headers built against.
  SDL_GetVersion(&sdl);
  // The build draws the pixels as much as the renderer does: another build, another picture.
  return rendererName + " sdl " + std::to_string(sdl.major) + "." + std::to_string(sdl.minor) + "." +
         std::to_string(sdl.patch) + " build " + fileStamp("/proc/self/exe");
}

}  // namespace

KeptBackdrop::KeptBackdrop(Log& logTo, std::string folder, const std::string& rendererName)
    : log(logTo), dir(std::move(folder)), environment(environmentOf(rendererName)) {}

std::string KeptBackdrop::path() const { return (fs::path(dir) / "backdrop.kept").string(); }

std::optional<KeptBackdrop::Picture> KeptBackdrop::load(std::uint64_t view, std::span<const std::uint64_t> leading,
                                                        int width, int height) const {
  if (dir.empty() || width <= 0 || height <= 0) return std::nullopt;
  const std::size_t pixelBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  std::optional<MappedFile> file = MappedFile::open(path(), pixelBytes + kMostHeaderBytes);
  if (!file) return std::nullopt;
  const std::string_view bytes(reinterpret_cast<const char*>(file->bytes().data()), file->bytes().size());
  const std::size_t headerEnd = bytes.find(kPixelsLine);
  if (headerEnd == std::string_view::npos || bytes.size() - headerEnd - kPixelsLine.size() != pixelBytes)
    return std::nullopt;
  std::string_view lines = bytes.substr(0, headerEnd + 1);
  const auto size = std::to_string(width) + " " + std::to_string(height);
  if (takeLine(lines) != kHeader || field(takeLine(lines), "environment") != environment ||
      field(takeLine(lines), "view") != hex(view) || field(takeLine(lines), "size") != size)
    return std::nullopt;
  const auto held = field(takeLine(lines), "held");
  const std::optional<std::size_t> run = held ? heldRun(*held, leading) : std::nullopt;
  if (!run || !filesUnchanged(lines) || !lines.empty()) return std::nullopt;
  Picture picture;
  picture.pixels = file->bytes().data() + headerEnd + kPixelsLine.size();
  picture.held = *run;
  picture.file = std::move(*file);
  return picture;
}

void KeptBackdrop::store(std::uint64_t view, std::span<const std::uint64_t> held, std::span<const std::string> files,
                         int width, int height, std::span<const std::uint8_t> pixels) {
  if (dir.empty() || failed || held.empty() || width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return;
  std::string header = std::string(kHeader) + "\nenvironment " + environment + "\nview " + hex(view) + "\nsize " +
                       std::to_string(width) + " " + std::to_string(height) + "\nheld";
  // Appended piece by piece: `" " + hex(digest)` trips GCC 12's -Wrestrict at -O3 inside
  // std::operator+(const char*, std::string&&), where nothing overlaps (GCC bug 105329).
  for (const std::uint64_t digest : held) {
    header += ' ';
    header += hex(digest);
  }
  for (const std::string& file : files) header += "\nfile " + stampedPath(file);
  header += kPixelsLine;
  std::error_code ignored;
  fs::create_directories(dir, ignored);
  const std::string_view picture(reinterpret_cast<const char*>(pixels.data()), pixels.size());
  if (!replaceFile(path(), {header, picture})) return;
  failed = true;
  log.line("render: the first backdrop is not kept in '" + dir + "' (cannot write there); drawn in full each start");
}

}  // namespace pelloran
