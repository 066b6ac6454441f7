#include <filesystem>
#include <system_error>

#include "engine/text/font_settings.h"

namespace pelloran {
namespace {

// A browser has no fontconfig: the page carries each family's faces, cut down to the
// characters the game writes (scripts/web_fonts.py), as /fonts/<Family without spaces>-<Style>.ttf.
constexpr const char* kPageFonts = "/fonts/";

std::string pageFontFile(const std::string& family, const char* style) {
  std::string stem;
  for (char c : family)
    if (c != ' ') stem += c;
  const std::string path = kPageFonts + stem + "-" + style + ".ttf";
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) ? path : std::string{};
}

}  // namespace

FontFaceSetting installedFace(std::string family, std::string script, std::string package, std::string language,
                              std::string /*fontLanguage: one face per family is shipped*/) {
  FontFaceSetting f;
  f.name = std::move(family);
  f.script = std::move(script);
  f.package = std::move(package);
  f.language = std::move(language);
  f.regularPath = pageFontFile(f.name, "Regular");
  f.boldPath = pageFontFile(f.name, "Bold");
  return f;
}

}  // namespace pelloran
