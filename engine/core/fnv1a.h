#pragma once

#include <cstdint>
#include <string_view>

namespace pelloran {

/// FNV-1a over 64 bits, fed a byte at a time: a cheap, stable digest for cache keys and for
/// telling two runs or two frames apart. Not for anything an attacker may choose.
class Fnv1a64 {
 public:
  constexpr Fnv1a64& addByte(unsigned char byte) {
    state = (state ^ byte) * 0x100000001b3ull;
    return *this;
  }
  constexpr Fnv1a64& addBytes(std::string_view bytes) {
    for (const char c : bytes) addByte(static_cast<unsigned char>(c));
    return *this;
  }
  /// The value's eight bytes, lowest first, so the digest is the same on every machine.
  constexpr Fnv1a64& addWord(std::uint64_t bits) {
    for (int i = 0; i < 8; ++i) addByte(static_cast<unsigned char>(bits >> (8 * i)));
    return *this;
  }
  constexpr std::uint64_t value() const { return state; }

 private:
  std::uint64_t state = 0xcbf29ce484222325ull;
};

/// FNV-1a over 64 bits of `bytes`.
constexpr std::uint64_t fnv1a64(std::string_view bytes) { return Fnv1a64().addBytes(bytes).value(); }

/// FNV-1a over 32 bits of `bytes`, for seeds that are 32 bits wide.
constexpr std::uint32_t fnv1a32(std::string_view bytes) {
  std::uint32_t hash = 0x811c9dc5u;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x01000193u;
  return hash;
}

}  // namespace pelloran
