// Films one model with a camera of its own and shows the picture in a raw image of a window. A drag
// over the view turns the model; a model may speak a line when it is shown.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"
#include "ui/widgets/model_container_core.h"

namespace r47 {

class AudioSource;
class Camera;
class RawImage;
class RenderTexture;

class RenderTextureTool : public Component, public IDragHandler {
public:
    // The largest picture of a view, square or wide; a view is drawn at twice the pixels that it
    // covers on the screen, which smooths its edges, its height in steps of `ResolutionStep`.
    static constexpr int ResolutionWidth = 1200;
    static constexpr int ResolutionHeight = 1200;
    static constexpr int ResolutionStep = 64;
    static constexpr int fullScreenWidth = 1280;
    static constexpr int fullScreenHeight = 720;
    static constexpr std::string_view RenderTextureLayerName = "RenderTexture";

    // Found on the node or below it when not set.
    Handle<Camera> RenderCamera;
    Handle<RawImage> RImag;
    // The parent of the model; the view's own node when not set.
    Handle<Node> Root;
    bool DragX = false;
    bool DragY = false;
    // Degrees for each unit dragged.
    float SpeedX = 0.5F;
    float SpeedY = 0.5F;
    bool autoChangeTargetImage = true;
    float knightScale = 0.8F;
    int knightRotate = -50;
    bool fullScreen = false;
    bool UsePool = true;

    int GetResolutionWidth() const { return fullScreen ? fullScreenWidth : ResolutionWidth; }
    int GetResolutionHeight() const { return fullScreen ? fullScreenHeight : ResolutionHeight; }
    // The size of the picture that it draws, in pixels: as shown now on the screen, oversampled.
    Vector2Int DrawnSize() const;
    ModelContainerCore& Core();
    Handle<Node> CurrGo() const { return core_ ? core_->CurrGo() : nullptr; }
    const Ref<RenderTexture>& Texture() const { return tex_; }

    // Null when nothing new is shown: an unknown name, the name shown already, or one overtaken.
    Handle<Node> SetModel(const std::string& modelName, float modelScale = 1,
                          bool playSound = false, bool isShadow = false);
    Task<Handle<Node>> SetModelAsync(std::string modelName, float modelScale = 1,
                                     bool playSound = false, bool isShadow = false);

    void ChangeTargetImage(const Handle<RawImage>& img);
    // Stops the line before; an empty name only stops it.
    void PlaySound(std::string_view soundName);
    void ResetAudio();

    void OnDrag(const PointerEvent& event) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleLoadedModel(const Handle<Node>& go, const std::string& modelName, float modelScale,
                           bool playSound, bool isShadow);

    Ref<ModelContainerCore> core_;
    Ref<RenderTexture> tex_;
    Handle<AudioSource> audioSource_;
    // The voices it has spoken, which go from the characters' cache when it is disabled.
    List<std::string> voices_;
};

}  // namespace r47
