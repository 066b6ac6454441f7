#pragma once

#include <cstdint>
#include <vector>

namespace pelloran {

/// A voice a source holds while it sounds; it reads as lost once the pool gives it to another.
struct VoiceId {
  int index = -1;
  std::uint32_t generation = 0;
  bool valid() const { return index >= 0; }
};

/// The fixed set of voices the sources share. Kept apart from the output so that a silent run
/// (no device) hands out, steals and frees voices exactly as one with speakers.
class VoicePool {
 public:
  explicit VoicePool(int count);

  /// A free voice, else the oldest one-shot, else the oldest looping voice, taken from its holder.
  VoiceId acquire(bool looping);
  /// Gives a voice back; a lost or empty id is ignored.
  void release(VoiceId id);
  /// True while `id` still holds its voice.
  bool holds(VoiceId id) const;
  /// Records whether the holder loops (looping voices are stolen last).
  void setLooping(VoiceId id, bool looping);
  int busyCount() const;
  int size() const { return static_cast<int>(slots.size()); }

 private:
  struct Slot {
    std::uint32_t generation = 1;
    std::uint64_t startOrder = 0;
    bool busy = false;
    bool looping = false;
  };
  int pickVictim() const;

  std::vector<Slot> slots;
  std::uint64_t starts = 0;
};

}  // namespace pelloran
