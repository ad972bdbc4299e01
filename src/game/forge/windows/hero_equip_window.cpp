/*
 * Shows one hero's gear at a time, driven by three observable values: the chosen hero, the body
 * slot and the page. Clicks only change a value, and the listeners that Init adds do the drawing,
 * so Init has to run before RefreshAll. A new hero redraws the list, the figure and the right
 * side, while a new slot or page redraws less. The attribute panel listens to the same hero and
 * slot values and fills its three groups of rows from pools.
 */
#include "game/forge/windows/hero_equip_window.h"

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/heroes/equip_attr_name_and_num.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_controler.h"
#include "game/common/items/item_show_view.h"
#include "game/forge/windows/equip_pages.h"
#include "game/forge/windows/equip_window.h"
#include "game/forge/windows/hero2_equip_view.h"
#include "net/wire/equipment.h"
#include "texts/forge.h"
#include "texts/main_city.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/hero_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {

R47_COMPONENT(HeroEquipWindow, WindowBase,
              Fields(heroListView, rightToggle, renderTextureTool, EquipUiitems, equipInfoPanel,
                     equipLvUpPanel, equipStengthenPanel, equipMagicPanel),
              Optional(emptyTip));
R47_COMPONENT(HeroEquipHead, BaseListViewItem, Fields(heroView, selectItem), Optional(equipWindow),
              Methods(OnLeftHeadClick));
R47_COMPONENT(HeroEquipAttribute, Component,
              Fields(heroAttrNameAndNumMod, equipSelectMod, surtAttrNameAndNumMod, window,
                     heroPropertyIdList),
              Methods(OnEquipSelectClick, OnChangeEquipClicked, OnRemoveEquip));

namespace {

// A null item, or one without a table row, counts as position 0.
int PositionOf(const Ref<ItemBase>& item) {
    const Ref<ItemDefine> row = item ? item->ItemDefine() : nullptr;
    return row ? row->position : 0;
}

HeroTrainManager& Heroes() { return Manager<HeroTrainManager>(); }

ItemManager& Items() { return Manager<ItemManager>(); }

}  // namespace

// --- the window -------------------------------------------------------------------------------

void HeroEquipWindow::DoEnable() {
    Listen(Items().OnItemChangeAction, &HeroEquipWindow::OnItemChange);
    Show();
}

void HeroEquipWindow::Show() {
    Init();
    RefreshAll();
}

void HeroEquipWindow::Init() {
    // The flag flips on the first call, so the listeners below are added once however often the
    // window is shown. A second set would draw everything twice.
    if (std::exchange(_inited, true)) {
        return;
    }
    renderTextureTool->SetActive(true);
    // The starting values are set before a listener exists, so nothing is drawn yet. The first
    // RefreshAll then moves the hero from -1 to a real id, and that change sets off the first
    // drawing.
    SelectedHeroId.SetValue(-1);
    SelectedEquipPos.SetValue(1);
    SelectedRightToggle.SetValue(Info);
    SelectedHeroId.OnValueChanged.Add(this, [this](int, int) {
        RefreshListView();
        ShowHeroInfo(GetSelectedHero());
        ShowRight();
    });
    // Moves the highlight to the new slot and redraws the right side; the list and the figure
    // don't depend on the slot.
    SelectedEquipPos.OnValueChanged.Add(this, [this](int, int pos) {
        for (const Handle<Hero2EquipUiitem>& slot : EquipUiitems) {
            if (slot->selectBg) {
                slot->selectBg->SetActive(slot->Pos == pos);
            }
        }
        ShowRight();
    });
    SelectedRightToggle.OnValueChanged.Add(this, [this](int, int) { ShowRight(); });
    rightToggle->OnSelect.Add(this, &HeroEquipWindow::OnRightToggle);
}

void HeroEquipWindow::OnRightToggle(const std::string& value) {
    // Text that is no number becomes -1, which is no page, so ShowRight then leaves all four
    // panels hidden.
    SelectedRightToggle.SetValue(TryParseInt(value).value_or(-1));
}

Ref<Hero> HeroEquipWindow::GetSelectedHero() const {
    return Heroes().GetHeroById(SelectedHeroId.Value());
}

void HeroEquipWindow::RefreshAll() {
    const List<Ref<Hero>>& heroes = Heroes().heroList;
    // There is nothing to choose without heroes, so the window closes, and First below can count
    // on an entry.
    if (heroes.IsEmpty()) {
        FinishWindow();
        return;
    }
    // Each refresh goes back to the head of the list and drops an earlier choice: with heroes 3
    // and 7 in that order and 7 chosen, the value becomes 3 and its listener redraws the window.
    const int first = heroes.First()->Id();
    if (SelectedHeroId.Value() == first) {
        // Shown again: what the hero wears may have changed while the window was away.
        SelectedHeroId.invokeThisValue();
    } else {
        SelectedHeroId.SetValue(first);
    }
}

// Redraws the slots and the page for the hero already chosen, and does nothing while no hero is.
// The list is left as it is.
void HeroEquipWindow::OnItemChange() {
    if (const Ref<Hero> hero = GetSelectedHero()) {
        ShowHeroInfo(hero);
        ShowRight();
    }
}

// Each row works out its own selection mark in SetData, so refilling the list is also what moves
// the mark to a newly chosen hero.
void HeroEquipWindow::RefreshListView() { heroListView->UpdateList(Heroes().heroList); }

void HeroEquipWindow::ShowHeroInfo(const Ref<Hero>& hero) {
    if (!hero) {
        return;
    }
    // A hero without a table row gets no new figure, but his slots below are still filled.
    if (const Ref<HeroDefine>& row = hero->staticData()) {
        renderTextureTool->SetModelAsync(row->model, 1, true, false);
    }
    for (const Handle<Hero2EquipUiitem>& slot : EquipUiitems) {
        slot->Show(hero);
    }
}

// Searches what the chosen hero wears for the first piece whose position equals the chosen slot;
// null means no hero or an empty slot.
Ref<ItemBase> HeroEquipWindow::SelectedPiece() const {
    const Ref<Hero> hero = GetSelectedHero();
    if (!hero) {
        return nullptr;
    }
    return Items().GetItemOnHero(hero->Id()).Find([&](const Ref<ItemBase>& item) {
        return PositionOf(item) == SelectedEquipPos.Value();
    });
}

// Hides all four panels first and then opens at most one, so two pages can't overlap whatever was
// open before.
void HeroEquipWindow::ShowRight() {
    equipInfoPanel->SetActive(false);
    equipLvUpPanel->SetActive(false);
    equipStengthenPanel->SetActive(false);
    equipMagicPanel->SetActive(false);
    const Ref<ItemBase> piece = SelectedPiece();
    if (emptyTip) {
        emptyTip->SetActive(!piece);
    }
    if (!piece) {
        return;
    }
    switch (SelectedRightToggle.Value()) {
    case Info:
        equipInfoPanel->SetActive(true);
        equipInfoPanel->ShowData(piece, GetSelectedHero());
        break;
    case LevelUp:
        equipLvUpPanel->SetActive(true);
        equipLvUpPanel->ShowData(piece);
        break;
    case Strengthen:
        equipStengthenPanel->SetActive(true);
        equipStengthenPanel->ShowData(piece);
        break;
    case Enchant:
        equipMagicPanel->SetActive(true);
        equipMagicPanel->ShowData(piece);
        break;
    // Values between or outside the pages, such as 3 or -1, open nothing.
    default:
        break;
    }
}

// --- a hero of the list -----------------------------------------------------------------------

void HeroEquipHead::SetData(const Any& row, Handle<ListView> list) {
    BaseListViewItem::SetData(row, list);
    // The window is looked up among the list's parents once and kept, so a row that is reused for
    // another hero skips the search.
    if (!equipWindow && list) {
        equipWindow = list->node()->GetComponentInParent<HeroEquipWindow>();
    }
    const Ref<Hero> hero = row.As<Ref<Hero>>();
    _heroId = hero->Id();
    const Ref<HeroDefine>& define = hero->staticData();
    if (define) {
        UIUtils::ShowHeroToItemShow(define, *heroView, 0);
    }
    if (heroView->vItemName) {
        // Without a table row the name is empty, but the level is still written.
        const std::string name = define ? LanguageManager::ToLanguage(define->nameId) : "";
        heroView->vItemName->SetText(
            Localized(Texts::DispatchBuildingName, name, hero->dynamicData()->level));
    }
    selectItem->SetActive(equipWindow && equipWindow->SelectedHeroId.Value() == _heroId);
}

// The row doesn't mark itself: changing the value makes the window refill its list, and SetData
// then sets the mark on the new row and clears it on the old one.
void HeroEquipHead::OnLeftHeadClick() {
    if (equipWindow) {
        equipWindow->SelectedHeroId.SetValue(_heroId);
    }
}

// --- the attribute panel ----------------------------------------------------------------------

void HeroEquipAttribute::OnEnable() {
    // It follows the window's choices; the window itself knows nothing of it.
    const auto show = [this](int, int) { Show(); };
    window->SelectedHeroId.OnValueChanged.Add(WhileEnabled(), show);
    window->SelectedEquipPos.OnValueChanged.Add(WhileEnabled(), show);
    Listen(Items().OnItemChangeAction, &HeroEquipAttribute::Show);
    Show();
}

void HeroEquipAttribute::Show() {
    // The pools are built from the template cells on the first call and kept; later calls only
    // hand rows back and take them again.
    if (!heroAtrriAndName) {
        heroAtrriAndName.emplace(heroAttrNameAndNumMod->node(),
                                 heroAttrNameAndNumMod->node()->Parent(), 0);
        equipSelectPool.emplace(equipSelectMod->node(), equipSelectMod->node()->Parent(), 0);
        surtAtrriAndName.emplace(surtAttrNameAndNumMod->node(),
                                 surtAttrNameAndNumMod->node()->Parent(), 0);
    }
    List<Ref<PropertyDefine>> properties;
    // Empty parts are skipped and spaces trimmed, so "4, 9,,12" gives 4, 9 and 12. A part that is
    // no number throws, before any row has been handed back; a number without a table row is
    // passed over.
    for (const std::string& part : SplitNonEmpty(heroPropertyIdList, ',')) {
        const std::optional<int> id = TryParseInt(Trim(part));
        if (!id) {
            throw FormatError(Format("heroPropertyIdList: {0} is no attribute id", part));
        }
        if (const Ref<PropertyDefine> row = TabtoyLoaderExtension::ToPropertyDefine(*id)) {
            properties.Add(row);
        }
    }

    // The exchange empties _heroRows while its rows go back to the pool, so no handle stays listed
    // here after the pool has it again.
    heroAtrriAndName->RecycleItems(std::exchange(_heroRows, {}));
    const Ref<Hero> hero = window->GetSelectedHero();
    // Without a hero the loop runs over an empty list, which leaves the panel without attribute
    // rows.
    for (const Ref<PropertyDefine>& property : hero ? properties : List<Ref<PropertyDefine>>()) {
        const Handle<EquipAttrNameAndNum> row = heroAtrriAndName->GetItem();
        row->ShowStr(
            LanguageManager::ToLanguage(property->nameId),
            std::to_string(hero->GetCurrAttrVal(static_cast<wire::propKey>(property->id))));
        _heroRows.Add(row);
    }
    heroAtrriAndName->ClearTmpRecycledItem();

    const int pos = window->SelectedEquipPos.Value();
    // Has to be read before the candidates are recycled below, because GetSelectedEquip looks the
    // tapped cell up in _candidates and _candidateIds, which are about to be emptied.
    Ref<ItemBase> described = GetSelectedEquip();
    if (!described && hero) {
        described = Items().GetItemOnHero(hero->Id()).Find([&](const Ref<ItemBase>& item) {
            return PositionOf(item) == pos;
        });
    }
    ShowEquipAttribute(described);

    equipSelectPool->RecycleItems(std::exchange(_candidates, {}));
    _candidateIds.Clear();
    for (const Ref<ItemBase>& item : Items().GetItemsInBag()) {
        if (PositionOf(item) != pos) {
            continue;
        }
        const Handle<ItemShowView> cell = equipSelectPool->GetItem();
        ItemShowControler::Make()->SetItemUUID(item->id)->ShowItemToView(*cell);
        if (const Handle<Button> button = cell->node()->GetComponent<Button>()) {
            // A cell from the pool may still carry the handler of its last use; without the clear,
            // one click would run several.
            button->onClick.Clear();
            button->onClick.Add(this, [this, at = cell->node()] { OnEquipSelectClick(at); });
        }
        // Added together with the cell below, so that index i means the same piece in both lists.
        _candidateIds.Add(item->id);
        _candidates.Add(cell);
    }
    equipSelectPool->ClearTmpRecycledItem();
}

void HeroEquipAttribute::ShowEquipAttribute(const Ref<ItemBase>& equipOnHero) {
    surtAtrriAndName->RecycleItems(std::exchange(_equipRows, {}));
    // A null piece, or an item without equipment data, gives an empty list and so just clears the
    // rows.
    const Ref<wire::EquipInfo> equip = equipOnHero ? equipOnHero->itemData->equip : nullptr;
    for (const Ref<wire::Propertys>& prop : equip ? equip->props : List<Ref<wire::Propertys>>()) {
        const Handle<EquipAttrNameAndNum> row = surtAtrriAndName->GetItem();
        row->ShowStr(UIUtils::PropertyName(prop->key),
                     std::to_string(static_cast<int>(prop->value)));
        _equipRows.Add(row);
    }
    surtAtrriAndName->ClearTmpRecycledItem();
}

// Goes from the tapped node to its index among the candidates, and from there to the item id at
// the same index. Null when nothing was tapped or the node is no longer a candidate.
Ref<ItemBase> HeroEquipAttribute::GetSelectedEquip() const {
    if (!selectedEquip) {
        return nullptr;
    }
    const int at = _candidates.FindIndex(
        [&](const Handle<ItemShowView>& cell) { return cell->node() == selectedEquip; });
    return at >= 0 ? Items().GetItemBaseByID(_candidateIds[at]) : nullptr;
}

void HeroEquipAttribute::OnEquipSelectClick(const Handle<Node>& theEquip) {
    selectedEquip = theEquip;
    ShowEquipAttribute(GetSelectedEquip());
}

void HeroEquipAttribute::OnChangeEquipClicked() {
    if (!GetSelectedEquip()) {
        UIUtils::SimpleTips(Texts::ChooseGearFirst);
    }
}

}  // namespace r47
