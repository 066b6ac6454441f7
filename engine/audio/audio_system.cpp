#include "engine/audio/audio_system.h"

namespace pelloran {

AudioSystem::AudioSystem(Engine& e) : engine(e) { (void)engine; }
AudioSystem::~AudioSystem() = default;

}  // namespace pelloran
