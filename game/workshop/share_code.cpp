/*
 * Turns a level's text into a one-line code and back: a fixed mark followed by the bytes in a
 * 64-character alphabet, without padding characters. Reading trims the ends, checks length and
 * mark, decodes, and leaves the level's own rules to WorkshopLevel::fromLevelText. The encoder and
 * decoder share one alphabet, so changing it or the mark makes codes already passed on unreadable.
 */
#include "game/workshop/share_code.h"

#include <array>
#include <cstdint>

namespace pelloran {
namespace {

constexpr std::string_view kMark = "PLW1-";
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
/// Four characters for every three bytes of the longest level text a workshop accepts.
constexpr std::size_t kLongestCode = 90 * 1024;

std::string encoded(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : bytes) {
    bits = (bits << 8) | static_cast<unsigned char>(c);
    count += 8;
    while (count >= 6) {
      count -= 6;
      out.push_back(kAlphabet[(bits >> count) & 0x3f]);
    }
  }
  if (count > 0) out.push_back(kAlphabet[(bits << (6 - count)) & 0x3f]);
  return out;
}

std::optional<std::string> decoded(std::string_view text) {
  std::array<int, 256> value{};
  // -1 marks characters outside the alphabet, since 0 is the value of 'A'.
  value.fill(-1);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  // A lone last character would carry fewer than 8 bits: no encoder writes one.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    // Cast first, because a plain char may be negative and would index before the table.
    const int v = value[static_cast<unsigned char>(c)];
    if (v < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<std::uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<char>((bits >> count) & 0xff));
    }
  }
  // The leftover bits must be the zeros the encoder pads with, so one level has one code.
  if ((bits & ((1u << count) - 1u)) != 0) return std::nullopt;
  return out;
}

std::string_view trimmed(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string shareCodeOfText(std::string_view text) { return std::string(kMark) + encoded(text); }

std::string shareCodeOf(const WorkshopLevel& level) { return shareCodeOfText(level.levelText()); }

std::optional<WorkshopLevel> levelOfShareCode(std::string_view code, std::string& error) {
  code = trimmed(code);
  // Measured after trimming and before decoding, so surrounding blanks do not count and an
  // overlong text costs no decoding.
  if (code.size() > kLongestCode) {
    error = "longer than a level's code can be";
    return std::nullopt;
  }
  if (!code.starts_with(kMark)) {
    error = "not a workshop level's code";
    return std::nullopt;
  }
  const std::optional<std::string> text = decoded(code.substr(kMark.size()));
  if (!text) {
    error = "the code is damaged";
    return std::nullopt;
  }
  return WorkshopLevel::fromLevelText(*text, error);
}

}  // namespace pelloran
