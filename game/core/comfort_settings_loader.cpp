/*
 * When its scene starts, fetches the engine's ComfortSettings and applies them to that same
 * engine, keeping no state.
 */
#include "game/core/comfort_settings_loader.h"

#include "engine/core/reflector.h"
#include "game/core/comfort_settings.h"

namespace pelloran {

void ComfortSettingsLoader::reflect(TypeInfo& type) { Reflector<ComfortSettingsLoader>(type, "ComfortSettingsLoader"); }

void ComfortSettingsLoader::start() { ComfortSettings::of(engine()).applyTo(engine()); }

}  // namespace pelloran
