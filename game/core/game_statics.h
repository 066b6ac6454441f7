#pragma once

#include <any>
#include <vector>

namespace pelloran {

/// A copy of every process-wide game static: `Global` and the statics of the components.
///
/// Each static's start value is written once, where it is declared; the copy taken before main
/// runs is what every reset goes back to.
///
/// An instant replay plays a level again in a second, sandboxed engine. Those statics are
/// shared by both engines, so the replay sets them to what they were when the level loaded,
/// and afterwards puts back what they were before it, leaving no trace in the game.
/// A static added to a component belongs in the list in game_statics.cpp (a test checks it).
class GameStatics {
 public:
  /// The statics as they are now.
  static GameStatics capture();
  /// The statics as they were when the process started.
  static const GameStatics& startValues();
  /// Sets every static to its captured value.
  void restore() const;
  /// Empties every handle among the statics, so a sandboxed engine cannot reach the game's own
  /// objects (the singletons that live across scenes among them).
  static void dropHandles();

  /// True when every static holds the same value in both copies.
  bool operator==(const GameStatics& other) const;

 private:
  /// Calls visit(field) for every static, always in the same order.
  template <class Visit>
  static void visitStatics(Visit&& visit);

  std::vector<std::any> values;
};

}  // namespace pelloran
