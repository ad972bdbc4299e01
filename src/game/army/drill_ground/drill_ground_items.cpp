/*
 * Turns drags, drops, clicks and typed numbers on the drill ground's widgets into calls on the
 * shared DrillGroundManager, and fills those widgets from hero and soldier records. A drag begins
 * in DragImage and lands in DropImage::DropAt, which changes the manager's points and then has the
 * formation redrawn. Soldier rows keep a local count, which RefreshCountShow carries to the
 * manager and to an open GeneralEdit. The manager's curSelectSoldier and curSelectSoldierCount
 * hold the pick between rows, so a row filled again finds its state there. Init has to run before
 * the methods that read the record it stores.
 */
#include "game/army/drill_ground/drill_ground_items.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "core/formula/void_lisp.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/application.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "game/army/drill_ground/drill_ground_window.h"
#include "game/army/drill_ground/general_edit.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "net/wire/common.h"
#include "texts/city.h"
#include "texts/drill_ground.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;
using wire::HeroState;

constexpr int SoldierTypeTip = 20305;
// Over this share of the screen from the left, a general let go leaves his team.
constexpr float HeroListShare = 0.2F;
// Where a hero dragged out of the list is still over it.
constexpr float ListShare = 0.25F;

// The r47:: is needed: inside this namespace the plain name finds this function and hides the
// template of the same name.
DrillGroundManager& Manager() { return r47::Manager<DrillGroundManager>(); }

struct StatusLook {
    std::string_view sprite;
    int text;
};

// Gives nothing for a state without an entry and leaves the fallback to SetShowStatus. Dispatch
// and DispatchCitywar share one text and differ only in the sprite.
std::optional<StatusLook> LookOf(HeroState state) {
    switch (state) {
    case HeroState::Idle:
        return StatusLook{"ZhuangtaiBG01", 8359};
    case HeroState::JoinWar:
        return StatusLook{"ZhuangtaiBG03", 11060};
    case HeroState::Dispatch:
    case HeroState::DispatchCitywar:
        return StatusLook{state == HeroState::Dispatch ? "ZhuangtaiBG02" : "ZhuangtaiBG04", 11062};
    case HeroState::Captured:
        return StatusLook{"ZhuangtaiBG04", 11063};
    case HeroState::Visiting:
        return StatusLook{"ZhuangtaiBG04", 11064};
    case HeroState::Exile:
        return StatusLook{"ZhuangtaiBG04", 11065};
    case HeroState::Ransom:
        return StatusLook{"ZhuangtaiBG04", 11066};
    default:
        return std::nullopt;
    }
}

}  // namespace

R47_COMPONENT(DrillGroundListItem, ListRow,
              Fields(_status, _name, _icon, _statusBg, heroIconBg, _edit, heroTypeIcon,
                     heroDistanceTypeText, loyalSlider, loyalValue),
              Methods(OnClick_Edit));
R47_COMPONENT(DragImage, Component, Fields(Index, IsDragSelf),
              Optional(scrollTarget, selectEffectObj));
R47_COMPONENT(DropImage, Component, Fields(Index));
R47_COMPONENT(DrillGroundGeneralItem, Component, Fields(_dragImage, _generalInfo, _leader, _info),
              Optional(_soldiers, _soldierShadows, _portrait));
using SoldierCountUI = SoldierCountListItem::UI;
R47_RECORD(SoldierCountUI, Fields(slider, icon, count, maxCount, power, name), Optional(iconBg));
R47_COMPONENT(SoldierCountListItem, ListRow, Fields(ui),
              Methods(OnClick_AddSoldier, OnClick_RemoveSoldier));
R47_COMPONENT(DrillGroundSoldierListItem, SoldierCountListItem,
              Fields(_troops, _onSelected, _notSelected, _input), Optional(_toggle, SoldierTypes),
              Methods(OnClick_SelectItem));

void DrillGroundListItem::Init(const Ref<Hero>& data) {
    hero = data;
    const Ref<wire::HeroInfoOne>& record = hero->dynamicData();
    _name->SetText(hero->NameWithColor() + " <size=16>" + UIUtils::LevelText(record->level) +
                   "</size>");
    HeroHead::Show(heroIconBg, _icon, *hero);
    const Ref<HeroDefine>& row = hero->staticData();
    // DrillGroundWindow::InitGenList marks the members of the selected team JoinWar, so the button
    // shows for them. It is set both ways because a cell is filled again for other heroes.
    _edit->SetActive(hero->StatusType() == HeroState::JoinWar);
    SetShowStatus(record->state);
    HeroHead::ShowType(heroTypeIcon, heroDistanceTypeText, row);
    const int loyalty = hero->GetCurrAttrVal(wire::propKey::Loyalty);
    loyalSlider->SetMaxValue(static_cast<float>(Hero::MaxLoyal()));
    loyalSlider->SetValueWithoutNotify(static_cast<float>(loyalty));
    loyalValue->SetText(Format("{0}/{1}", loyalty, Hero::MaxLoyal()));
}

void DrillGroundListItem::SetShowStatus(HeroState state) {
    // The states without a look of their own show as busy, never as the cell's last hero.
    const StatusLook look = LookOf(state).value_or(StatusLook{"ZhuangtaiBG04", 11062});
    _status->SetText(LanguageManager::ToLanguage(look.text));
    _statusBg->SetSprite(AC_UI::GetAssetFromUI<Sprite>(std::string(look.sprite)));
}

void DrillGroundListItem::OnClick_Edit() {
    if (_window) {
        _window->OnClick_OpenUnitEdit(hero);
    }
}

bool DragImage::WantsDrag(const PointerEvent& event) {
    // A hero of the list is dragged sideways; up and down scrolls the list.
    const Vector2 moved = event.position - event.pressPosition;
    // A move of (30, 10) starts a drag and (10, 30) does not; an exact diagonal does not either. A
    // general on the grid is dragged in any direction.
    return IsDragSelf || std::abs(moved.x) > std::abs(moved.y);
}

void DragImage::OnBeginDrag(const PointerEvent& event) {
    if (IsDragSelf) {
        node()->GetOrAddComponent<CanvasGroup>()->blocksRaycasts = false;
        // OnEndDrag reads this point back to know whom to take off the grid, and clears it
        // afterwards.
        Manager().SetStartPoint(Index);
        if (selectEffectObj) {
            selectEffectObj->SetActive(true);
        }
        return;
    }
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    if (!root) {
        return;
    }
    dragedObj = Instantiate(node(), root->root);
    // The copy lies under the pointer and would catch the raycast itself, so that the drop would
    // not reach the grid point below.
    dragedObj->GetOrAddComponent<CanvasGroup>()->blocksRaycasts = false;
    dragedObj->SetSize(node()->Size());
    // Places the copy at once; otherwise it would stand where it was created until the next move.
    OnDrag(event);
}

void DragImage::OnDrag(const PointerEvent& event) {
    // Empty while a general is moved, since his drag makes no copy, and also when no canvas root
    // was found.
    if (!dragedObj) {
        return;
    }
    // Over the list the copy hides, so that the hero seems to stay in it.
    dragedObj->SetActive(event.position.x >= static_cast<float>(Screen::Size().x) * ListShare);
    if (const std::optional<Vector2> local =
            Canvases::ScreenToLocal(dragedObj->Parent(), event.position)) {
        dragedObj->SetLocalPosition(Vector3(local->x, local->y, 0));
    }
}

void DragImage::OnEndDrag(const PointerEvent& event) {
    if (dragedObj) {
        Destroy(dragedObj);
        dragedObj = nullptr;
    }
    if (!IsDragSelf) {
        return;
    }
    node()->GetOrAddComponent<CanvasGroup>()->blocksRaycasts = true;
    if (selectEffectObj) {
        selectEffectObj->SetActive(false);
    }
    DrillGroundManager& manager = Manager();
    // On a screen 1920 wide the border lies at 384: let go at x 300 he leaves the team, at x 400
    // he does not. The start point must still be set here, so it is cleared last.
    if (event.position.x < static_cast<float>(Screen::Size().x) * HeroListShare) {
        manager.RemovePoint(manager.GetStartPoint());
        manager.UpdateFormationShow();
    }
    manager.ClearStartPoint();
}

void DropImage::OnDrop(const PointerEvent& event) {
    // DropAt returns a hero only when one from the list was placed, so a refused drop or a
    // general's move keeps the old curHero.
    if (const Ref<Hero> hero = DropAt(Index, event)) {
        curHero = hero;
    }
}

Ref<Hero> DropImage::DropAt(int index, const PointerEvent& event) {
    const Handle<Node> dragged = event.pointerDrag;
    const Handle<DragImage> handle = dragged ? dragged->GetComponent<DragImage>() : nullptr;
    if (!handle || !handle->Enabled()) {
        return nullptr;
    }
    DrillGroundManager& manager = Manager();
    if (const Handle<DrillGroundListItem> cell = dragged->GetComponent<DrillGroundListItem>()) {
        const Ref<Hero> hero = cell->hero;
        // Asked before the point is emptied, so that a refused hero does not push out the general
        // who stands there.
        if (!hero || !manager.AddPointCheck(*hero)) {
            return nullptr;
        }
        const Ref<ArmyFormation> team = manager.GetSelectTeam();
        if (team && team->GetTeamData()->armyInfo.Exists(
                        [&](const Ref<wire::GroupInfo>& group) { return group->pos == index; })) {
            manager.RemovePoint(index);
        }
        manager.AddPoint(hero, index);
        manager.UpdateFormationShow();
        return hero;
    }
    // The handle's Index is the point the general came from, and letting him go on that same point
    // changes nothing. The result stays null, as no hero came from the list.
    if (dragged->GetComponent<DrillGroundGeneralItem>() && handle->Index != index) {
        manager.SwitchPoint(handle->Index, index);
        manager.UpdateFormationShow();
    }
    return nullptr;
}

void DropImage::OnPointerEnter(const PointerEvent&) { Manager().SetCurrentPoint(Index); }

void DrillGroundGeneralItem::OnDrop(const PointerEvent& event) {
    DropImage::DropAt(_dragImage->Index, event);
}

void DrillGroundGeneralItem::OnPointerEnter(const PointerEvent&) {
    Manager().SetCurrentPoint(_dragImage->Index);
}

// The labels must be bound in the order name, level, soldier count. The count reads 0 until
// SetSoldier runs.
void DrillGroundGeneralItem::Init(const Ref<Hero>& data) {
    heroData = data;
    _generalInfo[0]->SetText(heroData->NameWithColor());
    _generalInfo[1]->SetText(UIUtils::LevelText(heroData->dynamicData()->level));
    _generalInfo[2]->SetText("0");
    const Ref<HeroDefine>& row = heroData->staticData();
    // Figure and head exclude each other: a hero without a row, or with an empty model, shows the
    // head if a portrait is bound, and no model is requested.
    const bool figure = row && !row->model.empty();
    _leader->node()->SetActive(figure);
    if (_portrait) {
        _portrait->node()->SetActive(!figure);
        _portrait->SetSprite(heroData->HeadSprite());
    }
    if (figure) {
        SetHeroModel(row->model + "_low");
    }
}

void DrillGroundGeneralItem::SetHeroModel(const std::string& modelName) {
    _leader->SetModelAsync(modelName);
}

void DrillGroundGeneralItem::SetSoldier(int type, int count) {
    _generalInfo[2]->SetText(std::to_string(count));
    // The soldier comes with a team of the server's, whose unknown ids the drill ground's manager
    // has said already.
    const Ref<SoldierDefine> row = type > 0 ? ToSoldierDefine.Find(type) : nullptr;
    if (row && row->battleModel.empty()) {
        Log::Info("无模型士兵 Id:{0} Name:{1}", type, LogText(row->nameId));
    }
    // One figure stands for each hundred begun: 250 soldiers give 2.5, which is above 0, 1 and 2,
    // so three show; 200 give two, 1 gives one and 0 none. The number of bound figures is the
    // upper limit, while the label keeps the full count.
    for (int i = 0; i < _soldiers.Count(); ++i) {
        const bool shown = row && !row->battleModel.empty() &&
                           static_cast<float>(count) / SoldiersPerModel > static_cast<float>(i);
        _soldiers[i]->node()->SetActive(shown);
        if (i < _soldierShadows.Count()) {
            _soldierShadows[i]->SetActive(shown);
        }
        if (shown) {
            _soldiers[i]->SetModelAsync(row->battleModel + "_low");
        }
    }
}

void DrillGroundGeneralItem::OnPointerClick(const PointerEvent& event) {
    if (!event.dragging && onClick) {
        onClick();
    }
}

void SoldierCountListItem::AddListeners() {
    ui.slider->onValueChanged.Add(
        this, [this](float value) { OnClick_ChangeSoldier(static_cast<int>(value)); });
}

void SoldierCountListItem::RemoveListeners() { ui.slider->onValueChanged.Clear(); }

// Removing before adding keeps a row that is filled twice from hearing each change twice. Both
// calls are virtual, so the listeners of a derived row are covered too.
void SoldierCountListItem::Init(const Ref<SoldierCountItemData>& itemData) {
    data = itemData;
    RemoveListeners();
    AddListeners();
}

void SoldierCountListItem::OnClick_AddSoldier() {
    if (seleteCount < maxCount) {
        ++seleteCount;
    }
    RefreshCountShow();
}

void SoldierCountListItem::OnClick_RemoveSoldier() {
    if (seleteCount > 0) {
        --seleteCount;
    }
    RefreshCountShow();
}

// With a maxCount of 300, a value of 450 becomes 300 and -5 becomes 0. The refresh, empty in this
// class, lets a derived row pull its controls back to the kept number.
void SoldierCountListItem::OnClick_ChangeSoldier(int value) {
    seleteCount = std::clamp(value, 0, maxCount);
    RefreshCountShow();
}

void DrillGroundSoldierListItem::AddListeners() {
    SoldierCountListItem::AddListeners();
    _input->onValueChanged.Add(this, &DrillGroundSoldierListItem::OnInput);
}

void DrillGroundSoldierListItem::RemoveListeners() {
    SoldierCountListItem::RemoveListeners();
    _input->onValueChanged.Clear();
}

// An empty field counts as 0, and text that is no number changes nothing. Typing 450 with a
// maxCount of 300 puts 300 back into the field.
void DrillGroundSoldierListItem::OnInput(const std::string& text) {
    const std::optional<int> parsed = ParseInt(text.empty() ? "0" : text);
    if (!parsed) {
        return;
    }
    int value = *parsed;
    if (value > maxCount) {
        value = maxCount;
        _input->SetTextWithoutNotify(std::to_string(maxCount));
    }
    ui.slider->SetValue(static_cast<float>(value));
    // The slider says nothing when it already stands there.
    OnClick_ChangeSoldier(value);
}

void DrillGroundSoldierListItem::Init(const Ref<SoldierCountItemData>& itemData) {
    data = itemData;
    // The listeners stay off until the set-up is done, so that no callback runs on half-filled
    // counts.
    RemoveListeners();
    const Ref<Soldier>& soldier = data->soldInfo;
    // The lower of the stock and the hero's troop size: 500 in stock and a size of 300 give 300.
    // The slider still runs to 500, and OnClick_ChangeSoldier brings it back to 300 from beyond
    // that.
    maxCount = std::min(soldier->num, data->maxCount);
    ui.slider->SetWholeNumbers(true);
    ui.slider->SetMaxValue(static_cast<float>(std::max(soldier->num, 0)));
    ui.slider->SetValueWithoutNotify(0);
    const DrillGroundManager& manager = Manager();
    if (manager.curSelectSoldier == soldier->soldierId) {
        // Must come before FoldItem(true), which writes seleteCount to the manager; the other way
        // round, the row's old number would overwrite the pick.
        seleteCount = manager.curSelectSoldierCount;
        FoldItem(true);
        RefreshItem();
    } else {
        seleteCount = maxCount;
        FoldItem(false);
        RefreshItem();
    }
    _troops->SetText(std::to_string(soldier->num));
    ui.maxCount->SetText(std::to_string(soldier->num));
    if (const Ref<SoldierDefine>& row = soldier->staticData()) {
        ui.power->SetText(Format("{0}", row->power));
        ui.name->SetText(LanguageManager::ToLanguage(row->nameId));
        if (ui.iconBg) {
            ui.iconBg->SetSprite(UIUtils::GetItemIconBgByQuatity(row->quality, ItemIconType::Sold));
        }
    }
    ui.icon->SetSprite(soldier->HeadIcon());
    ShowSoldierTypes();
    AddListeners();
}

// Each entry of the tip's list holds a type number, a text and a sprite name, in that order. Badge
// 0 shows the row's first type, badge 1 the second, and types beyond the last badge are left out.
// The badges are hidden first because a row is filled again for other soldiers.
void DrillGroundSoldierListItem::ShowSoldierTypes() {
    for (const Handle<Node>& badge : SoldierTypes) {
        badge->SetActive(false);
    }
    const Ref<SoldierDefine>& row = data->soldInfo->staticData();
    if (!row) {
        return;
    }
    try {
        const Ref<TipMsgDefine> tip = UIUtils::GetTipMsgById(SoldierTypeTip);
        const Ref<VoidLisp> lisp = New<VoidLisp>();
        // A list to be read, which the texts' ids shown in front of it would spoil.
        const Ref<Met> tree = lisp->GetTree(LanguageManager::ToLanguageData(tip->contentId));
        if (!tree) {
            throw FormatError("the soldier types do not parse");
        }
        for (int i = 0; i < row->soldierType.Count() && i < SoldierTypes.Count(); ++i) {
            const int kind = row->soldierType[i];
            const Ref<Met> entry = tree->Mets().Find([&](const Ref<Met>& e) {
                return e->Mets().Count() >= 3 && ParseInt(e->Mets()[0]->MetContent) == kind;
            });
            if (!entry) {
                // Badges filled before this one stay. The catch below logs the error and Init goes
                // on, so the row still gets its listeners.
                throw KeyError(Format("soldierType {0}", kind));
            }
            const Handle<Node> badge = SoldierTypes[i];
            badge->SetActive(true);
            badge->Child(0)->GetComponent<Label>()->SetText(entry->Mets()[1]->MetContent);
            badge->Child(1)->GetComponent<Image>()->SetSprite(
                AC_UI::GetAssetFromUI<Sprite>(entry->Mets()[2]->MetContent));
        }
    } catch (const std::exception& error) {
        Log::Error(LogText(Texts::DrillBadSoldierMark, row->id) + "\n" + error.what());
    }
}

void DrillGroundSoldierListItem::RefreshCountShow() {
    RefreshItem();
    Manager().curSelectSoldierCount = seleteCount;
    if (const auto editor = UIManager::Instance().FindWindow<GeneralEdit>()) {
        editor->RefreshSoldierCount(seleteCount);
    }
}

// Everything is set without notify: these controls are what report changes, and a notifying set
// would run the change handlers again from within themselves.
void DrillGroundSoldierListItem::RefreshItem() {
    ui.count->SetText(std::to_string(seleteCount));
    _input->SetTextWithoutNotify(std::to_string(seleteCount));
    ui.slider->SetValueWithoutNotify(static_cast<float>(seleteCount));
}

// Opening sends the row's count to the manager and the editor. Closing leaves both alone, so a row
// folded during Init cannot disturb the pick of another.
void DrillGroundSoldierListItem::FoldItem(bool isFold) {
    if (_toggle) {
        _toggle->SetOnWithoutNotify(isFold);
    }
    _onSelected->SetActive(isFold);
    _notSelected->SetLocalPosition(Vector3(0, isFold ? -5.0F : -40.0F, 0));
    if (isFold) {
        RefreshCountShow();
    }
}

// FoldItem sends the count and the line after it the soldier's id, the pair that Init looks at
// later. Closing only resets the local count to the full amount, which the controls show once the
// row is opened again.
void DrillGroundSoldierListItem::OnClick_SelectItem(bool on) {
    FoldItem(on);
    if (on) {
        Manager().curSelectSoldier = data->soldInfo->soldierId;
        RefreshItem();
    } else {
        seleteCount = maxCount;
    }
}

}  // namespace r47
