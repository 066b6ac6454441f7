#include "game/scenery/render_text.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/render/text_mesh.h"
#include "game/core/global.h"
#include "game/text/water_hint_texts.h"
#include "platform/system_language.h"

namespace pelloran {

namespace {
// A dark rim reads over white peaks and pale sky alike.
constexpr Color kRim{0.07f, 0.12f, 0.22f, 0.9f};
constexpr float kRimWidth = 0.045f;
}  // namespace

void RenderText::reflect(TypeInfo& type) {
  Reflector<RenderText>(type, "RenderText").field("fadeTime", static_cast<int RenderText::*>(&RenderText::fadeTime));
}

void RenderText::start() {
  TextMesh* mesh = gameObject().getComponent<TextMesh>();
  if (!mesh) return;
  // Outside the thirteen languages the scene's own text stays: no English fallback here.
  const SystemLanguage language = detectSystemLanguage(engine().config().language);
  if (auto hint = waterHintFor(language, Global::currentLevel)) mesh->text = std::string(*hint);
  mesh->sortingLayer = kSortingLayer;
  mesh->orderInLayer = kOrderInLayer;
  mesh->outlineColor = kRim;
  mesh->outlineWidth = kRimWidth;
  mesh->keepInView = true;
  startTime = engine().time().time;
}

}  // namespace pelloran
