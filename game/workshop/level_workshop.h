#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/workshop/level_prover.h"
#include "game/workshop/my_levels.h"
#include "game/workshop/workshop_level.h"

namespace pelloran {

struct TypeInfo;

/// The scene names of the workshop and of its level being played.
inline constexpr const char* kWorkshopScene = "Workshop";
inline constexpr const char* kWorkshopPlayScene = "WorkshopPlay";

/// What the workshop keeps while it is open, across playing its level and coming back.
struct WorkshopSession {
  /// The builder's levels as last kept; `level` is the open one as it now stands.
  MyLevels mine;
  WorkshopLevel level;
  /// The palette kind the next placed piece takes.
  int paletteIndex = 0;
  /// The level is being played from the workshop, which the menus' scenes then lead back to.
  bool playing = false;
  /// The builder's levels kept in the store have been read into this session.
  bool restored = false;
  /// The world whose look the workshop's scene was last built in.
  World sceneWorld = World::Forest;
  /// Proves the level as it stands; made afresh whenever the level changes.
  std::unique_ptr<LevelProver> prover;
  /// The last share: the code put on the clipboard and the file written to the data folder.
  std::string sharedCode;
  std::string sharedFile;
  /// How the last watched clearing play ended.
  bool watchCleared = false;
};

/// The file a shared level is written to, in the data folder.
inline constexpr const char* kSharedLevelFile = "shared-level.json";

/// The level workshop: shows the level being built and edits it with the mouse or with keys alone.
/// Pieces are copies of hidden prototypes (one per palette kind) and stand still: the workshop runs
/// with the clock stopped.
class LevelWorkshop : public Component {
 public:
  static void reflect(TypeInfo& type);
  /// The open session, made on first use.
  static WorkshopSession& session();
  static void resetStatics();

  void start() override;
  void update() override;

  void PlacePiece();
  void NextPiece();
  void PreviousPiece();
  void TurnLeft();
  void TurnRight();
  void Duplicate();
  void Remove();
  void Undo();
  void Redo();
  void MoreBalls();
  void FewerBalls();
  void MoreTargets();
  void FewerTargets();
  /// The keys' way to the counts: one more, round to 1 after the most.
  void CycleBalls();
  void CycleTarget();
  void NextWorld();
  /// My levels: a new empty one in the open one's world (refused when the list is full), the
  /// next or previous kept one, and deleting the open one.
  void NewLevel();
  void NextLevel();
  void PreviousLevel();
  /// The first press marks the bin; a second within kDeleteWindow seconds deletes.
  void DeleteLevel();
  static constexpr float kDeleteWindow = 3.0f;
  void Play();
  void Leave();
  /// Plays the solver's clearing play of the level for the builder to watch; only when proven.
  void Watch();
  /// Puts the level's share code on the clipboard and writes its file with its proof; only when
  /// the level as it stands is proven.
  void Share();
  /// Takes a share code or a shared level's file text from the clipboard.
  void Import();
  /// Takes the level a share code or a shared file's text holds as the level being built, one
  /// undoable edit, and proves it afresh; false and a logged reason when it is refused.
  bool importShared(std::string_view text);
  /// Whether the level as it stands is proven on this machine.
  static bool proven();

 private:
  /// Takes up the levels kept in the store and opens the one last open, once a session; a kept
  /// level that no longer reads is logged and dropped.
  void restore();
  void keep();
  /// Shows the level `mine` has open, in its world's look; its undo starts afresh.
  void openKept();
  /// The bin as marked or not, the mark dropped once its time is up.
  void showDeleteMark();
  void readKeys();
  /// Two fingers: pinch to zoom, move together to pan.
  void readTouches();
  void readPointer();
  /// Shows the level as the session holds it: every piece's copy, the selection, the counts.
  void refresh();
  /// The balls', target's and next piece's figures on the panel.
  void showCounts();
  /// Starts proving the level when it is not the one being proven.
  void proveAsItStands();
  /// The proof's icons and figures, and the buttons it opens.
  void showProof();
  GameObject* prototypeOf(const PlacedPiece& piece) const;
  Vec2 pointerWorld() const;
  /// Puts the dragged piece down: against a neighbour's edge (or the ground) within reach, on the
  /// grid otherwise.
  void drop(Vec2 to);

  std::vector<Ref<GameObject>> views;
  Ref<GameObject> dragged;
  Vec2 dragOffset{0.0f};
  bool dragging = false;
  /// What the proof showed when last drawn, to redraw it only when it changes.
  std::optional<LevelProof::State> shownState;
  float shownShare = -1.0f;
  /// When the bin was first pressed, on the unscaled clock; below zero when it is not marked.
  float deleteMarkedAt = -1.0f;
};

}  // namespace pelloran
