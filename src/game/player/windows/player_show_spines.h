// Films one avatar's figure with a camera of its own into a picture of the interface.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class Camera;
class RawImage;
class RenderTexture;

class PlayerShowSpines : public Component {
public:
    Handle<Node> SpineRoot;
    Handle<Camera> Camera;
    Handle<RawImage> RawImage;
    float BaseScale = 1;
    // In thousandths of a unit.
    int YOffset = 0;

    void Create(const std::string& avatarName, int width, int height,
                const Handle<class RawImage>& rawImage);

protected:
    void OnDestroy() override;

private:
    Ref<RenderTexture> renderTex_;
    Handle<Node> spine_;
};

}  // namespace r47
