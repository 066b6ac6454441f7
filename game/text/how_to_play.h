#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

class UILabel;

/// Fills the how-to-play title label in the player's language when the scene starts; the
/// label keeps its scene font.
class HowToPlay : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The label to fill.
  Ref<UILabel> howToPlay;

  /// The how-to-play title in the current system language.
  std::string gettext() const;

  void start() override;
};

}  // namespace pelloran
