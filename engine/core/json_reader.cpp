/*
 * Parses JSON and checks the range of numbers, handing failures back as text. parseJsonDocument()
 * runs lineNestedDeeperThan() before the parser; the number readers return an empty text on
 * success and otherwise leave `out` as it was.
 */
#include "engine/core/json_reader.h"

#include <cmath>
#include <exception>

namespace pelloran {

int lineNestedDeeperThan(std::string_view text, int maxDepth) {
  int depth = 0;
  int line = 1;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (c == '\n') ++line;
    if (inString) {
      // A backslash covers exactly one character, so an escaped quote does not end the string and
      // a bracket after it stays uncounted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 2, the third bracket of "[[[" returns its line.
      if (++depth > maxDepth) return line;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return 0;
}

bool parseJsonDocument(std::string_view text, Json& out, std::string& error) {
  if (const int line = lineNestedDeeperThan(text, kMaxJsonDepth); line != 0) {
    error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at line " + std::to_string(line);
    return false;
  }
  try {
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const Json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, …": the part after the tag.
    error = e.what();
    if (const std::size_t tag = error.find("] "); error.starts_with("[json.") && tag != std::string::npos)
      error.erase(0, tag + 2);
  } catch (const std::exception& e) {
    // Catches what is not the library's own exception, such as a failed allocation.
    error = std::string("cannot be read: ") + e.what();
  }
  // Reached only on failure: whatever the caller had in `out` is replaced by null.
  out = Json();
  return false;
}

std::string readJsonNumber(const Json& j, double& out) {
  if (!j.is_number()) return "expected a number";
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > kMaxJsonNumber)
    return "the number " + j.dump() + " is out of range (at most " + Json(kMaxJsonNumber).dump() + " either way)";
  out = v;
  return {};
}

std::string readJsonNumber(const Json& j, float& out) {
  double v = 0.0;
  std::string error = readJsonNumber(j, v);
  // Narrowed only after the check: within a million either way a float cannot overflow, though it
  // may round.
  if (error.empty()) out = static_cast<float>(v);
  return error;
}

std::string wholeNumberRange(long long lowest, unsigned long long highest) {
  return "from " + std::to_string(lowest) + " to " + std::to_string(highest);
}

}  // namespace pelloran
