// The one canvas that outlives all scenes, with the layers and views that everything shares.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class Animator;
class BackgroundDrag;
class Camera;
class Canvas;
class SceneLoadingView;
class ScrollTips;
class TipsItemMsg;
class TipsMsg;
class UITouchEffect;
class WaitingView;

class UICanvasRoot : public Component {
public:
    // Empty until the window manager has been set up.
    static Handle<UICanvasRoot> Instance() { return AppState<Handle<UICanvasRoot>>(); }

    // Blocks all input. They are not counted: one HideMask undoes any number of OpenMask.
    static void OpenMask();
    static void HideMask();

    Handle<Canvas> canvas;
    Handle<Camera> UICamera;
    Handle<Node> MaskGo;

    // From the back: below everything, what belongs to the scene, what stays, the windows.
    Handle<Node> BackgroundUI;
    Handle<Node> FrontUI;
    Handle<Node> StaticUI;
    Handle<Node> root;

    Handle<TipsMsg> tipsMsg;
    Handle<TipsItemMsg> tipsItemMsg;
    // The marquee, which shows only while it has texts.
    Handle<ScrollTips> scrollTips;
    Handle<WaitingView> waitingView;
    // Hidden until a scene switch opens it.
    Handle<SceneLoadingView> SceneLoading;
    // The world map's surface of drags and taps, behind everything; off until a map turns it on.
    Handle<r47::BackgroundDrag> BackgroundDrag;
    Handle<UITouchEffect> TouchEffect;
    // Clouds that cover the screen while one map gives way to another.
    Handle<Animator> cloudAnimation;

    void PutInFrontUI(const Handle<Node>& go);
    void ClearFrontUI();

    // Both return at once. The clouds close over the screen and stay, until CloseCloud parts them
    // and puts them away. Without a cloud animation neither does anything.
    void ShowCloud();
    void CloseCloud();

protected:
    void Awake() override;

private:
    Task<> PutCloudAway(int shown);

    // Counts the times the clouds were called up, so that parting clouds that are called up again
    // stay.
    int cloudsShown_ = 0;
};

}  // namespace r47
