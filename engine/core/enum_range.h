#pragma once

namespace pelloran {

/// The values an enumeration read from a file may take. Every enumeration a component saves
/// declares its range beside its definition:
///   template <> struct EnumRange<RigidbodyType2D> { static constexpr int first = 0, last = 2; };
template <class E>
struct EnumRange;

/// True when value names one of E's values.
template <class E>
constexpr bool inEnumRange(long long value) {
  return value >= EnumRange<E>::first && value <= EnumRange<E>::last;
}

}  // namespace pelloran
