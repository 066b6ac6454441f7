#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/text/label_adjustments.h"

namespace pelloran {

class UILabel;

/// Applies the size, style and spacing changes a text needs; unset parts keep the label's look.
void applyLabelAdjustment(UILabel& label, const LabelAdjustment& adjustment);

/// Sits on the skip-level prompt's label and fills it in the player's language when the scene
/// starts.
class TextLocalization : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The skip-level prompt; first gives this object's label the size and style the language
  /// needs.
  std::string getSkipLevelText();

  void start() override;
};

}  // namespace pelloran
