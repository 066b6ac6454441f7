#pragma once

// Internal to engine/render: the saved sorting fields every drawable component shares.

#include "engine/core/reflector.h"
#include "engine/render/drawable_component.h"

namespace pelloran {

template <class T>
Reflector<T>& reflectSorting(Reflector<T>& reflector) {
  return reflector.field("sortingLayer", static_cast<std::string T::*>(&T::sortingLayer))
      .field("orderInLayer", static_cast<int T::*>(&T::orderInLayer));
}

}  // namespace pelloran
