/*
 * Holds a level under construction as one copyable state, edits it with undo and redo, and
 * converts it to and from JSON text. An edit calls beginEdit() to keep the old state before it
 * touches the current one, so a step is undone by swapping whole states. Reading goes from
 * fromLevelText through readList to readPiece; a helper that meets bad input throws ImportError,
 * which fromLevelText turns into a reason. The palette decides which kinds exist and whether each
 * belongs in the "pieces" or the "bottles" list.
 */
#include "game/workshop/workshop_level.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/json_reader.h"

namespace pelloran {
namespace {

// The flag says whether the kind counts as a bottle. Taking a kind out, or changing its flag,
// makes saved levels that use it unreadable.
constexpr std::array kPalette{
    PaletteKind{"plank_wood", false},        PaletteKind{"plank_wood_long", false}, PaletteKind{"plank_stone", false},
    PaletteKind{"plank_ice", false},         PaletteKind{"block_wood", false},      PaletteKind{"block_stone", false},
    PaletteKind{"block_ice", false},         PaletteKind{"box_wood", false},        PaletteKind{"box_stone", false},
    PaletteKind{"box_ice", false},           PaletteKind{"wedge_wood", false},      PaletteKind{"wedge_stone", false},
    PaletteKind{"wedge_ice", false},         PaletteKind{"log_wood", false},        PaletteKind{"log_stone", false},
    PaletteKind{"log_ice", false},           PaletteKind{"seesaw_wood", false},     PaletteKind{"seesaw_stone", false},
    PaletteKind{"seesaw_ice", false},        PaletteKind{"swing_wood", false},      PaletteKind{"swing_stone", false},
    PaletteKind{"swing_ice", false},         PaletteKind{"pendulum_wood", false},   PaletteKind{"pendulum_stone", false},
    PaletteKind{"pendulum_ice", false},      PaletteKind{"crate_rope_wood", false}, PaletteKind{"crate_chain_stone", false},
    PaletteKind{"crate_chain_ice", false},   PaletteKind{"bottle_green", true},     PaletteKind{"bottle_blue", true},
    PaletteKind{"bottle_brown", true},       PaletteKind{"bottle_purple", true},    PaletteKind{"bottle_red", true},
    PaletteKind{"mug", true},                PaletteKind{"mug_berry", true},        PaletteKind{"mug_cocoa", true},
    PaletteKind{"mug_mint", true},
};

/// A shared level is a few kilobytes; anything far larger is not one.
constexpr std::size_t kLongestLevelText = 64 * 1024;

// Thrown by the reading helpers and caught in fromLevelText, so it does not reach callers.
struct ImportError {
  std::string text;
};

// The result points into the constant table and stays valid; null means the kind is not offered.
const PaletteKind* paletteKind(std::string_view kind) {
  for (const PaletteKind& k : kPalette)
    if (kind == k.kind) return &k;
  return nullptr;
}

// Both limits are allowed values. `place` leads the message, as in "pieces[3].rotation: out of
// range".
float readNumber(const Json& j, const std::string& place, double lowest, double highest) {
  double value = 0.0;
  const std::string error = readJsonNumber(j, value);
  if (!error.empty()) throw ImportError{place + ": " + error};
  if (value < lowest || value > highest) throw ImportError{place + ": out of range"};
  return static_cast<float>(value);
}

PlacedPiece readPiece(const Json& entry, const std::string& place, bool bottle) {
  if (!entry.is_object()) throw ImportError{place + ": expected an object"};
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (it.key() != "kind" && it.key() != "position" && it.key() != "rotation")
      throw ImportError{place + ": unknown key '" + it.key() + "'"};
  PlacedPiece piece;
  piece.bottle = bottle;
  auto kind = entry.find("kind");
  const PaletteKind* known = kind != entry.end() && kind->is_string() ? paletteKind(kind->get_ref<const std::string&>()) : nullptr;
  // The list an entry stands in must agree with the palette: a mug under "pieces" is refused.
  if (known == nullptr || known->bottle != bottle) throw ImportError{place + ": not a kind the workshop offers here"};
  piece.kind = known->kind;
  auto position = entry.find("position");
  if (position == entry.end() || !position->is_array() || position->size() != 2)
    throw ImportError{place + ": \"position\" must be [x, y]"};
  // Checked against the area but not moved to the grid, because a piece set down with
  // moveSelected(to, false) may rightly lie off it.
  piece.position = Vec2(readNumber((*position)[0], place + ".position", WorkshopLevel::kLeftmostX, WorkshopLevel::kRightmostX),
                        readNumber((*position)[1], place + ".position", WorkshopLevel::kLowestY, WorkshopLevel::kHighestY));
  if (auto rotation = entry.find("rotation"); rotation != entry.end())
    piece.rotation = readNumber(*rotation, place + ".rotation", -360.0, 360.0);
  return piece;
}

int readWhole(const Json& level, const char* key, int lowest, int highest) {
  auto it = level.find(key);
  int value = 0;
  const std::string error = it == level.end() ? "is missing" : readJsonInteger(*it, value, lowest, highest);
  if (!error.empty()) throw ImportError{std::string("\"") + key + "\": " + error};
  return value;
}

void readList(const Json& level, const char* key, bool bottles, std::vector<PlacedPiece>& out) {
  auto list = level.find(key);
  if (list == level.end()) return;
  if (!list->is_array()) throw ImportError{std::string("\"") + key + "\" must be a list"};
  // `out` already holds the earlier list, so the limit covers pieces and bottles together, and it
  // is checked before an entry is read.
  if (out.size() + list->size() > static_cast<std::size_t>(WorkshopLevel::kMostPieces))
    throw ImportError{"more than " + std::to_string(WorkshopLevel::kMostPieces) + " pieces"};
  for (std::size_t i = 0; i < list->size(); ++i)
    out.push_back(readPiece((*list)[i], std::string(key) + "[" + std::to_string(i) + "]", bottles));
}

// The bottle flag is not written, since the list the entry goes into tells it. The two numbers
// become a JSON array, while pairs led by a text become an object's members.
Json pieceJson(const PlacedPiece& piece) {
  return {{"kind", piece.kind}, {"position", {piece.position.x, piece.position.y}}, {"rotation", piece.rotation}};
}

}  // namespace

std::span<const PaletteKind> workshopPalette() { return kPalette; }

WorkshopLevel::WorkshopLevel(World world) { state.world = world; }

// Saved levels carry this number and are refused when it differs, so a change here makes earlier
// ones unreadable.
int WorkshopLevel::levelNumberFor(World world) {
  // The world's second level: its first may carry the world's introduction.
  return levelsOfWorld(world)[1];
}

Vec2 WorkshopLevel::inArea(Vec2 p) {
  return Vec2(std::clamp(p.x, kLeftmostX, kRightmostX), std::clamp(p.y, kLowestY, kHighestY));
}

// Rounded first and clamped second, so a point that rounds past the border still ends inside the
// area.
Vec2 WorkshopLevel::snapped(Vec2 p) { return inArea(Vec2(onGrid(p.x), onGrid(p.y))); }

int WorkshopLevel::bottleCount() const {
  return static_cast<int>(std::count_if(state.pieces.begin(), state.pieces.end(), [](const PlacedPiece& p) { return p.bottle; }));
}

// Must run before the change, or undo would return to the changed state. The selection is part of
// what is kept, and a new edit gives up the steps that could be redone.
void WorkshopLevel::beginEdit() {
  undoStack.push_back(state);
  redoStack.clear();
}

bool WorkshopLevel::place(PlacedPiece piece) {
  // Refused before beginEdit(), so a failed placing leaves no undo step and keeps the redo steps.
  if (static_cast<int>(state.pieces.size()) >= kMostPieces || paletteKind(piece.kind) == nullptr) return false;
  beginEdit();
  // The palette's flag replaces whatever the caller set.
  piece.bottle = paletteKind(piece.kind)->bottle;
  piece.position = snapped(piece.position);
  state.pieces.push_back(std::move(piece));
  state.selected = static_cast<int>(state.pieces.size()) - 1;
  return true;
}

// Squared distances are compared, which spares the root. With reach 2 the bound is 4: a piece off
// by (1, 1) scores 2 and is taken, and a later one also scoring 2 replaces it, because ties go to
// the later piece. -1 means none is in reach.
int WorkshopLevel::pieceAt(Vec2 at, float reach) const {
  int nearest = -1;
  float best = reach * reach;
  for (std::size_t i = 0; i < state.pieces.size(); ++i) {
    const Vec2 d = state.pieces[i].position - at;
    const float distance = d.x * d.x + d.y * d.y;
    if (distance <= best) {
      best = distance;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

// An index outside the list clears the selection. Selecting is no edit and adds no undo step.
void WorkshopLevel::select(int i) { state.selected = i >= 0 && i < static_cast<int>(state.pieces.size()) ? i : -1; }

void WorkshopLevel::moveSelected(Vec2 to, bool toGrid) {
  const Vec2 at = toGrid ? snapped(to) : inArea(to);
  // Compared after snapping, so a move that ends on the same grid point adds no undo step. The
  // selection is tested first because index() needs one.
  if (!hasSelection() || at == state.pieces[index()].position) return;
  beginEdit();
  state.pieces[index()].position = at;
}

void WorkshopLevel::turnSelected(float degrees) {
  if (!hasSelection() || degrees == 0.0f) return;
  beginEdit();
  float& rotation = state.pieces[index()].rotation;
  // The remainder keeps its sign: 350 + 20 gives 10 and -350 - 20 gives -10. The result stays
  // within the -360 to 360 that readPiece accepts.
  rotation = std::fmod(rotation + degrees, 360.0f);
}

void WorkshopLevel::stepTurnSelected(int steps) {
  if (!hasSelection() || steps == 0) return;
  const float rotation = state.pieces[index()].rotation;
  // With a step of 15, say, 25 rounds to 30. One step up must stop there, so the step already
  // gained by rounding is taken off: 30 + 15 - 15. One step down gives 30 - 15 = 15 with nothing
  // to correct.
  const float onStep = std::round(rotation / kTurnStep) * kTurnStep;
  // Off a step, the first step lands on the nearest step in that direction.
  const float landed = onStep + kTurnStep * static_cast<float>(steps) - (steps > 0 ? (onStep > rotation ? kTurnStep : 0.0f)
                                                                                   : (onStep < rotation ? -kTurnStep : 0.0f));
  // turnSelected() adds to the present angle, so it gets the difference; it also wraps the result
  // and records the edit.
  turnSelected(landed - rotation);
}

void WorkshopLevel::duplicateSelected() {
  if (!hasSelection()) return;
  // A copy by value, as place() grows the list and could move the original. place() also snaps it,
  // selects it and records the one edit, or does nothing when the level is full.
  PlacedPiece copy = state.pieces[index()];
  copy.position += Vec2(1.0f, 0.0f);
  place(std::move(copy));
}

void WorkshopLevel::removeSelected() {
  if (!hasSelection()) return;
  beginEdit();
  state.pieces.erase(state.pieces.begin() + state.selected);
  state.selected = -1;
  // Part of the same edit, so undo brings back piece and target together. With three bottles and a
  // target of 3, removing one gives 2; with no bottles left the target is 1.
  state.target = std::clamp(state.target, 1, std::max(1, bottleCount()));
}

void WorkshopLevel::setBalls(int balls) {
  // Clamped before comparing, so asking for more at the limit changes nothing and adds no undo
  // step.
  const int clamped = std::clamp(balls, 1, kMostBalls);
  if (clamped == state.balls) return;
  beginEdit();
  state.balls = clamped;
}

void WorkshopLevel::setTarget(int target) {
  // A level without bottles still has a target of 1, the lowest that fromLevelText accepts.
  const int clamped = std::clamp(target, 1, std::max(1, bottleCount()));
  if (clamped == state.target) return;
  beginEdit();
  state.target = clamped;
}

void WorkshopLevel::setWorld(World world) {
  if (world == state.world) return;
  beginEdit();
  state.world = world;
}

// Takes the other level's state but not its history; this level's own history stays, so one undo
// brings back what was replaced.
void WorkshopLevel::replaceWith(const WorkshopLevel& other) {
  beginEdit();
  state = other.state;
  state.selected = -1;
}

// Moves the states between the stacks directly: beginEdit() would clear the redo steps being built
// here.
bool WorkshopLevel::undo() {
  if (undoStack.empty()) return false;
  redoStack.push_back(std::move(state));
  state = std::move(undoStack.back());
  undoStack.pop_back();
  return true;
}

bool WorkshopLevel::redo() {
  if (redoStack.empty()) return false;
  undoStack.push_back(std::move(state));
  state = std::move(redoStack.back());
  redoStack.pop_back();
  return true;
}

std::string WorkshopLevel::levelText() const {
  Json pieces = Json::array();
  Json bottles = Json::array();
  // The split loses the order between the two groups: read back, plain pieces come first and
  // bottles after them. The selection and the history are not written.
  for (const PlacedPiece& piece : state.pieces) (piece.bottle ? bottles : pieces).push_back(pieceJson(piece));
  const Json level{{"level", levelNumberFor(state.world)}, {"world", std::string(worldCode(state.world))},
                   {"target", state.target},                {"balls", state.balls},
                   {"pieces", pieces},                      {"bottles", bottles}};
  return level.dump();
}

// The size is checked before parsing. A refusal drops the partly read level whole and leaves its
// reason in `error`.
std::optional<WorkshopLevel> WorkshopLevel::fromLevelText(std::string_view text, std::string& error) {
  if (text.size() > kLongestLevelText) {
    error = "longer than a level can be";
    return std::nullopt;
  }
  Json level;
  if (!parseJsonDocument(text, level, error)) return std::nullopt;
  try {
    if (!level.is_object()) throw ImportError{"not a JSON object"};
    static const char* const kKeys[] = {"level", "world", "target", "balls", "pieces", "bottles"};
    for (auto it = level.begin(); it != level.end(); ++it)
      if (std::find_if(std::begin(kKeys), std::end(kKeys), [&it](const char* k) { return it.key() == k; }) == std::end(kKeys))
        throw ImportError{"unknown key '" + it.key() + "'"};
    auto code = level.find("world");
    const std::optional<World> world = code != level.end() && code->is_string() ? worldFromCode(code->get_ref<const std::string&>()) : std::nullopt;
    if (!world) throw ImportError{"\"world\" must name a world"};
    // The world is read first because the expected number follows from it.
    if (readWhole(level, "level", 0, 1000) != levelNumberFor(*world)) throw ImportError{"\"level\" does not match the world"};
    WorkshopLevel read(*world);
    read.state.balls = readWhole(level, "balls", 1, kMostBalls);
    readList(level, "pieces", false, read.state.pieces);
    readList(level, "bottles", true, read.state.pieces);
    // Read after both lists, because the highest target allowed is the number of bottles just
    // read.
    read.state.target = readWhole(level, "target", 1, std::max(1, read.bottleCount()));
    return read;
  } catch (const ImportError& e) {
    error = e.text;
  } catch (const Json::exception& e) {
    error = std::string("cannot be read (") + e.what() + ")";
  }
  return std::nullopt;
}

}  // namespace pelloran
