#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pelloran {

struct TypeInfo;

/// Demo: swings its object back and forth between two points, turning at each end after a pause
/// (a timed routine drives the turns, update() the motion).
class DemoShuttle : public Component {
 public:
  static void reflect(TypeInfo& type);
  void start() override;
  void update() override;

  Vec3 offset{2.0f, 0.0f, 0.0f};
  float speed = 2.0f;
  float pause = 0.25f;
  /// Laps finished, for tests and the demo's log line.
  int laps = 0;

 private:
  Routine shuttle();
  Vec3 origin{0.0f};
  float progress = 0.0f;
  float direction = 1.0f;
  bool moving = true;
};

/// Demo: spins its object at a steady rate.
class DemoSpinner : public Component {
 public:
  static void reflect(TypeInfo& type);
  void update() override;

  float degreesPerSecond = 90.0f;
};

/// Demo: an endless back-and-forth move by `offset` (in-out sine) and, when `punch` is not zero, a
/// scale punch repeated without end; both run on the tween library.
class DemoTweener : public Component {
 public:
  static void reflect(TypeInfo& type);
  void start() override;

  Vec3 offset{0.0f};
  float moveSeconds = 1.0f;
  Vec3 punch{0.0f};
  float punchSeconds = 1.0f;
};

void registerDemoComponents();

}  // namespace pelloran
