// Lets a stand-alone 2D map draw into a texture that a window shows: a temporary render texture
// that the map's own camera fills and a raw image shows.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class Camera;
class RawImage;
class RenderTexture;

class MapRenderTexture : public Component {
public:
    Handle<Camera> RenderCamera;
    Handle<RawImage> RImag;
    // Read by nothing.
    int ResolutionX = 1920;
    int ResolutionY = 1080;

    // A new texture of that size, which the camera draws into and the image shows; an earlier
    // one is given back first.
    void SetRenderTextureRect(int width, int height);
    Ref<RenderTexture> GetTexture(int width, int height);
    void Clear();

    const Ref<RenderTexture>& Texture() const { return tex_; }

protected:
    // The camera draws nothing until it has a texture.
    void Awake() override;

private:
    Ref<RenderTexture> tex_;
};

}  // namespace r47
