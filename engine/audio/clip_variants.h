#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pelloran {

/// Sounds played in several takes, so the same event heard again and again does not repeat
/// itself: for a clip name, its files and how far a take may stray in pitch and volume. Read from
/// the content's sounds/variants.json:
/// `{"bottle_break.wav": {"files": ["bottle_break_1.wav", …], "pitchCents": 60, "volumeDb": 2}}`.
///
/// Takes are drawn from a random stream of the audio's own, seeded the same in every engine: the
/// game's random numbers are never touched, and the same run picks the same takes.
class ClipVariants {
 public:
  /// What to play for one play of a clip.
  struct Take {
    std::string file;
    float pitch = 1.0f;  ///< multiplies the source's pitch
    float gain = 1.0f;   ///< multiplies the source's volume
  };

  /// No variants: every clip plays as itself.
  ClipVariants() = default;
  /// Reads a variants document; on a broken one, `error` says why and no clip has variants.
  static ClipVariants parse(std::string_view text, std::string& error);

  /// The next take of `name`: one of its files, not the one played last when it has several,
  /// with its pitch and volume strayed; the name itself, unchanged, when it has no variants.
  Take next(const std::string& name);
  /// True when `name` is played in takes.
  bool has(const std::string& name) const { return sets.count(name) > 0; }

 private:
  struct Set {
    std::vector<std::string> files;
    float pitchCents = 0.0f;
    float volumeDb = 0.0f;
    std::size_t last = 0;
    bool played = false;
  };
  /// Uniform in [0, 1).
  double uniform();

  std::unordered_map<std::string, Set> sets;
  std::uint64_t state = 0x41554449u;  // a fixed start: every engine draws the same takes
};

}  // namespace pelloran
