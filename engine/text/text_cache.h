#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/render_types.h"
#include "engine/text/font_rasterizer.h"
#include "engine/text/text_style.h"

namespace pelloran {

/// A cached text: its image, and the texture made from it once it has been drawn.
struct CachedText {
  std::shared_ptr<const TextImage> image;
  TextureRef texture;
};

/// Text images by text and style, least recently used dropped first, so a label is
/// rasterised once and not every frame.
class TextCache {
 public:
  /// Keeps at most `maxEntries` images and about `maxBytes` of pixels.
  explicit TextCache(const FontRasterizer& rasterizer, std::size_t maxEntries = 256,
                     std::size_t maxBytes = std::size_t{48} << 20);

  /// The entry for a text in a style, rasterised now on a miss. The reference lasts until the
  /// next call; the image as long as the caller holds it.
  CachedText& get(std::string_view utf8, const TextStyle& style);

  /// Textures of dropped entries, for the owner to release; empties the list.
  std::vector<TextureRef> takeDroppedTextures();

  std::size_t hits() const { return hitCount; }
  std::size_t misses() const { return missCount; }
  std::size_t size() const { return entries.size(); }
  std::size_t bytes() const { return byteCount; }

 private:
  struct Key {
    std::string text;
    TextStyle style;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    CachedText value;
  };
  using Order = std::list<Entry>;

  void trim();

  const FontRasterizer& rasterizer;
  std::size_t maxEntries;
  std::size_t maxBytes;
  Order order;  // most recently used first
  std::unordered_map<Key, Order::iterator, KeyHash> entries;
  std::vector<TextureRef> dropped;
  std::size_t byteCount = 0;
  std::size_t hitCount = 0;
  std::size_t missCount = 0;
};

}  // namespace pelloran
