/*
 * Finds rendered text through a hash map whose values point into a list kept in order of use.
 * get() moves a hit to the front or renders a miss there, and trim() then takes entries off the
 * back until count and bytes fit. Map, list and byteCount must change together.
 */
#include "engine/text/text_cache.h"

#include <bit>
#include <functional>

namespace pelloran {
namespace {

void mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }

std::size_t floatBits(float f) { return std::bit_cast<std::uint32_t>(f); }

std::size_t imageBytes(const TextImage& image) { return image.pixels.rgba.size(); }

}  // namespace

// The key's equality decides a match; a new style field left out here would cost collisions, not
// wrong hits.
std::size_t TextCache::KeyHash::operator()(const Key& k) const {
  std::size_t seed = std::hash<std::string>{}(k.text);
  const TextStyle& s = k.style;
  mix(seed, static_cast<std::size_t>(s.pixelSize));
  mix(seed, static_cast<std::size_t>(s.bold) | static_cast<std::size_t>(s.richText) << 1);
  mix(seed, floatBits(s.color.r));
  mix(seed, floatBits(s.color.g));
  mix(seed, floatBits(s.color.b));
  mix(seed, floatBits(s.color.a));
  mix(seed, static_cast<std::size_t>(s.wrapWidth));
  mix(seed, static_cast<std::size_t>(s.alignment));
  mix(seed, floatBits(s.lineSpacing));
  return seed;
}

TextCache::TextCache(const FontRasterizer& r, std::size_t entriesLimit, std::size_t bytesLimit)
    : rasterizer(r), maxEntries(entriesLimit), maxBytes(bytesLimit) {}

CachedText& TextCache::get(std::string_view utf8, const TextStyle& style) {
  Key key{std::string(utf8), style};
  if (auto it = entries.find(key); it != entries.end()) {
    ++hitCount;
    // splice() relinks the node without copying, so the iterator in the map stays valid.
    order.splice(order.begin(), order, it->second);
    return it->second->value;
  }
  ++missCount;
  auto image = std::make_shared<const TextImage>(rasterizer.rasterize(utf8, style));
  byteCount += imageBytes(*image);
  // The list needs its own copy of the key for trim(), so it is made before the key is moved into
  // the map.
  order.push_front({key, {image, {}}});
  entries.emplace(std::move(key), order.begin());
  trim();
  return order.front().value;
}

void TextCache::trim() {
  // The newest entry always stays, even when it alone is over the byte budget.
  while (order.size() > 1 && (order.size() > maxEntries || byteCount > maxBytes)) {
    Entry& last = order.back();
    byteCount -= imageBytes(*last.value.image);
    if (last.value.texture.valid()) dropped.push_back(last.value.texture);
    // Erased before pop_back(), which destroys the key used here.
    entries.erase(last.key);
    order.pop_back();
  }
}

std::vector<TextureRef> TextCache::takeDroppedTextures() {
  std::vector<TextureRef> out;
  out.swap(dropped);
  return out;
}

}  // namespace pelloran
