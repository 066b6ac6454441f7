#pragma once

#include <string>
#include <vector>

namespace pelloran {

/// One font of the fallback chain.
struct FontFaceSetting {
  /// Shown in log lines.
  std::string name;
  std::string regularPath;
  /// Face inside a collection file (.ttc); 0 for a plain font file.
  int regularIndex = 0;
  /// Empty: the regular face is emboldened by the rasteriser instead.
  std::string boldPath;
  int boldIndex = 0;
  /// ISO 15924 script the shaper is told ("Latn", "Arab", "Hani"...).
  std::string script = "Latn";
  /// Letters of this font's script read right to left.
  bool rightToLeft = false;
  /// "ja" or "zh": a CJK face used first for text of that language only (the same characters
  /// are drawn with regional forms). Empty: any text.
  std::string language;
};

/// The fonts text is drawn with, first choice first; each character uses the first font that
/// has a glyph for it.
struct FontSettings {
  std::vector<FontFaceSetting> faces;

  /// Debian's Noto fonts: Latin and Cyrillic, Arabic, arrows and symbols, then CJK
  /// (Japanese and Simplified Chinese faces of one collection).
  static FontSettings defaults();
};

}  // namespace pelloran
