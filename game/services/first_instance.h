#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/engine.h"

namespace pelloran {

/// For a component that lives once per process: the first becomes `instance` and survives
/// scene loads; a later scene's copy is switched off at once (it must not act before its
/// object goes at the end of the frame) and removed. True for the first.
template <class T>
bool keepFirstInstance(T& component, Ref<T>& instance) {
  if (instance) {
    component.setEnabled(false);
    component.engine().destroy(component.gameObject());
    return false;
  }
  instance = &component;
  component.engine().dontDestroyOnLoad(component.gameObject());
  return true;
}

}  // namespace pelloran
