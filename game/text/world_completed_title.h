#pragma once

namespace pelloran {

class UILabel;

/// The cleared panel of a world's last level: its three-line congratulations get size 25 and
/// line spacing 1, a rectangle tall enough to hold them at every text size, and the level
/// number moves below that rectangle, so number and text never meet.
void layOutWorldCompletedTitle(UILabel& title, UILabel* number);

}  // namespace pelloran
