// Drawing whole frames. Stepping a frame draws nothing: the main loop and those who want a picture
// call these, and the first that needs a GL context makes one, off screen if no window is open.
#pragma once

#include "engine/render/material.h"

namespace r47 {

struct RenderStats {
    int items = 0;
    int drawCalls = 0;
    int triangles = 0;
    // Of Present: false where the frame would have looked as the last one shown, which stayed.
    bool drawn = true;
    // Of Present: whether it was drawn with smoothed edges, into a texture of four samples a
    // pixel that is then copied into the window; a frame that needs none is drawn straight into
    // the window.
    bool smoothed = true;
    // Of Present: the draw calls whose picture was kept from an earlier frame and copied.
    int stillCalls = 0;
};

namespace Rendering {

// Draws all cameras at the screen's size and shows the result in the window; or, where the frame
// would look as the last one shown, in every item, value, texture and camera, draws nothing.
RenderStats Present();
// Draws all cameras and reads the screen back: `Rendering::Capture().EncodePng()`.
Bitmap Capture();
// Does all of a frame's gathering, sorting and batching, but draws nothing and needs no context.
RenderStats Measure();
// The graphics card's copies of the pictures that the next frame does not draw are let go, where
// their files can give them again: for a scene that leaves another's behind. Those that the frame
// has not drawn yet go before it sends pictures of its own, and the rest once it is drawn.
void ReleaseUndrawnAfterNextFrame();
// The bytes that the graphics card's copies of pictures read from files may take at the end of a
// frame: past them, those drawn longest ago are let go, and read again when next drawn. Until one
// is set, the budget of the driver drawn with.
void SetPictureBudget(std::size_t bytes);
// 80 MB, and 64 under the software rasterizer, named "llvmpipe".
std::size_t PictureBudgetFor(std::string_view driver);

void Clear(const Ref<RenderTexture>& target, const Color& color);
// Stretches `source` over `target`.
void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target);
// The same through one pass of a material, which gets `source`, if any, as "_MainTex". `area` is
// the part of the target to cover, from 0 to 1.
void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target,
          const Ref<Material>& material, int pass = 0, const Rect& area = {0, 0, 1, 1});

}  // namespace Rendering
}  // namespace r47
