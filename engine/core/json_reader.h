#pragma once

// Reading JSON from files the game does not control (content, settings, recordings, downloads):
// nothing here throws, every number is checked before the game sees it.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace pelloran {

using Json = nlohmann::json;

/// Deepest nesting of arrays and objects a document may have. The library copies, prints and
/// compares documents recursively, so a deeper one is refused before anything walks it.
constexpr int kMaxJsonDepth = 64;
/// Largest magnitude of a number read from a file: far past any place, size or force the game
/// uses, far below where the physics' sums overflow.
constexpr double kMaxJsonNumber = 1.0e6;

/// The line of the first array or object nested deeper than `maxDepth` in `text`, or 0. Counts
/// brackets outside strings only, without parsing, so it is safe on any text.
int lineNestedDeeperThan(std::string_view text, int maxDepth);

/// Parses a whole document; false with a one-line reason ("nested deeper than …", the parser's
/// "parse error at line L, column C: …", "number overflow …") when it cannot be used.
bool parseJsonDocument(std::string_view text, Json& out, std::string& error);

/// A finite number within ±kMaxJsonNumber; else an error text ("expected a number …").
std::string readJsonNumber(const Json& j, double& out);
std::string readJsonNumber(const Json& j, float& out);

/// "from MIN to MAX", for error texts about whole numbers.
std::string wholeNumberRange(long long lowest, unsigned long long highest);

/// A whole number that fits I, read as 64 bits so nothing wraps; else an error text.
template <class I>
std::string readJsonInteger(const Json& j, I& out, I lowest = std::numeric_limits<I>::lowest(),
                            I highest = std::numeric_limits<I>::max()) {
  static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
  const std::string range = wholeNumberRange(static_cast<long long>(lowest), static_cast<unsigned long long>(highest));
  if (!j.is_number_integer()) return "expected a whole number " + range;
  bool fits = false;
  if (j.is_number_unsigned()) {
    const std::uint64_t v = j.get<std::uint64_t>();
    fits = std::in_range<I>(v) && static_cast<I>(v) >= lowest && static_cast<I>(v) <= highest;
    if (fits) out = static_cast<I>(v);
  } else {
    const std::int64_t v = j.get<std::int64_t>();
    fits = std::in_range<I>(v) && static_cast<I>(v) >= lowest && static_cast<I>(v) <= highest;
    if (fits) out = static_cast<I>(v);
  }
  return fits ? std::string() : "the whole number " + j.dump() + " is out of range (" + range + ")";
}

}  // namespace pelloran
