#include "engine/text/font_settings_cache.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "engine/core/file_stamp.h"
#include "engine/core/regular_file.h"
#include "engine/core/replace_file.h"

namespace pelloran {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "pelloran-fonts 1";
// Starts each line that names a file the lookup was made from, with its stamp.
constexpr std::string_view kWatchField = "watch\t";
// Far more faces than any font collection holds (the CJK one has ten).
constexpr int kMostFaceIndex = 255;
// A few dozen watched paths and faces; no larger file is read.
constexpr std::size_t kMostBytes = std::size_t{1} << 20;

// An unset variable and an empty one give the same text, such as "LC_ALL=;", and the order of
// names is fixed because load() compares the line as a whole.
std::string environmentLine() {
  std::string line;
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "LANG", "LC_ALL", "LC_CTYPE"}) {
    const char* value = std::getenv(name);
    line += std::string(name) + "=" + (value ? value : "") + ";";
  }
  return line;
}

// FcStrListNext() returns strings the list owns, so they are copied before FcStrListDone() frees
// it.
void addAll(std::vector<std::string>& into, FcStrList* list) {
  if (!list) return;
  while (FcChar8* path = FcStrListNext(list)) into.emplace_back(reinterpret_cast<const char*>(path));
  FcStrListDone(list);
}

std::string homeFolder(const char* xdgVariable, const char* underHome) {
  if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg) return xdg;
  const char* home = std::getenv("HOME");
  return (fs::path(home ? home : "") / underHome).string();
}

// Everything fontconfig read its answer from: its configuration files and folders, and every
// folder it found fonts in; and the user's own places, which may not be there yet.
std::vector<std::string> fontconfigInputs() {
  std::vector<std::string> paths{(fs::path(homeFolder("XDG_CONFIG_HOME", ".config")) / "fontconfig").string(),
                                 (fs::path(homeFolder("XDG_DATA_HOME", ".local/share")) / "fonts").string(),
                                 (fs::path(homeFolder("HOME", "")) / ".fonts").string()};
  addAll(paths, FcConfigGetConfigFiles(nullptr));
  addAll(paths, FcConfigGetConfigDirs(nullptr));
  addAll(paths, FcConfigGetFontDirs(nullptr));
  return paths;
}

bool fitsOnALine(const std::string& field) { return field.find_first_of("\t\n") == std::string::npos; }

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) out.push_back(f);
  // getline() reports no field after a final tab, so "a\tb\t" would give two fields; the empty
  // third one is added here.
  if (!line.empty() && line.back() == '\t') out.emplace_back();
  return out;
}

// A face of a font collection: plain digits, no sign, within what a collection holds.
bool faceIndex(const std::string& text, int& index) {
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), index);
  return problem == std::errc() && end == text.data() + text.size() && !text.empty() && text[0] != '-' &&
         index <= kMostFaceIndex;
}

std::optional<FontFaceSetting> faceFrom(const std::vector<std::string>& f) {
  if (f.size() != 10 || f[0] != "face") return std::nullopt;
  FontFaceSetting face;
  face.name = f[1];
  face.script = f[2];
  face.package = f[3];
  face.language = f[4];
  face.rightToLeft = f[5] == "rtl";
  face.regularPath = f[6];
  face.boldPath = f[8];
  // A font opened with a face it does not have, or a FIFO opened as a font, would stop every
  // start: such a line makes the whole file stale, and fontconfig is asked again.
  const auto openable = [](const std::string& path) { return path.empty() || isRegularFile(path); };
  if (!faceIndex(f[7], face.regularIndex) || !faceIndex(f[9], face.boldIndex) || !openable(face.regularPath) ||
      !openable(face.boldPath))
    return std::nullopt;
  return face;
}

}  // namespace

// Without the check an empty folder would give the relative path fonts.txt, a file in the working
// directory, instead of switching load() and store() off.
FontSettingsCache::FontSettingsCache(std::string dir) : file(dir.empty() ? "" : (fs::path(dir) / "fonts.txt").string()) {}

std::optional<FontSettings> FontSettingsCache::load() const {
  if (file.empty()) return std::nullopt;
  std::string text;
  if (!readRegularFile(file, kMostBytes, text).empty()) return std::nullopt;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return std::nullopt;
  if (!std::getline(in, line) || line != "request\t" + FontSettings::defaultsRequest()) return std::nullopt;
  if (!std::getline(in, line) || line != "environment\t" + environmentLine()) return std::nullopt;
  FontSettings settings;
  while (std::getline(in, line)) {
    if (line.starts_with(kWatchField)) {
      if (!stampStillHolds(std::string_view(line).substr(kWatchField.size()))) return std::nullopt;
    } else if (std::optional<FontFaceSetting> face = faceFrom(fields(line))) {
      settings.faces.push_back(std::move(*face));
    } else {
      return std::nullopt;
    }
  }
  if (settings.faces.empty()) return std::nullopt;
  return settings;
}

void FontSettingsCache::store(const FontSettings& settings, const std::vector<std::string>& watched) const {
  if (file.empty()) return;
  std::vector<std::string> paths = watched;
  for (const FontFaceSetting& face : settings.faces)
    for (const std::string& path : {face.regularPath, face.boldPath})
      if (!path.empty()) paths.push_back(path);
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  std::ostringstream out;
  out << kHeader << "\nrequest\t" << FontSettings::defaultsRequest() << "\nenvironment\t" << environmentLine() << "\n";
  for (const std::string& path : paths) {
    if (!fitsOnALine(path)) return;
    out << kWatchField << stampedPath(path) << "\n";
  }
  for (const FontFaceSetting& f : settings.faces) {
    for (const std::string* field : {&f.name, &f.script, &f.package, &f.language, &f.regularPath, &f.boldPath})
      if (!fitsOnALine(*field)) return;
    out << "face\t" << f.name << "\t" << f.script << "\t" << f.package << "\t" << f.language << "\t"
        << (f.rightToLeft ? "rtl" : "ltr") << "\t" << f.regularPath << "\t" << f.regularIndex << "\t" << f.boldPath
        << "\t" << f.boldIndex << "\n";
  }
  std::error_code ignored;
  fs::create_directories(fs::path(file).parent_path(), ignored);
  // Not kept: the next start looks the fonts up again.
  (void)replaceFile(file, {out.str()});
}

FontSettings FontSettingsCache::lookUp() const {
  FontSettings settings = FontSettings::defaults();
  store(settings, fontconfigInputs());
  return settings;
}

std::future<FontSettings> FontSettingsCache::lookUpAhead() const {
  // launch::async rules out running the lookup lazily inside get(). The cache is copied, so the
  // task does not depend on this object living on; the returned future's destructor waits for the
  // lookup to end.
  return std::async(std::launch::async, [cache = *this] { return cache.lookUp(); });
}

}  // namespace pelloran
