/*
 * Parses the list of takes and draws one for each play. parse() checks the document entry by entry
 * and gives back either the full set or, at the first fault, an empty one with error set. next()
 * then picks a file and strays its pitch and volume, remembering in each Set which take came last.
 * The random numbers come from one state shared by the sets, so the order of calls decides the
 * result.
 */
#include "engine/audio/clip_variants.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/content_path.h"

namespace pelloran {
namespace {

// Wider strays stop sounding like the same object; these bounds keep a broken file harmless.
constexpr double kMaxPitchCents = 300.0;
constexpr double kMaxVolumeDb = 12.0;

// A missing key is fine and leaves out at its default; the result is false only for a value that
// is no finite number from 0 to limit.
bool readSpread(const nlohmann::json& set, const char* key, double limit, float& out) {
  const auto found = set.find(key);
  if (found == set.end()) return true;
  if (!found->is_number()) return false;
  const double value = found->get<double>();
  if (!std::isfinite(value) || value < 0.0 || value > limit) return false;
  out = static_cast<float>(value);
  return true;
}

}  // namespace

ClipVariants ClipVariants::parse(std::string_view text, std::string& error) {
  ClipVariants result;
  try {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      error = "not a JSON object";
      return {};
    }
    for (const auto& [name, value] : doc.items()) {
      Set set;
      const auto files = value.is_object() ? value.find("files") : value.end();
      if (files == value.end() || !files->is_array() || files->empty()) {
        error = "'" + name + "': no list of files";
        return {};
      }
      for (const auto& file : *files) {
        if (!file.is_string() || !isContentName(file.get<std::string>())) {
          error = "'" + name + "': a file is not a sound's name";
          return {};
        }
        set.files.push_back(file.get<std::string>());
      }
      if (!readSpread(value, "pitchCents", kMaxPitchCents, set.pitchCents) ||
          !readSpread(value, "volumeDb", kMaxVolumeDb, set.volumeDb)) {
        error = "'" + name + "': pitchCents or volumeDb out of range";
        return {};
      }
      result.sets.emplace(name, std::move(set));
    }
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return {};
  }
  return result;
}

ClipVariants::Take ClipVariants::next(const std::string& name) {
  const auto found = sets.find(name);
  if (found == sets.end()) return Take{name};
  Set& set = found->second;
  const std::size_t count = set.files.size();
  // Among several, one of the others than the last: a different take every time.
  std::size_t pick = 0;
  if (count > 1) {
    // The last take is left out of the draw: with three files and last at 1, a draw of 0 stays 0
    // and a draw of 1 becomes 2.
    const std::size_t choices = set.played ? count - 1 : count;
    pick = static_cast<std::size_t>(uniform() * static_cast<double>(choices));
    if (set.played && pick >= set.last) ++pick;
  }
  set.last = pick;
  set.played = true;
  Take take{set.files[pick]};
  const double cents = (2.0 * uniform() - 1.0) * set.pitchCents;
  // A set with pitchCents 60 gives factors from about 0.966 to 1.035.
  take.pitch = static_cast<float>(std::exp2(cents / 1200.0));
  // Only ever quieter: the source's volume stays the loudest a take can be.
  take.gain = static_cast<float>(std::pow(10.0, -uniform() * set.volumeDb / 20.0));
  return take;
}

double ClipVariants::uniform() {
  // SplitMix64: tiny, fast, and plenty for choosing takes.
  state += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits fit a double exactly, so the result stays below 1 and a pick cannot reach
  // choices.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace pelloran
