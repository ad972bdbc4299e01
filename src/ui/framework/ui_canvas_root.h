// The one canvas that outlives all scenes, with the layers and views that everything shares.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class BackgroundDrag;
class Camera;
class Canvas;
class ScrollTips;
class TipsItemMsg;
class TipsMsg;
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
    // The world map's surface of drags and taps, behind everything; off until a map turns it on.
    Handle<r47::BackgroundDrag> BackgroundDrag;

    void PutInFrontUI(const Handle<Node>& go);
    void ClearFrontUI();

protected:
    void Awake() override;
};

}  // namespace r47
