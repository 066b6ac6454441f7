/*
 * Creates components by type and finds them with dynamic_cast, so asking for a base type also
 * finds derived ones. Searches follow the order of attachment and pass over components marked
 * destroyed, which can still be in the list. The searches through children and parents both build
 * on getComponent().
 */
#pragma once

// Template members of GameObject; included at the end of game_object.h.

#include "engine/core/type_registry.h"

namespace pelloran {

template <class T>
T& GameObject::addComponent() {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  // attach() keeps the address of this record, so it has to outlive the component.
  const TypeInfo& type = TypeRegistry::ensure<T>();
  return static_cast<T&>(attach(std::make_unique<T>(), type));
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : componentList)
    if (!c->destroyed)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T, class Accept>
T* GameObject::findComponent(Accept accept) const {
  for (const auto& c : componentList)
    if (!c->destroyed)
      if (auto* t = dynamic_cast<T*>(c.get()); t && accept(*t)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> found;
  for (const auto& c : componentList)
    if (!c->destroyed)
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  return found;
}

template <class T>
T* GameObject::getComponentInChildren() const {
  // This object comes first, then each child's whole subtree in turn: a match deep under the first
  // child wins over one on the second child itself.
  if (T* t = getComponent<T>()) return t;
  for (const auto& child : childObjects)
    if (T* t = child->getComponentInChildren<T>()) return t;
  return nullptr;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent())
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

}  // namespace pelloran
