// The HUD's mini map: a point for each city in its holder's colour and the shape of its kind,
// blinking while it is fought over, with a small mark while an owner box stands there; and the view
// rectangle of what the map's camera sees, over a touch area that sends the camera where it is
// touched. Points and rectangle map the war map differently: the points between the two corners
// that the template gives, the rectangle by its offset and the widths of map and mini map.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/node.h"
#include "net/wire/tripartite.h"

namespace r47 {

class Image;
class Timer;
class VnMinMap;

class VnMinMapPoint : public Component {
public:
    Handle<VnMinMap> mMap;
    Handle<Image> mImg;
    Handle<Image> mImg_Eff;
    Handle<Image> mImg_Box;
    Ref<wire::HeroesWarCityInfo> Info;
    bool isShowBox = false;

    void Init(const Ref<wire::HeroesWarCityInfo>& info, Vector2 mapPos_lb, Vector2 mapPos_tr,
              float pWidth, float pHeight);
    void UpdateInfo(const Ref<wire::HeroesWarCityInfo>& info);
    void ShowPointState();
    static Color GetCampColor(int campId);
    // The point and glow sprites of a city's kind.
    static std::pair<std::string, std::string> PointSprites(int type);
    void ShowOwnerBox(const wire::HeroesWarOwnerBox& boxinfo);
    void HideOwnerBox();
    // The glow's alpha of each frame of a blink, from 255 down to 100 and up again.
    static int NextBlinkAlpha(int alpha, bool& falling);

protected:
    void OnDestroy() override;

private:
    Task<> IE_ShowFight();

    int blink_ = 0;
    Handle<Timer> timer_;
};

class VnMinMap : public Component {
public:
    Vector2 Pos_LeftBottom{0};
    Vector2 Pos_TopRight{1};
    Handle<VnMinMapPoint> mPoint;
    Handle<Image> mBox;
    Dict<int, Handle<VnMinMapPoint>> pointDic;
    List<Handle<Image>> boxList;

    void Init();
    void UpdateMap_All();
    void UpdateMap_One(int cityId);
    void ShowOwnerBox();
    void HideOwnerBox(int cityId);
    Handle<VnMinMapPoint> GetPoint(const Ref<wire::HeroesWarCityInfo>& info);
    // A mark not in use, or a new one, under the point.
    Handle<Image> GetBox(const Handle<Node>& boxparent);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // The points were laid out; a city told after that gets its point as it comes.
    bool inited_ = false;
};

// The view rectangle and the touch area of the mini map; the map's camera moves and sizes it.
class VantorMinMapClick : public Component, public IPointerDownHandler, public IDragHandler {
public:
    Handle<Node> viewTrans;
    float minMapWidth = 250;
    float worldMapWidth = 4000;
    Vector2 offsetPos{960, 540};
    // The last place touched, in the war map's units.
    Vector2 position{0};

    Vector2 World2MinMap(Vector2 point) const;
    Vector2 MinMap2World(Vector2 point) const;
    // To the camera's place.
    void UpdateViewPos();
    // The camera's view in the war map's units.
    void SetViewRect(float width, float height);
    void SetCameraPosition(Vector2 pointPos);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    void Start() override { UpdateViewPos(); }
};

}  // namespace r47
