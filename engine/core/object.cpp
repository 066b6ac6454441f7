/*
 * Tracks live objects in one process-wide table so that handles can be checked before use.
 * Construction claims a slot and a fresh generation, destruction frees the slot, and a lookup
 * succeeds only while both numbers still match.
 */
#include "engine/core/object.h"

#include <cassert>

namespace pelloran {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 0;
};

struct Table {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::uint32_t nextGeneration = 1;
};

// Built on first use, so objects constructed during static initialisation find it ready.
Table& table() {
  static Table instance;
  return instance;
}

}  // namespace

Object::Object() { slotIndex = ObjectTable::add(*this, slotGeneration); }

Object::~Object() { ObjectTable::remove(slotIndex); }

std::uint32_t ObjectTable::add(Object& object, std::uint32_t& generation) {
  Table& t = table();
  // Starts at 1, leaving 0 for unset handles. A handle to slot 3 with generation 7 fails once the
  // slot is reused with generation 12.
  generation = t.nextGeneration++;
  if (!t.freeSlots.empty()) {
    const std::uint32_t slot = t.freeSlots.back();
    t.freeSlots.pop_back();
    t.slots[slot] = Slot{&object, generation};
    return slot;
  }
  t.slots.push_back(Slot{&object, generation});
  return static_cast<std::uint32_t>(t.slots.size() - 1);
}

void ObjectTable::remove(std::uint32_t slot) {
  Table& t = table();
  assert(slot < t.slots.size());
  t.slots[slot] = Slot{};
  t.freeSlots.push_back(slot);
}

Object* ObjectTable::resolve(std::uint32_t slot, std::uint32_t generation) {
  const Table& t = table();
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace pelloran
