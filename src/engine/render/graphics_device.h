// What the graphics driver says of itself.
#pragma once

#include <string>

#include "base/app_state.h"

namespace r47 {

struct GraphicsDevice {
    // Empty until something has been drawn in this run.
    static GraphicsDevice& Current() { return AppState<GraphicsDevice>(); }

    std::string vendor;
    std::string name;
    std::string version;
    // OpenGL ES does not tell, and leaves it 0.
    int memoryMegabytes = 0;
    // Ten times the version of the shading language.
    int shaderLevel = 0;
    int maxTextureSize = 0;
    // The colour targets that one pass can draw to at once.
    int supportedRenderTargetCount = 0;
};

}  // namespace r47
