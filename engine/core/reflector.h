/*
 * Turns pointers to members into readers, copiers and callers that a TypeInfo can hold without
 * knowing the component's type. Chained field() and operation() calls append entries to that
 * TypeInfo. A field's reader uses the FieldCodec picked by the member's type, which returns an
 * empty text on success or the reason for a refusal; a list passes each item to the codec of its
 * item type. Copiers go through copyField(), which can redirect references to clones. A member
 * type without a codec does not compile.
 */
#pragma once

#include <charconv>

// Declaring the saved fields and operations of a component type. Include this only in the .cpp
// that defines a component's reflect(); it brings the JSON reader in.

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/enum_range.h"
#include "engine/core/game_object.h"
#include "engine/core/json_reader.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace pelloran {

/// How one field type is read from a scene file and copied with its object. Specialise it for a
/// struct a component saves.
template <class F, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static std::string read(const Json& j, bool& out, const FieldContext&) {
    // Only a JSON boolean passes; 0 and 1 are refused.
    if (!j.is_boolean()) return "expected true or false";
    out = j.get<bool>();
    return {};
  }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_integral_v<F> && !std::is_same_v<F, bool>>> {
  static std::string read(const Json& j, F& out, const FieldContext&) {
    return readJsonInteger(j, out);
  }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_enum_v<F>>> {
  static std::string read(const Json& j, F& out, const FieldContext&) {
    int value = 0;
    // A wrong type and a number out of range get the same message, which names the range. A whole
    // number between first and last is accepted whether or not an enumerator has that value.
    if (!j.is_number_integer() || !readJsonInteger(j, value, EnumRange<F>::first, EnumRange<F>::last).empty())
      return "expected one of the values " + wholeNumberRange(EnumRange<F>::first, EnumRange<F>::last);
    out = static_cast<F>(value);
    return {};
  }
};

template <>
struct FieldCodec<float> {
  static std::string read(const Json& j, float& out, const FieldContext&) {
    return readJsonNumber(j, out);
  }
};

template <>
struct FieldCodec<std::string> {
  static std::string read(const Json& j, std::string& out, const FieldContext&) {
    if (!j.is_string()) return "expected a text";
    out = j.get<std::string>();
    return {};
  }
};

namespace detail {
inline std::string readFloats(const Json& j, float* out, std::size_t minCount, std::size_t maxCount,
                              const char* shape) {
  // The length is checked first because `out` need only have room for `maxCount` floats. Items are
  // written as they are read, so with [1, "a"] the first is already stored when the second is
  // refused.
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return std::string("expected ") + shape;
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return std::string("expected ") + shape;
    if (std::string error = readJsonNumber(j[i], out[i]); !error.empty()) return error;
  }
  return {};
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
  static std::string read(const Json& j, Vec2& out, const FieldContext&) {
    return detail::readFloats(j, &out.x, 2, 2, "[x, y]");
  }
};

template <>
struct FieldCodec<Vec3> {
  static std::string read(const Json& j, Vec3& out, const FieldContext&) {
    // A two-item array leaves z unwritten, so this makes [3, 4] read as (3, 4, 0) instead of
    // keeping an old z.
    out.z = 0.0f;
    return detail::readFloats(j, &out.x, 2, 3, "[x, y] or [x, y, z]");
  }
};

/// Colours are [r, g, b] or [r, g, b, a] with channels 0…1, or "#rrggbb" / "#rrggbbaa".
std::string readColor(const Json& j, Color& out);

template <>
struct FieldCodec<Color> {
  static std::string read(const Json& j, Color& out, const FieldContext&) { return readColor(j, out); }
};

/// Finds the object a reference path names; an error text when there is none.
std::string resolveReferencePath(const Json& j, const FieldContext& ctx, GameObject*& out);

template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr bool kIsReference = true;
  static std::string read(const Json& j, Ref<T>& out, const FieldContext& ctx) {
    GameObject* target = nullptr;
    if (std::string error = resolveReferencePath(j, ctx, target); !error.empty()) return error;
    // A path can resolve without an error to no object; the field is then emptied, not refused.
    if (!target) {
      out = nullptr;
      return {};
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      out = target;
    } else {
      T* component = target->getComponent<T>();
      if (!component)
        return "object '" + j.get<std::string>() + "' has no " + TypeRegistry::ensure<T>().name;
      out = component;
    }
    return {};
  }
  static void copy(const Ref<T>& from, Ref<T>& to, const CloneMap& clones) {
    T* original = from.get();
    // When A and its target B are cloned together, A's copy points at the clone of B. A target
    // outside the map stays shared, and a destroyed one is copied as a handle that still reads as
    // empty.
    auto it = original ? clones.find(original) : clones.end();
    to = it == clones.end() ? from : Ref<T>(static_cast<T*>(it->second));
  }
};

template <class F>
concept ReferenceField = requires { FieldCodec<F>::kIsReference; };

// A codec that declares kIsReference must also supply copy(), since that is what gets called here.
template <class F>
void copyField(const F& from, F& to, const CloneMap& clones) {
  if constexpr (ReferenceField<F>)
    FieldCodec<F>::copy(from, to, clones);
  else
    to = from;
}

template <class F>
struct FieldCodec<std::vector<F>> {
  static constexpr bool kIsReference = ReferenceField<F>;
  static std::string read(const Json& j, std::vector<F>& out, const FieldContext& ctx) {
    if (!j.is_array()) return "expected a list";
    // Cleared before resizing so that each item starts from its default, not from the value it
    // held before.
    out.clear();
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
      if (std::string error = FieldCodec<F>::read(j[i], out[i], ctx); !error.empty())
        return "item " + std::to_string(i) + ": " + error;
    return {};
  }
  static void copy(const std::vector<F>& from, std::vector<F>& to, const CloneMap& clones) {
    to.resize(from.size());
    // Going item by item lets references inside the list be redirected to clones; a plain vector
    // assignment would leave them on the originals.
    for (std::size_t i = 0; i < from.size(); ++i) copyField(from[i], to[i], clones);
  }
};

/// The shortest text that reads back as `value` ("0.01", not "0.009999999776482582").
template <class F>
std::string shortNumber(F value) {
  char text[32] = {};
  const auto result = std::to_chars(std::begin(text), std::end(text), value);
  // std::to_chars writes no terminating null, so result.ptr marks the end.
  return std::string(text, result.ptr);
}

/// Declares a component type's name, saved fields and callable operations:
///   Reflector<Bird>(type, "Bird").field("speed", &Bird::speed).operation("OnThrow", &Bird::OnThrow);
template <class T>
class Reflector {
 public:
  Reflector(TypeInfo& type, const char* name) : info(type) { info.name = name; }

  template <class F>
  Reflector& field(const char* name, F T::*member) {
    FieldInfo f;
    f.name = name;
    f.isReference = ReferenceField<F>;
    // The component arrives as a Component& and the value as a void pointer. The casts are
    // unchecked, so this must be called with a T and a pointer to Json.
    f.read = [member](Component& c, const void* json, const FieldContext& ctx) {
      return FieldCodec<F>::read(*static_cast<const Json*>(json), static_cast<T&>(c).*member, ctx);
    };
    f.copy = [member](const Component& from, Component& to, const CloneMap& clones) {
      copyField(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, clones);
    };
    info.fields.push_back(std::move(f));
    return *this;
  }

  /// A number field that the file must give within [lowest, highest].
  template <class F>
    requires std::is_arithmetic_v<F>
  Reflector& field(const char* name, F T::*member, F lowest, F highest) {
    field(name, member);
    // Replaces the reader that field() has just added and leaves its copier in place. Reading into
    // a local lets the component keep its value when the number is refused.
    info.fields.back().read = [member, lowest, highest](Component& c, const void* json, const FieldContext& ctx) {
      F value{};
      std::string error = FieldCodec<F>::read(*static_cast<const Json*>(json), value, ctx);
      // The negated test also refuses NaN, which compares false with both bounds. With limits 0
      // and 1, a value of 1.5 gives "expected a number from 0 to 1".
      if (error.empty() && !(value >= lowest && value <= highest))
        error = "expected a number from " + shortNumber(lowest) + " to " + shortNumber(highest);
      if (error.empty()) static_cast<T&>(c).*member = value;
      return error;
    };
    return *this;
  }

  Reflector& operation(const char* name, void (T::*method)()) {
    info.operations.push_back({name, [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }

  /// An operation whose integer argument the button binds ("argument": 113).
  Reflector& operation(const char* name, void (T::*method)(int)) {
    // The callable without an argument is null here, and the one that takes a text is set instead.
    info.operations.push_back({name, nullptr, [method](Component& c, std::string_view argument) {
                                 int value = 0;
                                 const char* end = argument.data() + argument.size();
                                 const auto [last, error] = std::from_chars(argument.data(), end, value);
                                 // "113" passes, while an empty text, "113a" or a number too big
                                 // for int returns false without calling the method.
                                 if (error != std::errc() || last != end) return false;
                                 (static_cast<T&>(c).*method)(value);
                                 return true;
                               }});
    return *this;
  }

  /// An operation whose text argument the button binds ("argument": "D").
  Reflector& operation(const char* name, void (T::*method)(std::string)) {
    info.operations.push_back({name, nullptr, [method](Component& c, std::string_view argument) {
                                 (static_cast<T&>(c).*method)(std::string(argument));
                                 return true;
                               }});
    return *this;
  }

 private:
  TypeInfo& info;
};

}  // namespace pelloran
