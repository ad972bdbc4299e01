// The temporary render textures, kept for a while after their return so that frames reuse them.
#pragma once

#include "engine/render/texture.h"

namespace r47 {

class RenderTexturePool {
public:
    // One lying unused goes after this many drawn frames, or after these seconds once a few
    // frames have passed, whichever comes first: a frame borrows again what the one before it
    // gave back, and a client that draws slowly keeps none for long.
    static constexpr int MaxIdleFrames = 120;
    static constexpr int MinIdleFrames = 2;
    static constexpr double MaxIdleSeconds = 2;

    Ref<RenderTexture> Borrow(int width, int height, RenderTexture::Kind kind);
    void Return(const Ref<RenderTexture>& texture);

    // Once for each drawn frame: lets go of what has long lain unused.
    void Age();
    // Lets go of all that lies unused, as the first frame after a scene was left does: what the
    // scene borrowed and gave back is of no use to the next, and a client that draws few frames
    // kept it until those frames had passed.
    void LetGoOfUnused();

    int Count() const { return entries_.Count(); }
    int CountOnLoan() const;

private:
    struct Entry {
        Ref<RenderTexture> texture;
        bool onLoan = true;
        int idleFrames = 0;
        // Of the clock, when it began to lie unused.
        double idleSince = 0;
    };

    List<Entry> entries_;
};

}  // namespace r47
