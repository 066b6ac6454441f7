#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

/// Shatters its object into physics fragments: convex pieces of the object's collider outline
/// (box, polygon or circle), each a dynamic body tagged "pig" that draws its part of the
/// object's sprite and carries on with the object's velocity. The object itself is removed.
class Explodable : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Pieces per sprite; small sprites get fewer (no piece under kMinFragmentArea).
  int fragmentCount = 10;
  /// Fragments touch each other too (several times dearer to simulate).
  bool fragmentsCollide = false;
  /// Fragments remove themselves after this many seconds; 0 keeps them until deleted.
  float fragmentLifetime = 0.0f;

  /// Replaces the object by its fragments (once; later calls do nothing).
  void explode();
  /// Removes the fragments this component made.
  void deleteFragments();
  /// Removes the fragments made by `explodable`, also after its object is gone; nothing
  /// happens when there are none left.
  static void deleteFragments(Engine& engine, const Ref<Explodable>& explodable);

 private:
  bool exploded = false;
};

}  // namespace pelloran
