#include "game/scenery/render_text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/global.h"
#include "game/text/water_hint_texts.h"
#include "platform/system_language.h"

namespace pelloran {

namespace {
// A dark rim reads over white peaks and pale sky alike.
constexpr Color kRim{0.07f, 0.12f, 0.22f, 0.9f};
constexpr float kRimWidth = 0.045f;
constexpr std::string_view kArrow = "↓";
/// Rows of arrows, in lines of the text's size: the lowest row's middle this far over the pond.
constexpr float kFirstRowOverWater = 0.7f;
constexpr float kRowSpacing = 1.25f;
/// Half the width of a run of three arrows, in lines.
constexpr float kArrowsHalfWidth = 1.1f;

/// A row of the hint holding only arrows and the spaces that spread them.
bool isArrowRow(std::string_view row) {
  bool arrows = false;
  for (std::size_t at = 0; at < row.size();) {
    if (row.substr(at, kArrow.size()) == kArrow) {
      arrows = true;
      at += kArrow.size();
    } else if (row[at] == ' ') {
      ++at;
    } else {
      return false;
    }
  }
  return arrows;
}

/// The runs of arrows of a row, left to right.
std::vector<std::string> arrowRuns(std::string_view row) {
  std::vector<std::string> runs;
  for (std::size_t at = 0; at < row.size();) {
    if (row.substr(at, kArrow.size()) != kArrow) {
      ++at;
      continue;
    }
    std::string run;
    for (; row.substr(at, kArrow.size()) == kArrow; at += kArrow.size()) run += kArrow;
    runs.push_back(std::move(run));
  }
  return runs;
}

struct Pond {
  float middle = 0.0f;
  /// The height the arrows stand over: the water's, or that of what stands above it.
  float top = 0.0f;
};

/// The box around an object's art as it stands, turned.
bool artBounds(GameObject& object, WorldRect& out) {
  SpriteRenderer* art = object.getComponent<SpriteRenderer>();
  if (!art) return false;
  const Vec2 half = 0.5f * art->worldSize();
  const float angle = glm::radians(object.transform().angleZDegrees());
  const float c = std::abs(std::cos(angle));
  const float s = std::abs(std::sin(angle));
  const Vec2 reach(c * half.x + s * half.y, s * half.x + c * half.y);
  const Vec2 at = object.transform().position2D();
  out = WorldRect{at - reach, at + reach};
  return true;
}

/// Raises `top` to the highest top of a piece or bottle (a moving body's art) under `object`
/// over the span [from, to]; hidden ones too, as the level's build-up shows them later.
void raiseOverPieces(GameObject& object, float from, float to, float& top) {
  const Rigidbody2D* body = object.getComponent<Rigidbody2D>();
  WorldRect bounds;
  if (body && body->bodyType() != RigidbodyType2D::Static && artBounds(object, bounds) && bounds.max.x > from &&
      bounds.min.x < to && bounds.max.y > top)
    top = bounds.max.y;
  for (const auto& child : object.children()) raiseOverPieces(*child, from, to, top);
}

/// The ponds of the scene, left to right, where their art shows; `reach` is half the width the
/// arrows take over each.
std::vector<Pond> ponds(Engine& engine, float reach) {
  std::vector<Pond> found;
  for (GameObject* water : engine.findObjectsWithTag("water")) {
    WorldRect bounds;
    if (!artBounds(*water, bounds)) continue;
    const float middle = 0.5f * (bounds.min.x + bounds.max.x);
    // Over a pond under a bridge the arrows stand over the bridge, never across a piece.
    float top = bounds.max.y;
    for (const auto& root : engine.sceneRoots()) raiseOverPieces(*root, middle - reach, middle + reach, top);
    found.push_back({middle, top});
  }
  std::sort(found.begin(), found.end(), [](const Pond& a, const Pond& b) { return a.middle < b.middle; });
  return found;
}

}  // namespace

void RenderText::reflect(TypeInfo& type) {
  // The field is inherited, so its pointer is cast to this class's type for the reflector.
  Reflector<RenderText>(type, "RenderText").field("fadeTime", static_cast<int RenderText::*>(&RenderText::fadeTime));
}

void RenderText::start() {
  TextMesh* mesh = gameObject().getComponent<TextMesh>();
  if (!mesh) return;
  // Outside the thirteen languages the scene's own text stays: no English fallback here.
  const SystemLanguage language = detectSystemLanguage(engine().config().language);
  if (auto hint = waterHintFor(language, Global::currentLevel)) mesh->text = std::string(*hint);
  dress(*mesh);
  mesh->keepInView = true;
  // The words stay where the scene puts them, kept in view; the arrows go over the water, which
  // the words' length in each language would otherwise move them away from.
  std::string words;
  std::vector<std::string> rows;
  const std::string& text = mesh->text;
  for (std::size_t from = 0; from <= text.size();) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    const std::string_view row(text.data() + from, end - from);
    if (isArrowRow(row)) {
      rows.emplace_back(row);
    } else {
      if (!words.empty()) words.push_back('\n');
      words.append(row);
    }
    from = end + 1;
  }
  if (!rows.empty() && !engine().findObjectsWithTag("water").empty()) {
    mesh->text = std::move(words);
    placeArrows(*mesh, rows);
  }
  startTime = engine().time().time;
}

void RenderText::dress(TextMesh& mesh) const {
  mesh.sortingLayer = kSortingLayer;
  mesh.orderInLayer = kOrderInLayer;
  mesh.outlineColor = kRim;
  mesh.outlineWidth = kRimWidth;
}

void RenderText::placeArrows(const TextMesh& words, const std::vector<std::string>& rows) {
  const float line = words.size * std::abs(gameObject().transform().lossyScale().y);
  const std::vector<Pond> water = ponds(engine(), kArrowsHalfWidth * line);
  if (water.empty()) return;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<std::string> runs = arrowRuns(rows[r]);
    // The first row stands highest; each run over its own pond, left to right.
    const float rowsBelow = static_cast<float>(rows.size() - 1 - r);
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const Pond& pond = water[std::min(i, water.size() - 1)];
      GameObject& holder = engine().createObject("Water hint arrows", &gameObject());
      holder.transform().setWorldPosition(
          Vec3(pond.middle, pond.top + line * (kFirstRowOverWater + kRowSpacing * rowsBelow), 0.0f));
      TextMesh& arrow = holder.addComponent<TextMesh>();
      arrow.text = runs[i];
      arrow.size = words.size;
      arrow.color = words.color;
      arrow.style = words.style;
      dress(arrow);
      arrowMeshes.emplace_back(arrow);
    }
  }
}

void RenderText::update() {
  ColorFadeOut<TextMesh, int>::update();
  const TextMesh* words = gameObject().getComponent<TextMesh>();
  if (!words) return;
  for (const Ref<TextMesh>& arrow : arrowMeshes)
    if (arrow) arrow->color.a = words->color.a;
}

}  // namespace pelloran
