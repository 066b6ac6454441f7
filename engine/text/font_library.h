#pragma once

#include <future>
#include <memory>
#include <string_view>

#include "engine/render/render_types.h"
#include "engine/text/font_settings.h"

namespace pelloran {

class Log;

/// Vertical measures of a font at one size, pixels.
struct FontMetrics {
  int ascent = 0;
  /// Below the baseline, positive.
  int descent = 0;
  /// Baseline to baseline.
  int lineSkip = 0;
};

/// The fonts of the fallback chain, opened on first use. The only place that talks to the
/// font library; everything it hands out is plain data.
class FontLibrary {
 public:
  /// A missing font file is reported once on `log` and left out of the chain.
  FontLibrary(FontSettings settings, Log& log);
  /// The installed default chain, taken from `lookup` when it is given (FontSettingsCache::
  /// lookUpAhead()), else looked up on first use: an engine that never shows text never asks
  /// fontconfig.
  explicit FontLibrary(Log& log, std::future<FontSettings> lookup = {});
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  const FontSettings& settings() const;
  int faceCount() const;
  /// The face's file opened (for bold: its bold file, or the regular one emboldened).
  bool available(int face, bool bold);
  /// The face has a real glyph for this character.
  bool provides(int face, bool bold, char32_t c);
  /// The first face that provides `c`, preferring CJK faces of `language` ("ja", "zh") over
  /// those of another language; -1 when no face has it.
  int faceFor(char32_t c, bool bold, std::string_view language);

  FontMetrics metrics(int face, bool bold, int pixelSize);
  /// Advance width of a run of one face, shaped in the given direction.
  int measure(int face, bool bold, int pixelSize, bool rightToLeft, std::string_view utf8);
  /// A run of one face, shaped and drawn in white (tint it when compositing); the image is
  /// the font's full height, top at ascent above the baseline.
  Image renderRun(int face, bool bold, int pixelSize, bool rightToLeft, std::string_view utf8);
  /// One glyph on its own, white.
  Image renderGlyph(int face, bool bold, int pixelSize, char32_t c);
  /// The face's missing-glyph box, white.
  Image renderMissingGlyph(int face, bool bold, int pixelSize);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace pelloran
