#pragma once

#include <string>

namespace pelloran {

/// The three base folders of the XDG layout the game keeps its files under.
enum class XdgBase { Data, Config, State };

/// The game's folder under `$XDG_DATA_HOME`, `$XDG_CONFIG_HOME` or `$XDG_STATE_HOME`; an unset,
/// empty or relative variable falls back to `$HOME/.local/share`, `$HOME/.config` or
/// `$HOME/.local/state`, and without a home to "pelloran" in the working folder.
std::string gameFolder(XdgBase base);

/// `pelloran.log` in the game's state folder.
std::string defaultLogFile();

}  // namespace pelloran
