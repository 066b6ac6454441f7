#pragma once

#include <string>
#include <string_view>

#include "platform/game_settings.h"

namespace pelloran {

class Engine;

/// The game's settings file (the engine's settingsFile, else settings.json in the content
/// folder); what is wrong with it goes to the debug log and the safe defaults stand in.
GameSettings gameSettings(Engine& engine);

/// Opens a web or store address with the system (a store address of the phone form opens the
/// store's web page). Headless, nothing is opened: "link: " and the address go to the debug log.
/// A refusal or failure is only logged.
void openLink(Engine& engine, std::string_view address);

/// Shares a text: on a desktop it goes to the clipboard; headless, "share: " and the text go to
/// the debug log. False (and a log line) when it could not be shared.
bool shareText(Engine& engine, const std::string& text);

}  // namespace pelloran
