/*
 * Keeps the default fallback chain in one table, in the order fonts are tried, and reads it two
 * ways: to look each face up, and to spell out the same table as the text a kept answer is checked
 * against.
 */
#include "engine/text/font_settings.h"

namespace pelloran {
namespace {

constexpr const char* kCorePackage = "fonts-noto-core";
constexpr const char* kCjkPackage = "fonts-noto-cjk";

struct FaceRequest {
  const char* family;
  const char* script;
  const char* package;
  const char* language;
  const char* fontLanguage;
  bool rightToLeft;
};

// The simple arrows (← ↑ → ↓) are in Symbols; the heavy ones (⬅ ⬆ ➡ ⬇) in Symbols 2.
constexpr FaceRequest kDefaultFaces[] = {
    {"Noto Sans", "Latn", kCorePackage, "", "", false},
    {"Noto Sans Arabic", "Arab", kCorePackage, "", "", true},
    {"Noto Sans Symbols", "Zyyy", kCorePackage, "", "", false},
    {"Noto Sans Symbols 2", "Zyyy", kCorePackage, "", "", false},
    {"Noto Sans CJK JP", "Hani", kCjkPackage, "ja", "ja", false},
    {"Noto Sans CJK SC", "Hani", kCjkPackage, "zh", "zh-cn", false},
    {"Noto Sans Math", "Zyyy", kCorePackage, "", "", false},
};

}  // namespace

FontSettings FontSettings::defaults() {
  FontSettings s;
  for (const FaceRequest& r : kDefaultFaces) {
    s.faces.push_back(installedFace(r.family, r.script, r.package, r.language, r.fontLanguage));
    // installedFace() takes no reading direction, so it is copied from the table here.
    s.faces.back().rightToLeft = r.rightToLeft;
  }
  return s;
}

std::string FontSettings::defaultsRequest() {
  std::string request;
  // Every field of a row goes in, so an edit to the table changes the text; the Arabic row gives
  // "Noto Sans Arabic,Arab,fonts-noto-core,,,rtl;".
  for (const FaceRequest& r : kDefaultFaces)
    request += std::string(r.family) + "," + r.script + "," + r.package + "," + r.language + "," + r.fontLanguage +
               (r.rightToLeft ? ",rtl;" : ";");
  return request;
}

}  // namespace pelloran
