/*
 * Hooks into the platform API's request notices and passes their on or off state to the root
 * canvas's waiting view.
 */
#include "platform/account/platform_waiting.h"

#include "platform/account/platform_api.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/waiting_view.h"

namespace r47 {

void PlatformInterface::ShowWaitingViewDuringRequests() {
    OnApiRequesting() = [](const Ref<BasePlatformAPI>& api, bool requesting) {
        const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
        // Without a root canvas there is no view to switch.
        if (root && api->PlatformServer() != PlatformAPISetting::Value().ServiceCenterServerIp) {
            root->waitingView->Set(WaitingView::WaitType::PlatformApi, requesting);
        }
    };
}

}  // namespace r47
