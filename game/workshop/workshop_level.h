#pragma once

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/core/levels.h"

namespace pelloran {

/// One piece, bottle or mug the builder has put on the level.
struct PlacedPiece {
  std::string kind;
  /// A bottle or mug (content/templates/bottles/) rather than a structure piece.
  bool bottle = false;
  Vec2 position{0.0f};
  /// Degrees, counter-clockwise.
  float rotation = 0.0f;

  bool operator==(const PlacedPiece&) const = default;
};

/// The kinds a workshop level may hold; anything else is refused on import.
struct PaletteKind {
  const char* kind;
  bool bottle;
};
std::span<const PaletteKind> workshopPalette();

/// A level being built in the workshop, with unlimited undo and redo of every edit. Positions snap
/// to a grid; turns come free or in 15° steps.
class WorkshopLevel {
 public:
  static constexpr float kGrid = 0.25f;
  static constexpr float kTurnStep = 15.0f;
  static constexpr int kMostPieces = 200;
  static constexpr int kMostBalls = 9;
  /// Where pieces may stand: the ground line up to far above the view, behind the slingshot to far
  /// past the structures' usual place.
  static constexpr float kLeftmostX = -10.0f;
  static constexpr float kRightmostX = 40.0f;
  static constexpr float kLowestY = -4.0f;
  static constexpr float kHighestY = 20.0f;

  explicit WorkshopLevel(World world = World::Forest);

  World world() const { return state.world; }
  int balls() const { return state.balls; }
  int target() const { return state.target; }
  const std::vector<PlacedPiece>& pieces() const { return state.pieces; }
  /// The index of the selected piece, or -1.
  int selected() const { return state.selected; }

  /// Adds a piece at a snapped place and selects it; false when the level is full.
  bool place(PlacedPiece piece);
  /// The nearest piece whose centre lies within `reach` of `at`, or -1.
  int pieceAt(Vec2 at, float reach = 1.0f) const;
  void select(int index);
  /// Moves the selected piece onto the grid, or exactly to `to` (an edge it was snapped to);
  /// inside the play area either way.
  void moveSelected(Vec2 to, bool toGrid = true);
  /// The nearest grid line to a coordinate.
  static float onGrid(float v) { return std::round(v / kGrid) * kGrid; }
  void nudgeSelected(Vec2 by) { if (hasSelection()) moveSelected(state.pieces[index()].position + by); }
  /// Turns by any angle.
  void turnSelected(float degrees);
  /// Turns by whole steps and lands on a multiple of the step.
  void stepTurnSelected(int steps);
  void duplicateSelected();
  void removeSelected();
  void setBalls(int balls);
  void setTarget(int target);
  void setWorld(World world);
  /// Takes another level's pieces, counts and world as one edit (an import); the selection is dropped.
  void replaceWith(const WorkshopLevel& other);

  bool canUndo() const { return !undoStack.empty(); }
  bool canRedo() const { return !redoStack.empty(); }
  bool undo();
  bool redo();

  /// The level in the format of content/levels/, as the game and the solver read it.
  std::string levelText() const;
  /// A level written by levelText(), checked as untrusted input; nullopt and a reason otherwise.
  static std::optional<WorkshopLevel> fromLevelText(std::string_view text, std::string& error);
  /// The campaign level whose number the workshop's level takes, for its world's look and rules.
  static int levelNumberFor(World world);

 private:
  struct State {
    World world = World::Forest;
    int balls = 3;
    int target = 1;
    std::vector<PlacedPiece> pieces;
    int selected = -1;
  };

  bool hasSelection() const { return state.selected >= 0 && state.selected < static_cast<int>(state.pieces.size()); }
  std::size_t index() const { return static_cast<std::size_t>(state.selected); }
  /// Keeps the state before an edit for undo; any redo is dropped.
  void beginEdit();
  static Vec2 snapped(Vec2 p);
  static Vec2 inArea(Vec2 p);
  int bottleCount() const;

  State state;
  std::vector<State> undoStack;
  std::vector<State> redoStack;
};

}  // namespace pelloran
