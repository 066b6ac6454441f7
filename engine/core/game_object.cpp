/*
 * Keeps the tree of scene objects and tells the engine when their active state changes. A parent
 * owns its children and the engine owns the roots, so changing parents moves a unique_ptr from one
 * list to another. Active state flows downwards, each object combining its own flag with its
 * parent's state. New components pass through attach(), which binds them to the object before any
 * lifecycle call.
 */
#include "engine/core/game_object.h"

#include "engine/engine.h"

namespace pelloran {

GameObject::GameObject(Engine& engine, std::string name)
    : owningEngine(&engine), objectName(std::move(name)), objectTransform(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  if (selfActive == active) return;
  selfActive = active;
  // A root has no parent to hide it, so it counts as having an active one.
  refreshHierarchyActive(parentObject ? parentObject->activeInHierarchy() : true);
}

void GameObject::refreshHierarchyActive(bool parentActive) {
  const bool now = parentActive && selfActive;
  const bool changed = now != hierarchyActive;
  // Stored before the engine is told, so code run by that call already sees the new state.
  hierarchyActive = now;
  if (changed && inScene && !now) owningEngine->objectBecameInactive(*this);
  if (changed && inScene && now) owningEngine->objectBecameActive(*this);
  // Goes by index because the calls can run component hooks, and a child added there may
  // reallocate the list.
  for (std::size_t i = 0; i < childObjects.size(); ++i) childObjects[i]->refreshHierarchyActive(hierarchyActive);
}

GameObject* GameObject::child(std::string_view childName) const {
  for (const auto& c : childObjects)
    if (c->name() == childName) return c.get();
  return nullptr;
}

// Empty parts and "." stay on the same object, and ".." climbs, giving nullptr above a root. An
// empty path returns this object.
GameObject* GameObject::findPath(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (part == "..")
      at = at->parent();
    else if (part != "." && !part.empty())
      at = at->child(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPose) {
  if (newParent == parentObject) return;
  for (GameObject* p = newParent; p; p = p->parent())
    if (p == this) return;  // would make a cycle
  // The world pose has to be read before the move, while it still follows from the old parent.
  const Vec3 worldPos = objectTransform.worldPosition();
  const Quat worldRot = objectTransform.worldRotation();
  const Vec3 worldScale = objectTransform.lossyScale();

  auto& from = owningEngine->siblingsOf(*this);
  std::unique_ptr<GameObject> self;
  for (auto& p : from)
    if (p.get() == this) self = std::move(p);
  // Moving the pointer out left a null entry in the old list, which must go before anything walks
  // that list.
  std::erase_if(from, [](const auto& p) { return !p; });
  if (!self) return;
  parentObject = newParent;
  if (newParent)
    newParent->childObjects.push_back(std::move(self));
  else
    owningEngine->roots.push_back(std::move(self));

  objectTransform.worldChanged();
  if (keepWorldPose) {
    objectTransform.setWorldPosition(worldPos);
    objectTransform.setWorldRotation(worldRot);
    const Vec3 parentScale = newParent ? newParent->transform().lossyScale() : Vec3(1.0f);
    // A world scale of 6 under a parent scaled by 2 becomes a local scale of 3.
    objectTransform.setLocalScale(worldScale / parentScale);
  }
  refreshHierarchyActive(newParent ? newParent->activeInHierarchy() : true);
}

Component* GameObject::addComponentByName(std::string_view typeName) {
  const TypeInfo* type = TypeRegistry::find(typeName);
  if (!type) return nullptr;
  return &attach(type->create(), *type);
}

Component& GameObject::attach(std::unique_ptr<Component> component, const TypeInfo& type) {
  Component& c = *component;
  c.owner = this;
  c.type = &type;
  componentList.push_back(std::move(component));
  // Outside the scene the component is only stored. In an active object it is awoken before it is
  // enabled, and both need the owner and type set above.
  if (inScene) {
    owningEngine->componentAttached(c);
    if (hierarchyActive) {
      owningEngine->awakeComponent(c);
      owningEngine->enableComponent(c);
    }
  }
  return c;
}

void GameObject::markDestroying() {
  destroying = true;
  for (auto& child : childObjects) child->markDestroying();
}

}  // namespace pelloran
