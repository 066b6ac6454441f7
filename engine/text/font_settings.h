#pragma once

#include <string>
#include <vector>

namespace pelloran {

/// One font of the fallback chain.
struct FontFaceSetting {
  /// The font family, as fontconfig knows it; shown in log lines.
  std::string name;
  /// Empty when the family is not installed.
  std::string regularPath;
  /// Face inside a collection file (.ttc); 0 for a plain font file.
  int regularIndex = 0;
  /// Empty: the regular face is emboldened by the rasteriser instead (no bold face installed).
  std::string boldPath;
  int boldIndex = 0;
  /// ISO 15924 script the shaper is told ("Latn", "Arab", "Hani"...).
  std::string script = "Latn";
  /// Letters of this font's script read right to left.
  bool rightToLeft = false;
  /// "ja" or "zh": a CJK face used first for text of that language only (the same characters
  /// are drawn with regional forms). Empty: any text.
  std::string language;
  /// The Debian package that installs this font, named when it is missing.
  std::string package;
};

/// Looks a font family up through fontconfig, by family and (for CJK faces) the language whose
/// regional forms it must draw; an uninstalled family leaves the paths empty, and a family
/// without a bold face leaves the bold path empty. `language` is the
/// text language the face is kept for ("ja", "zh"), `fontLanguage` the one asked of fontconfig.
FontFaceSetting installedFace(std::string family, std::string script, std::string package,
                              std::string language = "", std::string fontLanguage = "");

/// The fonts text is drawn with, first choice first; each character uses the first font that
/// has a glyph for it.
struct FontSettings {
  std::vector<FontFaceSetting> faces;

  /// The Noto fonts, found through fontconfig by family and language: Latin and Cyrillic,
  /// Arabic, arrows and symbols, then CJK (Japanese and Simplified Chinese faces).
  static FontSettings defaults();
  /// What defaults() asks fontconfig for, as one line: its answer holds while this does.
  static std::string defaultsRequest();
};

}  // namespace pelloran
