/*
 * Looks up the how-to-play title for the configured system language and writes it to the
 * referenced label when start runs.
 */
#include "game/text/how_to_play.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/ui/ui_label.h"
#include "game/text/catalogue_language.h"
#include "game/text/prompt_texts.h"
#include "platform/system_language.h"

namespace pelloran {

void HowToPlay::reflect(TypeInfo& type) {
  Reflector<HowToPlay>(type, "HowToPlay").field("howToPlay", &HowToPlay::howToPlay);
}

std::string HowToPlay::gettext() const {
  return std::string(howToPlayText(playerLanguage(engine().config().language)));
}

void HowToPlay::start() {
  UILabel* label = howToPlay.get();
  // With no label to fill, start leaves quietly and the text is never looked up.
  if (!label) return;
  label->setText(gettext());
}

}  // namespace pelloran
