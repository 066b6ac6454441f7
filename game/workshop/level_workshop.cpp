/*
 * Runs the workshop screen, where a player builds levels out of palette pieces. Buttons, keys,
 * fingers and the mouse change the WorkshopLevel in the session, and refresh() rebuilds the
 * scene's copies from it, so the copies only show the level and never define it. refresh() also
 * keeps a LevelProver on the level's current text; update() polls that prover and shows what it
 * finds. The session lives outside the component, so the level, the proof and the palette choice
 * outlast the scene loads that a change of world or a test play needs. start() must restore the
 * kept levels before the first refresh(), and refresh() must run before showProof(), which needs a
 * prover.
 */
#include "game/workshop/level_workshop.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/key_value_store.h"
#include "engine/core/replace_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "game/core/levels.h"
#include "game/scenery/pinch_zoom.h"
#include "game/workshop/edge_snap.h"
#include "game/workshop/proof_panel.h"
#include "game/workshop/proof_watch.h"
#include "game/workshop/share_code.h"
#include "game/workshop/shared_level.h"
#include "platform/clipboard.h"

namespace pelloran {
namespace {

/// The selected piece's tint: warm, so it reads on every world's sky and ground.
constexpr Color kSelectedTint{1.0f, 0.85f, 0.35f, 1.0f};
// White leaves a sprite's own colours as they are.
constexpr Color kPlainTint{1.0f, 1.0f, 1.0f, 1.0f};
/// The new level button when my levels are full: greyed, as the refusal it gives.
constexpr Color kFullTint{0.5f, 0.5f, 0.5f, 0.6f};
/// The piece that moves on its own before any throw: red, whatever the world.
constexpr Color kMovingTint{1.0f, 0.3f, 0.3f, 1.0f};
/// How far from where the moving body stood its piece's centre may lie (a seesaw's beam, a
/// swing's seat).
constexpr float kMovingReach = 3.0f;
/// Two fingers zoom the builder's view between these orthographic sizes, at the levels' speed.
constexpr float kClosestView = 3.0f;
constexpr float kWidestView = 14.0f;
constexpr float kPinchSpeed = 0.01f;
/// A dropped piece closer than this to a neighbour's edge is put against it.
constexpr float kEdgeReach = 0.3f;
/// Degrees a mouse wheel step or a free turn key turns.
constexpr float kFreeTurn = 1.0f;
/// A new piece lands on the ground where structures usually stand, clear of the slingshot.
constexpr Vec2 kNewPiecePlace{9.0f, -3.5f};

// Held at file scope rather than in the component, so that it survives loading a scene; session()
// makes it on first use and resetStatics() ends it.
std::optional<WorkshopSession> openSession;

// Colours the whole tree, since a piece may carry its sprites on children. The colour is replaced,
// not multiplied, so whatever the prototype had is gone from the copy.
void tint(GameObject& object, Color color) {
  for (SpriteRenderer* sprite : object.getComponents<SpriteRenderer>()) sprite->color = color;
  for (const auto& child : object.children()) tint(*child, color);
}

}  // namespace

// CycleBalls and CycleTarget are not registered: readKeys() calls them directly. A new operation
// must be listed here to be reached by name.
void LevelWorkshop::reflect(TypeInfo& type) {
  using W = LevelWorkshop;
  Reflector<W>(type, "LevelWorkshop")
      .operation("PlacePiece", &W::PlacePiece)
      .operation("NextPiece", &W::NextPiece)
      .operation("PreviousPiece", &W::PreviousPiece)
      .operation("TurnLeft", &W::TurnLeft)
      .operation("TurnRight", &W::TurnRight)
      .operation("Duplicate", &W::Duplicate)
      .operation("Remove", &W::Remove)
      .operation("Undo", &W::Undo)
      .operation("Redo", &W::Redo)
      .operation("MoreBalls", &W::MoreBalls)
      .operation("FewerBalls", &W::FewerBalls)
      .operation("MoreTargets", &W::MoreTargets)
      .operation("FewerTargets", &W::FewerTargets)
      .operation("NextWorld", &W::NextWorld)
      .operation("NewLevel", &W::NewLevel)
      .operation("NextLevel", &W::NextLevel)
      .operation("PreviousLevel", &W::PreviousLevel)
      .operation("DeleteLevel", &W::DeleteLevel)
      .operation("Play", &W::Play)
      .operation("Leave", &W::Leave)
      .operation("Watch", &W::Watch)
      .operation("Share", &W::Share)
      .operation("Import", &W::Import);
}

WorkshopSession& LevelWorkshop::session() {
  if (!openSession) openSession.emplace();
  return *openSession;
}

void LevelWorkshop::resetStatics() { openSession.reset(); }

void LevelWorkshop::start() {
  // Come back from a level under a menu's name, the workshop takes its own, so that the music and
  // anything else that goes by the scene's name treat it as the workshop.
  if (engine().activeSceneName() != kWorkshopScene) engine().loadScene(kWorkshopScene);
  // Pieces stand where they are put: nothing falls, swings or rolls while the level is built.
  engine().time().timeScale = 0.0f;
  // Comes before anything that reads the level: the world check and refresh() below both work on
  // what it loads.
  restore();
  // The scene was built before the kept level was read: built again in the kept level's world.
  if (session().sceneWorld != session().level.world()) engine().loadScene(kWorkshopScene);
  refresh();
  showProof();
}

void LevelWorkshop::restore() {
  WorkshopSession& s = session();
  // Once per session. Reading again on each return to the workshop would put the stored level over
  // edits that keep() has not yet written.
  if (s.restored) return;
  s.restored = true;
  std::string dropped;
  s.mine = MyLevels::read(engine().store(), dropped);
  if (!dropped.empty()) engine().log().line("ERROR: a kept workshop level cannot be read (" + dropped + "); it is dropped");
  s.level = s.mine.level(s.mine.open());
}

// The session's level is a working copy: it goes back into its place among my levels first, then
// the whole list goes to the store. Edits made after the last keep() are in the session only.
void LevelWorkshop::keep() {
  WorkshopSession& s = session();
  s.mine.keepOpen(s.level);
  s.mine.write(engine().store());
}

// Makes the level that is now open the working copy. It overwrites `s.level`, so a caller that
// wants the current edits must call keep() before it changes which level is open.
void LevelWorkshop::openKept() {
  WorkshopSession& s = session();
  s.mine.write(engine().store());
  const World before = s.level.world();
  s.level = s.mine.level(s.mine.open());
  // The scene is built for one world, so another world needs it loaded again; start() then does
  // the refresh that is skipped here.
  if (s.level.world() != before) {
    engine().loadScene(kWorkshopScene);
    return;
  }
  refresh();
}

void LevelWorkshop::NewLevel() {
  WorkshopSession& s = session();
  // Kept first, because openKept() below replaces the working copy. When the list is full the
  // current level is thus saved and stays open.
  keep();
  if (!s.mine.add(WorkshopLevel(s.level.world()))) {
    engine().log().line("the workshop keeps at most " + std::to_string(MyLevels::kMostLevels) +
                        " levels: delete one to make another");
    return;
  }
  openKept();
}

// The order matters: keep() writes into whichever level is open, so moving on first would write
// this level over its neighbour.
void LevelWorkshop::NextLevel() {
  keep();
  session().mine.openBy(1);
  openKept();
}

void LevelWorkshop::PreviousLevel() {
  keep();
  session().mine.openBy(-1);
  openKept();
}

// The first press only notes the time and colours the bin; a second one within kDeleteWindow
// deletes. A negative deleteMarkedAt means no press is pending. There is no keep() here, as the
// working copy's edits go with the level.
void LevelWorkshop::DeleteLevel() {
  const float now = engine().time().unscaledTime;
  // A level is lost for good: the bin asks for a second press first.
  if (deleteMarkedAt < 0.0f) {
    deleteMarkedAt = now;
    showDeleteMark();
    return;
  }
  deleteMarkedAt = -1.0f;
  showDeleteMark();
  session().mine.removeOpen();
  openKept();
}

void LevelWorkshop::showDeleteMark() {
  // Lapses the mark as well as drawing it: update() calls this each frame while a mark is pending,
  // so the bin turns plain again by itself. The time is unscaled because start() sets the time
  // scale to zero.
  if (deleteMarkedAt >= 0.0f && engine().time().unscaledTime - deleteMarkedAt > kDeleteWindow) deleteMarkedAt = -1.0f;
  if (GameObject* bin = engine().find("Canvas/MyLevels/Delete"))
    if (UIImage* image = bin->getComponent<UIImage>()) image->color = deleteMarkedAt >= 0.0f ? kMovingTint : kPlainTint;
}

void LevelWorkshop::update() {
  if (deleteMarkedAt >= 0.0f) showDeleteMark();
  readKeys();
  readTouches();
  readPointer();
  // Fetched only after the input is read: an edit may have replaced the prover through refresh(),
  // and Leave() may have dropped it.
  LevelProver* prover = session().prover.get();
  if (prover == nullptr) return;
  prover->poll();
  const LevelProof& proof = prover->proof();
  // The panel is redrawn only on a change. The share is compared on its own because it arrives
  // while the state already is, and stays, Proven.
  if (shownState != proof.state || shownShare != proof.clearShare) {
    // The piece that moves is marked on the level itself.
    if (proof.state == LevelProof::State::Moves) refresh();
    showProof();
  }
  if (proof.state == LevelProof::State::Proving) spinProvingRing(engine(), engine().time().unscaledTime);
}

// A proof counts only for the exact text it was made from, so an edit withdraws it at once, even
// before a new proof has begun.
bool LevelWorkshop::proven() {
  const WorkshopSession& s = session();
  return s.prover && s.prover->proof().proven() && s.prover->proof().levelText == s.level.levelText();
}

void LevelWorkshop::proveAsItStands() {
  WorkshopSession& s = session();
  std::string text = s.level.levelText();
  // The same text keeps its prover, running or finished, so a refresh that leaves the text alone
  // costs no new solver run. A failed proof also stands until the text changes.
  if (s.prover && s.prover->proof().levelText == text) return;
  // The old proof's solver is killed with it.
  s.prover = std::make_unique<LevelProver>(std::move(text), WorkshopLevel::levelNumberFor(s.level.world()),
                                           engine().config().contentDir);
}

// Notes what the panel now shows, for update() to compare with. It needs a prover, so refresh()
// must have run before it.
void LevelWorkshop::showProof() {
  const LevelProof& proof = session().prover->proof();
  shownState = proof.state;
  shownShare = proof.clearShare;
  showProofOnPanel(engine(), proof);
}

void LevelWorkshop::Watch() {
  if (!proven()) return;
  WorkshopSession& s = session();
  const LevelProof& proof = s.prover->proof();
  // Nothing is selected while the play is watched. `proof` refers into the prover, and refresh()
  // keeps that prover only as long as the level text stays the same.
  s.level.select(-1);
  refresh();
  // The callback goes through session() instead of holding this component, so it does not depend
  // on the component still being there when the play ends.
  engine().hold(std::make_unique<ProofWatch>(engine(), proof.levelText, WorkshopLevel::levelNumberFor(s.level.world()),
                                             proof.recording, [](bool cleared) { session().watchCleared = cleared; }));
}

void LevelWorkshop::Share() {
  WorkshopSession& s = session();
  if (!proven()) {
    engine().log().line("the workshop shares only a level the solver has proven");
    return;
  }
  // The clipboard and the file are independent: when the copy fails, that is logged and the file
  // is still written.
  s.sharedCode = shareCodeOf(s.level);
  std::string error;
  if (!copyToClipboard(s.sharedCode, error)) engine().log().line("the share code could not go on the clipboard: " + error);
  const EngineConfig& config = engine().config();
  const std::string folder = config.dataDir.empty() ? KeyValueStore::defaultDataDirectory() : config.dataDir;
  s.sharedFile = folder + "/" + kSharedLevelFile;
  error = writeOutputFile(s.sharedFile, sharedLevelText(s.level, s.prover->proof().recording));
  if (!error.empty()) {
    engine().log().line("ERROR: the shared level could not be written: " + error);
    // A path left in sharedFile thus means that the file was written.
    s.sharedFile.clear();
  }
}

void LevelWorkshop::Import() {
  std::string error;
  const std::optional<std::string> text = textOnClipboard(error);
  if (!text) {
    engine().log().line("nothing to import: " + error);
    return;
  }
  importShared(*text);
}

bool LevelWorkshop::importShared(std::string_view text) {
  std::string error;
  // The text is read into a level of its own first, so a refused one leaves the session's level
  // untouched.
  std::optional<WorkshopLevel> level = levelOfSharedText(text, error);
  if (!level) {
    engine().log().line("ERROR: the level is refused: " + error);
    return false;
  }
  WorkshopSession& s = session();
  const World before = s.level.world();
  s.level.replaceWith(*level);
  // Stored before the scene may be loaded again for another world.
  keep();
  // Whatever proof came with it, the level is proven here afresh.
  if (s.level.world() != before) {
    engine().loadScene(kWorkshopScene);
    return true;
  }
  refresh();
  return true;
}

void LevelWorkshop::readKeys() {
  const Input& input = engine().input();
  WorkshopLevel& level = session().level;
  // The keys run the same methods as the buttons. Every key pressed in this frame acts, in the
  // order of this table, so two at once are two edits one after the other.
  const std::pair<EngineKey, void (LevelWorkshop::*)()> actions[] = {
      {EngineKey::Confirm, &LevelWorkshop::PlacePiece}, {EngineKey::NextPiece, &LevelWorkshop::NextPiece},
      {EngineKey::TurnLeft, &LevelWorkshop::TurnLeft},  {EngineKey::TurnRight, &LevelWorkshop::TurnRight},
      {EngineKey::Duplicate, &LevelWorkshop::Duplicate}, {EngineKey::Remove, &LevelWorkshop::Remove},
      {EngineKey::Undo, &LevelWorkshop::Undo},          {EngineKey::Redo, &LevelWorkshop::Redo},
      {EngineKey::Pause, &LevelWorkshop::Play},         {EngineKey::Back, &LevelWorkshop::Leave},
      {EngineKey::NextWorld, &LevelWorkshop::NextWorld}, {EngineKey::CycleBalls, &LevelWorkshop::CycleBalls},
      {EngineKey::CycleTarget, &LevelWorkshop::CycleTarget}, {EngineKey::ReplayShot, &LevelWorkshop::Watch},
      {EngineKey::ShareLevel, &LevelWorkshop::Share},   {EngineKey::ImportLevel, &LevelWorkshop::Import},
      {EngineKey::NewLevel, &LevelWorkshop::NewLevel},  {EngineKey::NextLevel, &LevelWorkshop::NextLevel},
      {EngineKey::PreviousLevel, &LevelWorkshop::PreviousLevel}, {EngineKey::DeleteLevel, &LevelWorkshop::DeleteLevel},
  };
  for (const auto& [key, action] : actions)
    if (input.keyDown(key)) (this->*action)();
  const std::pair<EngineKey, Vec2> nudges[] = {{EngineKey::Left, Vec2(-WorkshopLevel::kGrid, 0.0f)},
                                               {EngineKey::Right, Vec2(WorkshopLevel::kGrid, 0.0f)},
                                               {EngineKey::Up, Vec2(0.0f, WorkshopLevel::kGrid)},
                                               {EngineKey::Down, Vec2(0.0f, -WorkshopLevel::kGrid)}};
  // Each arrow moves the selected piece by one grid step per press; without a selection it does
  // nothing.
  for (const auto& [key, by] : nudges)
    if (input.keyDown(key) && level.selected() >= 0) {
      level.nudgeSelected(by);
      refresh();
    }
  // The zoom keys turn the selected piece by one degree here, for angles between the steps of
  // TurnLeft() and TurnRight(). With both pressed, ZoomIn wins.
  if (input.keyDown(EngineKey::ZoomIn) || input.keyDown(EngineKey::ZoomOut)) {
    level.turnSelected(input.keyDown(EngineKey::ZoomIn) ? kFreeTurn : -kFreeTurn);
    refresh();
  }
}

void LevelWorkshop::readTouches() {
  const Input& input = engine().input();
  Camera* camera = Camera::main(engine());
  if (input.touchCount() < 2 || camera == nullptr) return;
  // A second finger makes a drag of the first a pan: the piece goes back where it was.
  if (dragging) {
    // A drag moves only the copy on screen; the level learns the new place in drop(). Dropping the
    // flag and rebuilding from the level therefore undoes it.
    dragging = false;
    refresh();
  }
  const Touch& first = input.touch(0);
  const Touch& second = input.touch(1);
  // The midpoint of the two fingers a frame ago and now. Fingers at x 100 and 300 that moved by 10
  // and 30 were at 90 and 270, so it went from 180 to 200.
  const Vec2 before = 0.5f * (first.position - first.deltaPosition + second.position - second.deltaPosition);
  const Vec2 now = 0.5f * (first.position + second.position);
  const auto world = [camera](Vec2 screen) { return Vec2(camera->screenToWorldPoint(Vec3(screen, 0.0f))); };
  Transform& view = camera->transform();
  // The camera moves against the fingers, by the world distance between the two midpoints, so the
  // spot under them stays there. Both are converted before the view moves; afterwards they would
  // no longer compare.
  const Vec2 panned = view.position2D() + world(before) - world(now);
  view.setWorldPosition(Vec3(std::clamp(panned.x, WorkshopLevel::kLeftmostX, WorkshopLevel::kRightmostX),
                             std::clamp(panned.y, WorkshopLevel::kLowestY, WorkshopLevel::kHighestY),
                             view.worldPosition().z));
  // Comes after the pan, whose two points must be measured at one and the same zoom.
  applyPinch(input, *camera, kPinchSpeed, kClosestView, kWidestView);
}

void LevelWorkshop::readPointer() {
  const Input& input = engine().input();
  WorkshopLevel& level = session().level;
  // A press that lands on the canvas belongs to a button and must not change the selection behind
  // it.
  if (input.pointerDown() && Canvas::raycast(engine(), input.pointerPosition()) == nullptr) {
    const Vec2 at = pointerWorld();
    level.select(level.pieceAt(at));
    // The copies are made afresh for the new selection's tint; the drag holds the new one.
    refresh();
    dragging = level.selected() >= 0;
    if (dragging) {
      // `views` has one entry per piece in the same order, so the selection's index finds its
      // copy. It is taken after refresh(), which destroyed the earlier copies.
      dragged = views[static_cast<std::size_t>(level.selected())];
      // Keeps the grabbed spot under the pointer. A piece at (5, 2) grabbed at (5.5, 2.25) has the
      // offset (-0.5, -0.25), so a pointer at (7, 3) puts it at (6.5, 2.75).
      dragOffset = level.pieces()[static_cast<std::size_t>(level.selected())].position - at;
    }
  }
  // Only the copy follows the pointer, so a whole drag changes the level once, on release.
  if (dragging && input.pointerHeld())
    if (GameObject* view = dragged.get()) {
      const Vec2 to = pointerWorld() + dragOffset;
      view->transform().setWorldPosition(Vec3(to, 0.0f));
    }
  if (dragging && input.pointerUp()) {
    dragging = false;
    drop(pointerWorld() + dragOffset);
  }
  if (input.wheel() != 0.0f && level.selected() >= 0) {
    level.stepTurnSelected(input.wheel() > 0.0f ? 1 : -1);
    refresh();
  }
}

void LevelWorkshop::drop(Vec2 to) {
  WorkshopLevel& level = session().level;
  // The grid is the fallback on each axis; an edge within reach replaces it below.
  Vec2 at(WorkshopLevel::onGrid(to.x), WorkshopLevel::onGrid(to.y));
  GameObject* view = dragged.get();
  // Put exactly where it was let go, because its collider box is measured in the world, and the
  // moves that snapToEdges() returns count from there.
  if (view != nullptr) view->transform().setWorldPosition(Vec3(to, 0.0f));
  if (const std::optional<WorldRect> moving = view ? colliderBox(*view) : std::nullopt) {
    // The ground line is a neighbour too: structures stand on it.
    std::vector<WorldRect> neighbours{WorldRect{Vec2(-1e4f), Vec2(1e4f, WorkshopLevel::kLowestY)}};
    for (const Ref<GameObject>& other : views)
      if (const GameObject* o = other.get(); o != nullptr && o != view)
        if (const std::optional<WorldRect> box = colliderBox(*o)) neighbours.push_back(*box);
    const EdgeSnap snap = snapToEdges(*moving, neighbours, kEdgeReach);
    // The move is added to the dropped place, not the grid place, so the edges meet even off the
    // grid. A bottom at 2.2 over a top at 2.0 moves by -0.2; a gap of 0.5 is beyond the reach of
    // 0.3 and the grid place stays.
    if (snap.x) at.x = to.x + *snap.x;
    if (snap.y) at.y = to.y + *snap.y;
  }
  level.moveSelected(at, false);
  refresh();
}

Vec2 LevelWorkshop::pointerWorld() const {
  const Camera* camera = Camera::main(engine());
  // Without a camera there is nothing to convert with, and the world's origin is the answer.
  if (camera == nullptr) return Vec2(0.0f);
  const Vec2 screen = engine().input().pointerPosition();
  return Vec2(camera->screenToWorldPoint(Vec3(screen, 0.0f)));
}

// Finds the palette child whose name equals the piece's kind. Null when there is none, which
// callers must check.
GameObject* LevelWorkshop::prototypeOf(const PlacedPiece& piece) const {
  // The palette is hidden, so a search for shown objects would not find it.
  for (const auto& root : engine().sceneRoots())
    if (root->name() == "Palette")
      for (const auto& child : root->children())
        if (child->name() == piece.kind) return child.get();
  return nullptr;
}

// Rebuilds every copy from the level, and is to be called after any change to pieces or selection.
// The proof comes first, because the red mark below must be about the level as it now stands.
void LevelWorkshop::refresh() {
  proveAsItStands();
  const LevelProof& proof = session().prover->proof();
  // The solver tells where the moving body stood, not which piece it was, so the piece is looked
  // up by place. -1 matches no index and marks nothing.
  const int moving = proof.state == LevelProof::State::Moves ? session().level.pieceAt(proof.movingFrom, kMovingReach) : -1;
  for (const Ref<GameObject>& view : views)
    if (GameObject* old = view.get()) engine().destroy(*old);
  views.clear();
  GameObject* placed = engine().find("Placed");
  const WorkshopLevel& level = session().level;
  for (std::size_t i = 0; i < level.pieces().size(); ++i) {
    const PlacedPiece& piece = level.pieces()[i];
    GameObject* prototype = prototypeOf(piece);
    if (prototype == nullptr || placed == nullptr) {
      // An empty entry holds the place of a piece that cannot be shown; without it the later
      // entries would shift and a drag would take hold of the wrong copy.
      views.emplace_back();
      continue;
    }
    GameObject& view = engine().instantiate(*prototype, placed);
    view.transform().setLocalPosition(Vec3(piece.position, 0.0f));
    view.transform().setLocalRotation(rotationZ(piece.rotation));
    const int index = static_cast<int>(i);
    // The selection's colour wins over the red when one piece is both.
    tint(view, index == level.selected() ? kSelectedTint : index == moving ? kMovingTint : kPlainTint);
    // Switched on only when place, turn and colour are set, so the copy never appears where its
    // prototype stands.
    view.setActive(true);
    views.emplace_back(view);
  }
  showCounts();
}

void LevelWorkshop::showCounts() {
  const WorkshopLevel& level = session().level;
  const MyLevels& mine = session().mine;
  // The open level is counted from zero but shown from one: index 0 of three levels reads "1/3".
  const std::pair<const char*, std::string> counts[] = {
      {"Canvas/Balls/Count", std::to_string(level.balls())},
      {"Canvas/Target/Count", std::to_string(level.target())},
      {"Canvas/MyLevels/Count", std::to_string(mine.open() + 1) + "/" + std::to_string(mine.count())}};
  for (const auto& [path, count] : counts)
    if (GameObject* label = engine().find(path))
      if (UILabel* text = label->getComponent<UILabel>()) text->setText(count);
  if (GameObject* create = engine().find("Canvas/MyLevels/New"))
    if (UIImage* image = create->getComponent<UIImage>()) image->color = mine.count() < MyLevels::kMostLevels ? kPlainTint : kFullTint;
  // Indexed by the World value, so the order must follow that enum, and a further world needs a
  // picture here as well as a change to the 3 in NextWorld().
  static const char* const kWorldPictures[] = {"bg_forest_sky.svg", "bg_desert_sky.svg", "bg_snow_sky.svg"};
  if (GameObject* world = engine().find("Canvas/World"))
    if (UIImage* image = world->getComponent<UIImage>()) image->sprite = kWorldPictures[static_cast<int>(level.world())];
  // Carries only a kind, which is all that prototypeOf() looks at. The button's picture comes from
  // the same prototype that PlacePiece() would have copied.
  const PlacedPiece next{workshopPalette()[static_cast<std::size_t>(session().paletteIndex)].kind};
  const GameObject* prototype = prototypeOf(next);
  const SpriteRenderer* look = prototype ? prototype->getComponentInChildren<SpriteRenderer>() : nullptr;
  if (GameObject* chosen = engine().find("Canvas/Piece/Place/Picture"))
    if (UIImage* image = chosen->getComponent<UIImage>(); image && look) image->sprite = look->sprite;
}

void LevelWorkshop::PlacePiece() {
  WorkshopSession& s = session();
  s.level.place({workshopPalette()[static_cast<std::size_t>(s.paletteIndex)].kind, false, kNewPiecePlace, 0.0f});
  refresh();
}

void LevelWorkshop::NextPiece() {
  WorkshopSession& s = session();
  s.paletteIndex = (s.paletteIndex + 1) % static_cast<int>(workshopPalette().size());
  showCounts();
}

void LevelWorkshop::PreviousPiece() {
  WorkshopSession& s = session();
  const int count = static_cast<int>(workshopPalette().size());
  // Adding the count first keeps the remainder from going negative: with 8 pieces, index 0 gives
  // (0 + 8 - 1) % 8 = 7, whereas -1 % 8 is -1 in C++.
  s.paletteIndex = (s.paletteIndex + count - 1) % count;
  showCounts();
}

void LevelWorkshop::TurnLeft() {
  session().level.stepTurnSelected(1);
  refresh();
}

void LevelWorkshop::TurnRight() {
  session().level.stepTurnSelected(-1);
  refresh();
}

void LevelWorkshop::Duplicate() {
  session().level.duplicateSelected();
  refresh();
}

void LevelWorkshop::Remove() {
  session().level.removeSelected();
  refresh();
}

void LevelWorkshop::Undo() {
  session().level.undo();
  refresh();
}

void LevelWorkshop::Redo() {
  session().level.redo();
  refresh();
}

// The number of balls changes no piece, so only the labels are drawn again.
void LevelWorkshop::MoreBalls() {
  session().level.setBalls(session().level.balls() + 1);
  showCounts();
}

void LevelWorkshop::FewerBalls() {
  session().level.setBalls(session().level.balls() - 1);
  showCounts();
}

void LevelWorkshop::MoreTargets() {
  session().level.setTarget(session().level.target() + 1);
  showCounts();
}

void LevelWorkshop::FewerTargets() {
  session().level.setTarget(session().level.target() - 1);
  showCounts();
}

void LevelWorkshop::CycleBalls() {
  WorkshopLevel& level = session().level;
  // Runs from 1 up to kMostBalls and round again: with a most of 9, 4 gives 5 and 9 gives 1.
  level.setBalls(level.balls() % WorkshopLevel::kMostBalls + 1);
  showCounts();
}

void LevelWorkshop::CycleTarget() {
  WorkshopLevel& level = session().level;
  const int before = level.target();
  level.setTarget(before + 1);
  // A target that did not change shows that the highest was reached, so it starts again at 1. The
  // limit itself is left to setTarget().
  if (level.target() == before) level.setTarget(1);
  showCounts();
}

void LevelWorkshop::NextWorld() {
  WorkshopLevel& level = session().level;
  // The third world, value 2, leads back to 0.
  level.setWorld(static_cast<World>((static_cast<int>(level.world()) + 1) % 3));
  // Kept before the load; start() then shows the level in its new world.
  keep();
  engine().loadScene(kWorkshopScene);
}

void LevelWorkshop::Play() {
  session().level.select(-1);
  // The session, with its prover, stays as it is for the return from the test play.
  session().playing = true;
  keep();
  // start() stopped the time for building; left at zero, the level would stand still in play.
  engine().time().timeScale = 1.0f;
  engine().loadScene(kWorkshopPlayScene);
}

void LevelWorkshop::Leave() {
  // With a piece selected, the first press only lets go of it; the next one leaves.
  if (session().level.selected() >= 0) {
    session().level.select(-1);
    refresh();
    return;
  }
  keep();
  // Closing the workshop stops its solver.
  session().prover.reset();
  engine().time().timeScale = 1.0f;
  engine().loadScene(kMainMenuScene);
}

}  // namespace pelloran
