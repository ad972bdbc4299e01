/*
 * Shows the war map: cities with labels and effects, marches with labels and arrows, and the menu
 * of the clicked city. The controllers and the menu enter themselves in WarMapManager as they
 * awake, and the rest of the code finds them there. Cities, labels, paths, arrows and effects come
 * from pools that are made on first need, so whatever a former use left behind has to be reset
 * when an object is taken or returned. Followers carry map positions over to the interface's
 * camera and move the armies' names off the cities' labels. A click on a city picks a menu id from
 * its type and camp, and the menu then follows the season's news of that city.
 */
#include "game/vantor/war_map_scene.h"

#include <limits>
#include <span>

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "core/timer.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/player/player_manager.h"
#include "game/common/vantor/activity_soldier_group.h"
#include "game/common/vantor/vantor_paths_data.h"
#include "game/common/vantor/war_cities.h"
#include "game/vantor/camera_drag_ctrl.h"
#include "game/vantor/vantor_manager.h"
#include "game/vantor/war_map_manager.h"
#include "game/vantor/war_map_path.h"
#include "net/server_connector.h"
#include "texts/vantor.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/utils/messages.h"

namespace r47 {

R47_COMPONENT(WarMapFollower, Component, Optional(offSet, clearOfCities, clearOfArmies));
R47_COMPONENT(WarMapCityItem, Component, Fields(icon, polygonCollider, flagAnimation, labelPoint));
R47_COMPONENT(WarMapCityCtrl, Component, Fields(cityPrefab));
R47_COMPONENT(WarMapCityUI, Component,
              Fields(nameText, namePlate, cityState, boxEffect, effect_origin, effect_target,
                     follower));
R47_COMPONENT(WarMapCityUICtrl, Component, Fields(labelPrefab));
R47_COMPONENT(WarMapArmyUI, Component, Fields(nameText, follower), Optional(campIcon));
R47_COMPONENT(WarMapArmyUICtrl, Component, Fields(labelPrefab));
R47_COMPONENT(WarMapPathCtrl, Component, Fields(pathPrefab, arrowPrefab, soldierController),
              Optional(soldierScale, soldierRotation, arrowScale));
R47_COMPONENT(WarMapEffectCtrl, Component,
              Optional(effect_fire_1, effect_fire_2, effect_fire_3, effect_occupy_1,
                       effect_occupy_2, effect_bagua_1, effect_bagua_2, effect_bagua_3,
                       effect_wfmf_1));
R47_COMPONENT(WarMapMenuItem, Component, Fields(icon, text), Methods(OnClick));
R47_COMPONENT(WarMapMenuUI, Component,
              Fields(menuItems, armyCount, armyType, resourcesCount, resourcesType, gatherBtn,
                     gatherRes, follower),
              Optional(hight, wRate, hRate), Methods(OnClick_Gather));
R47_COMPONENT(WarMapBackdrop, Component);
R47_COMPONENT(WarMapSceneUI, Component, Fields(uiPrefab));

namespace {

using CityState = WarMapCityState::CityState;

// How long a battle's fire and a capture's effect stand.
constexpr float EffectSeconds = 3;

// Stands for the camp of a city that has no record yet; a record with this number is treated the
// same way.
constexpr int NoCamp = 9;
using EffectType = WarMapEffectCtrl::EffectType;

std::int64_t Now() { return ServerConnector::GameSvrTime().ClientTimeMillisecond(); }

// Whole seconds from now to a time of the server, cut toward zero.
float SecondsTo(std::int64_t endTime) { return static_cast<float>((endTime - Now()) / 1000); }

// The box around a node's rectangle in the world, flat.
Rect WorldBox(const Node& node) {
    const std::array<Vector3, 4> corners = node.WorldCorners();
    // The search starts from a real corner. Starting from zero would stretch the box to the origin
    // whenever the node lies away from it.
    Vector2 low{corners[0].x, corners[0].y};
    Vector2 high = low;
    for (const Vector3& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return Rect::FromCorners(low, high);
}

Rect Union(const Rect& one, const Rect& other) {
    // An empty box is dropped, not merged, since its corner at zero would pull the union toward
    // the origin.
    if (one.IsEmpty()) {
        return other;
    }
    return Rect::FromCorners(
        {std::min(one.x, other.x), std::min(one.y, other.y)},
        {std::max(one.Max().x, other.Max().x), std::max(one.Max().y, other.Max().y)});
}

// Between a label that steps off a city's and that city's, in the interface's units.
constexpr float ClearGap = 2;

}  // namespace

// The follower.

void WarMapFollower::Place() {
    const Handle<CameraDragCtrl> rig = WarMapManager::Instance().CameraCtrl;
    const Handle<UICanvasRoot> canvas = UICanvasRoot::Instance();
    // Without a target or either camera the node stays where it is. Recycled labels have no
    // target, so they stop here too.
    if (!followed || !rig || !rig->_camera || !canvas || !canvas->UICamera) {
        return;
    }
    // Map and interface have cameras of their own, so the point goes from the map to screen pixels
    // and from there into the interface's world.
    const Vector3 screen = rig->_camera->WorldToScreenPoint(followed->Position());
    Vector3 place = canvas->UICamera->ScreenToWorldPoint({screen.x, screen.y, 1});
    // The node keeps its own depth; only x and y follow the target.
    place.z = node()->Position().z;
    node()->SetPosition(place);
    // The offset is added as a local shift after the world position is set, so it is measured in
    // the parent's units.
    node()->SetLocalPosition(node()->LocalPosition() + offSet);
    if (clearOfCities || clearOfArmies) {
        // This has to come last, because it measures the box at the place just set.
        KeepClear();
    }
}

void WarMapFollower::KeepClear() {
    const WarMapManager& manager = WarMapManager::Instance();
    // Null stands for a kind of label that this follower does not avoid, or whose controller is
    // not there yet.
    const Handle<WarMapCityUICtrl> cities = clearOfCities ? manager.CityUICtrl : nullptr;
    const Handle<WarMapArmyUICtrl> armies = clearOfArmies ? manager.ArmyUICtrl : nullptr;
    if (!cities && !armies) {
        return;
    }
    const int frame = Time::FrameCount();
    if (armies && stackedFrame_ == frame) {
        // Placed once already in this frame: it stands where it stood then, which the labels
        // placed since have stepped off.
        if (stackedShift_ != 0) {
            node()->SetLocalPosition(node()->LocalPosition() + Vector3(0, stackedShift_, 0));
        }
        return;
    }
    // Covered places the cities' labels for this frame before it returns their boxes, so the
    // comparison never uses the places of the last frame.
    const std::span<const Rect> covered =
        cities ? cities->Covered().Span() : std::span<const Rect>{};
    // Where it stands at its full size, even while a crowd keeps it out of sight.
    const Vector3 scale = node()->Parent() ? node()->Parent()->LossyScale() : Vector3(1);
    Rect box = node()->LocalRect();
    {
        const Vector3 at = node()->Position();
        // The box goes from local units to the world's by the parent's scale. With a scale of 0.01
        // and the node at x = 3, a local x of -50 and a width of 100 become 2.5 and 1.
        box = {at.x + box.x * scale.x, at.y + box.y * scale.y, box.width * scale.x,
               box.height * scale.y};
    }
    const float gap = ClearGap * scale.y;
    // Out of sight it steps off no march's label, nor do they off its.
    StackedBoxes* const stacked = armies && box.Overlaps(armies->InSight())
                                      ? &armies->Stacked(box.width + gap, gap)
                                      : nullptr;
    // The first city's label in the way chooses the side, the nearer one; past it the label goes
    // on that way past whatever else stands there. A crowd of marches piles its names some high:
    // those of a greater one wait out of sight until it thins, but for the player's own.
    constexpr int MostPassed = 5;
    // The starting box is kept because StepClear moves the box itself; the difference in y is the
    // step to make. A negative result means that no place was found.
    const Rect rest = box;
    const bool room = StepClear(box, covered, gap, stacked, 0,
                                keptInSight ? std::numeric_limits<int>::max() : MostPassed) >= 0;
    if (armies) {
        // A scale of zero hides the name but leaves the node active, so it can come back in a
        // later frame once there is room.
        node()->SetLocalScale(room ? 1.0F : 0.0F);
        stackedFrame_ = frame;
        // Kept in local units, so that a second placement in this frame can repeat the step
        // without searching again. The test for zero guards the division.
        stackedShift_ = room && scale.y != 0 ? (box.y - rest.y) / scale.y : 0;
        if (!room) {
            // A hidden name leaves before its box is added, so the other names don't step off
            // something unseen.
            return;
        }
    }
    if (stacked) {
        // The box is added at its final place, and names placed later in the frame keep off it.
        stacked->Add(box);
    }
    // The step goes back from world to local units: 0.3 up under a scale of 0.01 is a local shift
    // of 30.
    if (box.y != rest.y && scale.y != 0) {
        node()->SetLocalPosition(node()->LocalPosition() +
                                 Vector3(0, (box.y - rest.y) / scale.y, 0));
    }
}

// The cities.

const Dict<int, int>& WarMapCityItem::strategyDic() {
    // The keys are the strategy's id times 100 plus the camp, as LoadStrategyEffect builds them:
    // strategy 3 of camp 1 is 301.
    static const Dict<int, int> marks{{300, EffectType::EffectBaGua1},
                                      {301, EffectType::EffectBaGua2},
                                      {302, EffectType::EffectBaGua3},
                                      {500, EffectType::EffectWFMF1}};
    return marks;
}

void WarMapCityItem::InitCity(const Ref<HeroesWarCityDefine>& row) {
    // The row is set first, because the image, position and flag steps below read it without a
    // check.
    define = row;
    // With no record held, the first news of this city cannot pass for a capture in
    // UpdateCityState.
    data = nullptr;
    node()->name = Format("city{0}", row->cityId);
    SetImage();
    SetPosition();
    SetFlagPosition();
    // A city from the pool shows nothing of its former life.
    if (flagAnimation) {
        flagAnimation->node()->SetActive(false);
    }
    UnloadEffects();
}

void WarMapCityItem::UnloadEffects() {
    UnloadFightingEffect();
    UnloadOccupyEffect();
    UnloadStrategyEffect();
    UnloadBuffEffect();
}

// The timers outlive the city, which leaves with its scene.
void WarMapCityItem::OnDestroy() {
    for (Handle<Timer>* each : {&timer, &occupyTimer, &strategyTimer, &buffTimer}) {
        TimerExtension::TryKill(*each);
    }
}

void WarMapCityItem::SetImage() {
    // The small towns are drawn smaller than the picture.
    node()->SetLocalScale(Vector3(define->type == 0 ? 0.7F : 1.0F));
    const Ref<Sprite> sprite = AC_UI::GetAssetFromUI<Sprite>(define->icon);
    if (icon) {
        icon->sprite = sprite;
    }
    if (polygonCollider && sprite) {
        // A diamond inscribed in the picture.
        const Vector2 half = sprite->Size() / sprite->pixelsPerUnit / 2.0F;
        // For a picture of 200 by 100 pixels at 100 pixels per unit, half is (1, 0.5), and the
        // points are (1, 0), (0, 0.5), (-1, 0) and (0, -0.5).
        polygonCollider->points = {{half.x, 0}, {0, half.y}, {-half.x, 0}, {0, -half.y}};
    }
}

void WarMapCityItem::SetPosition() {
    node()->SetPosition(
        Vector3(static_cast<float>(define->posx), static_cast<float>(define->posy), 0));
}

void WarMapCityItem::SetFlagPosition() {
    if (flagAnimation) {
        // The flag's parent is moved, not the flag. Type 0 uses the first place and every other
        // type the second.
        flagAnimation->node()->Parent()->SetLocalPosition(FlagPos[define->type == 0 ? 0 : 1]);
    }
}

// Asked both when a fire is taken and when it is returned. The two answers must agree, so the row
// may not change to another type while a fire stands.
int WarMapCityItem::FightType() const {
    return define && define->type == 0 ? EffectType::CityFire2 : EffectType::CityFire3;
}

Handle<Node> WarMapCityItem::TakeEffect(int type, float scale) const {
    const Handle<WarMapEffectCtrl> effects = WarMapManager::Instance().EffectCtrl;
    // The result is null when there is no controller or no template for the type; callers may
    // store that, as Recycle ignores a null.
    const Handle<Node> effect = effects ? effects->Instantiation(type) : nullptr;
    if (effect) {
        effect->SetPosition(node()->Position() + Vector3(0, 0, -0.1F));
        effect->SetLocalScale(Vector3(scale));
    }
    return effect;
}

void WarMapCityItem::UpdateCityState(const Ref<wire::HeroesWarCityInfo>& record) {
    if (!record) {
        return;
    }
    const Handle<VantorManager> manager = FindManager<VantorManager>();
    // While the player's camp is unknown, -1 matches none of the camps 0 to 2, so their captures
    // play no effect.
    const int ownCamp = manager && manager->Vn_WarMain ? manager->Vn_WarMain->campId : -1;
    // The old record is compared with the new one, so this must run before data is replaced. With
    // own camp 0, a change from 1 to 0 plays the effect, while 0 to 0 or a first record does not.
    if (data && data->campId != ownCamp && record->campId == ownCamp) {
        LoadOccupyEffect();
    }
    data = record;
    if (cityUI) {
        cityUI->UpdateCityInfo(record);
    }
    SetFlag(record->campId);
    // Other news leaves a fire to its time.
    if (record->fighting == 1) {
        // Further news of fighting starts the fire and its time afresh.
        LoadFightingEffect();
    }
}

void WarMapCityItem::SetFlag(int campId) {
    if (!flagAnimation) {
        return;
    }
    static constexpr std::array<const char*, 3> camps{"flag_wei", "flag_shu", "flag_wu"};
    // The index is checked before the array is read; any other camp, the 9 of no camp included,
    // flies flag_han.
    const std::string name =
        campId >= 0 && campId < 3 ? camps[static_cast<std::size_t>(campId)] : "flag_han";
    // InitCity switched the flag off, so it appears with the city's first record.
    flagAnimation->node()->SetActive(true);
    flagAnimation->sprite =
        AC_UI::GetAssetFromUI<Sprite>(LanguageManager::ToLanguageAssetName(name));
}

void WarMapCityItem::LoadFightingEffect() {
    // This also stops the old timer, which would otherwise put out the new fire too early.
    UnloadFightingEffect();
    AudioManagerExtension::PlaySound(AC_Audio::Items::heroes_war_battle, false);
    fightEffect = TakeEffect(FightType(), 1);
    timer = Timer::DelayAction(EffectSeconds, {this, [this] { UnloadFightingEffect(); }});
}

void WarMapCityItem::UnloadFightingEffect() {
    TimerExtension::TryKill(timer);
    if (const Handle<WarMapEffectCtrl> effects = WarMapManager::Instance().EffectCtrl) {
        // The handle may be null here, as when a city is reset with no fire burning; the
        // controller ignores that.
        effects->Recycle(fightEffect, FightType());
    }
    fightEffect = nullptr;
}

void WarMapCityItem::LoadOccupyEffect() {
    AudioManagerExtension::PlaySound(AC_Audio::Items::heroes_war_win, false);
    // A capture on the heels of another replaces its effect, which would otherwise stand for good.
    UnloadOccupyEffect();
    occupyEffect = TakeEffect(EffectType::EffectOccupy1, 1);
    if (occupyEffect) {
        // The timer remembers the effect that it was set for and leaves a different one alone.
        const Handle<Node> shown = occupyEffect;
        occupyTimer = Timer::DelayAction(EffectSeconds, {this, [this, shown] {
                                                             if (occupyEffect == shown) {
                                                                 UnloadOccupyEffect();
                                                             }
                                                         }});
    }
}

void WarMapCityItem::UnloadOccupyEffect() {
    TimerExtension::TryKill(occupyTimer);
    if (const Handle<WarMapEffectCtrl> effects = WarMapManager::Instance().EffectCtrl) {
        effects->Recycle(occupyEffect, EffectType::EffectOccupy1);
    }
    occupyEffect = nullptr;
}

void WarMapCityItem::LoadStrategyEffect(const wire::HWStrategyCity& entry) {
    if (!define) {
        return;
    }
    // A strategy that has no mark of its own shows nothing.
    const int* type = strategyDic().Find(entry.campId + entry.id * 100);
    // The old mark goes before the check for a new one, so a strategy without a mark still clears
    // what stood there.
    UnloadStrategyEffect();
    if (!type) {
        return;
    }
    // The type is kept beside the effect because Recycle needs it to find the right pool.
    strategyType = *type;
    strategyEffect = TakeEffect(strategyType, define->type < 1 ? 0.6F : 1.2F);
    // The mark stands for the whole seconds left: an end 12,500 ms away gives 12.
    strategyTimer =
        Timer::DelayAction(SecondsTo(entry.endTime), {this, [this] { UnloadStrategyEffect(); }});
}

void WarMapCityItem::UnloadStrategyEffect() {
    TimerExtension::TryKill(strategyTimer);
    if (const Handle<WarMapEffectCtrl> effects = WarMapManager::Instance().EffectCtrl) {
        effects->Recycle(strategyEffect, strategyType);
    }
    strategyEffect = nullptr;
}

void WarMapCityItem::LoadBuffEffect(const wire::HWStrategyCity& entry) {
    if (!define) {
        return;
    }
    UnloadBuffEffect();
    // Strategy 500 uses this same type, but the two effects have separate handles and timers, so
    // one can end while the other stands.
    buffEffect = TakeEffect(EffectType::EffectWFMF1, define->type < 1 ? 0.5F : 0.8F);
    buffTimer =
        Timer::DelayAction(SecondsTo(entry.endTime), {this, [this] { UnloadBuffEffect(); }});
}

void WarMapCityItem::UnloadBuffEffect() {
    TimerExtension::TryKill(buffTimer);
    if (const Handle<WarMapEffectCtrl> effects = WarMapManager::Instance().EffectCtrl) {
        effects->Recycle(buffEffect, EffectType::EffectWFMF1);
    }
    buffEffect = nullptr;
}

int WarMapCityItem::MenuId() const {
    if (!define) {
        return -1;
    }
    const Handle<VantorManager> manager = FindManager<VantorManager>();
    const int campId = data ? data->campId : NoCamp;
    // One means another camp's city. That is also the answer while the player's own camp is
    // unknown.
    int relation = 1;
    if (campId == NoCamp) {
        relation = 0;
    } else if (manager && manager->Vn_WarMain && campId == manager->Vn_WarMain->campId) {
        relation = 2;
    }
    // The id is the type times 1000 plus 0 for no camp, 1 for another's or 2 for the player's own:
    // an own city of type 1 opens menu 1002.
    return define->type * 1000 + relation;
}

void WarMapCityItem::OnPointerClick(const PointerEvent& /*event*/) {
    const Handle<VantorManager> manager = FindManager<VantorManager>();
    if (!manager || !define || !manager->CheckClick()) {
        return;
    }
    const List<MenuData>* buttons = WarMapMenuOperation::GetMenuOperationById(MenuId());
    // The request goes out whether or not a menu was found for the id; ShowMenu deals with the
    // missing list.
    manager->Send_CK_HeroesWarCityManual(define->cityId);
    if (const Handle<WarMapMenuUI> menu = WarMapManager::Instance().MenuUI) {
        menu->ShowMenu(buttons, this);
    }
    // The task is not awaited, so the click does not wait for the dialog.
    ShowDialog();
}

Task<> WarMapCityItem::ShowDialog() {
    const Handle<VantorManager> manager = FindManager<VantorManager>();
    // The cases match those of MenuId: dialog 51 for no camp, 49 for an own city and 50 for
    // another camp's.
    const int campId = data ? data->campId : NoCamp;
    if (campId == NoCamp) {
        co_await UIUtils::ShowFirstDialog(51);
    } else if (manager && manager->Vn_WarMain && campId == manager->Vn_WarMain->campId) {
        co_await UIUtils::ShowFirstDialog(49);
    } else {
        co_await UIUtils::ShowFirstDialog(50);
    }
}

void WarMapCityCtrl::Awake() { WarMapManager::Instance().CityCtrl = this; }

void WarMapCityCtrl::Init() {
    // CreateCityItem calls this each time; once the pool exists, nothing more is done.
    if (pool_ || !cityPrefab) {
        return;
    }
    root_ = Node::Create("Root", node());
    const Handle<WarMapCityItem> mod = Instantiate(cityPrefab, Node::Create("Pool", root_));
    // The template is hidden by its scale and stays active. A city taken from the pool gets its
    // real scale from SetImage during InitCity.
    mod->node()->SetLocalScale(Vector3(0));
    pool_.emplace(mod);
}

Handle<WarMapCityItem> WarMapCityCtrl::CreateCityItem(const Ref<HeroesWarCityDefine>& row) {
    Init();
    if (!pool_ || !row) {
        return nullptr;
    }
    const Handle<WarMapCityItem> item = pool_->Get(true);
    item->InitCity(row);
    return item;
}

void WarMapCityCtrl::Recycle(const Handle<WarMapCityItem>& item) {
    if (pool_ && item) {
        // The label is only let go here; it goes back to its own pool through WarMapCityUICtrl.
        item->cityUI = nullptr;
        // The effects go back while the city still has the row that they were chosen by.
        item->UnloadEffects();
        pool_->Recycle(item);
    }
}

// The labels.

void WarMapCityUI::UpdateCityState(CityState state, std::int64_t endTime) {
    if (cityState) {
        cityState->SetState(state, endTime);
    }
}

void WarMapCityUI::UpdateCityInfo(const Ref<wire::HeroesWarCityInfo>& record) {
    data = record;
    if (!cityState || !record) {
        return;
    }
    // Both states are passed on whatever their end time, while the details below are set only when
    // there is something to show.
    cityState->SetState(CityState::Box, record->pubBoxEndTime);
    cityState->SetState(CityState::Occupy, record->zlendTime);
    if (record->pubBoxNum > 0) {
        cityState->SetBoxInfo(0, record->pubBoxNum);
    }
    if (record->zlendTime > 0) {
        cityState->SetOccupyInfo(*record);
    }
}

Rect WarMapCityUI::Covered() const {
    Rect covered = namePlate ? WorldBox(*namePlate) : Rect{};
    // The state's node adds to the box only while it shows a state, so an idle one doesn't push
    // names away.
    if (cityState && cityState->curState != CityState::None) {
        covered = Union(covered, WorldBox(*cityState->node()));
    }
    return covered;
}

Task<> WarMapCityUI::PlayBoxEffect() {
    if (!boxEffect) {
        co_return;
    }
    const Handle<Node> effect = boxEffect;
    effect->SetActive(true);
    // Both marks stand in the label, which follows the city while the box flies.
    if (effect_origin) {
        effect->SetLocalPosition(effect_origin->LocalPosition());
    }
    // Without a target the flight ends where it began, and the box just stands for the two
    // seconds.
    const Vector3 to = effect_target ? effect_target->LocalPosition() : effect->LocalPosition();
    const Handle<Tween> flight = Tweens::LocalMove(effect, to, 2)->SetEase(Ease::InOutCubic);
    co_await flight->Stopped();
    // The node may have gone during the wait, so it is tested again before use.
    if (effect) {
        effect->SetActive(false);
    }
}

void WarMapCityUICtrl::Awake() { WarMapManager::Instance().CityUICtrl = this; }

void WarMapCityUICtrl::Init() {
    if (pool_ || !labelPrefab) {
        return;
    }
    const Handle<WarMapCityUI> mod = Instantiate(labelPrefab, Node::Create("Pool", node()));
    mod->node()->SetLocalScale(Vector3(0));
    pool_.emplace(mod);
}

Handle<WarMapCityUI> WarMapCityUICtrl::CreateCityItem(const Handle<WarMapCityItem>& city) {
    Init();
    if (!pool_ || !city || !city->define) {
        return nullptr;
    }
    const Handle<WarMapCityUI> label = pool_->Get(true);
    label->node()->SetLocalScale(Vector3(1));
    label->node()->name = Format("city{0}", city->define->cityId);
    // A label from the pool still carries its last city's record, state and box effect, and these
    // lines clear them.
    label->data = nullptr;
    if (label->nameText) {
        label->nameText->SetText(LanguageManager::ToLanguage(city->define->nameId));
    }
    if (label->cityState) {
        label->cityState->SetState(CityState::None, 0);
    }
    if (label->boxEffect) {
        label->boxEffect->SetActive(false);
    }
    if (label->follower) {
        // A city without a label point is followed at its own node.
        label->follower->followed = city->labelPoint ? city->labelPoint : city->node();
        label->follower->Place();
    }
    return label;
}

const List<Rect>& WarMapCityUICtrl::Covered() {
    // The first call in a frame builds the list and later ones reuse it. The frame is marked
    // before the loop, so a label whose own follower asks for this list while being placed gets it
    // as it stands and does not start the build again.
    if (std::exchange(coveredFrame_, Time::FrameCount()) == Time::FrameCount()) {
        return covered_;
    }
    covered_.Clear();
    const auto& cities = WarMapManager::Instance().cityList;
    if (!cities) {
        return covered_;
    }
    for (const Handle<WarMapCityItem>& city : *cities) {
        const Handle<WarMapCityUI> label = city ? city->cityUI : nullptr;
        if (!label || !label->node()->ActiveInHierarchy()) {
            continue;
        }
        if (label->follower) {
            // Placed here first, so that its box belongs to this frame's camera and not the last
            // one's.
            label->follower->Place();
        }
        if (const Rect covered = label->Covered(); !covered.IsEmpty()) {
            covered_.Add(covered);
        }
    }
    return covered_;
}

void WarMapCityUICtrl::Recycle(const Handle<WarMapCityUI>& label) {
    if (pool_ && label) {
        if (label->follower) {
            // Without a target, Place leaves the pooled label alone.
            label->follower->followed = nullptr;
        }
        pool_->Recycle(label);
    }
}

Color WarMapArmyUI::CampColor(int campId) {
    // Camps 0, 1 and 2 get light blue, green and red; any other number gets a pale grey.
    switch (campId) {
    case 0:
        return {0.45F, 0.74F, 1, 1};
    case 1:
        return {0.5F, 0.9F, 0.52F, 1};
    case 2:
        return {1, 0.52F, 0.45F, 1};
    default:
        return {0.85F, 0.85F, 0.8F, 1};
    }
}

void WarMapArmyUICtrl::Awake() { WarMapManager::Instance().ArmyUICtrl = this; }

void WarMapArmyUICtrl::Init() {
    if (pool_ || !labelPrefab) {
        return;
    }
    const Handle<WarMapArmyUI> mod = Instantiate(labelPrefab, Node::Create("Pool", node()));
    mod->node()->SetLocalScale(Vector3(0));
    pool_.emplace(mod);
}

Handle<WarMapArmyUI> WarMapArmyUICtrl::CreateArmyUI(const wire::HeroesWarViewInfo& view,
                                                    const Handle<Node>& followed) {
    Init();
    if (!pool_) {
        return nullptr;
    }
    const Handle<WarMapArmyUI> label = pool_->Get(true);
    label->node()->SetLocalScale(Vector3(1));
    label->node()->name = Format("army{0}", view.id);
    if (label->nameText) {
        label->nameText->SetText(view.name);
        label->nameText->SetColor(WarMapArmyUI::CampColor(view.colour));
        // As wide as the name, which is what it keeps off the cities' labels.
        label->node()->SetWidth(label->nameText->PreferredWidth());
    }
    if (label->campIcon) {
        label->campIcon->SetSprite(WarMapManager::GetCampIcon(view.colour));
    }
    if (label->follower) {
        label->follower->followed = followed;
        const Handle<PlayerManager> player = FindManager<PlayerManager>();
        // Set for every label, true or false, so that a reused one doesn't keep the privilege of
        // the player's own march.
        label->follower->keptInSight =
            player && player->mPlayerData() && view.playerId == player->mPlayerData()->id;
        // This comes after the text and width, as KeepClear measures the label, and after
        // keptInSight, which decides whether a crowd may hide it.
        label->follower->Place();
    }
    return label;
}

StackedBoxes& WarMapArmyUICtrl::Stacked(float columnWidth, float gap) {
    // The first call in a frame empties the boxes, and later calls add to the same set. Its column
    // width is therefore that of the first name to ask.
    if (std::exchange(stackedFrame_, Time::FrameCount()) != Time::FrameCount()) {
        const Rect& sight = InSight();
        // The range is the view plus one column at either side: a view from 0 to 10 with columns
        // of 2 gives -2 to 12.
        stacked_.Clear(columnWidth, gap, sight.x - columnWidth, sight.Max().x + columnWidth);
    }
    return stacked_;
}

const Rect& WarMapArmyUICtrl::InSight() {
    // Worked out once a frame, since each army label asks for it while being placed.
    if (std::exchange(sightFrame_, Time::FrameCount()) != Time::FrameCount()) {
        const Handle<UICanvasRoot> canvas = UICanvasRoot::Instance();
        if (canvas && canvas->UICamera) {
            const Vector2 screen(Screen::Size());
            const Vector3 low = canvas->UICamera->ScreenToWorldPoint({0, 0, 1});
            const Vector3 high = canvas->UICamera->ScreenToWorldPoint({screen.x, screen.y, 1});
            // Sorting the corners keeps the rectangle upright whichever way the camera maps them.
            sight_ = Rect::FromCorners({std::min(low.x, high.x), std::min(low.y, high.y)},
                                       {std::max(low.x, high.x), std::max(low.y, high.y)});
        } else {
            sight_ = {};
        }
    }
    return sight_;
}

void WarMapArmyUICtrl::Recycle(const Handle<WarMapArmyUI>& label) {
    if (pool_ && label) {
        if (label->follower) {
            label->follower->followed = nullptr;
        }
        // SwitchSoldierShow may have turned the label off during its march, so it is turned on
        // again for the next one.
        label->node()->SetActive(true);
        pool_->Recycle(label);
    }
}

// The marches.

void WarMapPathCtrl::Awake() { WarMapManager::Instance().PathCtrl = this; }

void WarMapPathCtrl::Init() {
    MakePool();
    // Marches left from before are taken back, so the map starts with none.
    RecyleAllPath();
}

void WarMapPathCtrl::MakePool() {
    if (!pool_ && pathPrefab) {
        root_ = Node::Create("Root", node());
        const Handle<WarMapPath> mod = Instantiate(pathPrefab, Node::Create("Pool", root_));
        // The template is inactive, which is why CreatePath switches its copies on.
        mod->node()->SetActive(false);
        pool_.emplace(mod);
    }
}

void WarMapPathCtrl::InitPathArrow() {
    if (arrowPool_ || !arrowPrefab) {
        return;
    }
    arrowRoot_ = Node::Create("ArrowRoot", node());
    const Handle<Node> mod = Instantiate(arrowPrefab, Node::Create("ArrowPool", arrowRoot_));
    // An arrow is a plain node, so the template gets a small component for the pool to handle;
    // RecyleArrow finds an arrow's pool entry through it.
    arrowPool_.emplace(mod->AddComponent<GoPoolEmptyMod>());
    mod->SetActive(false);
}

Handle<WarMapPath> WarMapPathCtrl::CreatePath(std::int64_t id, const List<int>& cityIds,
                                              float seconds, int colour) {
    MakePool();
    List<Vector3> points = VantorPathsData::Roads().MarchPoints(cityIds);
    // A road needs two points at least. The same warning is given when there is no pool to take a
    // path from.
    if (!pool_ || points.Count() < 2) {
        Log::Warning(Format("The march {0} has no road to walk on the war map", id));
        return nullptr;
    }
    const Handle<WarMapPath> path = pool_->Get(true);
    path->node()->SetActive(true);
    path->node()->name = Format("march{0}", id);
    // The controllers are set before InitPath, which takes the soldiers from one and reads their
    // scale and rotation from the other.
    path->pathCtrl = this;
    path->soldierController = soldierController;
    path->InitPath(id, std::move(points), seconds);
    path->Play();
    paths_.Set(id, path);
    // The colour waits until after InitPath, because the soldiers don't exist before it.
    path->SetSoldierColor(colour);
    return path;
}

void WarMapPathCtrl::StopPath(std::int64_t id) {
    if (const Handle<WarMapPath> path = paths_.GetOr(id)) {
        // The entry isn't removed here: the forced completion calls RecylePath, which does that.
        path->StopPath();
    }
}

Handle<WarMapPath> WarMapPathCtrl::GetPathForId(std::int64_t id) const { return paths_.GetOr(id); }

void WarMapPathCtrl::RecylePath(std::int64_t id) {
    const Handle<WarMapPath> path = paths_.GetOr(id);
    if (!path) {
        return;
    }
    // The entry goes first, so the id no longer leads to a path that is back in the pool. An
    // unknown id does nothing.
    paths_.Remove(id);
    if (pool_) {
        pool_->Recycle(path);
    }
}

void WarMapPathCtrl::RecyleAllPath() {
    // Kill does not run the completion handler, so each path is returned to the pool here. The
    // loop walks a copy of the dictionary.
    for (const auto& [id, path] : Dict<std::int64_t, Handle<WarMapPath>>(paths_)) {
        if (path) {
            path->Kill();
            if (pool_) {
                pool_->Recycle(path);
            }
        }
    }
    paths_.Clear();
    if (arrowPool_) {
        // The arrows are fetched back together, whichever march they belonged to.
        arrowPool_->RecycleAll();
    }
}

Handle<Node> WarMapPathCtrl::CreateArrow() {
    InitPathArrow();
    // The pool is made with the first arrow. Without a prefab the result is null, and
    // ShowArrowPath then gives up on the rest.
    return arrowPool_ ? arrowPool_->Get(true)->node() : nullptr;
}

void WarMapPathCtrl::RecyleArrow(const Handle<Node>& made) {
    if (arrowPool_ && made) {
        arrowPool_->Recycle(made->GetComponent<GoPoolEmptyMod>());
    }
}

// The effects.

void WarMapEffectCtrl::Awake() { WarMapManager::Instance().EffectCtrl = this; }

Handle<Node> WarMapEffectCtrl::Template(int type) const {
    switch (type) {
    case CityFire1:
        return effect_fire_1;
    case CityFire2:
        return effect_fire_2;
    case CityFire3:
        return effect_fire_3;
    case EffectOccupy1:
        return effect_occupy_1;
    case EffectOccupy2:
        return effect_occupy_2;
    case EffectBaGua1:
        return effect_bagua_1;
    case EffectBaGua2:
        return effect_bagua_2;
    case EffectBaGua3:
        return effect_bagua_3;
    case EffectWFMF1:
        return effect_wfmf_1;
    default:
        // Null, from here or from an unset optional template, makes Init pass over the type, and
        // the city then goes without that effect.
        return nullptr;
    }
}

void WarMapEffectCtrl::Init() {
    const Handle<Node> pool = Node::Create("Pool", node());
    for (int type = 0; type < EffectTypes; ++type) {
        auto& slot = pools_[static_cast<std::size_t>(type)];
        const Handle<Node> prefab = Template(type);
        // A type that already has its pool keeps it, together with the effects now out on the map.
        if (slot || !prefab) {
            continue;
        }
        const Handle<Node> mod = Instantiate(prefab, pool);
        mod->name = prefab->name;
        const Handle<GoPoolEmptyMod> item = mod->AddComponent<GoPoolEmptyMod>();
        mod->SetActive(false);
        slot.emplace(item);
    }
}

Handle<Node> WarMapEffectCtrl::Instantiation(int type) {
    if (type < 0 || type >= EffectTypes) {
        return nullptr;
    }
    auto& slot = pools_[static_cast<std::size_t>(type)];
    // The pools are made on the first request that finds its slot empty; a type without a template
    // stays empty and gives null.
    if (!slot) {
        Init();
    }
    return slot ? slot->Get(true)->node() : nullptr;
}

void WarMapEffectCtrl::Recycle(const Handle<Node>& item, int type) {
    if (!item || type < 0 || type >= EffectTypes) {
        return;
    }
    auto& slot = pools_[static_cast<std::size_t>(type)];
    const Handle<GoPoolEmptyMod> made = item->GetComponent<GoPoolEmptyMod>();
    // An effect is taken back only if this type's pool has it out, so one already returned, or
    // handed over under the wrong type, is ignored.
    if (slot && made && slot->InUsingSet().Contains(made)) {
        slot->Recycle(made);
    }
}

// The menu.

void WarMapMenuItem::SetItem(const std::string& name, std::string_view iconName, Action<> action) {
    // ShowMenu hides the whole row beforehand, so the slots that get a button are switched on
    // here.
    SetActive(true);
    if (text) {
        text->SetText(name);
    }
    // The template sizes the sign to its medallion.
    if (icon) {
        icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(iconName));
    }
    onClick = std::move(action);
}

void WarMapMenuItem::Hide() { SetActive(false); }

void WarMapMenuItem::OnClick() {
    if (onClick) {
        onClick();
    }
}

void WarMapMenuUI::Awake() {
    WarMapManager::Instance().MenuUI = this;
    // The menu hides by scale; ShowMenu sets it to 1 and HideMenu back to 0.
    node()->SetLocalScale(Vector3(0));
}

void WarMapMenuUI::ShowMenu(const List<MenuData>* datas, const Handle<WarMapCityItem>& city) {
    if (!datas) {
        Log::Error("当前操作key不存在");
        // Nothing has been changed yet, so a menu already open stays as it was.
        return;
    }
    if (city != selectCity) {
        // For another city the buttons spread out anew from the middle; a second click on the same
        // city keeps their places.
        width = 0;
    }
    selectCity = city;
    if (follower) {
        follower->followed = city ? city->node() : nullptr;
    }
    node()->SetLocalScale(Vector3(1));
    // Every slot is hidden first, because this city's menu may have fewer buttons than the last
    // one's.
    for (const Handle<WarMapMenuItem>& item : menuItems) {
        if (item) {
            item->Hide();
        }
    }
    for (int i = 0; i < datas->Count(); ++i) {
        SetButton(i, (*datas)[i]);
    }
    if (follower) {
        follower->Place();
    }
    // The layout counts the active slots, so it has to follow the filling of the buttons.
    RefreshLayout();
    UpdateUI();
    if (const Handle<VantorManager> manager = FindManager<VantorManager>()) {
        // The menu shown is the only one that follows the city's state.
        const Handle<WarMapMenuUI> self(this);
        manager->UpdateWarMapCity.Clear();
        manager->UpdateWarMapCity.Add(self, &WarMapMenuUI::UpdateUI);
    }
}

void WarMapMenuUI::SetButton(int index, const MenuData& data) {
    // Buttons beyond the limit or beyond the slots at hand are left out without an error.
    if (index >= MostButtons || index >= menuItems.Count() || !menuItems[index]) {
        return;
    }
    menuItems[index]->SetItem(LanguageManager::ToLanguage(data.buttonNameId), data.iconName,
                              data.onClick);
}

void WarMapMenuUI::HideMenu() {
    // With no city selected, the update methods and the gather button return at once.
    selectCity = nullptr;
    if (follower) {
        follower->followed = nullptr;
    }
    node()->SetLocalScale(Vector3(0));
    if (const Handle<VantorManager> manager = FindManager<VantorManager>()) {
        manager->UpdateWarMapCity.RemoveAll(Handle<WarMapMenuUI>(this));
    }
}

namespace {

// The city's state as the season holds it: a push reaches the menu before the city's object.
Ref<wire::HeroesWarCityInfo> MenuCityState(const Handle<WarMapCityItem>& city) {
    const Handle<VantorManager> manager = FindManager<VantorManager>();
    const Ref<wire::HeroesWarCityInfo> held =
        manager && manager->Vn_CityInfo && city && city->define
            ? manager->Vn_CityInfo->GetCityById(city->define->cityId)
            : nullptr;
    // If the season holds no record, the city's own last one serves, which may be null too.
    return held ? held : city ? city->data : nullptr;
}

}  // namespace

void WarMapMenuUI::UpdateUI() {
    UpdateResourcesInfo();
    UpdateArmyInfo();
    UpdateGatherState();
}

void WarMapMenuUI::UpdateResourcesInfo() {
    if (!selectCity || !selectCity->define) {
        return;
    }
    const Ref<wire::HeroesWarCityInfo> data = MenuCityState(selectCity);
    // A city without a record shows an amount of 0.
    const int amount = data ? data->resNum : 0;
    if (resourcesCount) {
        resourcesCount->SetText(Format("{0}{1}", Localized(Texts::CityResources), amount));
    }
    if (resourcesType) {
        resourcesType->SetSprite(AC_UI::GetAssetFromUI<Sprite>(selectCity->define->resIcon));
    }
}

void WarMapMenuUI::UpdateArmyInfo() {
    if (!selectCity) {
        return;
    }
    const Ref<wire::HeroesWarCityInfo> data = MenuCityState(selectCity);
    if (armyCount) {
        armyCount->SetText(Format("{0}", data ? data->defArmyNum : 0));
    }
    if (armyType) {
        // Without a record the icon is the one for no camp.
        armyType->SetSprite(WarMapManager::GetCampIcon(data ? data->campId : NoCamp));
    }
}

void WarMapMenuUI::UpdateGatherState() {
    if (!selectCity || !selectCity->define) {
        return;
    }
    const Handle<VantorManager> manager = FindManager<VantorManager>();
    const Ref<wire::HeroesWarCityInfo> data = MenuCityState(selectCity);
    // Gathering is offered only in a city of the player's camp; a missing record or unknown own
    // camp counts as not own.
    const bool own =
        manager && manager->Vn_WarMain && data && data->campId == manager->Vn_WarMain->campId;
    if (gatherBtn) {
        gatherBtn->SetActive(own);
    }
    if (gatherRes) {
        gatherRes->SetActive(selectCity->define->type < 100);
    }
}

void WarMapMenuUI::Update() {
    if (width <= 100) {
        // At 500 units a second the buttons are fully spread, at 100, after 0.2 seconds.
        width = std::min(width + Time::DeltaTime() * 500, 100.0F);
        RefreshLayout();
    }
}

void WarMapMenuUI::RefreshLayout() {
    // Only the active slots take part, so the row is centred on the buttons that are in use.
    List<Handle<WarMapMenuItem>> shown = menuItems.Where(
        [](const Handle<WarMapMenuItem>& item) { return item && item->node()->ActiveSelf(); });
    const int count = shown.Count();
    const int middle = count / 2;
    for (int t = 0; t < count; ++t) {
        // The step is the distance from the middle. An even row has no middle button, so its right
        // half counts one more: four buttons get steps 2, 1, 1, 2, and three get 1, 0, 1.
        const int adjust = count % 2 == 0 && t >= middle ? 1 : 0;
        const int step = std::abs(t + adjust - middle);
        // The buttons are spaced by width around zero, then scaled by wRate once per step. At
        // width 100, four of them start from -150, -50, 50 and 150, and the outer two are
        // multiplied by wRate twice.
        const float x =
            (width * static_cast<float>(t) - width * static_cast<float>(count - 1) / 2) *
            std::pow(wRate, static_cast<float>(step));
        // The height grows with the distance from the centre, so the middle button of an odd row
        // sits lowest, at -110, when hight and hRate are positive. As a divisor, hight must not be
        // zero.
        const float y = std::abs(x / hight) * std::pow(hRate, static_cast<float>(step)) - 110;
        shown[t]->node()->SetLocalPosition(Vector3(x, y, 0));
    }
}

void WarMapMenuUI::OnClick_Gather() {
    Log::Info("<color=#ff3333> 采集 </color>");
    const Handle<VantorManager> manager = FindManager<VantorManager>();
    if (!manager || !selectCity || !selectCity->define) {
        return;
    }
    const int armyId = manager->GetSelectArmyId();
    // As in GoOn, an id of 0 means that no army is selected.
    if (armyId != 0) {
        manager->Send_CK_HeroesWarGather(selectCity->define->cityId, armyId);
    }
}

int WarMapMenuUI::ShownButtons() const {
    return menuItems.Count(
        [](const Handle<WarMapMenuItem>& item) { return item && item->node()->ActiveSelf(); });
}

void WarMapBackdrop::OnPointerClick(const PointerEvent& /*event*/) {
    // A click that lands on the backdrop closes the open menu.
    if (const Handle<WarMapMenuUI> menu = WarMapManager::Instance().MenuUI) {
        menu->HideMenu();
    }
}

void WarMapSceneUI::Awake() {
    const Handle<UICanvasRoot> canvas = UICanvasRoot::Instance();
    if (!uiPrefab || !canvas) {
        return;
    }
    made_ = Instantiate(uiPrefab);
    // The interface made here is put into the canvas and not under this node, so OnDestroy has to
    // remove it itself.
    canvas->PutInFrontUI(made_);
}

void WarMapSceneUI::OnDestroy() {
    if (made_) {
        Destroy(made_);
    }
}

}  // namespace r47
