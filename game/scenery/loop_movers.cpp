/*
 * Runs scenery in endless one-way passes: each update steps an object toward its marker and, on
 * arrival, puts it back at a restart point.
 */
#include "game/scenery/loop_movers.h"

#include "engine/core/reflector.h"
#include "game/scenery/marker_mover.h"

namespace pelloran {

void cSmallMove::reflect(TypeInfo& type) {
  reflectFields(type, "cSmallMove");
  Reflector<cSmallMove>(type, "cSmallMove").field("nextLoopObj", &cSmallMove::nextLoopObj);
}

void LoopMover::update() {
  // The jump follows in the same update as the arrival, so the next pass begins without a pause on
  // the marker.
  if (step()) placeAt(moved(), restartPosition());
}

void cSmallMove::start() {
  // The base call reads the marker and sets the target; without it the object would head for local
  // zero.
  MarkerMover::start();
  nextLoopStart = localPositionOf(nextLoopObj);
}

void moveClouds1::reflect(TypeInfo& type) {
  Reflector<moveClouds1>(type, "moveClouds1")
      .field("speed", &moveClouds1::speed)
      .field("transfB", &moveClouds1::transfB)
      .field("childTransf", &moveClouds1::childTransf)
      .field("cloudSmall", &moveClouds1::cloudSmall);
}

void moveClouds1::start() {
  posA = localPositionOf(childTransf);
  posCloudSmall = localPositionOf(cloudSmall);
  posB = localPositionOf(transfB);
}

void moveClouds1::update() {
  // Each cloud is tested by itself, so different distances give them loops of different lengths.
  if (stepToward(engine(), childTransf, posB, speed)) placeAt(childTransf, posA);
  if (stepToward(engine(), cloudSmall, posB, speed)) placeAt(cloudSmall, posCloudSmall);
}

}  // namespace pelloran
