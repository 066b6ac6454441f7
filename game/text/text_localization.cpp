/*
 * Fills a label with the skip-level prompt in the player's language, restyling the label before
 * the text is set.
 */
#include "game/text/text_localization.h"

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/ui/ui_label.h"
#include "game/text/catalogue_language.h"
#include "game/text/prompt_texts.h"
#include "platform/system_language.h"

namespace pelloran {

// Bold is only ever switched on: a false value leaves the label as it was, so it cannot undo an
// earlier bold setting.
void applyLabelAdjustment(UILabel& label, const LabelAdjustment& adjustment) {
  if (adjustment.fontSize) label.setFontSize(*adjustment.fontSize);
  if (adjustment.bold) label.setBold(true);
  if (adjustment.lineSpacing) label.setLineSpacing(*adjustment.lineSpacing);
}

void TextLocalization::reflect(TypeInfo& type) { Reflector<TextLocalization>(type, "TextLocalization"); }

std::string TextLocalization::getSkipLevelText() {
  // Read afresh: the device language may have changed since the last text was asked for.
  const CatalogueLanguage language = playerLanguage(engine().config().language);
  // The label is optional here; without one the styling is skipped and the text is still returned.
  if (UILabel* label = gameObject().getComponent<UILabel>()) {
    applyLabelAdjustment(*label, skipLevelLabelAdjustment(language));
  }
  return std::string(skipLevelText(language));
}

void TextLocalization::start() {
  UILabel* label = gameObject().getComponent<UILabel>();
  if (!label) return;
  label->setText(getSkipLevelText());
}

}  // namespace pelloran
