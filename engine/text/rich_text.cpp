/*
 * Turns tagged text into code points with a colour for each. parseRichText() scans once with a
 * stack of colours: an opening tag pushes, a closing tag pops, and other text is copied with the
 * colour on top. Tag values go through parseValue(), which parseColorName() shares, so both accept
 * the same colours.
 */
#include "engine/text/rich_text.h"

#include <array>
#include <cstdint>

#include "engine/text/utf8.h"

namespace pelloran {
namespace {

// Names must be lower case, since parseValue() lowers just the text it compares with them; red is
// in the highest byte, alpha in the lowest.
struct NamedColor {
  std::u32string_view name;
  std::uint32_t rgba;
};

// The colour names rich text commonly accepts.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {U"aqua", 0x00ffffff},      {U"black", 0x000000ff},   {U"blue", 0x0000ffff},
    {U"brown", 0xa52a2aff},     {U"cyan", 0x00ffffff},    {U"darkblue", 0x0000a0ff},
    {U"fuchsia", 0xff00ffff},   {U"green", 0x008000ff},   {U"grey", 0x808080ff},
    {U"gray", 0x808080ff},      {U"lightblue", 0xadd8e6ff}, {U"lime", 0x00ff00ff},
    {U"magenta", 0xff00ffff},   {U"maroon", 0x800000ff},  {U"navy", 0x000080ff},
    {U"olive", 0x808000ff},     {U"orange", 0xffa500ff},  {U"purple", 0x800080ff},
    {U"red", 0xff0000ff},       {U"silver", 0xc0c0c0ff},  {U"teal", 0x008080ff},
    {U"white", 0xffffffff},     {U"yellow", 0xffff00ff},
}};

Color fromRgba(std::uint32_t rgba) {
  auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFF) / 255.0f; };
  return {channel(24), channel(16), channel(8), channel(0)};
}

int hexDigit(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
  if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
  return -1;
}

std::optional<Color> parseHex(std::u32string_view digits) {
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char32_t c : digits) {
    const int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    value = (value << 4) | static_cast<std::uint32_t>(d);
  }
  // Six digits get full alpha: "ff8000" becomes 0xff8000ff.
  if (digits.size() == 6) value = (value << 8) | 0xFF;
  return fromRgba(value);
}

char32_t lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

std::optional<Color> parseValue(std::u32string_view value) {
  // The length test keeps a lone quote from counting as both ends. Quotes come off before the '#'
  // test, so a quoted hex value is still read as hex.
  if (value.size() >= 2 && (value.front() == U'"' || value.front() == U'\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value.front() == U'#') return parseHex(value.substr(1));
  for (const NamedColor& named : kNamedColors) {
    if (named.name.size() != value.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < value.size() && same; ++i) same = lower(value[i]) == named.name[i];
    if (same) return fromRgba(named.rgba);
  }
  return std::nullopt;
}

bool startsWith(std::u32string_view text, std::size_t at, std::u32string_view prefix) {
  return text.substr(at, prefix.size()) == prefix;
}

}  // namespace

std::optional<Color> parseColorName(std::string_view value) { return parseValue(decodeUtf8(value)); }

RichText parseRichText(std::string_view utf8, Color base) {
  const std::u32string source = decodeUtf8(utf8);
  RichText out;
  out.text.reserve(source.size());
  out.colors.reserve(source.size());
  // The base colour stays at the bottom: a closing tag pops just while something lies above it.
  std::vector<Color> stack{base};
  constexpr std::u32string_view kOpen = U"<color=";
  constexpr std::u32string_view kClose = U"</color>";
  std::size_t i = 0;
  while (i < source.size()) {
    if (source[i] == U'<') {
      if (startsWith(source, i, kClose) && stack.size() > 1) {
        stack.pop_back();
        i += kClose.size();
        continue;
      }
      if (startsWith(source, i, kOpen)) {
        const std::size_t end = source.find(U'>', i + kOpen.size());
        // With no '>' ahead, or a value that does not parse, the '<' is copied below and the scan
        // goes on from the next character. In "<color=nope>hi</color>" with nothing else open,
        // both tags therefore stay visible.
        if (end != std::u32string::npos) {
          const std::u32string_view value(source.data() + i + kOpen.size(), end - i - kOpen.size());
          if (std::optional<Color> color = parseValue(value)) {
            // The base alpha is applied, not that of an enclosing tag. At base alpha 0.5,
            // #ff000080 gets about 0.25.
            color->a *= base.a;
            stack.push_back(*color);
            i = end + 1;
            continue;
          }
        }
      }
    }
    out.text.push_back(source[i]);
    out.colors.push_back(stack.back());
    ++i;
  }
  return out;
}

}  // namespace pelloran
