#pragma once

#include <optional>

#include "game/text/catalogue_language.h"

namespace pelloran {

/// Changes a text component makes to its label before setting the text. An unset field, and
/// bold = false, leave the label as the scene set it (never "make it regular").
struct LabelAdjustment {
  std::optional<int> fontSize;       ///< label font-size units
  bool bold = false;                 ///< font style becomes bold
  std::optional<float> lineSpacing;  ///< label line-spacing factor

  /// Field-wise equality.
  friend bool operator==(const LabelAdjustment&, const LabelAdjustment&) = default;
};

/// What the skip-level prompt's own label needs in this language.
LabelAdjustment skipLevelLabelAdjustment(CatalogueLanguage language);

/// What the watch-to-continue prompt's own label needs in this language.
LabelAdjustment watchToContinueLabelAdjustment(CatalogueLanguage language);

/// The three-line world-completed title of a world's last level: size 25, line spacing 1.
LabelAdjustment worldCompletedTitleAdjustment();

/// What the won-level title needs on this level: the three-line world-completed titles of the
/// worlds' last levels get size 25 and line spacing 1; other levels change nothing.
LabelAdjustment resultTitleAdjustment(int level);

}  // namespace pelloran
