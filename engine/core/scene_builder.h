#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace pelloran {

class Engine;
class GameObject;

/// A scene built from its document, not yet running; or the error that stopped it.
struct SceneBuildResult {
  std::vector<std::unique_ptr<GameObject>> roots;
  Vec2 gravity{0.0f, -9.81f};
  /// "<file>: <place>: <what is wrong>", empty on success.
  std::string error;
};

/// Turns scene documents (JSON) into object trees, instancing templates from
/// `<content>/templates/<name>.json`, and copies object trees.
///
/// A document: {"gravity": [x, y], "objects": [object…]}. An object: {"name", "tag", "active",
/// "position": [x, y(, z)], "rotation": degrees about z, "scale": s or [x, y(, z)],
/// "components": [{"type": "Name", "enabled": bool, field: value…}], "children": [object…]},
/// or {"template": "Name", …overrides}: the template's object with the instance's keys over it,
/// components merged by type and children by name. References are object paths: "/Root/Child"
/// from the scene root, "Child", "../Sibling" or "." from the object holding the field.
class SceneBuilder {
 public:
  SceneBuilder(Engine& engine, std::string contentDir);
  ~SceneBuilder();

  /// Builds a document; never throws: what cannot be used is the result's error, naming the file.
  SceneBuildResult build(std::string_view text, std::string_view file);

  /// A copy of an object tree with its components' saved fields; references into the tree
  /// point at the copies. The copy is not in the scene yet.
  static std::unique_ptr<GameObject> cloneTree(Engine& engine, const GameObject& original);

 private:
  struct State;
  SceneBuildResult buildChecked(std::string_view text, std::string_view file);
  Engine& engine;
  std::string content;
};

}  // namespace pelloran
