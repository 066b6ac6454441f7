/*
 * Turns a scene's JSON text into trees of GameObjects, and copies existing trees. buildChecked
 * parses the document, then for each entry of "objects" first expands templates in the JSON itself
 * and then builds objects from the merged result; references are set last, once every root exists.
 * The steps share one State, whose first error stops the build and empties the result. Pending
 * references point into the parsed document and at built components, so both must stay in place
 * until resolveReferences has run. cloneTree works without JSON, in two passes: structure first,
 * then fields.
 */
#include "engine/core/scene_builder.h"

#include <functional>

#include "engine/core/content_path.h"
#include "engine/core/reflector.h"
#include "engine/core/template_cache.h"
#include "engine/engine.h"

namespace pelloran {
namespace {

// Counts templates inside templates, not levels of children: depths 0 to 16 pass and 17 is
// refused.
constexpr int kMaxTemplateDepth = 16;

// A reference field put off until all roots are built. The pointers own nothing: value is a node
// of the document, which lives in buildChecked until the build ends.
struct PendingReference {
  Component* component = nullptr;
  const FieldInfo* field = nullptr;
  const Json* value = nullptr;
  std::string place;
};

std::string describe(const std::string& place, const Json& object) {
  auto name = object.find("name");
  if (name != object.end() && name->is_string()) return place + " \"" + name->get<std::string>() + "\"";
  return place;
}

// Gives the first match only, so of two template components with the same type an instance can
// override just the first.
Json* findByKey(Json& list, const char* key, const Json& value) {
  if (!list.is_array()) return nullptr;
  for (Json& item : list)
    if (item.is_object() && item.contains(key) && item[key] == value) return &item;
  return nullptr;
}

/// Lays an instance's keys over its template's object.
void mergeOver(Json& base, const Json& over) {
  for (auto it = over.begin(); it != over.end(); ++it) {
    const std::string& key = it.key();
    if (key == "template") continue;
    // Lists merge entry by entry only if the template has the list too; otherwise the instance's
    // list is taken whole below. Template components [{type Door, width 1, open false}] under
    // [{type Door, open true}, {type Lamp}] give Door with width 1 and open true, then Lamp added
    // at the end.
    if ((key == "components" || key == "children") && it->is_array() && base.contains(key)) {
      const char* id = key == "components" ? "type" : "name";
      for (const Json& entry : *it) {
        // An entry with its own template is added, never matched; for a child, expand then works
        // on it when it walks the merged children.
        Json* match = entry.is_object() && entry.contains(id) && !entry.contains("template")
                          ? findByKey(base[key], id, entry[id])
                          : nullptr;
        if (match)
          mergeOver(*match, entry);
        else
          base[key].push_back(entry);
      }
      continue;
    }
    base[key] = *it;
  }
}

}  // namespace

struct SceneBuilder::State {
  Engine& engine;
  const std::string& content;
  std::string file;
  std::string error;
  std::vector<std::unique_ptr<GameObject>>* roots = nullptr;
  std::vector<PendingReference> references;
  TemplateCache* templates = nullptr;

  bool fail(const std::string& place, const std::string& message) {
    if (error.empty()) error = file + ": " + place + ": " + message;
    return false;
  }

  bool loadTemplate(const std::string& name, const std::string& place, Json& out) {
    // Hides the member of the same name; fail still puts the scene's file in front of its message.
    const std::string file = "templates/" + name + ".json";
    const std::string path = contentFilePath(content, file);
    if (path.empty()) return fail(place, "'" + name + "' is not a template name (letters, digits, _ - . and /)");
    if (const Json* kept = templates ? templates->find(path) : nullptr) {
      out = *kept;
      return true;
    }
    std::string text;
    std::string why;
    switch (readContentFile(content, file, text, why)) {
      case ContentRead::Missing:
        return fail(place, "template '" + name + "' not found (" + file + ")");
      case ContentRead::Refused:
        return fail(place, "template '" + name + "' (" + file + ") cannot be read: " + why);
      default:
        break;
    }
    std::string parseError;
    if (!parseJsonDocument(text, out, parseError))
      return fail(place, "template '" + name + "' (templates/" + name + ".json): " + parseError);
    if (!out.is_object()) return fail(place, "template '" + name + "' is not a JSON object");
    // Kept before expand changes out, so the cache gets the file as parsed.
    if (templates) templates->keep(path, out);
    return true;
  }

  /// Replaces every template instance in the tree by its merged object.
  bool expand(Json& object, const std::string& place, int depth) {
    if (!object.is_object()) return fail(place, "expected an object {…}");
    if (depth > kMaxTemplateDepth) return fail(place, "templates nest too deep (a template that contains itself?)");
    auto tpl = object.find("template");
    if (tpl != object.end()) {
      if (!tpl->is_string()) return fail(place, "\"template\" must be a template name");
      Json base;
      if (!loadTemplate(tpl->get<std::string>(), place, base)) return false;
      // The template is expanded first, so that base holds no "template" key when the instance is
      // laid over it; mergeOver skips the instance's own, and the result is a plain object.
      if (!expand(base, place + " (template " + tpl->get<std::string>() + ")", depth + 1)) return false;
      mergeOver(base, object);
      // tpl points into the old object and must not be used from here on.
      object = std::move(base);
    }
    // Runs after the merge, since the instance may have added children that name templates.
    auto children = object.find("children");
    if (children != object.end()) {
      if (!children->is_array()) return fail(place, "\"children\" must be a list");
      for (std::size_t i = 0; i < children->size(); ++i)
        if (!expand((*children)[i], describe(place + " > children[" + std::to_string(i) + "]", (*children)[i]), depth))
          return false;
    }
    return true;
  }

  bool readTransform(GameObject& o, const Json& j, const std::string& place) {
    Transform& t = o.transform();
    FieldContext none{o, {}};
    if (auto it = j.find("position"); it != j.end()) {
      Vec3 p(0.0f);
      if (std::string e = FieldCodec<Vec3>::read(*it, p, none); !e.empty()) return fail(place + " > position", e);
      t.setLocalPosition(p);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
      float degrees = 0.0f;
      if (!it->is_number()) return fail(place + " > rotation", "expected degrees about z");
      if (std::string e = readJsonNumber(*it, degrees); !e.empty()) return fail(place + " > rotation", e);
      t.setLocalRotation(rotationZ(degrees));
    }
    if (auto it = j.find("scale"); it != j.end()) {
      Vec3 s(1.0f);
      if (it->is_number()) {
        if (std::string e = readJsonNumber(*it, s.x); !e.empty()) return fail(place + " > scale", e);
        s = Vec3(s.x);
      } else {
        s.z = 1.0f;
        if (std::string e = FieldCodec<Vec3>::read(*it, s, none); !e.empty()) return fail(place + " > scale", e);
        // Two numbers leave z at 1 whatever the codec stored there: [2, 3] gives (2, 3, 1), while
        // a single 2 gives (2, 2, 2).
        if (it->size() == 2) s.z = 1.0f;
      }
      t.setLocalScale(s);
    }
    return true;
  }

  bool readComponent(GameObject& o, const Json& j, const std::string& place) {
    if (!j.is_object()) return fail(place, "expected a component {\"type\": …}");
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) return fail(place, "a component needs \"type\"");
    const TypeInfo* info = TypeRegistry::find(type->get<std::string>());
    if (!info) return fail(place, "unknown component type '" + type->get<std::string>() + "'");
    Component& c = o.attach(info->create(), *info);
    const std::string here = place + " " + info->name;
    FieldContext ctx{o, {}};
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "type" || it.key() == "comment") continue;
      if (it.key() == "enabled") {
        if (!it->is_boolean()) return fail(here + " > enabled", "expected true or false");
        c.setEnabled(it->get<bool>());
        continue;
      }
      const FieldInfo* field = info->field(it.key());
      if (!field) return fail(here, "unknown field '" + it.key() + "'");
      if (field->isReference) {
        // The target may be an object that is not built yet, so only the place and value are noted
        // now.
        references.push_back({&c, field, &*it, here + " > " + it.key()});
        continue;
      }
      if (std::string e = field->read(c, &*it, ctx); !e.empty()) return fail(here + " > " + it.key(), e);
    }
    return true;
  }

  // Expects JSON that expand has been through: there each child was checked to be an object and
  // "children" to be a list, and a "template" key left over would be refused here as unknown. On
  // failure it returns null after fail, and the part built so far goes with its unique_ptr.
  std::unique_ptr<GameObject> buildObject(const Json& j, const std::string& place, GameObject* parent) {
    static const char* const kKeys[] = {"name", "tag", "active", "position", "rotation", "scale",
                                        "components", "children", "comment"};
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys)) {
        fail(place, "unknown key '" + it.key() + "'");
        return nullptr;
      }
    std::string name = "GameObject";
    if (auto it = j.find("name"); it != j.end()) {
      if (!it->is_string()) return fail(place + " > name", "expected a text"), nullptr;
      name = it->get<std::string>();
    }
    auto object = std::make_unique<GameObject>(engine, name);
    object->parentObject = parent;
    if (auto it = j.find("tag"); it != j.end()) {
      if (!it->is_string()) return fail(place + " > tag", "expected a text"), nullptr;
      object->setTag(it->get<std::string>());
    }
    if (auto it = j.find("active"); it != j.end()) {
      if (!it->is_boolean()) return fail(place + " > active", "expected true or false"), nullptr;
      object->selfActive = it->get<bool>();
    }
    if (!readTransform(*object, j, place)) return nullptr;
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) return fail(place + " > components", "expected a list"), nullptr;
      for (std::size_t i = 0; i < it->size(); ++i)
        if (!readComponent(*object, (*it)[i], place + " > components[" + std::to_string(i) + "]")) return nullptr;
    }
    if (auto it = j.find("children"); it != j.end()) {
      for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& child = (*it)[i];
        // The child gets a plain pointer to its parent; it stays valid when object is returned, as
        // moving a unique_ptr does not move the GameObject.
        auto built = buildObject(child, describe(place + " > children[" + std::to_string(i) + "]", child), object.get());
        if (!built) return nullptr;
        object->childObjects.push_back(std::move(built));
      }
    }
    return object;
  }

  // Looks up a reference path. "/World/Door/Handle" splits into the root name World and the rest
  // Door/Handle; a path without a leading slash is looked up from the object holding the field.
  GameObject* findObject(std::string_view path, const GameObject& from) const {
    if (path.empty() || path[0] != '/') {
      // "../Sibling" from a root object names another root.
      if (!from.parent() && path.starts_with("../")) return findObject(std::string("/") + std::string(path.substr(3)), from);
      return from.findPath(path);
    }
    path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Roots may share a name, so the search goes on to the next one when the rest is not found
    // below the first.
    for (const auto& root : *roots)
      if (root->name() == rootName)
        if (GameObject* o = root->findPath(rest)) return o;
    // Root objects the engine already has come second, the first match winning, so this scene's
    // own objects go before them.
    GameObject* persistent = nullptr;
    engine.forEachObject([&](GameObject& o) {
      if (!persistent && !o.parent() && o.name() == rootName) persistent = o.findPath(rest);
    });
    return persistent;
  }

  // Must run after the last root is added, or a path to a later root would not be found.
  bool resolveReferences() {
    for (const PendingReference& r : references) {
      FieldContext ctx{r.component->gameObject(),
                       [this](std::string_view path, const GameObject& from) { return findObject(path, from); }};
      if (std::string e = r.field->read(*r.component, r.value, ctx); !e.empty()) return fail(r.place, e);
    }
    return true;
  }
};

SceneBuilder::SceneBuilder(Engine& e, std::string contentDir, TemplateCache* cache)
    : engine(e), content(std::move(contentDir)), templates(cache) {}
SceneBuilder::~SceneBuilder() = default;

SceneBuildResult SceneBuilder::build(std::string_view text, std::string_view file) {
  try {
    return buildChecked(text, file);
  } catch (const std::exception& e) {
    // Every reader checks kinds before it reads; this is the file's last line of defence.
    SceneBuildResult failed;
    failed.error = std::string(file) + ": cannot be read (" + e.what() + ")";
    return failed;
  }
}

SceneBuildResult SceneBuilder::buildChecked(std::string_view text, std::string_view file) {
  SceneBuildResult result;
  // State points at result.roots, so result must stay where it is until finish moves it out.
  State state{engine, content, std::string(file), {}, &result.roots, {}, templates};
  Json doc;
  std::string parseError;
  if (!parseJsonDocument(text, doc, parseError)) {
    result.error = std::string(file) + ": " + parseError;
    return result;
  }
  // Every way out after parsing goes through here, so an error always empties the roots. It moves
  // result away and can run only once, as the last step.
  auto finish = [&]() -> SceneBuildResult {
    if (!state.error.empty()) {
      result.roots.clear();  // nothing half-built survives
      result.error = state.error;
    }
    return std::move(result);
  };
  if (!doc.is_object()) return state.fail("top level", "expected {\"objects\": […]}"), finish();
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects" && it.key() != "gravity" && it.key() != "comment")
      return state.fail("top level", "unknown key '" + it.key() + "'"), finish();
  if (auto g = doc.find("gravity"); g != doc.end())
    if (std::string e = detail::readFloats(*g, &result.gravity.x, 2, 2, "[x, y]"); !e.empty())
      return state.fail("gravity", e), finish();
  auto objects = doc.find("objects");
  if (objects == doc.end() || !objects->is_array()) return state.fail("top level", "needs \"objects\": […]"), finish();
  for (std::size_t i = 0; i < objects->size(); ++i) {
    Json& entry = (*objects)[i];
    const std::string place = describe("objects[" + std::to_string(i) + "]", entry);
    if (!state.expand(entry, place, 0)) return finish();
    // Described anew, since expand may have given the entry a name from its template: objects[0]
    // can become objects[0] "Door".
    auto built = state.buildObject(entry, describe("objects[" + std::to_string(i) + "]", entry), nullptr);
    if (!built) return finish();
    result.roots.push_back(std::move(built));
  }
  // The returned bool can be dropped, because finish looks at the recorded error.
  state.resolveReferences();
  return finish();
}

// The top copy gets no parent even when original has one; its local position, rotation and scale
// are taken as they are.
std::unique_ptr<GameObject> SceneBuilder::cloneTree(Engine& engine, const GameObject& original) {
  CloneMap clones;
  std::vector<std::pair<const Component*, Component*>> pairs;
  std::function<std::unique_ptr<GameObject>(const GameObject&, GameObject*)> copyTree =
      [&](const GameObject& from, GameObject* parent) {
        auto copy = std::make_unique<GameObject>(engine, from.name());
        copy->parentObject = parent;
        copy->setTag(from.tag());
        copy->selfActive = from.activeSelf();
        copy->transform().setLocalPosition(from.transform().localPosition());
        copy->transform().setLocalRotation(from.transform().localRotation());
        copy->transform().setLocalScale(from.transform().localScale());
        // Maps each original object, and below each component, to its copy, for the field pass to
        // look up.
        clones[&from] = copy.get();
        for (const auto& c : from.components()) {
          Component& made = copy->attach(c->typeInfo().create(), c->typeInfo());
          made.setEnabled(c->enabled());
          clones[c.get()] = &made;
          pairs.emplace_back(c.get(), &made);
        }
        for (const auto& child : from.children()) copy->childObjects.push_back(copyTree(*child, copy.get()));
        return copy;
      };
  std::unique_ptr<GameObject> top = copyTree(original, nullptr);
  // Only now is the map complete: a field in the first child may name the third, which had no copy
  // while the first was made.
  for (auto& [from, to] : pairs)
    for (const FieldInfo& field : from->typeInfo().fields) field.copy(*from, *to, clones);
  return top;
}

}  // namespace pelloran
