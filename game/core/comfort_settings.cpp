/*
 * Moves the comfort choices between the key-value store and a plain struct, and passes the text
 * size on to the renderer. Loading filters what it reads, while saving writes the fields as they
 * are. Neither touches the renderer, so applyTo has to follow before a new text size shows.
 */
#include "game/core/comfort_settings.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/store/key_value_store.h"

namespace pelloran {

ComfortSettings ComfortSettings::load(const KeyValueStore& store) {
  ComfortSettings settings;
  settings.reduceEffects = store.getInt(kReduceEffectsKey) == 1;
  const int size = store.getInt(kTextSizeKey, settings.textSizePercent);
  // A hand-edited store may hold any number: only the offered sizes are honoured.
  if (std::find(kTextSizes.begin(), kTextSizes.end(), size) != kTextSizes.end()) settings.textSizePercent = size;
  settings.leftHanded = store.getInt(kLeftHandedKey) == 1;
  return settings;
}

void ComfortSettings::save(KeyValueStore& store) const {
  store.setInt(kReduceEffectsKey, reduceEffects ? 1 : 0);
  store.setInt(kTextSizeKey, textSizePercent);
  store.setInt(kLeftHandedKey, leftHanded ? 1 : 0);
}

void ComfortSettings::applyTo(Engine& engine) const {
  engine.renderer().setLabelTextScale(static_cast<float>(textSizePercent) / 100.0f);
}

ComfortSettings ComfortSettings::of(Engine& engine) { return load(engine.store()); }

int nextTextSize(int percent) {
  const auto* at = std::find(kTextSizes.begin(), kTextSizes.end(), percent);
  // 100 leads to 125, and 150 back to 100; a size that is not in the list also restarts at the
  // first.
  if (at == kTextSizes.end() || at + 1 == kTextSizes.end()) return kTextSizes.front();
  return *(at + 1);
}

}  // namespace pelloran
