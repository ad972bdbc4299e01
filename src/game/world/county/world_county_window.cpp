/*
 * Shows the armies of one county town and lets the lord change them. InitWindow turns a server
 * answer into rows, keeps or picks the current row and opens the panel for its kind: a system army
 * gets the info panel with its orders, a dispatch place gets the buttons that lead to choosing
 * heroes and then soldiers. The hero and soldier steps work on tempArmyInfoList, with
 * curArmyInfoItem as the slot being filled, and only OnClick_Confirm sends the result through
 * CountyManager. Clicked list items call back into the window, which then redraws the lists. The
 * soldier step relies on the hero step having filled the slots first.
 */
#include "game/world/county/world_county_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_show.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/soldier.h"
#include "net/wire/worldmap.h"
#include "texts/world_contest.h"
#include "texts/world_ops.h"
#include "ui/effects/ui_effects.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/icons.h"
#include "ui/utils/rich_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;
using DataType = CountyArmyData::DataType;

// The cost texts' resources by item id, and the length of cost list from which each is read.
constexpr int WoodId = 14;
constexpr int FoodId = 13;
constexpr int IronId = 16;
constexpr int StoneId = 15;

// Adds null slots until the list has MaxHeroes entries, so that the grid also draws the unfilled
// places. A list that is already long enough comes back unchanged.
List<Ref<wire::SysArmyGroupInfo>> PaddedToFive(List<Ref<wire::SysArmyGroupInfo>> slots) {
    while (slots.Count() < WorldCountyWindow::MaxHeroes) {
        slots.Add(nullptr);
    }
    return slots;
}

// Reads a cost by item id, but only from a list of at least fromLength entries. With two entries,
// a call for iron with fromLength 3 gives 0 without searching, while food with fromLength 2 is
// looked up. An id that is not found also gives 0.
int CostOf(const List<Ref<wire::Xiaohao>>& costs, int itemId, int fromLength) {
    if (costs.Count() < fromLength) {
        return 0;
    }
    const Ref<wire::Xiaohao> cost =
        costs.Find([&](const Ref<wire::Xiaohao>& each) { return each && each->itemId == itemId; });
    return cost ? cost->itemNum : 0;
}

// May be null, so the callers test the handle before they send an order.
Handle<CountyManager> County() { return FindManager<CountyManager>(); }

}  // namespace

R47_COMPONENT(CountyArmyListItem, BaseListViewItem,
              Fields(name, power, icon, iconBg, addObj, armyObj, selectedObj, window),
              Methods(OnClick_SelectItem));
R47_COMPONENT(CountyArmyListInfoItem, EasyGridItem,
              Fields(heroShow, soldierName, soldierCount, workObj, idleObj, litObj, selectBtn,
                     window),
              Methods(OnClick_Select));
R47_COMPONENT(CountyPowerListItem, EasyGridItem, Fields(name, leftLv, rightLv, maxLv));
R47_COMPONENT(CountyHeroListItem, BaseListViewItem, Fields(heroShow, selectObj, window),
              Methods(OnClick_Select));
R47_COMPONENT(CountySoldierListItem, BaseListViewItem,
              Fields(name, count, icon, iconBg, litObj, window), Methods(OnClick_Select));
R47_RECORD(WorldCountyWindow::UI,
           Fields(btnPanel, infoPanel, heroPanel, soldierPanel, listView, armyGrid));
R47_RECORD(WorldCountyWindow::ButtonPanel, Fields(btnGroup1, btnGroup2));
R47_RECORD(WorldCountyWindow::InfoPanel,
           Fields(listView, cdBtnEffect, wood, food, iron, stone, soldierUpCD));
R47_RECORD(WorldCountyWindow::HeroPanel, Fields(listView));
R47_RECORD(WorldCountyWindow::SoldierPanel,
           Fields(listView, tabGroup, sliderPro, curSoldierName, curSoldierNum));
// The handler names listed here are spelled as in the definitions, OnClcik_GoldRecruit included,
// so a rename has to change both places.
R47_COMPONENT(WorldCountyWindow, WindowBase,
              Fields(ui, buttonPanel, infoPanel, heroPanel, soldierPanel),
              Methods(OnClick_SwitchPanel, OnClick_Recruit, OnClcik_GoldRecruit, OnClick_PowerUP,
                      OnClick_RecallArmy, OnClick_Next, OnClick_Back, OnChange_SoldierNum,
                      OnClick_Confirm, OnClick_Close));

// The army list's row.

void CountyArmyListItem::SetData(const Any& value, Handle<ListView> listView) {
    BaseListViewItem::SetData(value, listView);
    data = value.AsOr<Ref<CountyArmyData>>();
    UpdateInfo();
}

// A missing row and a free place both count as holding no army and show only the add mark. The
// early return also guards the read of soldierInfo[0] below, which HoldsArmy has proved to be
// filled.
void CountyArmyListItem::UpdateInfo() {
    const bool holds = data && data->HoldsArmy();
    addObj->SetActive(!holds);
    armyObj->SetActive(holds);
    selectedObj->SetActive(data && data->selected);
    if (!holds) {
        return;
    }
    // The hero in the first slot stands for the whole army: the row takes its name and icon from
    // him. A hero that the table lacks leaves the name blank.
    const Ref<HeroDefine> hero = ToHeroDefine.Find(data->soldierInfo[0]->heroId);
    name->SetText(hero ? HeroNameWithColor(hero) + "  " + Localized(Texts::CountyArmy) : "");
    power->SetText(Format("{0}", data->power));
    HeroHead::ShowOrEmpty(iconBg, icon, hero, HeroHead::NoFrame);
}

void CountyArmyListItem::OnClick_SelectItem() {
    if (window && data) {
        window->SelectArmyData(data);
    }
}

// A slot of the army shown.

void CountyArmyListInfoItem::SetData(const Any& value) {
    data = value.AsOr<Ref<wire::SysArmyGroupInfo>>();
    UpdateInfo();
}

void CountyArmyListInfoItem::UpdateInfo() {
    workObj->SetActive(data != nullptr);
    idleObj->SetActive(data == nullptr);
    // A slot can be clicked only while soldiers are being given out; SwitchPanel sets tempEditFlag
    // for the soldier panel alone.
    selectBtn->SetInteractable(data && window && window->tempEditFlag);
    // Compares references, not hero ids. This works because the grid receives the very slot
    // objects of tempArmyInfoList, one of which is curArmyInfoItem.
    litObj->SetActive(data && window && window->tempEditFlag && window->curArmyInfoItem == data);
    if (!data) {
        return;
    }
    heroShow->SetHeroDefine(ToHeroDefine.Find(data->heroId), data->level);
    // A hero may stand in a slot without a soldier type; the count is then cleared too, so that no
    // number from an earlier slot stays in a reused item.
    if (data->soldId == 0) {
        soldierName->SetText(Localized(Texts::OpsNoSoldiers));
        soldierCount->SetText("");
        return;
    }
    const Ref<SoldierDefine> soldier = ToSoldierDefine.Find(data->soldId);
    soldierName->SetText(soldier ? Localized(soldier->nameId) : "");
    soldierCount->SetText(Format("{0}/{1}", data->soldNum, data->soldNumMax));
}

void CountyArmyListInfoItem::OnClick_Select() {
    if (window && data) {
        window->SelectArmyInfoItem(data);
    }
}

// A system army's slot with its power-up.

void CountyPowerListItem::SetData(const Any& value) {
    data = value.AsOr<Ref<wire::SysArmyGroupInfo>>();
    UpdateInfo();
}

void CountyPowerListItem::UpdateInfo() {
    if (!data) {
        return;
    }
    const Ref<HeroDefine> hero = ToHeroDefine.Find(data->heroId);
    name->SetText(hero ? UIUtils::GetColoredNameOfHero(hero) : "");
    leftLv->SetText(Format("Lv{0}", data->level));
    rightLv->SetText(Format("Lv{0}", data->level + 1));
    // The level cap shown is the lord's level plus 10: a lord of level 30 gives 40. Without player
    // data the lord counts as level 0 and the label reads 10.
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const int lordLevel = player && player->mPlayerData() ? player->mPlayerData()->playerLevel : 0;
    maxLv->SetText(Format("{0}", lordLevel + 10));
}

// A hero to choose.

void CountyHeroListItem::SetData(const Any& value, Handle<ListView> listView) {
    BaseListViewItem::SetData(value, listView);
    data = value.AsOr<Ref<Hero>>();
    UpdateInfo();
    UpdateSelect();
}

void CountyHeroListItem::UpdateInfo() {
    if (data) {
        heroShow->SetHero(data);
    }
}

// The mark follows the window's list of chosen heroes, so it is right only if the list is redrawn
// after each change, as SelectHero does.
void CountyHeroListItem::UpdateSelect() {
    selectObj->SetActive(data && window && window->IsJoin(data));
}

void CountyHeroListItem::OnClick_Select() {
    if (window && data) {
        window->SelectHero(data);
    }
}

// A soldier type to give.

void CountySoldierListItem::SetData(const Any& value, Handle<ListView> listView) {
    BaseListViewItem::SetData(value, listView);
    data = value.AsOr<Ref<Soldier>>();
    UpdateInfo();
}

void CountySoldierListItem::UpdateInfo() {
    if (!data) {
        return;
    }
    const Ref<SoldierDefine> row = ToSoldierDefine.Find(data->soldierId);
    name->SetText(row ? Localized(row->nameId) : "");
    // This is the number still left for the current hero, as worked out by UpdateSoldierList, not
    // the lord's whole stock.
    count->SetText(Format("{0}", data->num));
    icon->SetSprite(row ? AC_UI::GetAssetFromUI<Sprite>(row->iconName) : nullptr);
    iconBg->SetSprite(UIUtils::GetSoldierIconBgByConfig(row));
    // Matches by soldier id because UpdateSoldierList creates new Soldier objects each time, so a
    // reference kept from an earlier list would match no row.
    litObj->SetActive(window && window->curSoldier &&
                      window->curSoldier->soldierId == data->soldierId);
}

void CountySoldierListItem::OnClick_Select() {
    if (window && data) {
        window->SelectSoldier(data);
    }
}

// The window.

void WorldCountyWindow::DoEnable() {
    Listen(soldierPanel.tabGroup->OnSelect, &WorldCountyWindow::OnTabSelect);
    soldierPanel.sliderPro->onValueChanged.Add(WhileEnabled(),
                                               [this](float value) { OnChange_SoldierNum(value); });
}

// Rows come in a fixed order: system armies, dispatched armies, then free places. Null armies in
// the answer are skipped. The first row matters, since UpdateArmyData falls back to it.
List<Ref<CountyArmyData>> WorldCountyWindow::BuildArmyData(const wire::SC_SysArmyDef& answer,
                                                           int dispatchPlaces) {
    List<Ref<CountyArmyData>> rows;
    for (const Ref<wire::SysArmyInfo>& army : answer.armyRobot) {
        if (!army) {
            continue;
        }
        rows.Add(Share(CountyArmyData{.dataType = DataType::Robot,
                                      .armyId = army->armyId,
                                      .power = army->power,
                                      .time = army->soldEndTime,
                                      .soldierInfo = army->sold,
                                      .xiaohao = army->xiaohao}));
    }
    HashSet<int> used;
    for (const Ref<wire::DispatchArmyInfo>& army : answer.armyDispatch) {
        if (!army) {
            continue;
        }
        used.Add(army->armyId);
        rows.Add(Share(CountyArmyData{.dataType = DataType::Player,
                                      .armyId = army->armyId,
                                      .power = army->power,
                                      .soldierInfo = PaddedToFive(army->sold)}));
    }
    // The free places take the slot numbers that no dispatched army holds, so that a dispatch to
    // one never overwrites an army that stands there.
    int count = used.Count();
    // With 3 places and one army in slot 2, count starts at 1: number 1 is added, 2 is skipped, 3
    // is added and the loop ends. If the armies already fill the places, no free row is added.
    for (int number = 1; count < dispatchPlaces; ++number) {
        if (used.Contains(number)) {
            continue;
        }
        // The slot list stays empty, which makes HoldsArmy false and marks the place as free.
        rows.Add(Share(CountyArmyData{.dataType = DataType::Player, .armyId = number}));
        ++count;
    }
    return rows;
}

// Also serves as the refresh while the window is open. UpdateArmyData has to run first because it
// guarantees a non-null curArmyData, which the last call dereferences. An answer that arrives
// during editing drops the unfinished choice and returns to the row's first panel.
void WorldCountyWindow::InitWindow(const Ref<wire::SC_SysArmyDef>& answer) {
    if (!answer) {
        return;
    }
    data = answer;
    UpdateArmyData();
    UpdateLeftListView();
    UpdateTopListView();
    ShowPanelOf(*curArmyData);
}

// Rebuilding creates new row objects, so the army shown before is found again by id and type. Both
// are needed: a system army and a dispatch slot can carry the same number.
void WorldCountyWindow::UpdateArmyData() {
    const int previous = curArmyData ? curArmyData->armyId : 0;
    const DataType previousType = curArmyData ? curArmyData->dataType : DataType::Robot;
    armyDatas = BuildArmyData(*data, TabtoyLoader::GlobalConfig()->xianchArmyDispatchNum);
    Ref<CountyArmyData> shown;
    if (curArmyData) {
        shown = armyDatas.Find([&](const Ref<CountyArmyData>& row) {
            return row->armyId == previous && row->dataType == previousType;
        });
    }
    curArmyData = shown ? shown : armyDatas.GetOr(0);
    if (!curArmyData) {
        // A town without armies or places still shows its (empty) list.
        curArmyData = New<CountyArmyData>();
        // The default type is Robot, which would open the info panel; Player leads to the dispatch
        // buttons instead.
        curArmyData->dataType = DataType::Player;
    }
    // New rows start unselected, so marking this one leaves exactly one row selected.
    curArmyData->selected = true;
}

// Expects a row of armyDatas, not null: the mark is set by comparing references and the entry is
// dereferenced at the end. The list item checks for null before calling.
void WorldCountyWindow::SelectArmyData(const Ref<CountyArmyData>& entry) {
    curArmyData = entry;
    for (const Ref<CountyArmyData>& row : armyDatas) {
        row->selected = row == entry;
    }
    UpdateLeftListView();
    UpdateTopListView();
    ShowPanelOf(*entry);
}

void WorldCountyWindow::ShowPanelOf(const CountyArmyData& entry) {
    SwitchPanel(entry.dataType == DataType::Player ? ButtonPanelId : InfoPanelId);
}

// Drops the heroes and slots chosen so far, so that a choice begun for one army does not carry
// over to the next.
void WorldCountyWindow::UpdateLeftListView() {
    selectedList.Clear();
    tempArmyInfoList.Clear();
    curArmyInfoItem = nullptr;
    ui.listView->UpdateList(armyDatas);
}

// Without an argument the grid shows the current row's stored slots. The editing steps pass
// tempArmyInfoList, so the grid shows the draft before it is confirmed.
void WorldCountyWindow::UpdateTopListView(const List<Ref<wire::SysArmyGroupInfo>>* slots) {
    const List<Ref<wire::SysArmyGroupInfo>> shown =
        slots ? *slots
              : (curArmyData ? curArmyData->soldierInfo : List<Ref<wire::SysArmyGroupInfo>>());
    ui.armyGrid->UpdateList(PaddedToFive(shown));
}

// Shows one panel and fills it. The info and hero panels read curArmyData without a test, so a row
// must be current before they are opened.
void WorldCountyWindow::SwitchPanel(int panelId) {
    ui.btnPanel->SetActive(panelId == ButtonPanelId);
    ui.infoPanel->SetActive(panelId == InfoPanelId);
    ui.heroPanel->SetActive(panelId == HeroPanelId);
    ui.soldierPanel->SetActive(panelId == SoldierPanelId);
    // Set before the panel is filled, because the slot items read this flag when the grid is
    // redrawn during the filling.
    tempEditFlag = panelId == SoldierPanelId;
    switch (panelId) {
    case ButtonPanelId:
        // A free place offers a dispatch; a place with an army offers a change and a recall.
        SwitchBtnGroup(curArmyData && curArmyData->HoldsArmy() ? 1 : 0);
        break;
    case InfoPanelId:
        UpdateInfoPanel();
        break;
    case HeroPanelId:
        UpdateHeroPanelList(true);
        break;
    case SoldierPanelId:
        // The stock has to be collected first: UpdateSoldierList only filters and reduces what
        // UpdateIdleSoldier has gathered.
        UpdateIdleSoldier();
        UpdateSoldierList();
        break;
    default:
        break;
    }
}

void WorldCountyWindow::SwitchBtnGroup(int groupId) {
    buttonPanel.btnGroup1->SetActive(groupId == 0);
    buttonPanel.btnGroup2->SetActive(groupId == 1);
}

void WorldCountyWindow::UpdateInfoPanel() {
    // The last argument is the list length from which each cost counts: a list of two entries can
    // show wood and food, while iron and stone stay 0.
    const List<Ref<wire::Xiaohao>>& costs = curArmyData->xiaohao;
    infoPanel.wood->SetText(Format("{0}", CostOf(costs, WoodId, 1)));
    infoPanel.food->SetText(Format("{0}", CostOf(costs, FoodId, 2)));
    infoPanel.iron->SetText(Format("{0}", CostOf(costs, IronId, 3)));
    infoPanel.stone->SetText(Format("{0}", CostOf(costs, StoneId, 4)));
    // Switched on before the countdown is set up, because the end callback switches both off;
    // doing it afterwards could undo a callback that had already run.
    infoPanel.soldierUpCD->node()->SetActive(true);
    infoPanel.cdBtnEffect->SetStatus(true, true);
    UIUtils::SetCountDownTimeWithEnd(infoPanel.soldierUpCD, curArmyData->time,
                                     {this, [this] {
                                          infoPanel.soldierUpCD->node()->SetActive(false);
                                          infoPanel.cdBtnEffect->SetStatus(false, false);
                                      }});
    infoPanel.listView->UpdateList(curArmyData->soldierInfo.Where(
        [](const Ref<wire::SysArmyGroupInfo>& slot) { return slot != nullptr; }));
}

// Orders.

bool WorldCountyWindow::Check_SoldierIsFull() {
    // Empty slots count as full, so an army without any filled slot is full as well. Slots of
    // 80/100 and 100/100 are not full, and the order may go out. Besides returning the result,
    // this shows the tip when it is true.
    const bool full = !curArmyData || curArmyData->soldierInfo.All([](const auto& slot) {
        return !slot || slot->soldNum >= slot->soldNumMax;
    });
    if (full) {
        UIUtils::SimpleTips(Localized(Texts::CountyRanksFull));
    }
    return full;
}

// Only sends the order. The numbers on screen change when a new description of the town reaches
// InitWindow.
void WorldCountyWindow::OnClick_Recruit() {
    if (curArmyData && !Check_SoldierIsFull()) {
        if (const Handle<CountyManager> county = County()) {
            county->Send_Order(curArmyData->armyId, 0);
        }
    }
}

void WorldCountyWindow::OnClcik_GoldRecruit() {
    if (curArmyData && !Check_SoldierIsFull()) {
        if (const Handle<CountyManager> county = County()) {
            county->Send_Order(curArmyData->armyId, 1);
        }
    }
}

// Unlike the two recruit orders, this one is not held back by full ranks.
void WorldCountyWindow::OnClick_PowerUP() {
    if (curArmyData) {
        if (const Handle<CountyManager> county = County()) {
            county->Send_Order(curArmyData->armyId, 2);
        }
    }
}

void WorldCountyWindow::OnClick_RecallArmy() {
    if (curArmyData) {
        if (const Handle<CountyManager> county = County()) {
            // No slots are passed, so the empty default list goes out, which recalls the army.
            county->Send_Dispatch(curArmyData->armyId);
        }
    }
}

// Heroes.

bool WorldCountyWindow::IsJoin(const Ref<Hero>& hero) const {
    // Matches by hero id; a null hero is never chosen.
    return hero &&
           selectedList.Exists([&](const Ref<Hero>& each) { return each->Id() == hero->Id(); });
}

// Offers the idle heroes plus those already in the current army, who could otherwise not be kept
// or taken out. With takeOver the army's heroes also become the starting choice.
void WorldCountyWindow::UpdateHeroPanelList(bool takeOver) {
    List<Ref<Hero>> heroes;
    const Handle<HeroTrainManager> train = FindManager<HeroTrainManager>();
    if (train) {
        heroes = train->heroList.Where([](const Ref<Hero>& hero) {
            return hero->dynamicData() && hero->dynamicData()->state == wire::HeroState::Idle;
        });
    }
    for (const Ref<wire::SysArmyGroupInfo>& slot : curArmyData->soldierInfo) {
        const Ref<Hero> hero = slot && train ? train->GetHeroById(slot->heroId) : nullptr;
        if (!hero) {
            continue;
        }
        // A hero of the army who is also idle is already in the list and must not appear twice.
        if (!heroes.Contains(hero)) {
            heroes.Add(hero);
        }
        // The IsJoin test keeps a hero from being added again when the panel is reopened from the
        // soldier step. The army's own slot object goes in, so it keeps its soldiers until they
        // are edited.
        if (takeOver && !IsJoin(hero)) {
            selectedList.Add(hero);
            tempArmyInfoList.Add(slot);
        }
    }
    heroPanel.listView->UpdateList(heroes);
}

// Toggles a hero: a chosen one is removed, another is added while there is room. With MaxHeroes
// chosen, a further hero is ignored.
void WorldCountyWindow::SelectHero(const Ref<Hero>& hero) {
    if (!hero || !hero->dynamicData()) {
        return;
    }
    const int heroId = hero->Id();
    if (IsJoin(hero)) {
        // selectedList and tempArmyInfoList must change together, one slot for each chosen hero.
        // The slots need no null test here because only filled ones are ever added.
        selectedList.RemoveAll([&](const Ref<Hero>& each) { return each->Id() == heroId; });
        tempArmyInfoList.RemoveAll(
            [&](const Ref<wire::SysArmyGroupInfo>& slot) { return slot->heroId == heroId; });
    } else if (selectedList.Count() < MaxHeroes) {
        selectedList.Add(hero);
        // The new slot has no soldiers yet; the hero's troop value becomes the upper limit for the
        // slider.
        tempArmyInfoList.Add(Share(wire::SysArmyGroupInfo{.heroId = heroId,
                                                          .soldNumMax = hero->dynamicData()->troop,
                                                          .level = hero->dynamicData()->level}));
    }
    // Called without takeOver, since otherwise a hero of the army who has just been removed would
    // be put straight back.
    UpdateHeroPanelList(false);
    UpdateTopListView(&tempArmyInfoList);
}

void WorldCountyWindow::OnClick_Next() {
    // Soldiers are given to chosen heroes: with none chosen the hero panel stays.
    if (tempArmyInfoList.IsEmpty()) {
        return;
    }
    // Set before the panel opens, because filling the soldier panel selects a soldier type and
    // writes it into this slot.
    curArmyInfoItem = tempArmyInfoList[0];
    SwitchPanel(SoldierPanelId);
    // Selecting a soldier already redraws the grid, but a tab without soldiers selects none; this
    // call makes the slots clickable in that case too.
    UpdateTopListView(&tempArmyInfoList);
}

void WorldCountyWindow::OnClick_Back() {
    SwitchPanel(HeroPanelId);
    curArmyInfoItem = nullptr;
    // Redrawn after the switch has cleared the edit flag, so that the slots lose their highlight
    // and stop taking clicks.
    UpdateTopListView(&tempArmyInfoList);
}

// Soldiers.

void WorldCountyWindow::UpdateIdleSoldier() {
    // Starts the distribution afresh: what was given to heroes on an earlier visit to the panel is
    // forgotten.
    idleSoldiers.Clear();
    useSoldiers.Clear();
    for (const auto& [soldierId, trainable] : Soldier::GetSoldierUnlockState()) {
        if (trainable) {
            // Trainable types are entered with 0, so they are listed even when the lord has none
            // idle. Idle groups are then added on top: groups of 300 and 200 of one type give 0 +
            // 300 + 200 = 500.
            idleSoldiers.Add(New<Soldier>(soldierId, 0));
        }
    }
    if (const Handle<SoldierManager> soldiers = FindManager<SoldierManager>()) {
        for (const Ref<Soldier>& group : soldiers->GetIdleSoldier()) {
            const Ref<Soldier> entry = idleSoldiers.Find(
                [&](const Ref<Soldier>& each) { return each->soldierId == group->soldierId; });
            if (entry) {
                entry->num += group->num;
            } else {
                idleSoldiers.Add(New<Soldier>(group->soldierId, group->num));
            }
        }
    }
}

// Lists the soldiers of the current tab with the number still free for the current hero, then
// selects the first. Types that the table lacks are left out.
void WorldCountyWindow::UpdateSoldierList() {
    List<Ref<Soldier>> shown;
    for (const Ref<Soldier>& entry : idleSoldiers) {
        const Ref<SoldierDefine> row = ToSoldierDefine.Find(entry->soldierId);
        if (!row || row->type != soldierType) {
            continue;
        }
        int left = entry->num;
        for (const auto& [heroId, given] : useSoldiers) {
            // Takes off only what other heroes were given, since the current hero may redistribute
            // his own share. Of 500 idle, with 150 given to another hero and 100 to this one, 350
            // are shown.
            if (given->soldierId == entry->soldierId &&
                heroId != (curArmyInfoItem ? curArmyInfoItem->heroId : 0)) {
                left -= given->num;
            }
        }
        shown.Add(New<Soldier>(entry->soldierId, std::max(0, left)));
    }
    curSoldier = nullptr;
    if (!shown.IsEmpty()) {
        SelectSoldier(shown[0]);
    } else {
        soldierPanel.curSoldierName->SetText("");
        soldierPanel.sliderPro->SetMaxValue(0);
        soldierPanel.sliderPro->SetValueWithoutNotify(0);
        ShowSoldierCount();
    }
    // Comes after the selection, so that the new rows are drawn with the new curSoldier lit.
    soldierPanel.listView->UpdateList(shown);
}

void WorldCountyWindow::OnTabSelect(std::string value) {
    // A tab value that is not a number selects type 0.
    OnClick_SoldierTab(TryParseInt(value).value_or(0));
}

void WorldCountyWindow::OnClick_SoldierTab(int typeId) {
    soldierType = typeId;
    UpdateSoldierList();
}

// Gives the type to the current slot, sets the slider's range and stores the starting number. The
// entry's num must already be the remainder from UpdateSoldierList, because it limits the slider.
void WorldCountyWindow::SelectSoldier(const Ref<Soldier>& entry) {
    curSoldier = entry;
    if (!entry || !curArmyInfoItem) {
        return;
    }
    curArmyInfoItem->soldId = entry->soldierId;
    const int heroId = curArmyInfoItem->heroId;
    // Each hero has one entry, whose type is replaced in place, so a hero never counts against two
    // soldier types.
    if (const Ref<Soldier>* given = useSoldiers.Find(heroId)) {
        (*given)->soldierId = entry->soldierId;
    } else {
        useSoldiers.Set(heroId, New<Soldier>(entry->soldierId, 0));
    }
    // The smaller of stock and hero's limit: 350 left and room for 200 gives a slider up to 200.
    const int most = std::min(entry->num, curArmyInfoItem->soldNumMax);
    soldierPanel.sliderPro->SetWholeNumbers(true);
    soldierPanel.sliderPro->SetMinValue(0);
    soldierPanel.sliderPro->SetMaxValue(static_cast<float>(std::max(0, most)));
    const float start = most > 1 ? 1.0F : 0.0F;
    // Setting the value this way raises no change event, so OnChange_SoldierNum is called
    // directly. It updates only an existing useSoldiers entry, which is why the entry is made
    // above.
    soldierPanel.sliderPro->SetValueWithoutNotify(start);
    OnChange_SoldierNum(start);
    const Ref<SoldierDefine> row = ToSoldierDefine.Find(entry->soldierId);
    soldierPanel.curSoldierName->SetText(row ? Localized(row->nameId) : "");
    soldierPanel.listView->UpdateList();
}

// The slot has to change first: SelectSoldier writes into it, and UpdateSoldierList leaves its
// hero's share out of the deduction.
void WorldCountyWindow::SelectArmyInfoItem(const Ref<wire::SysArmyGroupInfo>& slot) {
    curArmyInfoItem = slot;
    SelectSoldier(curSoldier);
    UpdateSoldierList();
    UpdateTopListView(&tempArmyInfoList);
}

// Stores the number twice: in the slot, which is what gets sent, and in useSoldiers, which lowers
// what the other heroes can still take.
void WorldCountyWindow::OnChange_SoldierNum(float value) {
    if (!curArmyInfoItem) {
        return;
    }
    const int count = static_cast<int>(value);
    curArmyInfoItem->soldNum = count;
    if (const Ref<Soldier>* given = useSoldiers.Find(curArmyInfoItem->heroId)) {
        (*given)->num = count;
    }
    ShowSoldierCount();
    UpdateTopListView(&tempArmyInfoList);
}

void WorldCountyWindow::ShowSoldierCount() {
    const int count = curArmyInfoItem ? curArmyInfoItem->soldNum : 0;
    // The limit is read back from the slider, so its maximum must be set before this is called.
    soldierPanel.curSoldierNum->SetText(
        Format("{0}/{1}", count, static_cast<int>(soldierPanel.sliderPro->MaxValue())));
}

void WorldCountyWindow::OnClick_Confirm() {
    if (!curArmyData) {
        return;
    }
    // An empty list would pass the check below and go out as a recall; OnClick_Next prevents this
    // by not opening the soldier panel without a hero.
    curArmyData->soldierInfo = tempArmyInfoList;
    // One hero without soldiers stops the whole dispatch: slots with 120 and 0 soldiers show the
    // tip and nothing is sent.
    if (curArmyData->soldierInfo.Exists(
            [](const auto& slot) { return slot && slot->soldNum < 1; })) {
        UIUtils::SimpleTips(Localized(Texts::CountyNoSoldiers));
        return;
    }
    if (const Handle<CountyManager> county = County()) {
        county->Send_Dispatch(curArmyData->armyId, curArmyData->soldierInfo);
    }
}

void WorldCountyWindow::OnClick_Close() {
    // Forgets the current row, so that a later InitWindow on this window starts at the first row
    // instead of looking for the army shown last.
    curArmyData = nullptr;
    FinishWindow();
}

}  // namespace r47
