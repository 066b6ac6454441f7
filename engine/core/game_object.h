#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace pelloran {

class Engine;

/// A scene object: name, tag, active flag, a transform, children and components.
class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  const std::string& name() const { return objectName; }
  void setName(std::string n) { objectName = std::move(n); }
  /// Tags compare exactly and case-sensitively.
  const std::string& tag() const { return objectTag; }
  void setTag(std::string t) { objectTag = std::move(t); }
  bool compareTag(std::string_view t) const { return objectTag == t; }

  bool activeSelf() const { return selfActive; }
  bool activeInHierarchy() const { return hierarchyActive; }
  /// Shows or hides the object and its children; runs awake / onEnable / onDisable as needed.
  void setActive(bool active);

  Transform& transform() { return objectTransform; }
  const Transform& transform() const { return objectTransform; }

  GameObject* parent() const { return parentObject; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return childObjects; }
  /// The direct child with this name, or nullptr.
  GameObject* child(std::string_view childName) const;
  /// A descendant by slash-separated path of names ("Sling/Left Anchor"), or nullptr.
  GameObject* findPath(std::string_view path) const;
  /// Moves this object under another parent (nullptr: to the scene root), keeping its world pose
  /// when `keepWorldPose` is true.
  void setParent(GameObject* newParent, bool keepWorldPose = true);

  Engine& engine() const { return *owningEngine; }

  /// Adds a component of a registered type. Runs awake / onEnable at once if the object is active.
  template <class T>
  T& addComponent();
  /// Adds a component created by the registry from its type name; nullptr for an unknown type.
  Component* addComponentByName(std::string_view typeName);

  /// The first component of type T (or derived from it), or nullptr.
  template <class T>
  T* getComponent() const;
  /// Every component of type T on this object.
  template <class T>
  std::vector<T*> getComponents() const;
  /// The first component of type T for which `accept` holds, or nullptr; allocates nothing.
  template <class T, class Accept>
  T* findComponent(Accept accept) const;
  /// The first T on this object or any descendant (active or not), depth first.
  template <class T>
  T* getComponentInChildren() const;
  /// The first T on this object or its ancestors.
  template <class T>
  T* getComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }

  /// Marked for destruction at the end of the frame.
  bool isDestroying() const { return destroying; }

 private:
  friend class Engine;
  friend class Component;
  friend class SceneBuilder;

  Component& attach(std::unique_ptr<Component> component, const TypeInfo& type);
  void refreshHierarchyActive(bool parentActive);
  void markDestroying();

  Engine* owningEngine;
  std::string objectName;
  std::string objectTag = "Untagged";
  bool selfActive = true;
  bool hierarchyActive = false;
  bool destroying = false;
  bool inScene = false;
  Transform objectTransform;
  GameObject* parentObject = nullptr;
  std::vector<std::unique_ptr<GameObject>> childObjects;
  std::vector<std::unique_ptr<Component>> componentList;
};

}  // namespace pelloran

#include "engine/core/game_object_inl.h"
