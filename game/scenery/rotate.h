#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace pelloran {

/// Spins its object clockwise (as the player sees it) half a turn per second of game time. A
/// spinning piece shows the hub and the post it turns on.
class Rotate : public Component {
 public:
  static void reflect(TypeInfo& type);
  void start() override;
  void update() override;
};

/// Spins its object `degrees` per second of game time; positive values turn counter-clockwise.
/// A spinning piece shows the hub and the post it turns on.
class Rotate2 : public Component {
 public:
  static void reflect(TypeInfo& type);
  void start() override;
  void update() override;

  std::int32_t degrees = 0;
};

}  // namespace pelloran
