/*
 * Moves scenery to and fro by switching the target whenever a step reports arrival. MovePlanks11
 * reads its markers once in start, so moving them later does not change its path.
 */
#include "game/scenery/back_and_forth_movers.h"

#include "engine/core/reflector.h"

namespace pelloran {

void BackAndForthMover::update() {
  if (step()) nextPosition = nextPosition == posA ? posB : posA;
}

void MovePlanks11::reflect(TypeInfo& type) {
  Reflector<MovePlanks11>(type, "MovePlanks11")
      .field("speed", &MovePlanks11::speed)
      .field("positionA", &MovePlanks11::positionA)
      .field("positionB", &MovePlanks11::positionB)
      .field("positionC", &MovePlanks11::positionC);
}

void MovePlanks11::start() {
  posA = localPositionOf(positionA);
  posB = localPositionOf(positionB);
  posC = localPositionOf(positionC);
  nextPosition = posB;
}

void MovePlanks11::update() {
  // Exact comparison works because nextPosition is a copy of posB or posC.
  if (stepToward(engine(), positionA, nextPosition, speed)) nextPosition = nextPosition == posB ? posC : posB;
}

}  // namespace pelloran
