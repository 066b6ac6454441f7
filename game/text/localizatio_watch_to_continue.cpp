/*
 * Fills the label on its own game object with the watch-to-continue prompt when start runs.
 */
#include "game/text/localizatio_watch_to_continue.h"

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/ui/ui_label.h"
#include "game/text/catalogue_language.h"
#include "game/text/label_adjustments.h"
#include "game/text/prompt_texts.h"
#include "game/text/text_localization.h"
#include "platform/system_language.h"

namespace pelloran {

// Registers the type name alone, as the component has no fields to load.
void LocalizatioWatchToContinue::reflect(TypeInfo& type) {
  Reflector<LocalizatioWatchToContinue>(type, "LocalizatioWatchToContinue");
}

std::string LocalizatioWatchToContinue::getText() {
  const CatalogueLanguage language = playerLanguage(engine().config().language);
  // The adjustment goes on before start sets the returned text. Without a label this step is
  // skipped and the text is still returned.
  if (UILabel* label = gameObject().getComponent<UILabel>()) {
    applyLabelAdjustment(*label, watchToContinueLabelAdjustment(language));
  }
  return std::string(watchToContinueText(language));
}

void LocalizatioWatchToContinue::start() {
  UILabel* label = gameObject().getComponent<UILabel>();
  if (!label) return;
  label->setText(getText());
}

}  // namespace pelloran
