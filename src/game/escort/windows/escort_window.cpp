/*
 * Runs the window of the lord's own convoy, from choosing a cart to setting out. DoEnable clears
 * the old choices and Init asks the server for data, which comes back through the Refresh methods,
 * the state before the carts. RefreshCar picks a cart and selects its cell; that leads through
 * OnClick_SelectCar to a request for the destination, which RefreshTarget shows. StartAllowed
 * joins the state with the chosen cart, destination and army, and RefreshStartBtn puts the result
 * on the button.
 */
#include "game/escort/windows/escort_window.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/toggle.h"
#include "game/common/army/army_formation.h"
#include "game/common/faces/army.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/player/additive_type_define.h"
#include "game/escort/escort_manager.h"
#include "game/escort/escort_tables.h"
#include "net/wire/common.h"
#include "texts/drill_ground.h"
#include "texts/escort.h"
#include "texts/heroes.h"
#include "ui/effects/ui_effects.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(EscortCarItem, EasyGridItem, Fields(icon, name, effect, escortingObj, toggle, window),
              Methods(OnClick_Select));
R47_COMPONENT(EscortGenItem, EasyGridItem, Fields(icon, iconBg, lv),
              Optional(name, soldierName, soldierCount));
R47_COMPONENT(EscortAwardItem, EasyGridItem, Fields(item));
R47_COMPONENT(EscortRewardPreviewItem, EasyGridItem, Fields(item));
R47_COMPONENT(EscortWindow, WindowBase,
              Fields(refreshHint1, refreshHint2, awardList, carList, genList, targetName,
                     targetTime, targetCost, targetReward, armyPower, useCount, robCount,
                     hintContent, startBtn, refreshBtn, shadeObj, addArmyObj, escortingObj,
                     powerTitleObj),
              Methods(OnClick_Close, OnClick_Refresh, OnClick_SelectArmy, OnClick_Start,
                      OnClick_OpenLobby));

using namespace TabtoyLoaderExtension;

namespace {

// Two states of a cart count as being out. This is the cart's own state, not the window's, which
// is compared with 1 alone.
bool IsOut(const wire::EscortCarInfo& car) { return car.state == 1 || car.state == 2; }

}  // namespace

// Without a cart the cell keeps its old picture, but data is null, so Select does nothing and
// CellOf passes it over.
void EscortCarItem::SetData(const Any& value) {
    data = value.As<Ref<wire::EscortCarInfo>>();
    if (!data) {
        return;
    }
    // A type or grade that has no row leaves the name empty or the picture unset, and the rest of
    // the cell is still filled.
    const Ref<PersonCarTypeDefine> type =
        ToPersonCarTypeDefine.FromServer("a cart's type", static_cast<int>(data->type));
    const Ref<PersonCarGradeDefine> grade =
        ToPersonCarGradeDefine.FromServer("a cart's grade", static_cast<int>(data->grade));
    icon->SetSprite(grade ? AC_UI::GetAssetFromUI<Sprite>(grade->imgName) : nullptr);
    icon->SetNativeSize();
    name->SetText(type ? Localized(type->desId) : std::string());
    // Grades count from 1 and the marks from 0: grade 3 lights effect[2] alone. A grade beyond the
    // list lights none.
    for (int i = 0; i < effect.Count(); ++i) {
        if (effect[i]) {
            effect[i]->SetActive(static_cast<int>(data->grade) == i + 1);
        }
    }
    escortingObj->SetActive(IsOut(*data));
}

// The toggle reports going off as well; only going on chooses a cart, or the cell being left would
// send a request too.
void EscortCarItem::OnClick_Select(bool on) {
    if (on) {
        Select();
    }
}

void EscortCarItem::Select() {
    if (data && window) {
        window->OnClick_SelectCar(data->index);
    }
}

void EscortGenItem::SetData(const Any& value) {
    const Ref<wire::GroupInfo> group = value.As<Ref<wire::GroupInfo>>();
    if (!group) {
        return;
    }
    const Handle<HeroTrainManager> heroes = FindManager<HeroTrainManager>();
    const Ref<Hero> hero = heroes ? heroes->GetHeroById(group->heroId) : nullptr;
    // A hero that the lord holds brings his own row; for another the table is searched by the
    // group's hero id.
    const Ref<HeroDefine> row = hero ? hero->staticData() : ToHeroDefine.Find(group->heroId);
    // The group's level goes first, and 0 means that it gave none. A group at 0 with a held hero
    // at level 35 shows 35; without such a hero it shows 0.
    const int level = group->level != 0
                          ? group->level
                          : (hero && hero->dynamicData() ? hero->dynamicData()->level : 0);
    HeroHead::Show(iconBg, icon, row, 0);
    lv->SetText(Localized(Texts::HeroLevelLine, level));
    // The name label decides for the soldier labels too: without it they are not filled, even if
    // the cell has them.
    if (!name) {
        return;
    }
    name->SetText(row ? Localized(row->nameId) : std::string());
    const Ref<SoldierDefine> soldier = ToSoldierDefine.Find(group->soldId);
    if (soldierName) {
        soldierName->SetText(soldier ? Localized(soldier->nameId) : std::string());
    }
    if (soldierCount) {
        soldierCount->SetText(UIUtils::CountText(group->soldNum));
    }
}

void EscortAwardItem::SetData(const Any& value) {
    if (const Ref<wire::EscortReward> reward = value.As<Ref<wire::EscortReward>>()) {
        RewardRow::Show(*item, {reward->itemModelId, reward->itemNum});
    }
}

void EscortRewardPreviewItem::SetData(const Any& value) {
    const IntPair pair = value.As<IntPair>();
    item->SetConfigId(pair.x, pair.y, true);
}

void EscortWindow::DoEnable() {
    WindowBase::DoEnable();
    // A new showing starts from nothing chosen: a destination or army of the last one belongs to
    // carts that may have changed since.
    targetId = 0;
    curArmyId = 0;
    // No list stands for no push yet: the grid is emptied and CurrentCar finds nothing, which
    // keeps the start button off until carts arrive.
    RefreshCar(std::nullopt);
    RefreshGen(nullptr);
    Init();
}

void EscortWindow::DoDisable() {
    WindowBase::DoDisable();
    SwitchOffFirstCell();
}

Task<> EscortWindow::Init() {
    // Looked up before the request, because the counts that follow it take their limits from this
    // row.
    define = ToEscortDefine(1);
    curCarId = 0;
    co_await Manager<EscortManager>().Send_RequestEscortData();
}

// Starting needs the whole choice, while refreshing the carts depends on the state alone and is
// open only at 0.
void EscortWindow::RefreshStartBtn() {
    const bool startable = StartAllowed();
    startBtn->SetStatus(!startable, !startable);
    refreshBtn->SetStatus(state != 0, state != 0);
}

// For the army and the destination 0 means none, but a cart may have index 0, so its test allows
// it. CurrentCar then makes sure that the index still belongs to a cart of the last push.
bool EscortWindow::StartAllowed() const {
    return state == 0 && curArmyId != 0 && curCarId >= 0 && targetId != 0 && CurrentCar();
}

// Without an escort row the limit passed on is 0. The additive type tells CountText which bonus
// belongs to this count.
void EscortWindow::RefreshUseCount(int value) {
    useCount->SetText(EscortTables::CountText(value, define ? define->time : 0,
                                              AdditiveTypeDefine::PersonEscortTime));
}

void EscortWindow::RefreshRobCount(int value) {
    robCount->SetText(EscortTables::CountText(value, define ? define->robTime : 0,
                                              AdditiveTypeDefine::PersonRobTime));
}

// Has to run before RefreshCar, which reads the state to pick the cart and show its marks. Only 1
// brings up the shade, while any value but 0 blocks starting.
void EscortWindow::RefreshState(int value) {
    state = value;
    RefreshStartBtn();
    shadeObj->SetActive(state == 1);
}

void EscortWindow::RefreshCar(std::optional<List<Ref<wire::EscortCarInfo>>> list) {
    escortCars = std::move(list);
    // The item's id is the part before the first colon: a text of 12:5 gives 12. An empty or
    // unreadable text gives 0. Exactly one of the two hints then shows, by whether at least one
    // such item is held.
    const List<std::string> refresh = Split(TabtoyLoader::GlobalConfig()->escortFreshItem, ':');
    const int refreshItem = refresh.IsEmpty() ? 0 : TryParseInt(refresh[0]).value_or(0);
    const int held = UIUtils::GetItemNumByConfigId(refreshItem);
    refreshHint1->SetActive(held < 1);
    refreshHint2->SetActive(held > 0);
    hintContent->SetText(Localized(Texts::EscortRerollHint));
    // Null entries are dropped here, since the search and the fallback below read the carts
    // without a check.
    const List<Ref<wire::EscortCarInfo>> cars =
        escortCars.value_or(List<Ref<wire::EscortCarInfo>>()).Where([](const auto& car) {
            return car;
        });
    carList->UpdateList(cars);
    escortingObj->SetActive(state == 1);
    addArmyObj->SetActive(state == 0);
    if (!cars.IsEmpty()) {
        if (state == 1) {
            // While a convoy is out, its cart replaces the choice kept from before; if several are
            // out, the last in the list is taken.
            if (const Ref<wire::EscortCarInfo> out =
                    cars.FindLast([](const auto& car) { return IsOut(*car); })) {
                curCarId = out->index;
            }
        }
        // The cell is the cart's by its index, wherever the server lists it; an index that no
        // cart has falls back to the first.
        if (!CurrentCar()) {
            curCarId = cars[0]->index;
        }
        // The cells must have been updated by now, because CellOf finds them by the cart they
        // hold.
        if (const Handle<EscortCarItem> cell = CellOf(curCarId)) {
            // Switching on a toggle that is on already would report no change, so Select is called
            // directly. Either way the destination is asked for again.
            if (cell->toggle->IsOn()) {
                cell->Select();
            } else {
                cell->toggle->SetOn(true);
            }
        }
    }
    RefreshStartBtn();
}

// The stored list is the push as it came, nulls included, so each entry is checked before its
// index is read.
Ref<wire::EscortCarInfo> EscortWindow::CurrentCar() const {
    if (!escortCars) {
        return nullptr;
    }
    return escortCars->Find([&](const auto& car) { return car && car->index == curCarId; });
}

// A hidden cell may still hold a cart of an earlier, longer list, so only active cells count.
Handle<EscortCarItem> EscortWindow::CellOf(int index) const {
    for (const Handle<EasyGridItem>& cell : carList->ui.list) {
        const Handle<EscortCarItem> item = cell.As<EscortCarItem>();
        if (item && item->node()->ActiveSelf() && item->data && item->data->index == index) {
            return item;
        }
    }
    return nullptr;
}

// Done without notice, so that clearing the mark does not run OnClick_Select.
void EscortWindow::SwitchOffFirstCell() {
    if (!carList || carList->ui.list.IsEmpty()) {
        return;
    }
    if (const Handle<EscortCarItem> first = carList->ui.list[0].As<EscortCarItem>()) {
        first->toggle->SetOnWithoutNotify(false);
    }
}

void EscortWindow::OnClick_SelectCar(int carIndex) {
    curCarId = carIndex;
    // The destination shown belongs to the cart chosen before until this one's comes.
    targetId = 0;
    RefreshStartBtn();
    // The answer arrives in RefreshTarget; until then the zero destination keeps the start button
    // off.
    Manager<EscortManager>().Send_SelectCar(carIndex);
}

// An answer without a destination empties the texts and rewards and leaves the convoy unable to
// start.
void EscortWindow::RefreshTarget(const Ref<wire::SC_SelectOneCar>& data) {
    const Ref<wire::LandShowInfo> target = data ? data->info : nullptr;
    if (!target) {
        targetId = 0;
        RefreshAward({});
        RefreshStartBtn();
        targetName->SetText({});
        targetTime->SetText({});
        targetReward->SetText({});
        targetCost->SetText({});
        return;
    }
    // Set before the calls below, since RefreshStartBtn reads it through StartAllowed.
    targetId = target->id;
    RefreshAward(target->reward);
    RefreshStartBtn();
    RefreshCost();
    targetName->SetText(target->name);
    targetTime->SetText(UIUtils::ToTimespanFormatStrInShort(target->time, false));
    const Ref<wire::EscortCarInfo> car = CurrentCar();
    // The text line names only the first reward, with the load's name by the cart's type; the
    // award list shows them all.
    const Ref<wire::EscortReward> first = target->reward.GetOr(0);
    // Without a reward there is no amount to show.
    targetReward->SetText(
        first ? Format("{0} {1}", first->itemNum,
                       EscortTables::LoadName(car ? static_cast<int>(car->type) : 0))
              : std::string());
}

// An award cell given null would keep what it showed before, so null rewards are left out.
void EscortWindow::RefreshAward(const List<Ref<wire::EscortReward>>& list) {
    awardList->UpdateList(list.Where([](const auto& reward) { return reward; }));
    RefreshStartBtn();
}

// The deposit follows from the cart's type and grade; dashes stand in when the chosen index
// matches no cart.
void EscortWindow::RefreshCost() {
    const Ref<wire::EscortCarInfo> car = CurrentCar();
    targetCost->SetText(
        car ? EscortTables::DepositText(static_cast<int>(car->type), static_cast<int>(car->grade))
            : std::string("--"));
}

// Null clears the escort: no groups, no power, and the prompt to add an army comes up. An army
// whose groups are all missing brings up that prompt as well. The choice itself is not touched
// here, so curArmyId must be set before the call for the start button to come out right.
void EscortWindow::RefreshGen(const Ref<ArmyFormation>& data) {
    const Ref<wire::ArmyInfoOne> team = data ? data->GetTeamData() : nullptr;
    const List<Ref<wire::GroupInfo>> groups =
        team ? team->armyInfo.Where([](const auto& group) { return group; })
             : List<Ref<wire::GroupInfo>>();
    genList->UpdateList(groups);
    const std::string power = data ? data->ActualPower() : std::string();
    armyPower->SetText(power);
    addArmyObj->SetActive(groups.IsEmpty());
    powerTitleObj->SetActive(data && !power.empty());
    RefreshStartBtn();
}

Task<> EscortWindow::OnClick_Refresh() {
    // A refusal ends in a tip and leaves the carts and the choice as they were.
    if (!co_await Manager<EscortManager>().Send_RefreshEscortData()) {
        UIUtils::SimpleTips(Localized(Texts::EscortRerollFailed));
        co_return;
    }
    // The new carts follow; until one is chosen anew nothing can set out.
    SwitchOffFirstCell();
    // At the next push index 0 is looked for, and if no cart has it the first cart is chosen.
    curCarId = 0;
    targetId = 0;
    RefreshStartBtn();
}

void EscortWindow::OnClick_SelectArmy() {
    UIUtils::OpenArmyChooser({this, [this](int armyId) { OnArmyChosen(armyId); }},
                             Localized(Texts::DrillGroundSave), true, true);
}

void EscortWindow::OnArmyChosen(int armyId) {
    curArmyId = armyId;
    // Army ids count from 1 and the teams from 0, so army 1 is entry 0. An army that the list
    // lacks shows as an empty escort.
    RefreshGen(Manager<DrillGroundManager>().GetTeams(TeamType::Regular).GetOr(armyId - 1));
}

void EscortWindow::OnClick_Start() {
    // Tested again at the click, so the request goes out only with a complete choice, whatever the
    // button last showed.
    if (!StartAllowed()) {
        return;
    }
    Manager<EscortManager>().Send_StartEscort(
        wire::CS_StartPersonEscort{.index = curCarId, .cityId = targetId, .armyId = curArmyId});
}

void EscortWindow::OnClick_OpenLobby() { Manager<EscortManager>().EnterLobby(); }

Handle<Node> EscortWindow::GetBestItem() const {
    Handle<EscortCarItem> best;
    for (const Handle<EasyGridItem>& cell : carList->ui.list) {
        const Handle<EscortCarItem> item = cell.As<EscortCarItem>();
        if (!item || !item->node()->ActiveSelf()) {
            continue;
        }
        // Only a strictly higher grade replaces the best so far, so the earlier cell wins a tie:
        // of grades 2, 4 and 4 the second cell is returned.
        if (!best || (best->data && item->data && item->data->grade > best->data->grade)) {
            best = item;
        }
    }
    return best ? best->node() : nullptr;
}

}  // namespace r47
