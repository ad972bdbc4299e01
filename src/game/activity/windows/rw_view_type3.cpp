/*
 * Runs the carousel: Init fetches the panel, groups it by element, fills the items and switches
 * the scene's camera on. Input comes in two ways, drags through RWCarouselArea and taps through
 * the polling in Update, and both turn the ring through DoRotation. The flags draging and rotaing
 * keep the two apart: no tap is looked for during a drag or while a turn is running.
 * currentShowPos names the place at the front and decides whether a tap turns the ring or opens
 * the exchange.
 */
#include "game/activity/windows/rw_view_type3.h"

#include "catalog/ac_ui.h"
#include "config/tables/activities.h"
#include "config/tabtoy_loader.h"
#include "core/components/sprite_roat_with_cam.h"
#include "engine/animation/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/input/collider.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/wait.h"
#include "game/activity/windows/rw_exchange_window.h"
#include "game/common/player/player_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"

namespace r47 {

R47_COMPONENT(ViewTypeItem3, Component, Fields(id, mSprite, sprite_redpoint, eff_light, eff_line));
R47_COMPONENT(RWCarouselArea, Component, Fields(view));
R47_COMPONENT(RW_ViewType3, RWViewBase, Fields(camera, tranParent, items, screen, rotaChildNum));

namespace {

constexpr float TurnSeconds = 0.2F;
constexpr float LineGap = 0.5F;

}  // namespace

// An entry counts when it is in state 1 and the PlayerFive row matching both its id and its num
// costs no more than the stones held: a price of 30 is in reach with 30 stones, not with 29. A
// null group gives false, as does an entry without a row.
bool FiveGoodInReach(const Ref<ClientRWFiveInfo>& info) {
    const int stones =
        UIUtils::GetItemNumByConfigId(static_cast<int>(wire::ItemResType::Xingchengshi));
    return info && info->nums.Exists([stones](const Ref<wire::RewardFivePanel>& entry) {
        if (entry->state != 1) {
            return false;
        }
        const Ref<PlayerFiveDefine> row =
            TabtoyLoader::Config().PlayerFive.Find([&entry](const Ref<PlayerFiveDefine>& five) {
                return five->id == entry->id && five->num == entry->num;
            });
        return row && row->consume <= stones;
    });
}

// An element.

void ViewTypeItem3::Awake() {
    // The name is read once, before SetState swaps the sprite. Read later it could already end in
    // "_h", and the suffix would then be added twice.
    spritename = mSprite->sprite ? mSprite->sprite->name : "";
    HideLineEff();
}

void ViewTypeItem3::SetData(const Ref<ClientRWFiveInfo>& info) {
    data = info;
    SetState(info ? info->state : 0);
    sprite_redpoint->node()->SetActive(FiveGoodInReach(info));
}

// A closed element uses its sprite name with "_h" added, and a name the catalog lacks leaves the
// present sprite in place. SetData does not await this task, so the red point is set without
// waiting for the lines to light up.
Task<> ViewTypeItem3::SetState(int state) {
    const std::string name = state != 0 ? spritename : spritename + "_h";
    if (AC_UI::IsIn_AC_UI(name)) {
        mSprite->sprite = AC_UI::GetAssetFromUI<Sprite>(name);
    }
    eff_light->SetActive(state != 0);
    if (state != 0) {
        co_await OpenLineEff();
    } else {
        HideLineEff();
    }
}

Task<> ViewTypeItem3::OpenLineEff() {
    // The loop walks a copy of the list because it suspends between steps, when eff_line itself
    // could change. Lines already lit are passed over without a pause, so a second call on a fully
    // lit element takes no time; three dark lines take 1.5 seconds.
    for (const Handle<Node>& line : List<Handle<Node>>(eff_line)) {
        if (line && !line->ActiveSelf()) {
            line->SetActive(true);
            co_await Wait::Seconds(LineGap, this);
        }
    }
}

void ViewTypeItem3::HideLineEff() {
    for (const Handle<Node>& line : eff_line) {
        line->SetActive(false);
    }
}

void ViewTypeItem3::OnItemClick() {
    // An element of which the server said nothing has no goods to list.
    if (!data) {
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<RWExchangeWindow>(PopUp)) {
        window->ShowUI(data->nums);
    }
}

// The drag area.

void RWCarouselArea::OnBeginDrag(const PointerEvent& event) {
    if (view) {
        view->OnImgDragBegin(event);
    }
}

void RWCarouselArea::OnDrag(const PointerEvent& event) {
    if (view) {
        view->OnImgDrag(event);
    }
}

void RWCarouselArea::OnEndDrag(const PointerEvent& event) {
    if (view) {
        view->OnImgDragEnd(event);
    }
}

// The carousel.

void RW_ViewType3::Awake() {
    // The rest angles about y, spaced evenly: five places give 0, 72, 144, 216 and 288 degrees.
    // DoRotation refuses a place that has no entry here, so this must run before the first turn.
    for (int k = 0; k < rotaChildNum; ++k) {
        stopPos.Add(k, {0, 360.0F / static_cast<float>(rotaChildNum) * static_cast<float>(k)});
    }
}

Task<> RW_ViewType3::Init(Any data) {
    co_await RWViewBase::Init(data);
    const Ref<wire::SC_RewardFivePanel> reply =
        co_await Manager<RewardWeekManager>().Send_CS_RewardFivePanel();
    if (!reply) {
        Log::Error("获取数据失败");
        co_return;
    }
    ResetDicData(*reply);
    for (const Handle<ViewTypeItem3>& item : items) {
        item->SetData(dataDic.GetOr(item->id));
    }
    camera->node()->SetActive(true);
    DoRotation(currentShowPos);
}

void RW_ViewType3::ResetDicData(const wire::SC_RewardFivePanel& request) {
    dataDic = ClientRWFiveInfo::Group(request);
}

void RW_ViewType3::OnImgDragBegin(const PointerEvent& event) {
    draged = true;
    draging = true;
    // Update measures movement from lastPos, so it starts afresh here; otherwise the first delta
    // would reach back to the end of the previous drag.
    lastPos = event.position;
}

void RW_ViewType3::OnImgDrag(const PointerEvent& event) {
    const Vector3 angles = tranParent->LocalEulerAngles();
    // One unit of sideways movement turns the ring one degree the other way: a delta of 10 takes y
    // from 100 to 90. RestOf relies on this sign.
    tranParent->SetLocalEulerAngles({angles.x, angles.y - event.delta.x, angles.z});
}

// The angle is first brought up to zero or more, then counted in steps. With five places, 100
// degrees is about 1.39 steps: a positive delta, which lowers the angle, rests at 1, a negative
// one at 2, and none at the nearest, 1. count must be above zero.
int RW_ViewType3::RestOf(float angle, float delta, int count) {
    while (angle < 0) {
        angle += 360;
    }
    const float step = 360.0F / static_cast<float>(count);
    const float at = angle / step;
    int target = 0;
    if (delta > 0) {
        target = static_cast<int>(std::floor(at));
    } else if (delta < 0) {
        target = static_cast<int>(std::nearbyint(at)) + 1;
    } else {
        target = static_cast<int>(std::nearbyint(at));
    }
    // Rounding can reach count itself, which is the first place again: 340 degrees with no
    // movement is 4.72 steps, rounds to 5 and wraps to 0.
    return ((target % count) + count) % count;
}

void RW_ViewType3::OnImgDragEnd(const PointerEvent&) {
    draged = false;
    draging = false;
    // lastDelta is the movement in the last frame that Update sampled, not that of the whole drag,
    // so a pointer held still before its release settles at the nearest place.
    DoRotation(RestOf(tranParent->LocalEulerAngles().y, lastDelta.x, rotaChildNum));
}

void RW_ViewType3::Update() {
    if (draging) {
        const Vector2 pointer =
            Input::TouchCount() > 0 ? Input::GetTouch(0).position : Input::MousePosition();
        lastDelta = pointer - lastPos;
        lastPos = pointer;
        return;
    }
    if (rotaing) {
        return;
    }
    if (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended) {
        RayCheck(Input::GetTouch(0).position);
    } else if (Input::GetMouseButtonUp()) {
        RayCheck(Input::MousePosition());
    }
}

// The scene is filmed into the screen's texture: a point of the screen is found in the picture.
void RW_ViewType3::RayCheck(Vector2 pos) {
    if (!camera->node()->ActiveSelf()) {
        return;
    }
    const std::optional<Vector2> local = Canvases::ScreenToLocal(screen->node(), pos);
    const Rect rect = screen->node()->LocalRect();
    std::optional<RaycastHit> hit;
    if (local && rect.Contains(*local)) {
        // The point becomes a fraction of the picture and then a pixel of the scene's camera. In a
        // picture 400 wide whose left edge is at -200, a local x of 100 gives 0.75, which is pixel
        // 600 for a camera 800 pixels wide.
        const Vector2 uv = (*local - rect.Min()) / rect.Size();
        hit = Physics::Raycast(camera->ScreenPointToRay(uv * camera->PixelSize()));
    }
    if (!hit) {
        draged = false;
        return;
    }
    const Handle<SpriteRoatWithCam> element =
        hit->collider->node()->GetComponentInParent<SpriteRoatWithCam>();
    if (!element) {
        return;
    }
    // A tap on an element away from the front only turns it there; a second tap, once the turn has
    // ended, opens its goods.
    if (element->Pos != currentShowPos || draged) {
        DoRotation(element->Pos);
    } else {
        Log::Info("弹出选择界面");
        if (const Handle<ViewTypeItem3> item = element->node()->GetComponent<ViewTypeItem3>()) {
            item->OnItemClick();
        }
        // With the camera's node off, RayCheck returns at once, so taps no longer reach the
        // carousel until the node is switched on again.
        camera->node()->SetActive(false);
    }
    draged = false;
}

// A call made during a turn is dropped, not queued. currentShowPos changes only once the tween has
// ended, so until then it still names the old front; Update's check of rotaing keeps taps from
// being judged by it.
Task<> RW_ViewType3::DoRotation(int pos) {
    if (rotaing || !stopPos.ContainsKey(pos)) {
        co_return;
    }
    rotaing = true;
    const Vector2 angles = stopPos[pos];
    co_await Tweens::LocalRotate(tranParent, {angles.x, angles.y, 0}, TurnSeconds);
    currentShowPos = pos;
    rotaing = false;
}

}  // namespace r47
