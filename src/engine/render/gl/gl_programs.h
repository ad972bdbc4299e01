// Compiles the variants of shaders as drawing comes to need them.
#pragma once

#include "engine/render/render_queue.h"

namespace r47 {

// The numbers are uniform locations.
struct GlProgram {
    // 0 if it does not compile.
    unsigned id = 0;
    int viewProjection = -1;
    int viewDirection = -1;
    int targetSize = -1;
    int time = -1;
    // The texture of a skinned batch's bones.
    int bones = -1;
    // One for each of the shader's properties.
    List<int> properties;
};

class GlPrograms {
public:
    // A variant that does not compile is logged once. The result is good until the next call.
    const GlProgram& For(const DrawBatch& batch);

    // Frees the programs of shaders that are gone.
    void Sweep();

private:
    struct Variants {
        Handle<Shader> shader;
        Dict<std::uint32_t, GlProgram> programs;
    };

    Dict<const void*, Variants> shaders_;
};

}  // namespace r47
