#include "ui/widgets/render_texture_tool.h"

#include "catalog/ac_characters.h"
#include "catalog/ac_ui.h"
#include "core/audio_manager.h"
#include "core/components/bloom_bhv.h"
#include "core/engine_utils.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/models/skinned_mesh_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "ui/widgets/gameplay_animators.h"
#include "ui/widgets/gameplay_name_extension.h"

namespace r47 {

R47_COMPONENT(RenderTextureTool, Component,
              Optional(RenderCamera, RImag, Root, DragX, DragY, SpeedX, SpeedY),
              Optional(autoChangeTargetImage, knightScale, knightRotate, fullScreen, UsePool),
              Methods(ResetAudio));

namespace {

// The skinned body of a figure, which a shadow darkens; its weapons keep their colours.
constexpr std::string_view BodyPrefix = "SG_MX";

// A shadow is the body in black, whatever plays it; otherwise it wears its material's tint.
void ShadeBody(const Handle<Node>& go, bool isShadow) {
    if (!go) {
        return;
    }
    for (const Handle<SkinnedMeshRenderer>& body :
         go->GetComponentsInChildren<SkinnedMeshRenderer>(Search::All)) {
        if (body->node()->name.starts_with(BodyPrefix)) {
            const Ref<Material> material = body->SharedMaterial();
            body->propertyBlock.SetColor("_Color", isShadow   ? Color(0, 0, 0, 1)
                                                   : material ? material->MainColor()
                                                              : Color(1, 1, 1, 1));
        }
    }
}

}  // namespace

ModelContainerCore& RenderTextureTool::Core() {
    if (!core_) {
        core_ =
            New<ModelContainerCore>(Root ? Root : node(), AC_Characters::Container()->ConfigName,
                                    std::string(RenderTextureLayerName), UsePool);
    }
    return *core_;
}

Handle<Node> RenderTextureTool::SetModel(const std::string& modelName, float modelScale,
                                         bool playSound, bool isShadow) {
    const Handle<Node> go = Core().SetModel(modelName);
    HandleLoadedModel(go, modelName, modelScale, playSound, isShadow);
    // The model shown already is not loaded again, and may change from a shadow or to one.
    ShadeBody(Core().CurrGo(), isShadow);
    return go;
}

Task<Handle<Node>> RenderTextureTool::SetModelAsync(std::string modelName, float modelScale,
                                                    bool playSound, bool isShadow) {
    const Handle<Node> go = co_await Core().SetModelAsync(modelName);
    HandleLoadedModel(go, modelName, modelScale, playSound, isShadow);
    ShadeBody(Core().CurrGo(), isShadow);
    co_return go;
}

void RenderTextureTool::HandleLoadedModel(const Handle<Node>& go, const std::string& modelName,
                                          float modelScale, bool playSound, bool isShadow) {
    if (!go) {
        return;
    }
    node()->SetActive(true);
    if (ModelNameSpecialHandling::IsKnight(modelName)) {
        go->SetLocalPosition(Vector3(0));
        go->SetLocalRotation(AngleAxis(static_cast<float>(knightRotate), Axis::Up));
        go->SetLocalScale(knightScale * modelScale);
    } else {
        EngineUtils::Reset(go, modelScale);
    }
    if (playSound) {
        PlaySound(GameplayNameExtension::GetRandomSoundFromModeName(modelName));
    }
    if (const Handle<CharacterGraphAnimator> graph =
            go->GetComponentInChildren<CharacterGraphAnimator>(Search::All)) {
        graph->SetBodyMatShadow(isShadow);
    }
}

void RenderTextureTool::PlaySound(std::string_view soundName) {
    ResetAudio();
    if (!soundName.empty()) {
        audioSource_ = AudioManager::PlaySound(soundName, false);
        if (audioSource_ && AC_Characters::IsIn_AC_Characters(soundName) &&
            !voices_.Contains(std::string(soundName))) {
            voices_.Add(std::string(soundName));
        }
    }
}

void RenderTextureTool::ResetAudio() {
    if (audioSource_) {
        audioSource_->Stop();
    }
    audioSource_ = nullptr;
}

void RenderTextureTool::Awake() {
    if (!RenderCamera) {
        RenderCamera = node()->GetComponentInChildren<Camera>(Search::All);
    }
    if (!RImag) {
        RImag = node()->GetComponentInChildren<RawImage>(Search::All);
    }
    // Every view's model stands on the same layer, and views stand side by side on the screen:
    // its camera films only its own set, not the models of the views beside it.
    if (RenderCamera && !RenderCamera->cullingRoot) {
        RenderCamera->cullingRoot = node();
    }
    if (RenderCamera && !RenderCamera->node()->GetComponent<BloomBhv>()) {
        const Handle<BloomBhv> bloom = RenderCamera->node()->AddComponent<BloomBhv>();
        bloom->Profile = AC_UI::GetAssetFromUI<BloomEffectProfile>("HeroBloomEffectProfile");
    }
    if (autoChangeTargetImage) {
        ChangeTargetImage(RImag);
    }
}

void RenderTextureTool::ChangeTargetImage(const Handle<RawImage>& img) {
    RImag = img;
    if (!img) {
        return;
    }
    const float height = img->node()->Size().y;
    img->node()->SetWidth(height * static_cast<float>(GetResolutionWidth()) /
                          static_cast<float>(GetResolutionHeight()));
    img->SetTexture(tex_);
}

Vector2Int RenderTextureTool::DrawnSize() const {
    // Its height in the screen's pixels, at no less than its own scale: a window that pops open
    // from smaller is drawn for the size that it ends at.
    const Handle<Node> shown = RImag ? RImag->node() : node();
    const Handle<Canvas> canvas = Canvas::RootOf(shown);
    float pixels = shown->Size().y;
    if (canvas) {
        const float canvasScale = canvas->node()->LossyScale().y;
        const float ownScale = canvasScale > 0 ? shown->LossyScale().y / canvasScale : 1;
        pixels *= canvas->ScaleFactor() * std::max(ownScale, 1.0F);
    }
    // Four texels to each pixel, which the image's filtering averages, smooth the edges as well as
    // a picture of many times its size would; the square, or the wide view's 1,280 by 720 at
    // most, keeps the camera's framing.
    const int most = GetResolutionHeight();
    const float wanted = std::isfinite(pixels) ? std::max(pixels, 0.0F) * 2 : most;
    const int side =
        Clamp(DivideUp(CeilToInt(std::min(wanted, 1e6F)), ResolutionStep) * ResolutionStep,
              ResolutionStep, most);
    return {side * GetResolutionWidth() / most, side};
}

void RenderTextureTool::OnEnable() {
    if (!tex_) {
        const Vector2Int size = DrawnSize();
        tex_ = RenderTexture::GetTemporary(size.x, size.y, RenderTexture::Kind::Depth);
    }
    if (RenderCamera && !RenderCamera->targetTexture) {
        RenderCamera->targetTexture = tex_;
    }
    if (RImag) {
        RImag->SetTexture(tex_);
    }
}

void RenderTextureTool::OnDisable() {
    ResetAudio();
    // A voice picked by chance is heard once: it does not stay loaded after the view.
    for (const std::string& voice : voices_) {
        AC_Characters::Container()->ForgetAsset(voice);
    }
    voices_.Clear();
    if (!tex_) {
        return;
    }
    if (RImag) {
        RImag->SetTexture(nullptr);
    }
    if (RenderCamera && RenderCamera->targetTexture == tex_) {
        RenderCamera->targetTexture = nullptr;
    }
    RenderTexture::ReleaseTemporary(tex_);
    tex_ = nullptr;
}

void RenderTextureTool::OnDestroy() {
    if (core_) {
        core_->OnDestroy();
    }
}

void RenderTextureTool::OnDrag(const PointerEvent& event) {
    const Handle<Node> model = CurrGo();
    if (!(DragX || DragY) || !model) {
        return;
    }
    const float tilt = DragY ? event.delta.y * SpeedY : 0;
    const float turn = DragX ? event.delta.x * SpeedX : 0;
    model->SetLocalRotation(model->LocalRotation() * FromEuler({tilt, -turn, 0}));
}

}  // namespace r47
