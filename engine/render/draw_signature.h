#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "engine/core/math.h"

namespace pelloran {

/// A 64-bit digest of everything that decides what a drawable puts on screen (positions, sizes,
/// colours, image names): two frames with the same digest and the same view draw the same pixels.
class DrawSignature {
 public:
  /// FNV-1a over the value's eight bytes.
  DrawSignature& add(std::uint64_t bits) {
    for (int i = 0; i < 8; ++i) addByte(static_cast<unsigned char>(bits >> (8 * i)));
    return *this;
  }
  DrawSignature& add(float value) { return add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
  DrawSignature& add(bool value) { return add(static_cast<std::uint64_t>(value ? 1 : 0)); }
  DrawSignature& add(Vec2 v) { return add(v.x).add(v.y); }
  DrawSignature& add(Vec3 v) { return add(v.x).add(v.y).add(v.z); }
  DrawSignature& add(const Color& c) { return add(c.r).add(c.g).add(c.b).add(c.a); }
  DrawSignature& add(std::string_view text) {
    for (const char c : text) addByte(static_cast<unsigned char>(c));
    return add(static_cast<std::uint64_t>(text.size()));
  }

  std::uint64_t value() const { return state; }

 private:
  void addByte(unsigned char byte) {
    state ^= byte;
    state *= 0x100000001b3ull;
  }
  std::uint64_t state = 0xcbf29ce484222325ull;
};

}  // namespace pelloran
