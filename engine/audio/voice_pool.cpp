/*
 * Hands out a fixed set of voices as pairs of slot index and generation. Both acquire() and
 * release() advance the slot's generation, so an older id stops matching without its holder being
 * told. Releasing and changing the loop flag first ask holds(), so a stale id cannot disturb the
 * slot's new holder.
 */
#include "engine/audio/voice_pool.h"

namespace pelloran {

// There is at least one slot even for a count of 0 or less, because pickVictim() falls back to
// slot 0.
VoicePool::VoicePool(int count) : slots(static_cast<std::size_t>(count > 0 ? count : 1)) {}

VoiceId VoicePool::acquire(bool looping) {
  const int index = pickVictim();
  Slot& slot = slots[static_cast<std::size_t>(index)];
  ++slot.generation;  // a holder it was stolen from now reads as lost
  slot.busy = true;
  slot.looping = looping;
  slot.startOrder = ++starts;
  return VoiceId{index, slot.generation};
}

int VoicePool::pickVictim() const {
  int oldestOneShot = -1;
  int oldestAny = 0;
  for (int i = 0; i < size(); ++i) {
    const Slot& s = slots[static_cast<std::size_t>(i)];
    if (!s.busy) return i;
    // Music loops and is long: cutting a short effect is far less noticeable.
    if (!s.looping && (oldestOneShot < 0 ||
                       s.startOrder < slots[static_cast<std::size_t>(oldestOneShot)].startOrder))
      oldestOneShot = i;
    if (s.startOrder < slots[static_cast<std::size_t>(oldestAny)].startOrder) oldestAny = i;
  }
  // With loops started 1st and 2nd and one-shots 3rd and 4th, the 3rd is taken; the 1st goes only
  // if no one-shot is playing.
  return oldestOneShot >= 0 ? oldestOneShot : oldestAny;
}

void VoicePool::release(VoiceId id) {
  if (!holds(id)) return;
  Slot& slot = slots[static_cast<std::size_t>(id.index)];
  slot.busy = false;
  ++slot.generation;
}

bool VoicePool::holds(VoiceId id) const {
  if (id.index < 0 || id.index >= size()) return false;
  const Slot& slot = slots[static_cast<std::size_t>(id.index)];
  return slot.busy && slot.generation == id.generation;
}

void VoicePool::setLooping(VoiceId id, bool looping) {
  if (holds(id)) slots[static_cast<std::size_t>(id.index)].looping = looping;
}

int VoicePool::busyCount() const {
  int n = 0;
  for (const Slot& s : slots) n += s.busy ? 1 : 0;
  return n;
}

}  // namespace pelloran
