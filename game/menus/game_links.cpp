/*
 * Reads the game settings and passes links and shared text to the desktop, or writes them to the
 * log when headless. Settings are loaded afresh on each call, so openLink sees the file as it
 * stands.
 */
#include "game/menus/game_links.h"

#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/clipboard.h"
#include "platform/link_opener.h"

namespace pelloran {

GameSettings gameSettings(Engine& engine) {
  const EngineConfig& config = engine.config();
  const std::string file = config.settingsFile.empty() ? config.contentDir + "/settings.json" : config.settingsFile;
  std::vector<std::string> problems;
  GameSettings settings = loadGameSettings(file, problems);
  for (const std::string& problem : problems) engine.log().line("settings: " + problem);
  return settings;
}

void openLink(Engine& engine, std::string_view address) {
  LinkOpener::SystemOpen systemOpen;
  if (engine.config().headless)
    systemOpen = [&engine](const std::string& resolved, std::string&) {
      engine.log().line("link: " + resolved);
      return true;
    };
  const LinkOpener opener(gameSettings(engine).storeWebPage, systemOpen);
  std::string error;
  if (!opener.open(address, error)) engine.log().line("link: not opened: " + error);
}

bool shareText(Engine& engine, const std::string& text) {
  if (engine.config().headless) {
    engine.log().line("share: " + text);
    return true;
  }
  std::string error;
  // An empty `error` is not the test here: the returned flag decides.
  if (copyToClipboard(text, error)) return true;
  engine.log().line("share: not copied: " + error);
  return false;
}

}  // namespace pelloran
