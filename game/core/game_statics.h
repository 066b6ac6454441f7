#pragma once

#include <any>
#include <vector>

namespace pelloran {

/// A copy of every process-wide game static: `Global` and the statics of the components.
///
/// An instant replay plays a level again in a second, sandboxed engine. Those statics are
/// shared by both engines, so the replay sets them to what they were when the level loaded,
/// and afterwards puts back what they were before it, leaving no trace in the game.
/// A static added to a component belongs in the list in game_statics.cpp.
class GameStatics {
 public:
  /// The statics as they are now.
  static GameStatics capture();
  /// Sets every static to its captured value.
  void restore() const;
  /// Empties every handle among the statics, so a sandboxed engine cannot reach the game's own
  /// objects (the singletons that live across scenes among them).
  static void dropHandles();

 private:
  /// Calls visit(field) for every static, always in the same order.
  template <class Visit>
  static void visitStatics(Visit&& visit);

  std::vector<std::any> values;
};

}  // namespace pelloran
