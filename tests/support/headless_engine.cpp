/*
 * Builds an engine that tests can step by frames or by game time, and finds objects by path from
 * their root.
 */
#include "tests/support/headless_engine.h"


namespace pelloran::testing {

HeadlessEngine::HeadlessEngine(EngineConfig config) {
  config.headless = true;
  config.quietLog = true;
  // `data` is declared before `engine`, so the folder exists by now and is removed only after the
  // engine is gone.
  if (config.dataDir.empty()) config.dataDir = data.str();
  registerEngineComponents();
  engine = std::make_unique<Engine>(std::move(config));
}

// "/Canvas/Popup/Title" splits into the root "Canvas" and the rest "Popup/Title". If a root of
// that name lacks the path, a later one of the same name is still tried.
GameObject* findShownOrHidden(const Engine& engine, std::string_view path) {
  if (path.starts_with('/')) path.remove_prefix(1);
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  GameObject* found = nullptr;
  engine.forEachObject([&](GameObject& o) {
    if (!found && !o.parent() && o.name() == rootName) found = o.findPath(rest);
  });
  return found;
}

void HeadlessEngine::frames(int n) {
  for (int i = 0; i < n; ++i) engine->runFrame();
}

void HeadlessEngine::seconds(float s) {
  // The tolerance in the loop keeps rounding in the summed frame times from costing an extra
  // frame.
  const float until = engine->time().time + s;
  while (engine->time().time < until - 1e-5f) engine->runFrame();
}

}  // namespace pelloran::testing
