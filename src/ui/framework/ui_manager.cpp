#include "ui/framework/ui_manager.h"

#include "app/app_settings.h"
#include "bundles/asset_bundle_manager.h"
#include "bundles/scene_object_pool.h"
#include "catalog/ac_ui.h"
#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {
namespace {

constexpr int OrderStep = 10;
// How long after a window went by itself a press is still taken to have been meant for it.
constexpr float ReactionSeconds = 0.3F;

bool CanWindowDestroy(const Handle<WindowBase>& window) {
    return !window || window->winStatus == WindowStatus::End ||
           window->winStatus == WindowStatus::Destroyed;
}

// Null, with the reason in the log, unless the template holds a window of that name. A window
// fills itself from its bundle as it is shown, and as answers come: one whose bundle is damaged
// would stand half drawn, so it does not open, and the player is told which file is damaged.
Handle<Node> WindowTemplate(const std::string& name) {
    Handle<Node> prototype;
    if (AC_UI::IsIn_AC_UI(name)) {
        Guard(name, [&] {
            AssetBundleManager::CheckAssetBundleAlone(AC_UI::Container()->GetBundleName(name));
            prototype = AC_UI::GetAssetFromUI<Node>(name, nullptr, true);
        });
    }
    if (!prototype) {
        Log::Error("{0} 加载失败", name);
        return nullptr;
    }
    const Handle<WindowBase> window = prototype->GetComponent<WindowBase>();
    if (!window) {
        Log::Error("{0} 没有在物体上找到 WindowBase", name);
        return nullptr;
    }
    if (window->WinName() != name) {
        Log::Error("窗口模板名 {0} 与类名 {1} 必须一致", name, window->WinName());
        return nullptr;
    }
    return prototype;
}

// Whether the window's content fills all of its place, the screen: one without a content root is
// taken to.
bool CoversTheScreen(const Handle<WindowBase>& window) {
    if (!window->mainRoot) {
        return true;
    }
    const Vector2 content = window->mainRoot->LocalRect().Size();
    const Vector2 place = window->node()->LocalRect().Size();
    return content.x >= place.x - 1 && content.y >= place.y - 1;
}

}  // namespace

R47_ENUM(OldTop, Hide, Keep, Close);

void UIManager::Init() {
    if (!UICanvasRoot::Instance()) {
        // It wakes under the pools' temporary parent and is then put into the scene of the day,
        // so it is kept across loads only once it stands there.
        Scenes::KeepAcrossLoads(AC_UI::GetAsset<Node>(AC_UI::Items::UICanvasRoot));
    }
    if (!windowsPool_) {
        // Under the canvas root, a parked window keeps the size that it had.
        windowsPool_ = SceneObjectPool::CreateSetActivePool("UIManager",
                                                            UICanvasRoot::Instance()->node(), true);
        windowsPool_->node()->Fill();
        windowsPool_->StartCacheCountControl(AppSettings::Value().UI_CacheCountMin,
                                             AppSettings::Value().UI_CacheCountMax);
    }
}

Handle<WindowBase> UIManager::OpenWindowReturnWin(const std::string& winName, OpenFlags flags) {
    if (!CheckWindowsCondition(winName)) {
        return nullptr;
    }
    const Handle<WindowBase> top = windowList_.GetOr(windowList_.Count() - 1);
    Handle<WindowBase> window = FindWindow(winName);
    if (window && window == top) {
        return window;
    }
    if (!windowList_.Remove(window)) {
        window = LoadWinBase(winName);
    }
    if (!window) {
        return nullptr;
    }
    AddWindow(window);
    if (window->winStatus == WindowStatus::End) {
        // It closed itself as it was shown, before it stood on the stack.
        OnBackPressed();
        return window;
    }
    // Only a window that covers the screen takes what lies below it out of sight. A box in the
    // middle that dims what is behind it leaves that drawn under its mask, or it would stand over a
    // black screen: the window that it was asked to hide is hidden all the same, but only dimmed.
    const bool keepsBelowInSight =
        (flags.loadMaskLayer || window->maskLayer) && !CoversTheScreen(window);
    // A window that takes the place of one it closes covers what that one covered.
    window->asksToHide_ = flags.oldTop == OldTop::Hide ||
                          (flags.oldTop == OldTop::Close && (!top || top->asksToHide_));
    window->hidesBelow_ = window->asksToHide_ && !keepsBelowInSight;
    window->coversTheScreen_ = CoversTheScreen(window);
    const OldTop fate =
        flags.oldTop == OldTop::Hide && keepsBelowInSight ? OldTop::Keep : flags.oldTop;
    HandleTopWindow(top, fate);
    if (fate != flags.oldTop && top && top->isOnStack_ && !CanWindowDestroy(top)) {
        top->DimWindow();
    }
    ShowWhatIsInSight();
    if (flags.loadMaskLayer) {
        LoadMaskLayer(window);
    }
    ResetOrderLayer();
    signals::windowOpened.Raise(winName);
    return window;
}

void UIManager::OpenWindowByStrAndParam(const std::string& windowName,
                                        const List<std::string>& list, OpenFlags flags) {
    if (const Handle<WindowBase> window = OpenWindowReturnWin(windowName, flags)) {
        window->DynamicCall(list);
    }
}

void UIManager::RegisterWindowsOpenCondition(std::string_view winName, Callback<bool()> condition) {
    winConditions_.TryAdd(winName, std::move(condition));
}

bool UIManager::CheckWindowsCondition(std::string_view winName) const {
    const Callback<bool()> condition = winConditions_.GetOr(winName);
    return !condition || condition();
}

Handle<WindowBase> UIManager::FindWindow(std::string_view winName) const {
    return windowList_.Find(
        [&](const auto& window) { return window && window->WinName() == winName; });
}

Handle<WindowBase> UIManager::BackToWindow(const std::string& winName) {
    const Handle<WindowBase> wanted = FindWindow(winName);
    if (!wanted) {
        Log::Info("{0}不存在", winName);
        return nullptr;
    }
    while (windowList_.Contains(wanted) && windowList_.Last() != wanted) {
        const Handle<WindowBase> top = windowList_.Last();
        top ? top->FinishWindow() : OnBackPressed();
        if (windowList_.Contains(top)) {
            return nullptr;  // It declines to close.
        }
    }
    return FindWindow(winName);
}

void UIManager::FinishAllWindow() {
    while (!windowList_.IsEmpty()) {
        Dispose(windowList_.RemoveLast());
    }
}

void UIManager::ClearAllCachedWindow() { windowsPool_->ClearAll(); }

Handle<WindowBase> UIManager::ReturnPeekWin() {
    while (!windowList_.IsEmpty() && CanWindowDestroy(windowList_.Last())) {
        const Handle<WindowBase> gone = windowList_.RemoveLast();
        // A window that took every press and goes by itself, with no tap or key of the player's,
        // leaves a finger that was on its way to it to meet what lay beneath: a person sees the
        // window go only some time after it has. One that code polling the pointer closes in the
        // frame of a press or a release goes by the player's hand.
        if (gone && gone->TakesEveryPress() && !Input::TellingEvents() && !Input::BackPressed() &&
            !Input::GetMouseButtonDown() && !Input::GetMouseButtonUp()) {
            Input::HoldOffPresses(ReactionSeconds);
        }
        Dispose(gone);
    }
    return windowList_.GetOr(windowList_.Count() - 1);
}

void UIManager::OnBackPressed() {
    const Handle<WindowBase> top = ReturnPeekWin();
    if (top && top->winStatus == WindowStatus::Hide) {
        top->winStatus = WindowStatus::Active;
        top->RestoreWindow();
    }
    ShowWhatIsInSight();
    if (top) {
        Guard(top->WinName(), [&] { top->DoReactive(); });
    }
}

Handle<WindowBase> UIManager::LoadWinBase(const std::string& name) {
    const Handle<Node> prototype = WindowTemplate(name);
    if (!prototype) {
        return nullptr;
    }
    const Handle<Node> instance = windowsPool_->Get(prototype, UICanvasRoot::Instance()->root);
    const Handle<BundleAssetContainer> container = AC_UI::Container();
    container->SetSceneObjectBundleRef(instance, container->GetBundleName(name), name);
    const Handle<WindowBase> window = instance->GetComponent<WindowBase>();
    if (window->CacheType == UICacheType::Fixed) {
        instance->GetComponent<SceneObjectPoolItem>()->CanDestroy = false;
    }
    return window;
}

void UIManager::AddWindow(const Handle<WindowBase>& window) {
    const Handle<Node> node = window->node();
    node->SetParent(UICanvasRoot::Instance()->root);
    node->SetLocalPosition({});
    // A window that stretches covers the root exactly, whatever it measured before it had one.
    if (node->AnchorMin() != node->AnchorMax()) {
        node->SetOffsets({}, {});
    }
    node->SetLocalScale(1);
    node->SetAsLastSibling();
    // A window made or taken from the cache already active has been enabled, and may have closed
    // itself while it was.
    if (!node->ActiveSelf() || window->winStatus != WindowStatus::End) {
        window->winStatus = WindowStatus::Active;
    }
    // Taken up from under a box, it comes back as a hidden window does.
    if (std::exchange(window->dimmed_, false)) {
        node->SetActive(false);
        window->SetEnabled(true);
    }
    node->SetActive(true);
    window->isOnStack_ = true;
    windowList_.Add(window);
}

void UIManager::HandleTopWindow(const Handle<WindowBase>& top, OldTop fate) {
    // The new window's enabling may have closed it.
    if (!top || !top->isOnStack_ || top->winStatus == WindowStatus::Destroyed) {
        return;
    }
    Guard(top->WinName(), [&] { top->DoDisactive(); });
    if (fate == OldTop::Close) {
        top->winStatus = WindowStatus::Destroyed;
        top->FinishWindow();
        ClearDestroyedWindow();
    } else if (fate == OldTop::Hide) {
        top->HideWindow();
    }
}

// A window is in sight when every window above it kept what lay below in sight; the others are
// hidden. So a window that hides the one below also hides those that one had kept in sight, and
// they come back together when it goes. A window closed under another waits on the stack until it
// comes to the top: it is out of sight meanwhile and hides nothing, as it is gone for the player.
void UIManager::ShowWhatIsInSight() {
    const List<Handle<WindowBase>> stack = windowList_;
    bool inSight = true;
    // What a box that dims was asked to hide stays drawn only while no window above covers the
    // screen, even one that keeps what lies below in sight.
    bool askedToHide = false;
    bool covered = false;
    for (int n = stack.Count() - 1; n >= 0; --n) {
        const Handle<WindowBase>& window = stack[n];
        if (!window || !window->isOnStack_) {
            continue;
        }
        if (CanWindowDestroy(window)) {
            window->SetActive(false);
            continue;
        }
        if (!inSight || (askedToHide && covered)) {
            window->HideWindow();
        } else if (window->dimmed_) {
            window->ComeIntoSight();
        } else if (window->winStatus == WindowStatus::Hide) {
            window->winStatus = WindowStatus::Active;
            window->RestoreWindow();
        }
        inSight = inSight && !window->hidesBelow_;
        askedToHide = askedToHide || window->asksToHide_;
        covered = covered || window->coversTheScreen_;
    }
}

void UIManager::LoadMaskLayer(const Handle<WindowBase>& window) {
    if (!window->maskLayer) {
        window->maskLayer = AC_UI::GetAsset<Node>(AC_UI::Items::maskLayer, window->node());
        window->maskLayer->SetAsFirstSibling();
    }
}

void UIManager::ResetOrderLayer() {
    int order = 0;
    for (const Handle<WindowBase>& window : windowList_) {
        order += OrderStep;
        if (window) {
            window->canvas->SetOverrideSorting(true);
            window->canvas->SetSortingOrder(order);
            window->Order.SetValue(order);
        }
    }
}

void UIManager::ClearDestroyedWindow() {
    const List<Handle<WindowBase>> finished = windowList_.Where(CanWindowDestroy);
    windowList_.RemoveAll(CanWindowDestroy);
    for (const Handle<WindowBase>& window : finished) {
        Dispose(window);
    }
}

void UIManager::Dispose(const Handle<WindowBase>& window) {
    if (!window) {
        return;
    }
    window->isOnStack_ = false;
    if (std::exchange(window->dimmed_, false)) {
        // Enabled again out of sight, so that its next opening enables it.
        window->LeaveSight();
        window->SetEnabled(true);
        window->EndWhileShown();
    }
    ++window->closings_;
    const std::string name = window->WinName();
    if (window->CacheType == UICacheType::NoCache) {
        Destroy(window->node());
    } else {
        windowsPool_->Release(window->node());
    }
    signals::windowClosed.Raise(name);
}

}  // namespace r47
