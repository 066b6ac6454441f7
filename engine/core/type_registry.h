#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"


namespace pelloran {

class GameObject;

/// Original object or component → its copy, while a template object is being copied.
using CloneMap = std::unordered_map<const Object*, Object*>;

/// What a saved field needs while it is read from a scene file.
struct FieldContext {
  /// The object whose component holds the field; relative paths start here.
  const GameObject& owner;
  /// Finds an object by path ("/Root/Child" from the scene root, "Child" or "../Sibling" from
  /// the owner); nullptr when there is none.
  std::function<GameObject*(std::string_view path, const GameObject& from)> findObject;
};

/// One saved field of a component type.
struct FieldInfo {
  std::string name;
  /// Reads the field from a JSON value (passed as const void* to keep json out of this header);
  /// returns an error text, empty on success.
  std::function<std::string(Component&, const void* json, const FieldContext&)> read;
  /// Copies the field from one component to another, remapping references into the copy.
  std::function<void(const Component& from, Component& to, const CloneMap&)> copy;
  /// True for references, which are read after every object of the scene exists.
  bool isReference = false;
};

/// An operation of a component that a button or a delayed call may call by name.
struct OperationInfo {
  std::string name;
  std::function<void(Component&)> call;
  /// Set for an operation that takes the one argument a button binds (as text); false when the
  /// text cannot be read as the operation's parameter.
  std::function<bool(Component&, std::string_view argument)> callWithArgument = {};
};

/// A registered component type: its name, how to make one, its saved fields and operations.
struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::uint32_t hooks = 0;

  const FieldInfo* field(std::string_view fieldName) const;
  const OperationInfo* operation(std::string_view operationName) const;
};

/// The process-wide table of component types (types are code: it holds no game state).
class TypeRegistry {
 public:
  /// Registers T on first use (through T::reflect when it has one) and returns its entry.
  template <class T>
  static const TypeInfo& ensure();
  /// The type registered under this name, or nullptr.
  static const TypeInfo* find(std::string_view name);
  /// The names of every type registered so far, in no particular order.
  static std::vector<std::string_view> names();

 private:
  static const TypeInfo* lookup(const std::type_info& type);
  static const TypeInfo& add(const std::type_info& type, std::unique_ptr<TypeInfo> info);
};

namespace detail {
template <class T>
std::uint32_t hookBitsOf() {
  std::uint32_t bits = 0;
  if (!std::is_same_v<decltype(&T::update), void (Component::*)()>) bits |= kHookUpdate;
  if (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) bits |= kHookFixedUpdate;
  if (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) bits |= kHookLateUpdate;
  return bits;
}
}  // namespace detail

template <class T>
const TypeInfo& TypeRegistry::ensure() {
  if (const TypeInfo* known = lookup(typeid(T))) return *known;
  auto info = std::make_unique<TypeInfo>();
  info->name = typeid(T).name();
  info->create = [] { return std::make_unique<T>(); };
  info->hooks = detail::hookBitsOf<T>();
  if constexpr (requires(TypeInfo& t) { T::reflect(t); }) T::reflect(*info);
  return add(typeid(T), std::move(info));
}

}  // namespace pelloran
