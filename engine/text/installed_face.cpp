/*
 * Finds a family's font files by asking fontconfig twice, for a regular and for a bold weight, and
 * accepts an answer only when it is of that family. A refused answer is an empty path with index
 * 0, so a face can have a regular file and no bold one.
 */
#include "engine/text/font_settings.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace pelloran {
namespace {

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

const FcChar8* fcText(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

struct FoundFile {
  std::string path;
  int index = 0;
};

// A font can carry several family names, so they are compared one by one until fontconfig has no
// more; the match is exact, case included.
bool hasFamily(FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (family == reinterpret_cast<const char*>(name)) return true;
  return false;
}

// fontconfig always answers with its nearest font; only one of the family asked for (and, for
// bold, of a bold weight) counts as found.
FoundFile findFont(const std::string& family, const std::string& language, bool bold) {
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, fcText(family));
  if (!language.empty()) FcPatternAddString(pattern.get(), FC_LANG, fcText(language));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  // Both substitutions come before FcFontMatch, which expects a pattern already completed by them.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match || !hasFamily(match.get(), family)) return {};
  // Stays regular when the match states no weight, so a bold request is then refused.
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
  if (bold && weight < FC_WEIGHT_BOLD) return {};
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
  // The path is copied: fontconfig's string belongs to the match, which is freed on return.
  FoundFile found{reinterpret_cast<const char*>(file), 0};
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index);
  return found;
}

}  // namespace

FontFaceSetting installedFace(std::string family, std::string script, std::string package,
                              std::string language, std::string fontLanguage) {
  FontFaceSetting f;
  f.name = std::move(family);
  f.script = std::move(script);
  f.package = std::move(package);
  f.language = std::move(language);
  // The family argument was moved from above, so both lookups read f.name.
  const FoundFile regular = findFont(f.name, fontLanguage, false);
  f.regularPath = regular.path;
  f.regularIndex = regular.index;
  const FoundFile boldFile = findFont(f.name, fontLanguage, true);
  f.boldPath = boldFile.path;
  f.boldIndex = boldFile.index;
  return f;
}

}  // namespace pelloran
