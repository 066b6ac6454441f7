#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "engine/core/fnv1a.h"
#include "engine/core/math.h"

namespace pelloran {

/// A 64-bit digest of everything that decides what a drawable puts on screen (positions, sizes,
/// colours, image names): two frames with the same digest and the same view draw the same pixels.
class DrawSignature {
 public:
  DrawSignature& add(std::uint64_t bits) {
    digest.addWord(bits);
    return *this;
  }
  DrawSignature& add(float value) { return add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
  DrawSignature& add(bool value) { return add(static_cast<std::uint64_t>(value ? 1 : 0)); }
  DrawSignature& add(Vec2 v) { return add(v.x).add(v.y); }
  DrawSignature& add(Vec3 v) { return add(v.x).add(v.y).add(v.z); }
  DrawSignature& add(const Color& c) { return add(c.r).add(c.g).add(c.b).add(c.a); }
  DrawSignature& add(std::string_view text) {
    digest.addBytes(text);
    return add(static_cast<std::uint64_t>(text.size()));
  }

  std::uint64_t value() const { return digest.value(); }

 private:
  Fnv1a64 digest;
};

}  // namespace pelloran
