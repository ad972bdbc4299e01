// The built-in pictures of particles, so that an effect needs no art of its own.
#pragma once

#include "engine/particles/particle_system.h"

namespace r47 {

Ref<Texture> PictureOf(ParticleLook look);

}  // namespace r47
