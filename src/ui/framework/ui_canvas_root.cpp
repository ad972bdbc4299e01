/*
 * Runs the shared layers of the lasting canvas: the mask, the front layer's content and the
 * clouds. Awake publishes the component through AppState, where the static mask calls find it, so
 * they need a root that has woken. The two cloud calls share a counter, by which a delayed hide
 * learns that it is out of date.
 */
#include "ui/framework/ui_canvas_root.h"

#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/scene/wait.h"
#include "ui/framework/scene_loading_view.h"
#include "ui/framework/scroll_tips.h"
#include "ui/framework/tips_item_msg.h"
#include "ui/framework/tips_msg.h"
#include "ui/framework/ui_touch_effect.h"
#include "ui/framework/waiting_view.h"
#include "ui/widgets/gestures.h"

namespace r47 {

R47_COMPONENT(UICanvasRoot, Component,
              Fields(canvas, UICamera, MaskGo, BackgroundUI, FrontUI, StaticUI, root, tipsMsg,
                     tipsItemMsg, scrollTips, waitingView, SceneLoading),
              Optional(BackgroundDrag, TouchEffect, cloudAnimation));

namespace {

constexpr std::string_view CloudsClose = "ui_scene_dituqiehuan_01";
constexpr std::string_view CloudsPart = "ui_scene_dituqiehuan_02";
constexpr float CloudsPartSeconds = 1.5F;

}  // namespace

void UICanvasRoot::OpenMask() {
    Log::Warning("UICanvas Mask has opened!");
    Instance()->MaskGo->SetActive(true);
}

void UICanvasRoot::HideMask() {
    Log::Warning("UICanvas Mask has closed!");
    Instance()->MaskGo->SetActive(false);
}

void UICanvasRoot::PutInFrontUI(const Handle<Node>& go) {
    go->SetParent(FrontUI);
    // Set after the parent, as place and scale are relative to it.
    go->SetLocalPosition({});
    go->SetLocalScale(1);
    go->SetActive(true);
}

void UICanvasRoot::ClearFrontUI() {
    for (const Ref<Node>& child : FrontUI->Children()) {
        Destroy(child);
    }
}

void UICanvasRoot::ShowCloud() {
    if (!cloudAnimation) {
        return;
    }
    // Outdates a hide that still waits from an earlier CloseCloud.
    ++cloudsShown_;
    cloudAnimation->SetActive(true);
    cloudAnimation->Play(CloudsClose);
}

void UICanvasRoot::CloseCloud() {
    if (!cloudAnimation) {
        return;
    }
    cloudAnimation->SetActive(true);
    cloudAnimation->Play(CloudsPart);
    PutCloudAway(cloudsShown_);
}

Task<> UICanvasRoot::PutCloudAway(int shown) {
    co_await Wait::Seconds(CloudsPartSeconds, this);
    // ShowCloud makes the count 1 and CloseCloud waits with 1; another ShowCloud within the 1.5
    // seconds makes it 2, so the clouds stay.
    if (cloudAnimation && shown == cloudsShown_) {
        cloudAnimation->SetActive(false);
    }
}

void UICanvasRoot::Awake() {
    Scenes::KeepAcrossLoads(node());
    AppState<Handle<UICanvasRoot>>() = this;
    scrollTips->SetActive(false);
    SceneLoading->SetActive(false);
}

}  // namespace r47
