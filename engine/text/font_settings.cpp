#include "engine/text/font_settings.h"

namespace pelloran {
namespace {

constexpr const char* kTrueTypeDir = "/usr/share/fonts/truetype/noto/";
constexpr const char* kOpenTypeDir = "/usr/share/fonts/opentype/noto/";

FontFaceSetting face(std::string name, std::string regular, std::string bold, std::string script) {
  FontFaceSetting f;
  f.name = std::move(name);
  f.regularPath = std::move(regular);
  f.boldPath = std::move(bold);
  f.script = std::move(script);
  return f;
}

FontFaceSetting cjkFace(std::string name, int index, std::string language) {
  const std::string dir = kOpenTypeDir;
  FontFaceSetting f = face(std::move(name), dir + "NotoSansCJK-Regular.ttc", dir + "NotoSansCJK-Bold.ttc", "Hani");
  f.regularIndex = index;
  f.boldIndex = index;
  f.language = std::move(language);
  return f;
}

}  // namespace

FontSettings FontSettings::defaults() {
  const std::string dir = kTrueTypeDir;
  FontSettings s;
  s.faces.push_back(face("Noto Sans", dir + "NotoSans-Regular.ttf", dir + "NotoSans-Bold.ttf", "Latn"));
  FontFaceSetting arabic = face("Noto Sans Arabic", dir + "NotoSansArabic-Regular.ttf",
                                dir + "NotoSansArabic-Bold.ttf", "Arab");
  arabic.rightToLeft = true;
  s.faces.push_back(arabic);
  // The simple arrows (← ↑ → ↓) are in Symbols; the heavy ones (⬅ ⬆ ➡ ⬇) in Symbols 2.
  s.faces.push_back(face("Noto Sans Symbols", dir + "NotoSansSymbols-Regular.ttf",
                         dir + "NotoSansSymbols-Bold.ttf", "Zyyy"));
  s.faces.push_back(face("Noto Sans Symbols 2", dir + "NotoSansSymbols2-Regular.ttf", "", "Zyyy"));
  s.faces.push_back(cjkFace("Noto Sans CJK JP", 0, "ja"));
  s.faces.push_back(cjkFace("Noto Sans CJK SC", 2, "zh"));
  s.faces.push_back(face("Noto Sans Math", dir + "NotoSansMath-Regular.ttf", "", "Zyyy"));
  return s;
}

}  // namespace pelloran
