#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace pelloran {

/// Base of everything a handle can point at: scene objects and components.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t slot() const { return slotIndex; }
  std::uint32_t generation() const { return slotGeneration; }

 private:
  std::uint32_t slotIndex = 0;
  std::uint32_t slotGeneration = 0;
};

/// The process-wide table of live objects behind every handle. Generations never repeat, so a
/// handle kept in a static across scene loads (or across engines in a test) reads as empty once
/// its object is gone instead of pointing at a successor.
class ObjectTable {
 public:
  static std::uint32_t add(Object& object, std::uint32_t& generation);
  static void remove(std::uint32_t slot);
  static Object* resolve(std::uint32_t slot, std::uint32_t generation);
};

/// A handle to an object or component that reads as empty once it is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) {
      slot = object->slot();
      generation = object->generation();
    }
  }
  Ref(T& object) : Ref(&object) {}
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  /// The object, or nullptr once it has been destroyed.
  T* get() const { return generation == 0 ? nullptr : static_cast<T*>(ObjectTable::resolve(slot, generation)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// True when the handle was never set (as opposed to set and since destroyed).
  bool isUnset() const { return generation == 0; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.slot == b.slot && a.generation == b.generation; }

 private:
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
};

}  // namespace pelloran
