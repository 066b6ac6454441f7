/*
 * Keeps one process-wide table of component types and answers lookups by C++ type or by name. The
 * map keyed on type owns the entries, while the name map merely points into them. Nothing is
 * erased here, so a pointer handed out stays good until the table itself goes at process exit.
 */
#include "engine/core/type_registry.h"

#include <cassert>
#include <typeindex>

namespace pelloran {
namespace {

struct Registry {
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
  std::unordered_map<std::string, const TypeInfo*> byName;
};

// Built on the first call, so a registration made during static initialisation finds it ready.
Registry& registry() {
  static Registry instance;
  return instance;
}

}  // namespace

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view operationName) const {
  for (const OperationInfo& o : operations)
    if (o.name == operationName) return &o;
  return nullptr;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
  const auto& byName = registry().byName;
  auto it = byName.find(std::string(name));
  return it == byName.end() ? nullptr : it->second;
}

std::vector<std::string_view> TypeRegistry::names() {
  std::vector<std::string_view> result;
  result.reserve(registry().byName.size());
  // The views look into the map's keys, which stay put when later registrations rehash it.
  for (const auto& [name, info] : registry().byName) result.push_back(name);
  return result;
}

const TypeInfo* TypeRegistry::lookup(const std::type_info& type) {
  const auto& byType = registry().byType;
  auto it = byType.find(type);
  return it == byType.end() ? nullptr : it->second.get();
}

const TypeInfo& TypeRegistry::add(const std::type_info& type, std::unique_ptr<TypeInfo> info) {
  Registry& r = registry();
  assert(!r.byName.contains(info->name) && "two component types share a name");
  const TypeInfo& stored = *info;
  // Must come before the move below, which empties `info`.
  r.byName.emplace(info->name, info.get());
  r.byType.emplace(type, std::move(info));
  return stored;
}

}  // namespace pelloran
