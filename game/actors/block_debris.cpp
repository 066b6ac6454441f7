/*
 * Reads a block's material from its sprite name and bursts the matching pieces, plus dust, from
 * the scene's BlockDebris component.
 */
#include "game/actors/block_debris.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "game/core/comfort_settings.h"

namespace pelloran {

// Matches lower-case text anywhere in the name, stone before ice: "block_ice.svg" gives Ice, a
// name holding both gives Stone, an empty one Wood.
BlockMaterial materialOf(std::string_view sprite) {
  if (sprite.find("stone") != std::string_view::npos) return BlockMaterial::Stone;
  if (sprite.find("ice") != std::string_view::npos) return BlockMaterial::Ice;
  return BlockMaterial::Wood;
}

void BlockDebris::reflect(TypeInfo& type) {
  Reflector<BlockDebris>(type, "BlockDebris")
      .field("splinters", &BlockDebris::splinters)
      .field("chips", &BlockDebris::chips)
      .field("shards", &BlockDebris::shards)
      .field("dust", &BlockDebris::dust)
      .field("pieces", &BlockDebris::pieces)
      .field("puffs", &BlockDebris::puffs);
}

void BlockDebris::playIn(Engine& engine, BlockMaterial material, Vec2 point) {
  if (ComfortSettings::of(engine).reduceEffects) return;
  const BlockDebris* debris = engine.findObjectOfType<BlockDebris>();
  if (!debris) return;
  // Wood is the fallback here, so a material added to the enum throws splinters until it gets its
  // own case.
  const Ref<ParticleSystem>& kind = material == BlockMaterial::Stone ? debris->chips
                                    : material == BlockMaterial::Ice ? debris->shards
                                                                     : debris->splinters;
  // Pieces and dust are checked apart, so one still bursts when the other is unset.
  if (ParticleSystem* pieces = kind.get()) pieces->emitAt(point, debris->pieces);
  if (ParticleSystem* dust = debris->dust.get()) dust->emitAt(point, debris->puffs);
}

}  // namespace pelloran
