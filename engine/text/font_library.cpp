/*
 * Answers coverage, metric and width questions about the fonts of a fallback chain through
 * SDL_ttf, and draws runs and glyphs as white RGBA images. Callers name a face by its index in the
 * chain; Impl resolves the chain when it is first needed, opens each face's file on demand and
 * adjusts the shared handle to the size and, for runs, the direction asked for. Both stay on the
 * handle until another call changes them. A face that cannot be opened gives null inside Impl, and
 * estimates, zeros or empty images outside.
 */
#include "engine/text/font_library.h"

#include <SDL2/SDL_ttf.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/text/image_ops.h"

namespace pelloran {
namespace {

// A code point no font maps: its glyph is the font's missing-glyph box.
constexpr char32_t kUnmappedCodePoint = 0x10FFFD;

struct OpenFont {
  TTF_Font* font = nullptr;
  // Set before the first attempt to open, so a missing file is tried and logged once rather than
  // for each character looked up.
  bool tried = false;
  int size = 0;
};

struct FaceSlots {
  OpenFont regular;
  OpenFont bold;
};

// Takes ownership of the surface and frees it on every path; a null one, as from a failed render,
// gives an empty image.
Image fromSurface(SDL_Surface* surface) {
  if (!surface) return {};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!argb) return {};
  Image out = blankImage(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // Rows lie pitch bytes apart, which may be more than four times the width, so the step is
    // taken in bytes before the cast.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      const Uint32 p = row[x];
      std::uint8_t* d = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
      // Pixels are packed 32-bit values, so the shifts hold on either byte order: 0x80FF4020 is
      // stored as FF, 40, 20, 80.
      d[0] = static_cast<std::uint8_t>(p >> 16);
      d[1] = static_cast<std::uint8_t>(p >> 8);
      d[2] = static_cast<std::uint8_t>(p);
      d[3] = static_cast<std::uint8_t>(p >> 24);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return out;
}

}  // namespace

struct FontLibrary::Impl {
  Impl(std::optional<FontSettings> s, std::future<FontSettings> ahead, Log& l)
      : settings(std::move(s)), lookup(std::move(ahead)), log(l) {
    ready = TTF_Init() == 0;
    if (!ready) log.line(std::string("text: the font library did not start: ") + TTF_GetError());
  }
  ~Impl() {
    // The fonts have to be closed while the library is still running, hence before TTF_Quit.
    for (FaceSlots& s : slots) {
      if (s.regular.font) TTF_CloseFont(s.regular.font);
      if (s.bold.font) TTF_CloseFont(s.bold.font);
    }
    if (ready) TTF_Quit();
  }

  // A future can be read only once, so its answer is kept in settings for all later calls; the
  // first call may wait for a lookup still under way. The slots are sized to match, one per face.
  const FontSettings& chain() {
    if (!settings) settings = lookup.valid() ? lookup.get() : FontSettings::defaults();
    if (slots.size() != settings->faces.size()) slots.resize(settings->faces.size());
    return *settings;
  }

  // The opened font for a face and style at a size; nullptr when its file is missing.
  TTF_Font* font(int face, bool bold, int pixelSize) {
    // The call to chain() also fills settings and slots, which the next lines use unchecked. It
    // must stay ahead of them.
    if (!ready || face < 0 || face >= static_cast<int>(chain().faces.size())) return nullptr;
    const FontFaceSetting& setting = settings->faces[static_cast<std::size_t>(face)];
    const bool ownBoldFile = bold && !setting.boldPath.empty();
    // Bold has a handle of its own even when it comes from the regular file, so the bold style set
    // in open() never reaches regular text.
    OpenFont& slot = bold ? slots[static_cast<std::size_t>(face)].bold : slots[static_cast<std::size_t>(face)].regular;
    if (!slot.tried) {
      slot.tried = true;
      open(slot, setting, bold, ownBoldFile, pixelSize);
    }
    if (!slot.font) return nullptr;
    // A size of 0 means any size will do: the handle keeps the one it has, and open() starts it at
    // 16.
    if (pixelSize > 0 && slot.size != pixelSize) {
      TTF_SetFontSize(slot.font, pixelSize);
      slot.size = pixelSize;
    }
    return slot.font;
  }

  void open(OpenFont& slot, const FontFaceSetting& setting, bool bold, bool ownBoldFile, int pixelSize) {
    const std::string& path = ownBoldFile ? setting.boldPath : setting.regularPath;
    const int index = ownBoldFile ? setting.boldIndex : setting.regularIndex;
    const int size = pixelSize > 0 ? pixelSize : 16;
    if (path.empty()) {
      if (!bold)  // a bold face without a file of its own is the regular one, already named
        log.line("text: font '" + setting.name + "' is not installed (Debian package " + setting.package +
                 "); its characters fall back to the next font");
      return;
    }
    slot.font = TTF_OpenFontIndex(path.c_str(), size, index);
    if (!slot.font) {
      log.line("text: font '" + setting.name + (bold ? "' (bold)" : "'") + " is missing at " + path +
               " (" + TTF_GetError() + "); its characters fall back to the next font");
      return;
    }
    slot.size = size;
    if (bold && !ownBoldFile) TTF_SetFontStyle(slot.font, TTF_STYLE_BOLD);
    // Without a script and a direction the shaper leaves Arabic letters unjoined.
    TTF_SetFontScriptName(slot.font, setting.script.c_str());
    TTF_SetFontDirection(slot.font, setting.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  }

  // One handle serves runs of both directions, so the direction is set again before each measuring
  // or drawing of a run.
  TTF_Font* shapedFont(int face, bool bold, int pixelSize, bool rightToLeft) {
    TTF_Font* f = font(face, bold, pixelSize);
    if (f) TTF_SetFontDirection(f, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    return f;
  }

  // None until chain() looks the defaults up.
  std::optional<FontSettings> settings;
  std::future<FontSettings> lookup;
  Log& log;
  std::vector<FaceSlots> slots;
  bool ready = false;
};

FontLibrary::FontLibrary(FontSettings settings, Log& log)
    : impl(std::make_unique<Impl>(std::move(settings), std::future<FontSettings>{}, log)) {}
FontLibrary::FontLibrary(Log& log, std::future<FontSettings> lookup)
    : impl(std::make_unique<Impl>(std::nullopt, std::move(lookup), log)) {}
// Defined here because the unique_ptr needs the complete Impl to destroy it.
FontLibrary::~FontLibrary() = default;

const FontSettings& FontLibrary::settings() const { return impl->chain(); }
int FontLibrary::faceCount() const { return static_cast<int>(impl->chain().faces.size()); }

bool FontLibrary::available(int face, bool bold) { return impl->font(face, bold, 0) != nullptr; }

bool FontLibrary::provides(int face, bool bold, char32_t c) {
  TTF_Font* f = impl->font(face, bold, 0);
  return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0;
}

int FontLibrary::faceFor(char32_t c, bool bold, std::string_view language) {
  // First pass: faces for any language and those of the text's language; second pass: the
  // remaining CJK faces, so a Chinese text still finds a kana in the Japanese face.
  for (int pass = 0; pass < 2; ++pass) {
    for (int face = 0; face < faceCount(); ++face) {
      const std::string& faceLanguage = impl->chain().faces[static_cast<std::size_t>(face)].language;
      const bool preferred = faceLanguage.empty() || faceLanguage == language;
      // Pass 0 skips the faces of another language and pass 1 skips those already tried. With the
      // default chain and "zh", pass 0 tries faces 0, 1, 2, 3, 5 and 6, and pass 1 only face 4,
      // the Japanese one.
      if ((pass == 0) != preferred) continue;
      if (provides(face, bold, c)) return face;
    }
  }
  return -1;
}

FontMetrics FontLibrary::metrics(int face, bool bold, int pixelSize) {
  TTF_Font* f = impl->font(face, bold, pixelSize);
  // Without a font the lines still get a plausible height: size 20 gives ascent 20, descent 5 and
  // line skip 25.
  if (!f) return {pixelSize, pixelSize / 4, pixelSize + pixelSize / 4};
  return {TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

int FontLibrary::measure(int face, bool bold, int pixelSize, bool rightToLeft, std::string_view utf8) {
  TTF_Font* f = impl->shapedFont(face, bold, pixelSize, rightToLeft);
  if (!f || utf8.empty()) return 0;
  const std::string text(utf8);
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

Image FontLibrary::renderRun(int face, bool bold, int pixelSize, bool rightToLeft, std::string_view utf8) {
  TTF_Font* f = impl->shapedFont(face, bold, pixelSize, rightToLeft);
  if (!f || utf8.empty()) return {};
  const std::string text(utf8);
  return fromSurface(TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}));
}

Image FontLibrary::renderGlyph(int face, bool bold, int pixelSize, char32_t c) {
  TTF_Font* f = impl->font(face, bold, pixelSize);
  if (!f) return {};
  return fromSurface(TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255}));
}

Image FontLibrary::renderMissingGlyph(int face, bool bold, int pixelSize) {
  return renderGlyph(face, bold, pixelSize, kUnmappedCodePoint);
}

}  // namespace pelloran
