// The base of every window. A window is opened through UIManager by its class's name, which is also
// its template's, and closes itself with FinishWindow.
#pragma once

#include "core/bindable_property.h"
#include "engine/scene/node.h"

namespace r47 {

class Canvas;

enum class WindowStatus { Start, Active, End, Hide, Destroyed };

// What becomes of a closed window: kept while there is room, always kept, or destroyed.
enum class UICacheType { LRU, Fixed, NoCache };

// All but None play the same bounce.
// clang-format off
enum class GUIAnimType {
    None, PunchScale, OutBounce, alphainout, alphain, linedownback, scaleoutback,
    LeftInRightOut, RightInLeftOut, LeftIn, RightIn, LeftInLeftOut, RightInRightOut,
};
// clang-format on

class WindowBase : public Component {
public:
    // Both are found by these names when the template does not bind them.
    Handle<Node> mainRoot;
    Handle<Node> maskLayer;
    GUIAnimType windowAnimType = GUIAnimType::None;
    UICacheType CacheType = UICacheType::LRU;

    WindowStatus winStatus = WindowStatus::Start;
    Handle<Canvas> canvas;
    // Its sorting order on the stack: 10, 20 and so on.
    BindableProperty<int> Order;

    virtual std::string WinName() const;

    // A window below the top is only marked, and goes when those above it have gone.
    virtual void FinishWindow();
    // What the back key does to the window on top: a window that guards its close closes
    // through that guard.
    virtual void CloseByBackKey() { FinishWindow(); }
    // Gets the texts of an open that data asked for.
    virtual void DynamicCall(const List<std::string>&) {}

    void HideWindow();
    void RestoreWindow();
    // At 0 it vanishes without closing.
    void ScaleWindow(float scale) { mainRoot->SetLocalScale(scale); }

    // Also while it is covered or hidden, but not yet during the DoEnable of its opening.
    bool IsOnStack() const { return isOnStack_; }
    // Whether its mask is up, dimming and taking every press that meets nothing of its own.
    bool TakesEveryPress() const { return maskLayer && maskLayer->ActiveInHierarchy(); }
    // Whether that finger is on such a window: what lies behind it, in sight under its mask, stays
    // where it is.
    static bool TakesEveryPressOf(int fingerId);
    // Ends in the frame after it has left the stack, in whatever way.
    Task<> Closed();
    // An owner for what keeps the window's looks current, such as the handlers that rewrite what
    // it shows. Unlike WhileEnabled() it lives on while the window stands dimmed under a box, drawn
    // though disabled, and while a screen over that box hides it, so that it comes back current.
    // It ends when the window is hidden otherwise or leaves the stack; each enabling begins a new
    // one, so that what DoEnable subscribes with it is heard once.
    Handle<Object> WhileShown();

protected:
    // Once for each instance, which may be opened many times.
    virtual void OnAwake() {}
    virtual void OnStart() {}
    // Each time it appears, before the opener gets to call it; and each time it disappears.
    virtual void DoEnable() {}
    virtual void DoDisable() {}
    // Another window has opened above it; and it is on top again.
    virtual void DoDisactive() {}
    virtual void DoReactive() {}
    // Dimmed under a box, it stays drawn though disabled; then a window that covers the screen
    // takes it out of sight, and brings it back when that one goes, or it leaves the stack so. A
    // window that shows a scene behind it puts that scene out of sight and back here.
    virtual void DoDimmedSight(bool /*inSight*/) {}

    // Runs when it appears; a window that lets the floating tips go on overrides it.
    virtual void CloseTipsItem();
    virtual void CloseTouchEffect();

    void OnDestroy() override;

private:
    friend class UIManager;

    void Awake() final;
    void Start() final { OnStart(); }
    void OnEnable() final;
    void OnDisable() final;
    // Hides it as HideWindow does, with DoDisable, but leaves it drawn.
    void DimWindow();
    // A dimmed window's object taken out of sight and back, with DoDimmedSight.
    void LeaveSight();
    void ComeIntoSight();
    void EndWhileShown();

    bool isOnStack_ = false;
    int closings_ = 0;
    // Whether it hid what lay below it when it opened, rather than keeping it in sight.
    bool hidesBelow_ = true;
    // Whether its opener asked it to hide what lay below, which a box that dims only dims: a window
    // that takes its place and covers the screen hides what it was asked to.
    bool asksToHide_ = true;
    // Whether its content fills the screen, as it did when it opened.
    bool coversTheScreen_ = true;
    // Hidden under a box, but still drawn: disabled, its object stays active behind the box's mask.
    bool dimmed_ = false;
    // While it is enabled again on top after standing dimmed in sight.
    bool seenAllAlong_ = false;
    Ref<Object> whileShown_;
};

// A window that only blocks the screen.
class MaskWindow : public WindowBase {
public:
    // Both do nothing until one has been made.
    static void Open();
    static void Hide();

protected:
    void OnAwake() override;
};

}  // namespace r47
