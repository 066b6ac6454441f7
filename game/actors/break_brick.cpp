#include "game/actors/break_brick.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/collision.h"
#include "engine/physics/explodable.h"
#include "engine/render/sprite_renderer.h"
#include "game/actors/block_debris.h"
#include "game/actors/shatter.h"

namespace pelloran {

namespace {

constexpr float kShatterDelay = 0.5f;

}  // namespace

void BreakBrick::reflect(TypeInfo& type) {
  Reflector<BreakBrick>(type, "BreakBrick").operation("explodebottle", &BreakBrick::explodebottle);
}

void BreakBrick::start() { _explodable = Ref<Explodable>(gameObject().getComponent<Explodable>()); }

void BreakBrick::onCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->compareTag("Bird")) return;
  // Without a fracture component no timer is started.
  if (_explodable) invoke("explodebottle", kShatterDelay);
}

void BreakBrick::explodebottle() {
  // Dust and splinters hide the moment the whole block turns into its pieces.
  const SpriteRenderer* block = gameObject().getComponent<SpriteRenderer>();
  if (_explodable) BlockDebris::playIn(engine(), materialOf(block ? block->sprite : ""), transform().position2D());
  // Its fragments stay out of Global::brokenBotList: they lie there until the scene ends.
  shatterWithBlast(engine(), _explodable, FragmentCleanUp::AtSceneEnd);
}

}  // namespace pelloran
