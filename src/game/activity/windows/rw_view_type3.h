// The weekly event's five-element carousel: the five elements in a small scene of their own, seen
// by the view's camera. A drag turns it, and it comes to rest with an element in front; a tap on
// the front element opens its exchange, a tap on another turns that one to the front.
#pragma once

#include "game/activity/windows/reward_week_window.h"
#include "game/common/activity/reward_week_manager.h"

namespace r47 {

class Camera;
class RawImage;
class SpriteRenderer;
class SpriteRoatWithCam;
class RW_ViewType3;

// Whether a good of the element can be exchanged now with the lord's star stones.
bool FiveGoodInReach(const Ref<ClientRWFiveInfo>& info);

class ViewTypeItem3 : public Component {
public:
    int id = 0;
    Handle<SpriteRenderer> mSprite;
    Handle<SpriteRenderer> sprite_redpoint;
    Handle<Node> eff_light;
    List<Handle<Node>> eff_line;
    std::string spritename;
    Ref<ClientRWFiveInfo> data;

    void SetData(const Ref<ClientRWFiveInfo>& info);
    Task<> SetState(int state);
    Task<> OpenLineEff();
    void HideLineEff();
    void OnItemClick();

protected:
    void Awake() override;
};

// The scene's picture, which takes the drags that turn the carousel.
class RWCarouselArea : public Component, public IDragHandler {
public:
    Handle<RW_ViewType3> view;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
};

class RW_ViewType3 : public RWViewBase {
public:
    Handle<Camera> camera;
    Handle<Node> tranParent;
    List<Handle<ViewTypeItem3>> items;
    // Where the scene is shown; a tap is found in it.
    Handle<RawImage> screen;
    int rotaChildNum = 5;
    Dict<int, Vector2> stopPos;
    bool rotaing = false;
    bool draged = false;
    bool draging = false;
    Vector2 lastPos{0};
    Vector2 lastDelta{0};
    int currentShowPos = 0;
    Dict<int, Ref<ClientRWFiveInfo>> dataDic;

    Task<> Init(Any data) override;
    void ResetDicData(const wire::SC_RewardFivePanel& request);
    void OnImgDragBegin(const PointerEvent& event);
    void OnImgDrag(const PointerEvent& event);
    void OnImgDragEnd(const PointerEvent& event);
    void RayCheck(Vector2 pos);
    Task<> DoRotation(int pos);
    // The rest place of a drag that ended at an angle, moving by `delta`.
    static int RestOf(float angle, float delta, int count);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace r47
