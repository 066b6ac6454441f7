/*
 * Draws the slingshot's empty bands, choosing each frame by whether its own front band is enabled.
 * While that is on, the pouch position is recorded and the slack band hidden; once it goes off, a
 * damped swing carries the pouch from the recorded place to rest below the fork.
 */
#include "game/actors/sling_slack.h"

#include <cmath>

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "game/actors/slingshot.h"

namespace pelloran {

namespace {
// The snap: a spring that crosses the fork about 0.08 s after the throw, overshoots forward by a
// quarter of the pull and is still within a few hundredths after half a second.
constexpr float kSnapHertz = 3.0f;
constexpr float kSnapDecaySeconds = 0.12f;
// By then the decay is exp(-5), about 0.007, so ending the swing moves the pouch by less than a
// hundredth of the pull.
constexpr float kSnapSeconds = 0.6f;

Vec2 planarOf(const Ref<GameObject>& o) { return o ? o->transform().position2D() : Vec2(0.0f); }

Vec2 pouchOf(const SlingShot& sling) {
  const LineRenderer* front = sling.slingShootLineRenderer1.get();
  const LineRenderer* back = sling.slingShootLineRenderer2.get();
  if (!front || !back || front->positionCount() < 2 || back->positionCount() < 2) return Vec2(sling.bandMiddle());
  return (Vec2(front->positions[1]) + Vec2(back->positions[1])) * 0.5f;
}
}  // namespace

void SlingSlack::reflect(TypeInfo& type) {
  Reflector<SlingSlack>(type, "SlingSlack")
      .field("slingShot", &SlingSlack::slingShot)
      .field("band", &SlingSlack::band)
      .field("sag", &SlingSlack::sag);
}

void SlingSlack::lateUpdate() {
  const SlingShot* sling = slingShot.get();
  LineRenderer* slack = band.get();
  if (!sling || !slack) return;
  const LineRenderer* front = sling->slingShootLineRenderer1.get();
  const bool held = front && front->enabled();
  const float now = engine().time().time;
  if (held) {
    heldPouch = pouchOf(*sling);
    wasHeld = true;
    slack->setEnabled(false);
    return;
  }
  // Stamps only the first frame after the hold, so the swing's clock isn't restarted on later
  // frames.
  if (wasHeld) letGoAt = now;
  wasHeld = false;
  const Vec2 left = planarOf(sling->leftSlingShootOrigin);
  const Vec2 right = planarOf(sling->rightSlingShootOrigin);
  const Vec2 rest = (left + right) * 0.5f - Vec2(0.0f, sag);
  Vec2 pouch = rest;
  const float t = now - letGoAt;
  if (letGoAt >= 0.0f && t < kSnapSeconds) {
    // The swing starts at 1, exactly at heldPouch, and reaches about -0.25 after 1/6 s: a pull of
    // 1.2 units overshoots by 0.3.
    const float swing = std::exp(-t / kSnapDecaySeconds) * std::cos(2.0f * glm::pi<float>() * kSnapHertz * t);
    pouch += (heldPouch - rest) * swing;
  }
  slack->setPositionCount(3);
  slack->setPosition(0, Vec3(left, 0.0f));
  slack->setPosition(1, Vec3(pouch, 0.0f));
  slack->setPosition(2, Vec3(right, 0.0f));
  slack->setEnabled(true);
}

}  // namespace pelloran
