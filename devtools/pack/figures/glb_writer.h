// Writes a sculpture and its clips as a binary glTF file.
#pragma once

#include "devtools/pack/figures/sculpture.h"

namespace r47::pack {

// What engine/models/model.h reads besides plain glTF.
struct ModelExtras {
    std::string components;
    bool baked = false;
};

std::string WriteGlb(const Sculpture& sculpture, const List<PosedClip>& clips, float scale,
                     const ModelExtras& extras);

}  // namespace r47::pack
