#pragma once

#include <optional>
#include <string_view>

#include "game/text/catalogue_language.h"
#include "platform/system_language.h"

namespace pelloran {

/// The hint that bottles must stay out of the water, for the levels that have one (25, 27, 28);
/// nullopt on every other level. Its rows of arrows are stood over the ponds (RenderText); a
/// row with two runs points at two ponds, left to right.
std::optional<std::string_view> waterHintText(CatalogueLanguage language, int level);

/// The hint to put on the level's hint label, or nullopt to leave the scene's text: on a level
/// without a hint, or on a system language outside the thirteen (no English fallback here).
std::optional<std::string_view> waterHintFor(SystemLanguage language, int level);

}  // namespace pelloran
