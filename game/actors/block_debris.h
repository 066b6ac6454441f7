#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class ParticleSystem;

/// What a block is made of, read from its sprite's name; it sets its cracks' colour and what
/// flies off when it breaks.
enum class BlockMaterial { Wood, Stone, Ice };

/// The material named in a sprite file such as "block_stone.svg"; wood when none is named.
BlockMaterial materialOf(std::string_view sprite);

/// What a breaking block throws off: splinters of wood, chips of stone, shards of ice, and dust.
/// One for the level, burst where a block breaks. Its particles have their own random numbers
/// and no bodies, so they change nothing in play.
class BlockDebris : public Component {
 public:
  static void reflect(TypeInfo& type);
  /// Bursts the scene's debris, if it has any, at `point` (nothing with calmer effects chosen).
  static void playIn(Engine& engine, BlockMaterial material, Vec2 point);

  Ref<ParticleSystem> splinters;
  Ref<ParticleSystem> chips;
  Ref<ParticleSystem> shards;
  Ref<ParticleSystem> dust;
  /// Pieces and puffs of dust a break throws off.
  int pieces = 10;
  int puffs = 6;
};

}  // namespace pelloran
