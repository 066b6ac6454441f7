#pragma once

#include <string>

#include "engine/core/component.h"

namespace pelloran {

/// Sits on the watch-a-video-to-continue prompt's label and fills it in the player's language
/// when the scene starts.
class LocalizatioWatchToContinue : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The watch-to-continue prompt; first gives this object's label the size and style the
  /// language needs.
  std::string getText();

  void start() override;
};

}  // namespace pelloran
