#include "game/vantor/war_map_scene.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/wait.h"
#include "game/common/vantor/activity_soldier_group.h"
#include "game/common/vantor/vantor_paths_data.h"
#include "game/common/vantor/war_cities.h"
#include "game/vantor/camera_drag_ctrl.h"
#include "game/vantor/vantor_manager.h"
#include "game/vantor/war_map_manager.h"
#include "game/vantor/war_map_path.h"
#include "net/server_connector.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {

R47_COMPONENT(WarMapFollower, Component, Optional(offSet));
R47_COMPONENT(WarMapCityItem, Component, Fields(picture, flag, fighting, labelPoint));
R47_COMPONENT(WarMapCityCtrl, Component, Fields(cityPrefab));
R47_COMPONENT(WarMapCityUI, Component, Fields(nameText, cityState, boxEffect, follower));
R47_COMPONENT(WarMapCityUICtrl, Component, Fields(labelPrefab));
R47_COMPONENT(WarMapArmyUI, Component, Fields(nameText, follower), Optional(campIcon));
R47_COMPONENT(WarMapArmyUICtrl, Component, Fields(labelPrefab));
R47_COMPONENT(WarMapPathCtrl, Component, Fields(pathPrefab, arrowPrefab, soldierController),
              Optional(soldierScale, soldierRotation, arrowScale));
R47_COMPONENT(WarMapEffectCtrl, Component, Fields(effectPrefabs));
R47_COMPONENT(WarMapMenuItem, Component, Fields(icon, text), Methods(OnClick));
R47_COMPONENT(WarMapMenuUI, Component, Fields(itemPrefab, follower), Optional(radius));
R47_COMPONENT(WarMapBackdrop, Component);
R47_COMPONENT(WarMapSceneUI, Component, Fields(uiPrefab));

namespace {

using CityState = WarMapCityState::CityState;

constexpr int NoCamp = 9;
// The effects by name, as the templates are named.
constexpr std::string_view CaptureEffect = "WarMapEffectCapture";
constexpr std::string_view BuffEffect = "WarMapEffectBuff";

std::int64_t Now() { return ServerConnector::GameSvrTime().ClientTimeMillisecond(); }

std::string StrategyEffectName(int campId, int strategyId) {
    return Format("WarMapEffectStrategy{0}", campId + strategyId * 100);
}

// Hides a node until the end time, on the node's own clock.
Task<> RemoveAt(Handle<Node> effect, std::int64_t endTime) {
    const std::int64_t left = endTime - Now();
    if (left > 0) {
        co_await Wait::Seconds(static_cast<float>(left) / 1000, effect);
    }
    if (effect) {
        if (const Handle<WarMapEffectCtrl> effects = WarMapManager::Instance().EffectCtrl) {
            effects->Recycle(effect);
        }
    }
}

}  // namespace

// The follower.

void WarMapFollower::Place() {
    const Handle<CameraDragCtrl> rig = WarMapManager::Instance().CameraCtrl;
    const Handle<UICanvasRoot> canvas = UICanvasRoot::Instance();
    if (!followed || !rig || !rig->_camera || !canvas || !canvas->UICamera) {
        return;
    }
    const Vector3 screen = rig->_camera->WorldToScreenPoint(followed->Position());
    Vector3 place = canvas->UICamera->ScreenToWorldPoint({screen.x, screen.y, 1});
    place.z = node()->Position().z;
    node()->SetPosition(place);
    node()->SetLocalPosition(node()->LocalPosition() + offSet);
}

// The cities.

void WarMapCityItem::Setup(const Ref<HeroesWarCityDefine>& row) {
    define = row;
    data = nullptr;
    node()->name = Format("city{0}", row->cityId);
    node()->SetLocalPosition(
        Vector3(static_cast<float>(row->posx), static_cast<float>(row->posy), 0));
    const float scale = WarCities::IsLarge(row->type) ? 1.0F : 0.7F;
    node()->SetLocalScale(Vector3(scale));
    if (picture) {
        picture->sprite = AC_UI::GetAssetFromUI<Sprite>(row->icon);
    }
    if (flag) {
        flag->node()->SetActive(false);
    }
    if (fighting) {
        fighting->SetActive(false);
    }
    UnloadStrategyEffect();
    if (buffEffect) {
        if (const Handle<WarMapEffectCtrl> effects = WarMapManager::Instance().EffectCtrl) {
            effects->Recycle(buffEffect);
        }
        buffEffect = nullptr;
    }
}

void WarMapCityItem::UpdateCityState(const Ref<wire::HeroesWarCityInfo>& record) {
    if (!record) {
        return;
    }
    const Handle<VantorManager> manager = FindManager<VantorManager>();
    const int ownCamp = manager && manager->Vn_WarMain ? manager->Vn_WarMain->campId : -1;
    if (data && data->campId != ownCamp && record->campId == ownCamp) {
        if (const Handle<WarMapEffectCtrl> effects = WarMapManager::Instance().EffectCtrl) {
            const Handle<Node> effect = effects->Show(CaptureEffect, node(), 1);
            if (effect) {
                RemoveAt(effect, Now() + 2000);
            }
        }
    }
    data = record;
    if (cityUI) {
        cityUI->UpdateCityInfo(record);
    }
    if (flag) {
        const bool held = record->campId >= 0 && record->campId <= 2;
        flag->node()->SetActive(true);
        flag->sprite = AC_UI::GetAssetFromUI<Sprite>(
            held ? Format("vantor_flag_{0}", record->campId) : std::string("vantor_flag_none"));
    }
    if (fighting) {
        fighting->SetActive(record->fighting == 1);
    }
}

void WarMapCityItem::LoadStrategyEffect(const wire::HWStrategyCity& entry) {
    UnloadStrategyEffect();
    const Handle<WarMapEffectCtrl> effects = WarMapManager::Instance().EffectCtrl;
    if (!effects || !define) {
        return;
    }
    // A strategy without a picture of its own, or of a camp that has none, shows nothing.
    strategyEffect = effects->Show(StrategyEffectName(entry.campId, entry.id), node(),
                                   WarCities::IsLarge(define->type) ? 1.2F : 0.6F);
    if (strategyEffect) {
        RemoveAt(strategyEffect, entry.endTime);
    }
}

void WarMapCityItem::UnloadStrategyEffect() {
    if (strategyEffect) {
        if (const Handle<WarMapEffectCtrl> effects = WarMapManager::Instance().EffectCtrl) {
            effects->Recycle(strategyEffect);
        }
    }
    strategyEffect = nullptr;
}

void WarMapCityItem::LoadBuffEffect(const wire::HWStrategyCity& entry) {
    const Handle<WarMapEffectCtrl> effects = WarMapManager::Instance().EffectCtrl;
    if (!effects || !define) {
        return;
    }
    if (buffEffect) {
        effects->Recycle(buffEffect);
    }
    buffEffect = effects->Show(BuffEffect, node(), define->type < 1 ? 0.5F : 0.8F);
    if (buffEffect) {
        RemoveAt(buffEffect, entry.endTime);
    }
}

int WarMapCityItem::MenuId() const {
    if (!define) {
        return -1;
    }
    const Handle<VantorManager> manager = FindManager<VantorManager>();
    const int campId = data ? data->campId : NoCamp;
    int relation = 1;
    if (campId == NoCamp) {
        relation = 0;
    } else if (manager && manager->Vn_WarMain && campId == manager->Vn_WarMain->campId) {
        relation = 2;
    }
    return define->type * 1000 + relation;
}

void WarMapCityItem::OnPointerClick(const PointerEvent& /*event*/) {
    const Handle<VantorManager> manager = FindManager<VantorManager>();
    if (!manager || !define || !manager->CheckClick()) {
        return;
    }
    const List<MenuData>* buttons = WarMapMenuOperation::GetMenuOperationById(MenuId());
    manager->Send_CK_HeroesWarCityManual(define->cityId);
    if (const Handle<WarMapMenuUI> menu = WarMapManager::Instance().MenuUI) {
        menu->ShowMenu(buttons, this);
    }
}

void WarMapCityCtrl::Awake() { WarMapManager::Instance().CityCtrl = this; }

void WarMapCityCtrl::Init() {
    if (pool_ || !cityPrefab) {
        return;
    }
    root_ = Node::Create("Root", node());
    const Handle<WarMapCityItem> mod = Instantiate(cityPrefab, Node::Create("Pool", root_));
    mod->node()->SetLocalScale(Vector3(0));
    pool_.emplace(mod);
}

Handle<WarMapCityItem> WarMapCityCtrl::CreateCityItem(const Ref<HeroesWarCityDefine>& row) {
    Init();
    if (!pool_ || !row) {
        return nullptr;
    }
    const Handle<WarMapCityItem> item = pool_->Get(true);
    item->Setup(row);
    return item;
}

void WarMapCityCtrl::Recycle(const Handle<WarMapCityItem>& item) {
    if (pool_ && item) {
        item->cityUI = nullptr;
        item->UnloadStrategyEffect();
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
    cityState->SetState(CityState::Box, record->pubBoxEndTime);
    cityState->SetState(CityState::Occupy, record->zlendTime);
    if (record->pubBoxNum > 0) {
        cityState->SetBoxInfo(0, record->pubBoxNum);
    }
    if (record->zlendTime > 0) {
        cityState->SetOccupyInfo(*record);
    }
}

Task<> WarMapCityUI::PlayBoxEffect() {
    if (!boxEffect) {
        co_return;
    }
    const Handle<Node> effect = boxEffect;
    effect->SetActive(true);
    effect->SetLocalPosition(Vector3(0, -40, 0));
    const Handle<Tween> rise = Tweens::LocalMove(effect, Vector3(0, 60, 0), 2);
    co_await rise->Stopped();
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
        label->follower->followed = city->labelPoint ? city->labelPoint : city->node();
        label->follower->Place();
    }
    return label;
}

void WarMapCityUICtrl::Recycle(const Handle<WarMapCityUI>& label) {
    if (pool_ && label) {
        if (label->follower) {
            label->follower->followed = nullptr;
        }
        pool_->Recycle(label);
    }
}

Color WarMapArmyUI::CampColor(int campId) {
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
    }
    if (label->campIcon) {
        label->campIcon->SetSprite(WarMapManager::GetCampIcon(view.colour));
    }
    if (label->follower) {
        label->follower->followed = followed;
        label->follower->Place();
    }
    return label;
}

void WarMapArmyUICtrl::Recycle(const Handle<WarMapArmyUI>& label) {
    if (pool_ && label) {
        if (label->follower) {
            label->follower->followed = nullptr;
        }
        label->node()->SetActive(true);
        pool_->Recycle(label);
    }
}

// The marches.

void WarMapPathCtrl::Awake() { WarMapManager::Instance().PathCtrl = this; }

void WarMapPathCtrl::Init() {
    MakePool();
    RecyleAllPath();
}

void WarMapPathCtrl::MakePool() {
    if (!pool_ && pathPrefab) {
        root_ = Node::Create("Root", node());
        const Handle<WarMapPath> mod = Instantiate(pathPrefab, Node::Create("Pool", root_));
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
    arrowPool_.emplace(mod->AddComponent<GoPoolEmptyMod>());
    mod->SetActive(false);
}

Handle<WarMapPath> WarMapPathCtrl::CreatePath(std::int64_t id, const List<int>& cityIds,
                                              float seconds, int colour) {
    MakePool();
    List<Vector3> points = VantorPathsData::Roads().MarchPoints(cityIds);
    if (!pool_ || points.Count() < 2) {
        Log::Warning(Format("The march {0} has no road to walk on the war map", id));
        return nullptr;
    }
    const Handle<WarMapPath> path = pool_->Get(true);
    path->node()->SetActive(true);
    path->node()->name = Format("march{0}", id);
    path->pathCtrl = this;
    path->soldierController = soldierController;
    path->InitPath(id, std::move(points), seconds);
    path->Play();
    paths_.Set(id, path);
    path->SetSoldierColor(colour);
    return path;
}

void WarMapPathCtrl::StopPath(std::int64_t id) {
    if (const Handle<WarMapPath> path = paths_.GetOr(id)) {
        path->StopPath();
    }
}

Handle<WarMapPath> WarMapPathCtrl::GetPathForId(std::int64_t id) const { return paths_.GetOr(id); }

void WarMapPathCtrl::RecylePath(std::int64_t id) {
    const Handle<WarMapPath> path = paths_.GetOr(id);
    if (!path) {
        return;
    }
    paths_.Remove(id);
    if (pool_) {
        pool_->Recycle(path);
    }
}

void WarMapPathCtrl::RecyleAllPath() {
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
        arrowPool_->RecycleAll();
    }
}

Handle<Node> WarMapPathCtrl::CreateArrow() {
    InitPathArrow();
    return arrowPool_ ? arrowPool_->Get(true)->node() : nullptr;
}

void WarMapPathCtrl::RecyleArrow(const Handle<Node>& made) {
    if (arrowPool_ && made) {
        arrowPool_->Recycle(made->GetComponent<GoPoolEmptyMod>());
    }
}

// The effects.

void WarMapEffectCtrl::Awake() { WarMapManager::Instance().EffectCtrl = this; }

void WarMapEffectCtrl::Init() {
    if (!pools_.IsEmpty()) {
        return;
    }
    const Handle<Node> pool = Node::Create("Pool", node());
    for (const Handle<Node>& prefab : effectPrefabs) {
        if (!prefab) {
            continue;
        }
        const Handle<Node> mod = Instantiate(prefab, pool);
        mod->name = prefab->name;
        const Handle<GoPoolEmptyMod> item = mod->AddComponent<GoPoolEmptyMod>();
        mod->SetActive(false);
        pools_.Set(prefab->name, GoPool<GoPoolEmptyMod>(item));
    }
}

Handle<Node> WarMapEffectCtrl::Show(std::string_view effect, const Handle<Node>& over,
                                    float scale) {
    Init();
    GoPool<GoPoolEmptyMod>* pool = pools_.Find(std::string(effect));
    if (!pool || !over) {
        return nullptr;
    }
    const Handle<Node> made = pool->Get(true)->node();
    made->SetPosition(over->Position() + Vector3(0, 0, -0.1F));
    made->SetLocalScale(Vector3(scale));
    return made;
}

void WarMapEffectCtrl::Recycle(const Handle<Node>& effect) {
    if (!effect) {
        return;
    }
    for (auto& [name, pool] : pools_) {
        if (pool.InUsingSet().Contains(effect->GetComponent<GoPoolEmptyMod>())) {
            pool.Recycle(effect->GetComponent<GoPoolEmptyMod>());
            return;
        }
    }
}

// The menu.

void WarMapMenuItem::OnClick() {
    const Action<> action = onClick;
    if (const Handle<WarMapMenuUI> menu = WarMapManager::Instance().MenuUI) {
        // The action reads the city of the menu, which closes after it.
        if (action) {
            action();
        }
        if (menu) {
            menu->HideMenu();
        }
    }
}

void WarMapMenuUI::Awake() {
    WarMapManager::Instance().MenuUI = this;
    if (itemPrefab) {
        pool_.emplace(itemPrefab);
        itemPrefab->node()->SetActive(false);
    }
    node()->SetActive(false);
}

void WarMapMenuUI::ShowMenu(const List<MenuData>* buttons, const Handle<WarMapCityItem>& city) {
    if (!buttons) {
        Log::Error("当前操作key不存在");
        return;
    }
    selectCity = city;
    node()->SetActive(true);
    if (follower) {
        follower->followed = city ? city->node() : nullptr;
        follower->Place();
    }
    if (!pool_) {
        return;
    }
    const int count = std::min(buttons->Count(), MostButtons);
    const List<Handle<WarMapMenuItem>> items = pool_->ContentList(count);
    for (int i = 0; i < count; ++i) {
        const MenuData& data = (*buttons)[i];
        const Handle<WarMapMenuItem>& item = items[i];
        item->node()->name = Format("button{0}", i);
        item->onClick = data.onClick;
        if (item->icon) {
            item->icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(data.iconName));
        }
        if (item->text) {
            item->text->SetText(LanguageManager::ToLanguage(data.buttonNameId));
        }
        // Fanned on an arc to the right of the city, from its top to its bottom.
        const float span = count > 1 ? 140.0F : 0.0F;
        const float degrees =
            70 - (count > 1 ? span * static_cast<float>(i) / static_cast<float>(count - 1) : 70);
        const float radians = glm::radians(degrees);
        item->node()->SetLocalPosition(
            Vector3(radius * std::cos(radians), radius * std::sin(radians), 0));
    }
    const Handle<WarMapMenuUI> self(this);
    if (const Handle<VantorManager> manager = FindManager<VantorManager>()) {
        manager->UpdateWarMapCity.RemoveAll(self);
        manager->UpdateWarMapCity.Add(self, [self] {
            if (self) {
                self->Refresh();
            }
        });
    }
}

void WarMapMenuUI::Refresh() {
    // The city's owner may have changed its menu.
    if (selectCity && node()->ActiveSelf()) {
        ShowMenu(WarMapMenuOperation::GetMenuOperationById(selectCity->MenuId()), selectCity);
    }
}

void WarMapMenuUI::HideMenu() {
    selectCity = nullptr;
    if (follower) {
        follower->followed = nullptr;
    }
    if (pool_) {
        pool_->RecycleAll();
    }
    node()->SetActive(false);
    if (const Handle<VantorManager> manager = FindManager<VantorManager>()) {
        manager->UpdateWarMapCity.RemoveAll(Handle<WarMapMenuUI>(this));
    }
}

int WarMapMenuUI::ShownButtons() const { return pool_ ? pool_->InUsingSet().Count() : 0; }

void WarMapBackdrop::OnPointerClick(const PointerEvent& /*event*/) {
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
    canvas->PutInFrontUI(made_);
}

void WarMapSceneUI::OnDestroy() {
    if (made_) {
        Destroy(made_);
    }
}

}  // namespace r47
