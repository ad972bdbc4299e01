// The temporary render textures, kept for a while after their return so that frames reuse them.
#pragma once

#include "engine/render/texture.h"

namespace r47 {

class RenderTexturePool {
public:
    static constexpr int MaxIdleFrames = 120;

    Ref<RenderTexture> Borrow(int width, int height, RenderTexture::Kind kind);
    void Return(const Ref<RenderTexture>& texture);

    // Once for each drawn frame: lets go of what has long lain unused.
    void Age();

    int Count() const { return entries_.Count(); }
    int CountOnLoan() const;

private:
    struct Entry {
        Ref<RenderTexture> texture;
        bool onLoan = true;
        int idleFrames = 0;
    };

    List<Entry> entries_;
};

}  // namespace r47
