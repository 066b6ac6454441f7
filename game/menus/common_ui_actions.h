#pragma once

#include "engine/core/component.h"

namespace pelloran {

/// The base of the game's animated panels: a hook a button may call, doing nothing by default.
class CommonUIActions : public Component {
 public:
  virtual void SampleAction() {}
};

}  // namespace pelloran
