/*
 * Shows one worn piece on one of five pages and lets the player step to the hero's other pieces or
 * swap this one. EquipWindow holds the piece, the hero and the page number; a tab choice, an arrow
 * or an item change leads to Show, which turns one page on and hands it the piece. The information
 * page opens the picker, which asks ItemManager to dress the hero and reports back through a
 * callback that reloads the window. The header compares new data of a piece with what it showed
 * before.
 */
#include "game/forge/windows/equip_window.h"

#include <cmath>

#include "app/language_manager.h"
#include "catalog/ac_audio.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/particles/particle_system.h"
#include "game/common/heroes/equip_attr_name_and_num.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_cells.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/forge/blacksmith_manager.h"
#include "game/forge/windows/equip_cells.h"
#include "game/forge/windows/equip_gem_view.h"
#include "game/forge/windows/equip_pages.h"
#include "net/wire/heroes.h"
#include "texts/forge.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/list_view.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/hero_texts.h"
#include "ui/utils/icons.h"
#include "ui/utils/tips.h"

namespace r47 {

// The handles under Optional may stay unset, so ShowChanges and ShowEffect test them; those under
// Fields are used without a test.
R47_COMPONENT(EquipAbstractInfo, Component, Fields(name, lv, icon, fight, stars, holeMod),
              Optional(expondEffect, effect, equipChangeView));
R47_COMPONENT(EquipInfoPanel, ItemDetailsView,
              Fields(info, attGrid, attMod, magicGrid, magicMod, gemGird, gemMod, NoMagic, NoGem,
                     MagicText, GemText, Scroll, btns, changeScoll),
              Optional(equipWindow), Methods(EquipChange, TakeOffEquip));
R47_COMPONENT(EquipWindow, WindowBase,
              Fields(infoPanel, lvPanel, magicPanel, strengthPanel, equipGemPanel, toggleGroup,
                     leftBtnObj, rightBtnObj),
              Methods(OnLeftClick, OnRightClick));
// EquipView and equipSuccessAction are not bound here: whoever opens the picker assigns them in
// code.
R47_COMPONENT(ItemSelelctWindow, WindowBase, Fields(uGUIListView, itemShow, attrText, title),
              Methods(EquipBtnClick, OnClose));

namespace {

using namespace TabtoyLoaderExtension;
using Sound = AC_Audio::Items;

ItemManager& Items() { return Manager<ItemManager>(); }

// One list for the whole application. Its handles can outlive their nodes, so a reader has to
// filter out the dead ones, as ShowSavedProp does.
struct FlyMarkers {
    List<Handle<Node>> markers;
};

}  // namespace

// --- the header -------------------------------------------------------------------------------

List<Handle<Node>>& EquipAbstractInfo::equipFlyEffect() { return AppState<FlyMarkers>().markers; }

// Copies level by level, because copying the message alone would still share the equip object and
// its property objects with the live item, and an update in place would then change both sides of
// the comparison. Needs item to be set.
void EquipAbstractInfo::SaveProps() {
    savedProps = Share(wire::SC_ItemAddUpdate(*item->itemData));
    if (item->itemData->equip) {
        savedProps->equip = Share(wire::EquipInfo(*item->itemData->equip));
        savedProps->equip->props = savedProps->equip->props.Select(
            [](const Ref<wire::Propertys>& prop) { return Share(wire::Propertys(*prop)); });
    }
}

void EquipAbstractInfo::ShowData(const Ref<ItemBase>& itemBase) {
    // The same id means that the header is being refilled after a change, so old and new values
    // are compared. A different piece is just displayed, without any list of gains and losses.
    if (item && itemBase && item->id == itemBase->id) {
        SaveProps();
        ShowSavedProp(*savedProps, *itemBase->itemData, true);
        // The copy serves this comparison only.
        savedProps = nullptr;
    }
    // Replaced after the comparison, since SaveProps reads the old data through this field.
    item = itemBase;
    const Ref<ItemDefine> row = itemBase->ItemDefine();
    const Ref<wire::EquipInfo>& equip = itemBase->itemData->equip;
    name->SetText(itemBase->ColorName());
    // A piece without equip data is shown with level, power and stars of 0.
    lv->SetText(std::to_string(equip ? equip->level : 0));
    icon->SetSprite(UIUtils::GetItemIconByConfigID(row->id));
    fight->SetText(std::to_string(equip ? equip->power : 0));
    stars->ShowData(equip ? equip->qhLevel : 0,
                    EquipTables::FindEquipQHMaxLevelByQuality(row->grade, row->position), true);
    // Built on the first call, when the hole model is bound; later calls reuse it.
    if (!_holePool) {
        _holePool.emplace(holeMod->node(), holeMod->node()->Parent(), 0);
    }
    // The list is the record of which cells are out, so they go back to the pool before it is
    // cleared.
    _holePool->RecycleItems(holesShown_);
    holesShown_.Clear();
    const Ref<EquipGemDefine> holes = EquipTables::ToEquipGemDefine(row->grade);
    if (holes) {
        // Holes are numbered from 1. Show decides whether a hole is displayed for this piece, and
        // a refused cell returns to the pool at once, so HolesShown can be lower than the table's
        // maximum.
        for (int number = 1; number <= holes->max; ++number) {
            const Handle<EquipGemHole> cell = _holePool->GetItem();
            if (cell->Show(itemBase, number)) {
                holesShown_.Add(cell);
            } else {
                _holePool->RecycleItem(cell);
            }
        }
    }
    _holePool->ClearTmpRecycledItem();
}

void EquipAbstractInfo::ShowSavedProp(const wire::SC_ItemAddUpdate& oldItem,
                                      const wire::SC_ItemAddUpdate& newItem, bool isAdd) {
    // Named so that the two references below have an empty list to bind to that lives as long as
    // the function.
    const List<Ref<wire::Propertys>> none;
    const List<Ref<wire::Propertys>>& before = oldItem.equip ? oldItem.equip->props : none;
    const List<Ref<wire::Propertys>>& after = newItem.equip ? newItem.equip->props : none;
    const List<EquipChange> entries = Hero2EquipView::Changes(before, after);
    // Changes drops equal values and combat power, so a change of power alone ends here without
    // flight, sound or burst.
    if (entries.IsEmpty()) {
        return;
    }
    // Power counts for the burst, though the list leaves it out.
    Dict<int, std::pair<float, float>> values;
    // A key found on one side keeps 0 on the other: an attribute that is new with value 12 counts
    // as a rise from 0 to 12.
    for (const Ref<wire::Propertys>& prop : before) {
        values.GetOrAdd(prop->key).first = prop->value;
    }
    for (const Ref<wire::Propertys>& prop : after) {
        values.GetOrAdd(prop->key).second = prop->value;
    }
    // One rise is enough, even when other attributes fall: 10 to 15 and 8 to 5 together still give
    // the burst.
    bool rose = false;
    for (const auto& [key, pair] : values) {
        rose = rose || pair.second > pair.first;
    }
    // Where builds a new list, so the shared one stays as it is.
    List<Handle<Node>> markers = equipFlyEffect().Where(
        [](const Handle<Node>& marker) { return static_cast<bool>(marker); });
    if (markers.IsEmpty()) {
        ShowChanges(entries, isAdd, rose);
        return;
    }
    for (const Handle<Node>& marker : markers) {
        // An earlier flight left the marker at the icon; the reset sends it back to its own cell
        // so that it has a way to fly.
        marker->SetLocalPosition({});
        marker->SetActive(true);
        // The list appears when the marker arrives. By then this function has returned, so the
        // callback holds copies, and it tests the marker because its node may be gone.
        Tweens::Move(marker, icon->node()->Position(), 1)
            ->OnComplete({this, [this, marker, entries, isAdd, rose] {
                              if (marker) {
                                  marker->SetActive(false);
                              }
                              ShowChanges(entries, isAdd, rose);
                          }});
    }
}

void EquipAbstractInfo::ShowChanges(List<EquipChange> entries, bool isAdd, bool rose) {
    if (equipChangeView) {
        equipChangeView->Show(entries, isAdd);
    }
    // Played even when the header has no change list bound.
    AudioManagerExtension::PlaySound(Sound::beibao_xuanzhong);
    if (rose) {
        ShowEffect();
    }
}

void EquipAbstractInfo::ShowEffect() {
    for (const Handle<ParticleSystem>& particles : {effect, expondEffect}) {
        if (particles) {
            particles->Play();
        }
    }
}

// --- the information page ---------------------------------------------------------------------

void EquipInfoPanel::ShowData(const Ref<ItemBase>& itemBase, const Ref<Hero>& shownHero) {
    curItem = itemBase;
    hero = shownHero;
    info->ShowData(itemBase);
    // With a hero the scroll area shrinks to 370 to leave room for the buttons; without one it
    // takes 433. Clearing changeScoll keeps the height from the layout.
    if (changeScoll) {
        Scroll->SetSize({Scroll->Size().x, hero ? OPER_HEIGHT : NO_OPER_HEIGHT});
    }
    btns->SetActive(static_cast<bool>(hero));
    // The three pools are created together, so testing the first one answers for all of them.
    if (!attPool_) {
        attPool_.emplace(attMod->node(), attGrid, 0);
        magicPool_.emplace(magicMod->node(), magicGrid, 0);
        gemPool_.emplace(gemMod->node(), gemGird, 0);
    }

    attPool_->RecycleItems(atts_);
    atts_.Clear();
    HashSet<int> seen;
    const Ref<wire::EquipInfo>& equip = itemBase->itemData->equip;
    // The conditional yields a list of its own, which the loop keeps alive, so a piece without
    // equip data simply gives no rows.
    for (const Ref<wire::Propertys>& prop : equip ? equip->props : List<Ref<wire::Propertys>>()) {
        // The first value of a repeated key wins, and a key without a row in the property table is
        // skipped.
        if (!seen.Add(prop->key) || !ToPropertyDefine(prop->key)) {
            continue;
        }
        // The cast cuts off the fraction: 12.9 is shown as 12.
        const Handle<EquipAttrNameAndNum> row = attPool_->GetItem();
        row->ShowStr(UIUtils::PropertyName(prop->key),
                     std::to_string(static_cast<int>(prop->value)));
        atts_.Add(row);
    }
    attPool_->ClearTmpRecycledItem();

    magicPool_->RecycleItems(magics_);
    magics_.Clear();
    // The key is a slot and the value is empty while nothing is enchanted there. Such a slot still
    // gets a row, in its default look; a filled one shows the first entry of its parameter list.
    const Dict<int, std::optional<FumoData>> fumos = itemBase->PropsFumo();
    magicGrid->SetActive(!fumos.IsEmpty());
    NoMagic->SetActive(fumos.IsEmpty());
    if (fumos.IsEmpty()) {
        MagicText->SetText(Localized(Texts::NoEnchantSlot));
    }
    for (const auto& [slot, data] : fumos) {
        const Handle<FumoAttrUI> row = magicPool_->GetItem();
        if (data && !data->parasList.IsEmpty()) {
            row->SetData(data->parasList.First(), slot, 0);
        } else {
            row->Default(slot);
        }
        magics_.Add(row);
    }
    magicPool_->ClearTmpRecycledItem();

    gemPool_->RecycleItems(gems_);
    gems_.Clear();
    // A grade without a row in the table counts as having no holes and brings up the notice in
    // place of the grid.
    const Ref<EquipGemDefine> holes = EquipGemByQuality.Find(itemBase->ItemDefine()->grade);
    const int count = holes ? holes->max : 0;
    gemGird->SetActive(count > 0);
    NoGem->SetActive(count == 0);
    if (count == 0) {
        GemText->SetText(Localized(Texts::NoGemHole));
    }
    for (int hole = 1; hole <= count; ++hole) {
        // Here each hole up to the maximum gets a cell, and -1 tells the cell that no gem is set.
        const Ref<wire::EquipCellBean> bean = BlackSmithManager::GetGemBean(itemBase, hole);
        const Handle<UIGemItem> cell = gemPool_->GetItem();
        cell->ShowData(bean ? bean->valId : -1, hole);
        gems_.Add(cell);
    }
    gemPool_->ClearTmpRecycledItem();
}

void EquipInfoPanel::EquipChange() {
    if (!curItem || !hero) {
        return;
    }
    // Looking for candidates comes before the check of the hero, so a player with nothing to swap
    // is told that first.
    const List<Ref<ItemBase>> candidates = Items().GetItemByHeroPosition(curItem->GetBodyPart());
    if (candidates.IsEmpty()) {
        UIUtils::SimpleTips(Texts::NoGearToChange);
        return;
    }
    if (!HeroTrainManager::CanDress(*hero)) {
        UIUtils::SimpleTips(Texts::CannotChangeGear);
        return;
    }
    const Handle<ItemSelelctWindow> picker =
        UIManager::Instance().OpenWindow<ItemSelelctWindow>(PopUp);
    if (!picker) {
        return;
    }
    picker->ShowEquip(wire::ItemType::ItemOutfit, curItem->GetBodyPart(), curItem, candidates,
                      hero);
    // Assigned after opening, because the picker's DoEnable clears this callback.
    picker->equipSuccessAction = {this,
                                  [this](Ref<ItemBase> dressed) { EquipSuccessAction(dressed); }};
}

Task<> EquipInfoPanel::TakeOffEquip() {
    if (!curItem || !hero) {
        co_return;
    }
    if (!HeroTrainManager::CanDress(*hero)) {
        UIUtils::SimpleTips(Texts::CannotTakeOffGear);
        co_return;
    }
    // A refusal leaves the window open and silent. On success the slot is empty and there is no
    // piece left to show, so the window closes.
    if (!co_await Manager<ItemManager>().RemoveItemOnHero(curItem)) {
        co_return;
    }
    AudioManagerExtension::PlaySound(Sound::zhuangbei_quxiao);
    if (const Handle<EquipWindow> window = UIManager::Instance().FindWindow<EquipWindow>()) {
        window->FinishWindow();
    }
}

void EquipInfoPanel::EquipSuccessAction(const Ref<ItemBase>& itemBase) {
    // The handle is optional, since this panel also serves the bag, where no equipment window
    // surrounds it. The new piece opens on the information page.
    if (equipWindow) {
        equipWindow->ShowData(itemBase, hero, 0);
    }
}

// --- the window -------------------------------------------------------------------------------

void EquipWindow::DoEnable() {
    Listen(toggleGroup->OnSelect, &EquipWindow::OnSelect);
    // This is how a finished operation reaches the pages: they are refilled by Refresh.
    Listen(Items().OnItemChangeAction, &EquipWindow::Refresh);
}

// Keeps the mask from staying up when the window closes before a Refresh has removed it.
void EquipWindow::DoDisactive() { UICanvasRoot::HideMask(); }

// The hero must not be null. The neighbours are kept as ids in order of body position, so the
// arrows walk along the body and Step can look up the current object for each id.
void EquipWindow::ShowData(const Ref<ItemBase>& piece, const Ref<Hero>& shownHero, int select) {
    itemBase = piece;
    hero = shownHero;
    pageIndex = select;
    List<Ref<ItemBase>> worn = Items().GetItemOnHero(hero->Id());
    worn.SortBy([](const Ref<ItemBase>& item) { return item->ItemDefine()->position; });
    itemList = worn.Select([](const Ref<ItemBase>& item) { return item->id; });
    // The tabs report pages, and are chosen by their place.
    const int tab = toggleGroup->items().FindIndex(
        [&](const Handle<UIToggleItem>& item) { return ParseInt(item->value) == select; });
    // Selecting a tab relies on the toggle group to report back through OnSelect, which calls
    // Show. A page that has no tab is shown directly.
    if (tab >= 0) {
        toggleGroup->Select(tab);
    } else {
        Show(select);
    }
}

void EquipWindow::OnSelect(const std::string& value) {
    // Text that is not a number falls back to 0, the information page.
    pageIndex = TryParseInt(value).value_or(0);
    Show(pageIndex);
}

void EquipWindow::Show(int page) {
    leftBtnObj->SetActive(itemList.Count() > 1);
    rightBtnObj->SetActive(itemList.Count() > 1);
    infoPanel->SetActive(false);
    lvPanel->SetActive(false);
    magicPanel->SetActive(false);
    strengthPanel->SetActive(false);
    equipGemPanel->SetActive(false);
    // Tested after the pages are off, so without a piece the window shows none of them.
    if (!itemBase) {
        return;
    }
    switch (page) {
    case 1:
        strengthPanel->SetActive(true);
        strengthPanel->ShowData(itemBase);
        break;
    case 2:
        lvPanel->SetActive(true);
        lvPanel->ShowData(itemBase);
        break;
    case 3:
        magicPanel->SetActive(true);
        magicPanel->ShowData(itemBase);
        break;
    case 10:
        equipGemPanel->SetActive(true);
        // The gem page works from the hero and the body position, not from the piece.
        equipGemPanel->Show(hero, itemBase->ItemDefine()->position);
        break;
    default:
        infoPanel->SetActive(true);
        infoPanel->ShowData(itemBase, hero);
        break;
    }
}

void EquipWindow::Step(int by) {
    // Pieces taken off since the list was made are passed over.
    itemList = itemList.Where(
        [](std::int64_t uuid) { return static_cast<bool>(Items().GetItemBaseInHeroAndBag(uuid)); });
    // Also protects the remainder below from a division by zero.
    if (itemList.IsEmpty() || !itemBase) {
        return;
    }
    const int at = itemList.IndexOf(itemBase->id);
    const int count = itemList.Count();
    // Adding count before the second remainder wraps to the left, since C++ gives -1 % 5 as -1:
    // from place 0 of 5, a step of -1 gives -1, then 4. A step right from place 4 gives 0. If the
    // current piece has left the list, the walk restarts at place 0.
    const int next = ((at < 0 ? 0 : at + by) % count + count) % count;
    itemBase = Items().GetItemBaseInHeroAndBag(itemList[next]);
    Show(pageIndex);
}

void EquipWindow::OnLeftClick() { Step(-1); }

void EquipWindow::OnRightClick() { Step(1); }

void EquipWindow::Refresh() {
    if (!itemBase || !hero) {
        return;
    }
    // Searches by position and not by id, so the window follows the slot when another piece has
    // been put into it.
    const int position = itemBase->ItemDefine()->position;
    const Ref<ItemBase> now =
        Items().GetItemOnHero(hero->Id()).Find([&](const Ref<ItemBase>& item) {
            return item->ItemDefine()->position == position;
        });
    // An emptied slot changes nothing here; TakeOffEquip closes the window itself.
    if (!now) {
        return;
    }
    UICanvasRoot::HideMask();
    ShowData(now, hero, pageIndex);
}

void UIUtils::OpenEquipWindow(const Ref<ItemBase>& itemBase, const Ref<Hero>& hero) {
    if (const Handle<EquipWindow> window = UIManager::Instance().OpenWindow<EquipWindow>(PopUp)) {
        window->ShowData(itemBase, hero, 0);
    }
}

// --- the picker -------------------------------------------------------------------------------

void ItemSelelctWindow::DoEnable() {
    // Drops what an earlier opening left behind. Openers must therefore assign both after
    // OpenWindow, never before.
    EquipView = nullptr;
    equipSuccessAction = nullptr;
}

void ItemSelelctWindow::ShowEquip(wire::ItemType itemType, ItemBase::BodyPart part,
                                  const Ref<ItemBase>&, List<Ref<ItemBase>> pieces,
                                  const Ref<Hero>& shownHero) {
    bodyPart = part;
    hero = shownHero;
    // Sorts by grade, then level, highest first: grade 4 at level 20 gives -4020 and comes before
    // grade 3 at level 99 with -3099. This holds while levels stay below 1000. The list is a copy,
    // so the caller's order is untouched.
    pieces.SortBy([](const Ref<ItemBase>& piece) {
        const int level = piece->itemData->equip ? piece->itemData->equip->level : 0;
        return -(piece->ItemDefine()->grade * 1000 + level);
    });
    list = pieces;
    // The best piece is preselected; with an empty list nothing is chosen, which Refresh and
    // EquipBtnClick both test for.
    selectItem = list.GetOr(0);
    if (itemType == wire::ItemType::ItemOutfit) {
        title->SetText("");
    }
    Refresh();
}

void ItemSelelctWindow::Refresh() {
    if (selectItem) {
        const Ref<ItemShowControler> controler =
            itemShow->SetConfigId(static_cast<int>(selectItem->ModelID()), 0, true);
        if (selectItem->itemData->equip) {
            controler->SetItemLevel(selectItem->itemData->equip->level);
        }
        // Collecting by key leaves one line per attribute; for a repeated key the last value
        // stays, while the information page keeps the first.
        Dict<int, float> props;
        if (selectItem->itemData->equip) {
            for (const Ref<wire::Propertys>& prop : selectItem->itemData->equip->props) {
                props.Set(prop->key, prop->value);
            }
        }
        // Cleared first, so labels beyond the new piece's attributes do not keep old text.
        for (const Handle<Label>& text : attrText) {
            text->SetText("");
        }
        int i = 0;
        for (const auto& [key, value] : props) {
            if (!attrText.HasIndex(i)) {
                Log::Error("ItemSelectWindow:Refresh ItemSelectWindow:Refresh");
                break;
            }
            attrText[i]->SetText(Format("<color=#7795BC>{0}: </color>{1}",
                                        UIUtils::PropertyName(key), GeneralNumber(value)));
            ++i;
        }
    }
    // Runs even for a mere change of choice, because the highlight is set per cell in ListUpdate.
    uGUIListView->UpdateList<Ref<ItemBase>, ItemShow>(
        list,
        {this, [this](Ref<ItemBase> piece, Handle<ItemShow> cell) { ListUpdate(piece, cell); }});
}

void ItemSelelctWindow::ListUpdate(const Ref<ItemBase>& piece, const Handle<ItemShow>& cell) {
    if (!cell) {
        return;
    }
    if (cell->selectImg) {
        cell->selectImg->SetEnabled(selectItem && piece->id == selectItem->id);
    }
    if (piece->itemData->equip) {
        cell->GetControler()->SetItemLevel(piece->itemData->equip->level);
    }
    if (cell->viewNum) {
        cell->viewNum->SetText("");
    }
    // The piece is read from the cell at the moment of the click, so the callback needs no copy of
    // its own.
    cell->OnItemClickedAction = {this, [this, cell] { ClickItem(cell); }};
}

void ItemSelelctWindow::ClickItem(const Handle<ItemShow>& cell) {
    selectItem = cell->itemBase;
    Refresh();
}

Task<> ItemSelelctWindow::EquipBtnClick() {
    if (!hero || !selectItem) {
        co_return;
    }
    // Held locally, because the player can pick another piece while the request is under way.
    const Ref<ItemBase> chosen = selectItem;
    // Copying the message shares its property objects, so they are copied as well; otherwise the
    // update could alter the values to compare against.
    wire::HeroInfoOne before = *hero->dynamicData();
    before.props = before.props.Select(
        [](const Ref<wire::Propertys>& prop) { return Share(wire::Propertys(*prop)); });
    const int heroId = hero->Id();
    // On failure the picker stays open with its choice.
    if (!co_await Manager<ItemManager>().DressItem(chosen, heroId)) {
        co_return;
    }
    // Hero and piece are fetched again by id after the wait, since the objects from before may be
    // outdated. EquipView is set when a hero's slot opened the picker, and absent when the
    // information page did.
    const Ref<Hero> now = Manager<HeroTrainManager>().GetHeroById(heroId);
    if (EquipView && now) {
        EquipView->ShowEquipAnimation(before, *now->dynamicData(), true);
    }
    AudioManagerExtension::PlaySound(Sound::zhuangbei_tianjia);
    if (equipSuccessAction) {
        equipSuccessAction(Items().GetItemBaseByID(chosen->id));
    }
    FinishWindow();
}

}  // namespace r47
