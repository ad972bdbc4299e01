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

    // Frees the programs of shaders that are gone, and begins a frame.
    void Sweep();
    // Frees the programs that this frame has not drawn with; the next to need one compiles it
    // anew.
    void ReleaseUnused();
    int Count() const;

private:
    struct Program {
        GlProgram program;
        // The frame that last drew with it.
        int usedIn = 0;
    };

    struct Variants {
        Handle<Shader> shader;
        Dict<std::uint32_t, Program> programs;
    };

    Dict<const void*, Variants> shaders_;
    int frame_ = 0;
};

}  // namespace r47
