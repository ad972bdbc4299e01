/*
 * Draws the season's cities on a small map and turns touches on it into camera moves. The map
 * copies a template point for each city record of the season's manager, keeps the copies in
 * pointDic by city id, and redraws them when the manager's events arrive; Init has to run first,
 * as the redraws refuse to work before it. Points choose their own sprites, colour and blink, and
 * borrow box marks from a pool in the map. The touch component shares nothing with them and does
 * its own conversion of units.
 */
#include "game/vantor/windows/vn_min_map.h"

#include "catalog/ac_ui.h"
#include "config/tabtoy_loader_extension.h"
#include "core/timer.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "game/vantor/camera_drag_ctrl.h"
#include "game/vantor/vantor_manager.h"
#include "game/vantor/war_map_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(VnMinMapPoint, Component, Fields(mImg, mImg_Eff), Optional(mMap));
R47_COMPONENT(VnMinMap, Component, Fields(mPoint, mBox), Optional(Pos_LeftBottom, Pos_TopRight));
R47_COMPONENT(VantorMinMapClick, Component, Fields(viewTrans),
              Optional(minMapWidth, worldMapWidth, offsetPos));

namespace {

using TabtoyLoaderExtension::ToHeroesWarCityDefine;

Handle<VantorManager> Season() { return FindManager<VantorManager>(); }

constexpr int BlinkStep = 5;

}  // namespace

// A point.

void VnMinMapPoint::Init(const Ref<wire::HeroesWarCityInfo>& info, Vector2 mapPos_lb,
                         Vector2 mapPos_tr, float pWidth, float pHeight) {
    Info = info;
    const Ref<HeroesWarCityDefine> row = info ? ToHeroesWarCityDefine.Find(info->cityId) : nullptr;
    if (row) {
        // The city's place is scaled between the two corners: with corners at x 100 and 1100 and a
        // width of 200, a posx of 600 gives 200 / 1000 * 500 = 100. Corners that share a
        // coordinate give 0 on that axis instead of a division by zero.
        const Vector2 span = mapPos_tr - mapPos_lb;
        const float x =
            span.x != 0 ? pWidth / span.x * (static_cast<float>(row->posx) - mapPos_lb.x) : 0;
        const float y =
            span.y != 0 ? pHeight / span.y * (static_cast<float>(row->posy) - mapPos_lb.y) : 0;
        node()->SetAnchoredPosition({x, y});
    }
    ShowPointState();
}

void VnMinMapPoint::UpdateInfo(const Ref<wire::HeroesWarCityInfo>& info) {
    Info = info;
    ShowPointState();
}

std::pair<std::string, std::string> VnMinMapPoint::PointSprites(int type) {
    switch (type) {
    case 1:
        return {"point2", "faguang02"};
    case 2:
        return {"point3", "faguang03"};
    case 3:
        return {"point4", "faguang04"};
    case 101:
    case 102:
    case 103:
        return {"point5", "faguang05"};
    // Also taken for type 0, which ShowPointState passes when the city has no table row.
    default:
        return {"point1", "faguang01"};
    }
}

Color VnMinMapPoint::GetCampColor(int campId) {
    switch (campId) {
    case 0:
        return *Color::TryParse("#00AFFF");
    case 1:
        return *Color::TryParse("#00FF00");
    case 2:
        return *Color::TryParse("#F6474E");
    default:
        return *Color::TryParse("#FFF981");
    }
}

void VnMinMapPoint::ShowPointState() {
    if (!Info) {
        return;
    }
    const Ref<HeroesWarCityDefine> row = ToHeroesWarCityDefine.Find(Info->cityId);
    const auto [point, glow] = PointSprites(row ? row->type : 0);
    mImg->SetSprite(AC_UI::GetAssetFromUI<Sprite>(point));
    mImg->SetNativeSize();
    mImg_Eff->SetSprite(AC_UI::GetAssetFromUI<Sprite>(glow));
    mImg_Eff->SetNativeSize();
    mImg->SetColor(GetCampColor(Info->campId));
    mImg_Eff->SetActive(false);
    // A blink of a former state ends as its count no longer matches.
    ++blink_;
    // The blink copies blink_ when it starts, so the count has to be raised before this. A new
    // point comes through here twice, at layout and at its first update, and the later blink alone
    // goes on.
    if (Info->fighting == 1) {
        IE_ShowFight();
    }
}

// Falls in steps of 5 from 255 to 105; the step that would reach 100 gives 0 instead and turns the
// direction. It then climbs 5, 10 and so on to 255 and turns again, so a full round takes 31 + 51
// = 82 frames. The caller keeps both values between calls.
int VnMinMapPoint::NextBlinkAlpha(int alpha, bool& falling) {
    if (falling) {
        alpha -= BlinkStep;
        if (alpha <= 100) {
            alpha = 0;
            falling = false;
        }
    } else {
        alpha += BlinkStep;
        if (alpha >= 255) {
            alpha = 255;
            falling = true;
        }
    }
    return alpha;
}

// Runs beside its caller, which does not await it, until the component is gone or a later
// ShowPointState has raised blink_. The camp colour is read once, since new info starts a new
// blink.
Task<> VnMinMapPoint::IE_ShowFight() {
    const Handle<VnMinMapPoint> self(this);
    const int blink = blink_;
    mImg_Eff->SetActive(true);
    const Color camp = GetCampColor(Info ? Info->campId : 0);
    int alpha = 255;
    bool falling = true;
    while (self && self->blink_ == blink) {
        self->mImg->SetColor(Color::FromBytes(static_cast<int>(camp.r * 255),
                                              static_cast<int>(camp.g * 255),
                                              static_cast<int>(camp.b * 255), 200));
        self->mImg_Eff->SetColor(Color::FromBytes(255, 0, 0, alpha));
        co_await Wait::EndOfFrame(self->node());
        if (!self) {
            co_return;
        }
        alpha = NextBlinkAlpha(alpha, falling);
    }
}

void VnMinMapPoint::ShowOwnerBox(const wire::HeroesWarOwnerBox& boxinfo) {
    // A mark already standing keeps its timer, so a changed end time has no effect until the mark
    // is hidden.
    if (isShowBox) {
        return;
    }
    // The times are in milliseconds and the division drops the rest: 2500 left gives 2 seconds,
    // 900 gives 0 and so no mark.
    const auto seconds =
        static_cast<int>((boxinfo.endTime - UIUtils::ClientTimeMillisecond()) / 1000);
    if (seconds < 1 || !mMap) {
        return;
    }
    mImg_Box = mMap->GetBox(node());
    isShowBox = true;
    TimerExtension::TryKill(timer_);
    timer_ = Timer::DelayAction(static_cast<float>(seconds), {this, [this] { HideOwnerBox(); }});
}

// Comes from the timer, from a refresh without a box for this city, or from the manager's event; a
// later one finds isShowBox false. Switching the mark off gives it back to the map's pool, so the
// handle must be dropped: the same mark may soon stand under another point.
void VnMinMapPoint::HideOwnerBox() {
    if (!isShowBox) {
        return;
    }
    if (mImg_Box) {
        mImg_Box->SetActive(false);
    }
    mImg_Box = nullptr;
    isShowBox = false;
    TimerExtension::TryKill(timer_);
}

// The raised count ends a running blink, and the timer goes because its action holds this
// component.
void VnMinMapPoint::OnDestroy() {
    ++blink_;
    TimerExtension::TryKill(timer_);
}

// The mini map.

void VnMinMap::Awake() {
    if (mPoint) {
        mPoint->SetActive(false);
    }
}

void VnMinMap::OnEnable() {
    if (const Handle<VantorManager> season = Season()) {
        Listen(season->UpdateMinMap_All, &VnMinMap::UpdateMap_All);
        Listen(season->UpdateMinMap_One, &VnMinMap::UpdateMap_One);
        Listen(season->RefreshTime_Owner, &VnMinMap::ShowOwnerBox);
        Listen(season->Minmap_HideBox, &VnMinMap::HideOwnerBox);
    }
}

void VnMinMap::Init() {
    // Set before the closing UpdateMap_All, which returns with an error while it is false.
    inited_ = true;
    if (mBox) {
        mBox->SetActive(false);
    }
    const Handle<VantorManager> season = Season();
    if (season && season->Vn_CityInfo) {
        for (const auto& [id, info] : season->Vn_CityInfo->cityinfos) {
            if (!pointDic.GetOr(id)) {
                pointDic.Set(id, GetPoint(info));
            }
        }
    }
    UpdateMap_All();
}

// Gives null without a template or a record. The callers store even that, and as a null handle
// counts as missing, the next update tries again.
Handle<VnMinMapPoint> VnMinMap::GetPoint(const Ref<wire::HeroesWarCityInfo>& info) {
    if (!mPoint || !info) {
        return nullptr;
    }
    const Handle<VnMinMapPoint> point = Instantiate(mPoint, mPoint->node()->Parent());
    point->node()->name = mPoint->node()->name + Format("_{0}", info->cityId);
    point->node()->SetLocalScale(1);
    point->SetActive(true);
    point->mMap = this;
    const Vector2 size = node()->Size();
    point->Init(info, Pos_LeftBottom, Pos_TopRight, size.x, size.y);
    return point;
}

void VnMinMap::UpdateMap_All() {
    if (!inited_) {
        Log::Error("需要先调用init初始化地图信息 UpdateMap_All");
        return;
    }
    const Handle<VantorManager> season = Season();
    if (!season || !season->Vn_CityInfo) {
        return;
    }
    for (const auto& [id, info] : season->Vn_CityInfo->cityinfos) {
        Handle<VnMinMapPoint> point = pointDic.GetOr(id);
        // A city told after the map was laid out gets its point then.
        if (!point) {
            point = GetPoint(info);
            pointDic.Set(id, point);
        }
        if (point) {
            point->UpdateInfo(info);
        }
    }
}

void VnMinMap::UpdateMap_One(int cityId) {
    if (!inited_) {
        Log::Error("需要先调用init初始化地图信息 UpdateMap_One");
        return;
    }
    const Handle<VantorManager> season = Season();
    const Ref<wire::HeroesWarCityInfo> info =
        season && season->Vn_CityInfo ? season->Vn_CityInfo->GetCityById(cityId) : nullptr;
    if (!info) {
        return;
    }
    Handle<VnMinMapPoint> point = pointDic.GetOr(cityId);
    if (!point) {
        point = GetPoint(info);
        pointDic.Set(cityId, point);
    }
    if (point) {
        point->UpdateInfo(info);
    }
}

void VnMinMap::ShowOwnerBox() {
    const Handle<VantorManager> season = Season();
    // Indexed by city so that one walk over the points settles both cases. Without box data the
    // index is empty and the marks are all hidden.
    Dict<int, Ref<wire::HeroesWarOwnerBox>> boxes;
    if (season && season->Vn_WarBox) {
        for (const Ref<wire::HeroesWarOwnerBox>& box : season->Vn_WarBox->box) {
            if (box) {
                boxes.Set(box->cityId, box);
            }
        }
    }
    for (const auto& [id, point] : pointDic) {
        if (!point) {
            continue;
        }
        if (const Ref<wire::HeroesWarOwnerBox> box = boxes.GetOr(id)) {
            point->ShowOwnerBox(*box);
        } else {
            point->HideOwnerBox();
        }
    }
}

void VnMinMap::HideOwnerBox(int cityId) {
    if (const Handle<VnMinMapPoint> point = pointDic.GetOr(cityId)) {
        point->HideOwnerBox();
    }
}

// Reuses the first mark that is switched off by itself. ActiveSelf ignores hidden parents, so a
// mark in use on a hidden map is not taken from its point.
Handle<Image> VnMinMap::GetBox(const Handle<Node>& boxparent) {
    Handle<Image> box =
        boxList.Find([](const Handle<Image>& made) { return made && !made->node()->ActiveSelf(); });
    if (!box) {
        box = Instantiate(mBox, boxparent);
        boxList.Add(box);
    }
    // A reused mark still hangs under its former point, so parent and place are set each time.
    box->node()->SetParent(boxparent);
    box->node()->SetLocalScale(1);
    box->node()->SetAnchoredPosition({0, 0});
    box->node()->SetSize({15, 15});
    box->SetActive(true);
    return box;
}

// The view and the touch.

Vector2 VantorMinMapClick::World2MinMap(Vector2 point) const {
    // Moves the origin, then scales: with the default values x 1760 gives (1760 - 960) * 250 /
    // 4000 = 50. MinMap2World undoes this, 50 * 4000 / 250 + 960 = 1760, so the two must be
    // changed together.
    return (point - offsetPos) * minMapWidth / worldMapWidth;
}

Vector2 VantorMinMapClick::MinMap2World(Vector2 point) const {
    return point * worldMapWidth / minMapWidth + offsetPos;
}

void VantorMinMapClick::UpdateViewPos() {
    const Handle<CameraDragCtrl> camera = WarMapManager::Instance().CameraCtrl;
    if (!viewTrans || !camera) {
        return;
    }
    const Vector3 place = camera->node()->Position();
    const Vector2 mini = World2MinMap({place.x, place.y});
    viewTrans->SetLocalPosition(Vector3(mini.x, mini.y, 0));
}

void VantorMinMapClick::SetViewRect(float width, float height) {
    if (viewTrans) {
        // A size takes the scale without the offset: 1600 units wide become 250 * 1600 / 4000 =
        // 100. The height uses the same widths, which keeps the shape.
        viewTrans->SetSize(
            {minMapWidth * width / worldMapWidth, minMapWidth * height / worldMapWidth});
    }
}

void VantorMinMapClick::SetCameraPosition(Vector2 pointPos) {
    position = {0, 0};
    const std::optional<Vector2> local = Canvases::ScreenToLocal(node(), pointPos);
    position = MinMap2World(local.value_or(Vector2(0)));
    if (const Handle<CameraDragCtrl> camera = WarMapManager::Instance().CameraCtrl) {
        camera->GotoCity(position.x, position.y);
    }
}

void VantorMinMapClick::OnPointerDown(const PointerEvent& event) {
    SetCameraPosition(event.position);
}

void VantorMinMapClick::OnDrag(const PointerEvent& event) { SetCameraPosition(event.position); }

}  // namespace r47
