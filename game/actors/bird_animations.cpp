/*
 * Gathers the particle systems of an object's whole subtree at scene start, so that one later call
 * makes each of them emit.
 */
#include "game/actors/bird_animations.h"

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/render/particle_system.h"

namespace pelloran {

void BirdAnimations::reflect(TypeInfo& type) {
  Reflector<BirdAnimations>(type, "BirdAnimations").operation("PlayAnimations", &BirdAnimations::PlayAnimations);
}

void BirdAnimations::start() {
  Instance = this;
  // Clearing first keeps a repeated start from listing an effect twice.
  anims.clear();
  // A std::function, since the lambda has to call itself by name to descend.
  std::function<void(const GameObject&)> gather = [&](const GameObject& o) {
    for (ParticleSystem* p : o.getComponents<ParticleSystem>()) anims.emplace_back(p);
    for (const auto& child : o.children()) gather(*child);
  };
  gather(gameObject());
}

void BirdAnimations::PlayAnimations() {
  for (const Ref<ParticleSystem>& ref : anims) {
    ParticleSystem* effect = ref.get();
    if (!effect) continue;
    effect->emitting = true;
    effect->emit(1);
  }
}

}  // namespace pelloran
