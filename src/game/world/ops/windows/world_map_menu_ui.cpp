/*
 * Puts a blinking frame and a menu of buttons over the cell or march the player picks on the world
 * map. WorldMapMenu::Create builds the frame under the map, loads the menu on a UI layer and
 * registers with WorldMapControl. A picked cell leads to a boss request, the monster detail or the
 * menu, by its map type; a march gets the menu that GetArmyMenuOrder selects. The open menu then
 * follows its target in LateUpdate, moved clear of the HUD. App state keeps both nodes until
 * Destroy.
 */
#include "game/world/ops/windows/world_map_menu_ui.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "core/timer.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "game/common/chat/chat_manager.h"
#include "game/common/world/map/army_itinerary.h"
#include "game/common/world/map/map_item_data.h"
#include "game/common/world/map/world_map_item.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/world/ops/windows/world_map_small_windows.h"
#include "game/world/world_managers.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"
#include "texts/world_ops.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

constexpr int MostButtons = 5;
// What the background leaves beside a button's centre.
constexpr float ButtonRoom = 70;
// How far below the widget's origin the buttons stand.
constexpr float ButtonsDrop = 75;
constexpr int MapBossType = 14001;
constexpr int PlainMonsterType = 10060;
constexpr int GatherSceneType = 13;
constexpr float BlinkSeconds = 0.9F;
constexpr Vector2 FrameSize{2.04F, 1.02F};

// The frame hangs under the map and the menu under a UI layer, so removing one does not remove the
// other; both handles are kept for Destroy.
struct MenuOverlays {
    Handle<WorldMapMenu> frame;
    Handle<Node> menu;
};

MenuOverlays& Overlays() { return AppState<MenuOverlays>(); }

Camera* MapCameraOf(const Handle<WorldMapManager>& map) {
    // Null stands for a missing map, a missing camera node or a node without the component, so
    // callers need a single check.
    return map && map->_camera ? map->_camera->GetComponent<Camera>().Get() : nullptr;
}

}  // namespace

R47_COMPONENT(WorldMapMenuItem, Component, Fields(name, icon, button));
R47_COMPONENT(WorldMapMenuUI, Component,
              Fields(menuItems, _position, _resource, _resType, _resValue, _menuBg, _btn1, _btn2,
                     width, hight),
              Methods(OnClick_Enshrine, OnClick_Share));
R47_COMPONENT(WorldMapMenu, Component, Fields(color1, color2));

void WorldMapMenuItem::SetItem(int nameId, const std::string& iconName, Action<> onClick) {
    node()->SetActive(true);
    name->SetText(Localized(nameId));
    if (const Ref<Sprite> sprite = UIUtils::GetIconByString(iconName)) {
        icon->SetSprite(sprite);
    }
    // Items are reused from menu to menu; without the clearing, a tap would also run the action of
    // an earlier menu.
    button->onClick.Clear();
    button->onClick.Add(std::move(onClick));
}

// The menu.

void WorldMapMenuUI::ShowPosition(const WorldMapIndex& index) {
    _position->SetText(index.ToPosString());
    _btn1->SetActive(true);
    _btn2->SetActive(true);
}

void WorldMapMenuUI::ShowArmyInfo(const std::string& info) {
    // Text that parses as a whole number is taken as a text id and translated; other text is shown
    // as it came.
    const std::optional<int> textId = TryParseInt(info);
    _position->SetText(textId ? LanguageManager::ToLanguage(*textId) : info);
    _btn1->SetActive(false);
    _btn2->SetActive(false);
}

// Null data is logged and leaves the menu as it was, while a null target makes it follow the
// selected cell. The order matters: RefreshLayout counts the items SetButton has switched on, and
// RefreshPosition measures the background that RefreshLayout has sized.
void WorldMapMenuUI::ShowMenu(const List<MenuData>* datas, Handle<ArmyItinerary> target) {
    if (!datas) {
        Log::Error("当前操作key不存在");
        return;
    }
    Show();
    followTarget = std::move(target);
    for (const Handle<WorldMapMenuItem>& item : menuItems) {
        // SetItem switches on just the items in use, so after a menu of four a menu of two would
        // still show the last two.
        item->Hide();
    }
    for (int index = 0; index < datas->Count(); ++index) {
        SetButton(index, (*datas)[index]);
    }
    RefreshLayout();
    RefreshPosition();
}

void WorldMapMenuUI::Hide() {
    followTarget = nullptr;
    node()->SetActive(false);
}

void WorldMapMenuUI::Show() {
    node()->SetActive(true);
    const Handle<WorldMapItem> item = WorldMapControl::Instance().OldSelectItem();
    const Ref<MapItemData> cell = item ? item->data : nullptr;
    const Ref<wire::SC_ViewMoveOne> object = cell ? cell->dynamicData : nullptr;
    // The resource line needs a live object of the gathering scene type on the selected cell. A
    // cell without one hides the line and leaves here early.
    const bool gathering = object && object->sceneType == GatherSceneType;
    _resource->SetActive(gathering);
    if (!gathering) {
        return;
    }
    if (const Ref<Sprite> sprite = UIUtils::GetIconByString(cell->staticData.resIconName)) {
        _resType->SetSprite(sprite);
    }
    // An object without gathering data shows 0.
    _resValue->SetText(std::to_string(object->gather ? object->gather->resSurplus : 0));
}

void WorldMapMenuUI::SetButton(int index, const MenuData& data) {
    // Entries past the fifth, or past the items the widget has, are dropped without a message.
    if (index >= MostButtons || index >= menuItems.Count()) {
        return;
    }
    menuItems[index]->SetItem(data.buttonNameId, data.iconName, data.onClick);
}

// Spreads the buttons evenly about the middle, drawn closer as their number grows, with the outer
// ones higher. For three buttons and a width of 100 the factor is 0.95 cubed, about 0.857, so x is
// -85.7, 0 and 85.7. The outer y is 85.7 / 3.2 - 10 - 75, about -58.2, and the middle one -75.
List<Vector2> WorldMapMenuUI::Layout(int shown, float width) {
    List<Vector2> places;
    const float shrink = std::pow(0.95F, static_cast<float>(shown));
    for (int t = 0; t < shown; ++t) {
        const float x =
            (width * static_cast<float>(t) - width * static_cast<float>(shown - 1) * 0.5F) * shrink;
        float y = std::abs(x / 3.2F);
        // Lowers the outer two of three, or the second and fourth of five, by 10; other counts
        // keep the plain slope.
        if ((shown == 5 && (t == 1 || t == 3)) || (shown == 3 && (t == 0 || t == 2))) {
            y -= 10;
        }
        places.Add({x, y - ButtonsDrop});
    }
    return places;
}

void WorldMapMenuUI::RefreshLayout() {
    List<Handle<WorldMapMenuItem>> shown;
    for (const Handle<WorldMapMenuItem>& item : menuItems) {
        // Layout works on the active items alone, so hidden ones leave no gap in the row.
        if (item->node()->ActiveSelf()) {
            shown.Add(item);
        }
    }
    const List<Vector2> places = Layout(shown.Count(), width);
    for (int t = 0; t < shown.Count(); ++t) {
        shown[t]->node()->SetLocalPosition({places[t], 0});
    }
    _menuBg->SetActive(!shown.IsEmpty());
    // With no buttons there is no first or last place to measure. With outer centres at -85.7 and
    // 85.7 the width comes to about 171.5 + 140 = 311.5.
    if (!shown.IsEmpty()) {
        // It reaches a button's width beyond the outer two.
        _menuBg->SetWidth(std::abs(places.Last().x - places[0].x) + 2 * ButtonRoom);
    }
}

void WorldMapMenuUI::RefreshPosition() {
    if (!GetMenuState()) {
        return;
    }
    const Handle<WorldMapManager> map = WorldMapControl::MapManager();
    Vector3 plane;
    // A march takes precedence over the selected cell. Whichever is followed, the menu closes
    // itself once that target is no longer shown or has lost its data.
    if (followTarget) {
        if (!followTarget->IsShown() || !followTarget->armyVisible) {
            Hide();
            return;
        }
        plane = followTarget->ArmyWorldPosition();
    } else {
        const Handle<WorldMapItem> item = WorldMapControl::Instance().OldSelectItem();
        if (!item || !item->data) {
            Hide();
            return;
        }
        plane = item->LocalPosition();
        // Larger cells push the anchor to the right: size 1 adds nothing, size 3 adds 2 map units.
        plane.x += static_cast<float>(item->data->staticData.size - 1);
    }
    const Camera* camera = MapCameraOf(map);
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    // Without a camera the menu stays open where it was, and the next LateUpdate tries again. A
    // camera also proves that the map is set, since MapCameraOf gives null without one, so the map
    // can be used below.
    if (!camera || !root || !root->UICamera) {
        return;
    }
    const Vector3 screen = camera->WorldToScreenPoint(map->node()->Position() + plane);
    Vector3 world = root->UICamera->ScreenToWorldPoint({screen.x, screen.y, 1});
    // On the canvas's own plane, where taps find it.
    world.z = node()->Position().z;
    node()->SetPosition(world);
    // Runs after the menu has been put back over its target, so the push is worked out afresh and
    // does not add up from frame to frame.
    KeepClearOfHud();
}

// Measures the menu and the HUD parts in screen space, gathers one shift from the overlaps and
// then converts that shift to canvas space. It does nothing when the main window is absent or
// hidden.
void WorldMapMenuUI::KeepClearOfHud() {
    const Handle<WindowBase> hud = UIManager::Instance().FindWindow("MainCityWindow");
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    const Handle<Node> head = node()->FindDescendant("head");
    if (!hud || !hud->node()->ActiveInHierarchy() || !root || !root->UICamera || !head) {
        return;
    }
    Rect box = Canvases::ScreenRect(head);
    // The box grows to the smallest one holding both the head and the button background, so that
    // neither ends up under the HUD. With no buttons shown the head alone counts.
    if (_menuBg && _menuBg->ActiveInHierarchy()) {
        const Rect below = Canvases::ScreenRect(_menuBg);
        const float right = std::max(box.x + box.width, below.x + below.width);
        const float top = std::max(box.y + box.height, below.y + below.height);
        box.x = std::min(box.x, below.x);
        box.y = std::min(box.y, below.y);
        box.width = right - box.x;
        box.height = top - box.y;
    }
    const auto meets = [](const Rect& one, const Rect& other) {
        // The comparisons are strict: boxes that merely touch do not meet, so a menu pushed flush
        // against a part is left there.
        return one.x < other.x + other.width && other.x < one.x + one.width &&
               one.y < other.y + other.height && other.y < one.y + one.height;
    };
    const auto overlaps = [&](const Rect& other) { return meets(box, other); };
    const auto shownIn = [](const Handle<WindowBase>& window, std::string_view name) {
        const Handle<Node> part = window ? window->node()->FindDescendant(name) : Handle<Node>();
        return part && part->ActiveInHierarchy() ? part : Handle<Node>();
    };
    const auto shown = [&](std::string_view name) { return shownIn(hud, name); };
    // Screen positions count from the bottom: the top bar, the queues and the map's own
    // coordinates under the bar push the menu down, each from where the one before left it; the
    // bottom bar pushes it up.
    Vector2 shift{0, 0};
    const Handle<WindowBase> map = UIManager::Instance().FindWindow("WorldMapUIWindow");
    for (const Handle<Node>& part :
         {shown("TopUpdate"), shown("left"), shownIn(map, "coordinates")}) {
        Rect moved = box;
        moved.y += shift.y;
        if (const Rect rect = part ? Canvases::ScreenRect(part) : Rect{};
            part && meets(moved, rect)) {
            // The shift counts from the original box and the lowest demand wins. With a box from
            // 900 to 1100, a bar starting at 1000 gives -100; the box then spans 800 to 1000, and
            // a part from 950 upwards that it still meets makes it -150.
            shift.y = std::min(shift.y, rect.y - (box.y + box.height));
        }
    }
    // The bottom bar, the chat box and the quest line over it push it up above the highest.
    const bool pushedDown = shift.y < 0;
    // Skipped once the menu has been pushed down, so the top parts win over the bottom ones.
    // Otherwise the largest push counts: with the box's bottom at 80, parts reaching up to 150 and
    // 210 give 70 and then 130.
    for (const std::string_view name : {"DownUpdate", "chatPreview", "questPanel"}) {
        if (const Handle<Node> part = shown(name); !pushedDown && part) {
            if (const Rect rect = Canvases::ScreenRect(part); overlaps(rect)) {
                shift.y = std::max(shift.y, rect.y + rect.height - box.y);
            }
        }
    }
    // The vertical move is applied first, so the right-hand buttons are tested against the height
    // at which the menu will stand.
    box.y += shift.y;
    // The buttons down the right edge push it to the left, each where it stands: the column's
    // empty cells leave the map free.
    if (const Handle<Node> column = shown("events")) {
        for (const Ref<Node>& button : column->Children()) {
            if (button->ActiveSelf()) {
                if (const Rect rect = Canvases::ScreenRect(button); overlaps(rect)) {
                    // The leftmost overlapping button decides: a box ending at 1060 and a button
                    // starting at 1000 give -60.
                    shift.x = std::min(shift.x, rect.x - (box.x + box.width));
                }
            }
        }
    }
    if (shift == Vector2(0, 0)) {
        return;
    }
    // box.y already holds the vertical shift, so it is taken off again to get the starting corner.
    // Only the difference between the two converted points is used, and the node's z is left
    // alone.
    const Vector3 from = root->UICamera->ScreenToWorldPoint({box.x, box.y - shift.y, 1});
    const Vector3 to = root->UICamera->ScreenToWorldPoint({box.x + shift.x, box.y, 1});
    Vector3 place = node()->Position();
    place.x += to.x - from.x;
    place.y += to.y - from.y;
    node()->SetPosition(place);
}

void WorldMapMenuUI::LateUpdate() { RefreshPosition(); }

void WorldMapMenuUI::OnClick_Enshrine() {
    const Handle<WorldMapItem> item = WorldMapControl::Instance().OldSelectItem();
    const Handle<WorldMapFavoriteManager> favourites = FindManager<WorldMapFavoriteManager>();
    // The selected cell is what gets saved; with no selection, no cell data or no manager the tap
    // does nothing.
    if (item && item->data && favourites) {
        favourites->AddFavorite(*item->data);
    }
}

void WorldMapMenuUI::OnClick_Share() {
    const Ref<wire::PlayerData> profile = MapItemData::playerData();
    if (!profile || profile->gangId < 1) {
        UIUtils::SimpleTips(Texts::OpsShareNoGuild);
        return;
    }
    const Handle<WorldMapItem> item = WorldMapControl::Instance().OldSelectItem();
    if (!item || !item->data) {
        return;
    }
    // The coordinates are copied before the question opens, so a later selection does not alter
    // what is shared.
    const WorldMapIndex cell = item->data->Index();
    UIUtils::MsgWindowAsk(Localized(Texts::OpsShareAsk),
                          {this, [cell] {
                               if (const Handle<ChatManager> chat = FindManager<ChatManager>()) {
                                   chat->SendShareHref(HrefEnum::pos,
                                                       Format("{0},{1}", cell.x, cell.y),
                                                       "i13268_" + cell.ToPosString() + "_");
                               }
                           }});
}

// The frame.

Handle<WorldMapMenu> WorldMapMenu::Create(Handle<Node> map, Handle<Node> layer) {
    MenuOverlays& overlays = Overlays();
    if (overlays.frame || !map) {
        return overlays.frame;
    }
    const Handle<Node> frameNode = Node::Create("SelectFrame", map);
    // A scale of nought keeps the frame out of sight until SetSelect or SetPosition gives it a
    // size.
    frameNode->SetLocalScale(Vector3(0));
    const Handle<SpriteRenderer> renderer = frameNode->AddComponent<SpriteRenderer>();
    const Handle<WorldMapMenu> frame = frameNode->AddComponent<WorldMapMenu>();
    frame->_select = renderer;
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    // The menu goes on the given layer, else on the canvas root's front layer, else it is loaded
    // without a parent.
    const Handle<Node> menuNode =
        AC_UI::GetAsset<Node>(AC_UI::Items::SelectMenu, layer  ? layer
                                                        : root ? root->FrontUI
                                                               : nullptr);
    // The frame works without a menu, so the methods that use the menu check for it first.
    if (menuNode) {
        frame->menu = menuNode->GetComponent<WorldMapMenuUI>();
        menuNode->SetActive(false);
    }
    overlays = {.frame = frame, .menu = menuNode};
    WorldMapControl& control = WorldMapControl::Instance();
    control.SetMenu(Handle<Object>(frame), *frame);
    // The answers of the map's requests open their windows while the map is shown.
    control.OnSpyOn.Add(frame,
                        [](const Ref<wire::SC_SpyOn>& reply) { WorldMapScoutWindow::Open(reply); });
    return frame;
}

void WorldMapMenu::Destroy() {
    MenuOverlays& overlays = Overlays();
    if (overlays.menu) {
        r47::Destroy(overlays.menu);
    }
    if (overlays.frame) {
        r47::Destroy(overlays.frame->node());
    }
    overlays = {};
}

void WorldMapMenu::Start() {
    if (_select) {
        _select->sprite = AC_UI::GetAsset<Sprite>(AC_UI::Items::TY193_MoveRegion01);
        _select->size = FrameSize;
    }
}

// The blink timer repeats without end and its action writes to this component, so it is stopped
// with it.
void WorldMapMenu::OnDestroy() { TimerExtension::TryKill(timer_); }

void WorldMapMenu::Update() {
    if (select && _select) {
        // The colour covers a share of the remaining way equal to twice the frame's time: a frame
        // of 0.1 seconds closes a fifth of the gap. As the timer swaps the target, the frame
        // pulses between the two colours.
        _select->color = Lerp(_select->color, target, Time::DeltaTime() * 2);
    }
}

void WorldMapMenu::SetSelect(bool sw) {
    select = sw;
    // Any running timer is stopped first. Selecting twice in a row would otherwise leave two
    // timers swapping the target and spoil the rhythm.
    TimerExtension::TryKill(timer_);
    timer_ = nullptr;
    if (!sw) {
        node()->SetLocalScale(Vector3(0));
        return;
    }
    node()->SetLocalScale(Vector3(1));
    if (_select) {
        _select->color = color1;
    }
    target = color2;
    timer_ = Timer::EndlessRepeat(BlinkSeconds,
                                  {this, [this] { target = target == color1 ? color2 : color1; }});
}

void WorldMapMenu::SetPosition(Vector3 position, float size) {
    node()->SetLocalPosition(position);
    // This replaces the scale of 1 that SetSelect gives, so a cell's size takes effect only when
    // this call comes second, as it does in OnClick_SelectItem.
    node()->SetLocalScale(Vector3(size, size, 1));
}

void WorldMapMenu::OnClick_SelectItem(WorldMapItem& item) {
    SetSelect(true);
    const Ref<MapItemData> cell = item.data;
    // An item without data is framed as a single cell, and no request or menu follows.
    const int size = cell ? cell->staticData.size : 1;
    const Vector3 centre = item.LocalPosition();
    const Vector2 shifted = WorldMapTool::GetTypeOffsetOfSize(Vector2(centre), size);
    // A little before the ground, so that the frame lies on it.
    SetPosition({shifted, -0.01F}, static_cast<float>(size));
    if (!cell) {
        return;
    }
    const Ref<wire::SC_ViewMoveOne> object = cell->dynamicData;
    // Bosses and plain monsters have views of their own and leave before the menu; both need the
    // cell's live object and otherwise show just the frame. The remaining types get the button
    // menu.
    switch (static_cast<int>(cell->MapType())) {
    case MapBossType:
        if (const Handle<BossgardManager> bosses = FindManager<BossgardManager>();
            bosses && object) {
            bosses->Send_RequestBossInfo(object->id, object->sceneType, object->sceneTypeSub);
        }
        return;
    case PlainMonsterType:
        if (object) {
            WorldMapMenuOperation::Instance().OpenMonsterDetail(*object);
        }
        return;
    default:
        ShowMenu(cell);
    }
}

// Needs a cell that is not null. The map type serves as the key of the button set, and the null
// target makes the menu follow the selected cell.
void WorldMapMenu::ShowMenu(const Ref<MapItemData>& cell) {
    data = cell;
    if (!menu) {
        return;
    }
    menu->ShowPosition(cell->Index());
    menu->ShowMenu(WorldMapMenuOperation::GetMenuOperationById(static_cast<int>(cell->MapType())),
                   nullptr);
}

void WorldMapMenu::ShowMenu(ArmyItinerary& march) {
    if (!march.armyData) {
        return;
    }
    const wire::SC_PushArmyOne& record = *march.armyData;
    const int key = GetArmyMenuOrder(record);
    // During a usual fight the guild's name is shown, in other states the player's.
    const std::string info = record.state == static_cast<int>(wire::ArmyState::UsualFight)
                                 ? record.roleGangName
                                 : record.roleName;
    node()->SetLocalPosition(march.ArmyWorldPosition());
    // Has to come before the new menu opens: it hides an open menu and clears its target, which
    // would undo the ShowMenu below.
    OnClick_CancelSelect();
    if (!menu) {
        return;
    }
    menu->ShowArmyInfo(info);
    menu->ShowMenu(WorldMapMenuOperation::GetMenuOperationById(key), &march);
}

// Picks the key of the button set from the march's state first, then its errand and its owner. The
// player's own march heading for a monster gives 10 and on its way back 11; a stranger's escort
// going out gives 14, an ally's gives 1.
int WorldMapMenu::GetArmyMenuOrder(const wire::SC_PushArmyOne& march) {
    const Ref<wire::PlayerData> profile = MapItemData::playerData();
    const bool own = profile && march.roleId == profile->id;
    // The empty name is ruled out so that two players without a guild do not count as allies.
    const bool ally =
        profile && !march.roleGangName.empty() && march.roleGangName == profile->gangName;
    // Without a profile neither test can hold, so the march counts as an enemy's.
    const bool enemy = !own && !ally;
    using wire::TroopType;
    const auto troop = static_cast<TroopType>(march.troopType);
    if (march.state == static_cast<int>(wire::ArmyState::GoBack)) {
        return own ? 11 : 1;
    }
    // Only marches going out reach the choice by errand; the other states, apart from the return,
    // share key 1.
    if (march.state != static_cast<int>(wire::ArmyState::GoOut)) {
        return 1;
    }
    switch (troop) {
    case TroopType::ToMonster:
    case TroopType::ToSpyon:
    case TroopType::ToBigcity:
    case TroopType::ToCity:
    case TroopType::ToGangcastle:
    case TroopType::ToGather:
    case TroopType::ToPlayer:
    case TroopType::WaidiToPlayer:
        return own ? 10 : 1;
    case TroopType::ToEscort:
    case TroopType::ToRobescort:
        return enemy ? 14 : 1;
    case TroopType::ToGangescort:
    case TroopType::ToRobgangescort:
        return enemy ? 15 : 1;
    case TroopType::GangSystemCar:
        return 12101;
    default:
        return 1;
    }
}

void WorldMapMenu::OnClick_CancelSelect() {
    // With no menu open this returns early and leaves the frame as it is.
    if (!menu || !menu->GetMenuState()) {
        return;
    }
    SetSelect(false);
    menu->Hide();
}

}  // namespace r47
