#pragma once

#include <string>

namespace pelloran {

/// The base folders of the XDG layout the game keeps its files under.
enum class XdgBase { Data, Config, State, Cache };

/// The game's folder under `$XDG_DATA_HOME`, `$XDG_CONFIG_HOME`, `$XDG_STATE_HOME` or
/// `$XDG_CACHE_HOME`; an unset, empty or relative variable falls back to `$HOME/.local/share`,
/// `$HOME/.config`, `$HOME/.local/state` or `$HOME/.cache`, and without a home to "pelloran" in
/// the working folder.
std::string gameFolder(XdgBase base);

/// `pelloran.log` in the game's state folder.
std::string defaultLogFile();

}  // namespace pelloran
