#include "ui/framework/ui_canvas_root.h"

#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "ui/framework/scroll_tips.h"
#include "ui/framework/tips_item_msg.h"
#include "ui/framework/tips_msg.h"
#include "ui/framework/waiting_view.h"
#include "ui/widgets/gestures.h"

namespace r47 {

R47_COMPONENT(UICanvasRoot, Component,
              Fields(canvas, UICamera, MaskGo, BackgroundUI, FrontUI, StaticUI, root, tipsMsg,
                     tipsItemMsg, scrollTips, waitingView),
              Optional(BackgroundDrag));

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
    go->SetLocalPosition({});
    go->SetLocalScale(1);
    go->SetActive(true);
}

void UICanvasRoot::ClearFrontUI() {
    for (const Ref<Node>& child : FrontUI->Children()) {
        Destroy(child);
    }
}

void UICanvasRoot::Awake() {
    Scenes::KeepAcrossLoads(node());
    AppState<Handle<UICanvasRoot>>() = this;
    scrollTips->SetActive(false);
}

}  // namespace r47
