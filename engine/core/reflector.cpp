/*
 * Reads colours and reference paths from JSON for the field codecs, returning an empty text on
 * success and a reason otherwise. Paths are looked up through the function the context carries,
 * starting from its owner.
 */
#include "engine/core/reflector.h"

#include <cstdlib>

namespace pelloran {
namespace {

// Each pair of digits is one channel over 255: "#ff8000" gives 1, 128/255 (about 0.5) and 0, and
// alpha keeps its 1 because there is no fourth pair.
bool parseHexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const std::string pair = text.substr(1 + i * 2, 2);
    char* end = nullptr;
    const long value = std::strtol(pair.c_str(), &end, 16);
    if (end != pair.c_str() + 2) return false;
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  out = Color{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

std::string readColor(const Json& j, Color& out) {
  if (j.is_string()) {
    return parseHexColor(j.get<std::string>(), out) ? std::string() : "expected \"#rrggbb\" or \"#rrggbbaa\"";
  }
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  if (std::string error = detail::readFloats(j, channels, 3, 4, "[r, g, b] or [r, g, b, a]"); !error.empty())
    return error;
  out = Color{channels[0], channels[1], channels[2], channels[3]};
  return {};
}

std::string resolveReferencePath(const Json& j, const FieldContext& ctx, GameObject*& out) {
  // Cleared first, so a failure leaves no stale target; a JSON null succeeds with no object.
  out = nullptr;
  if (j.is_null()) return {};
  if (!j.is_string()) return "expected an object path or null";
  const std::string path = j.get<std::string>();
  out = ctx.findObject(path, ctx.owner);
  if (!out) return "no object at path '" + path + "'";
  return {};
}

}  // namespace pelloran
