/*
 * Shows the guild's house data on two pages: the cities it holds, with their rewards, and a
 * package page with the guild's resources and the player's duty salary. The window chooses the
 * page by currentType and hands the cities page a copy of GangManager's house record. The package
 * page listens for OnGangHouseChange instead, so SetView only needs to request the data for it to
 * be redrawn. Collecting a city's reward or reaching the end of the salary countdown requests the
 * record again.
 */
#include "game/guild/windows/gang_package_window.h"

#include "app/language_manager.h"
#include "base/numbers.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/worldmap.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/faces/items.h"
#include "game/common/faces/world.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/world/city_bet_manager.h"
#include "texts/guild.h"
#include "texts/heroes.h"
#include "texts/items.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/bonuses.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/realm_texts.h"
#include "ui/utils/routines.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/held_city_row.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {

R47_COMPONENT(GangResCell, UIGridItemBase, Fields(icon, num));
R47_COMPONENT(GangCityView, Component, Fields(view, info, noObj));
R47_COMPONENT(GangPackageView, Component,
              Fields(gridCount, curGrid, select_, gangLv, gangDuty, TimeObj, timeTxt),
              Methods(GotSalary));
R47_COMPONENT(GangPackageWindow, WindowBase, Fields(toggleGroup, cityView, packView),
              Methods(CloseBtn));

namespace {

using namespace TabtoyLoaderExtension;

// The duty whose title is shown when the record gives duty 0.
constexpr int PlainMemberDuty = 8;
// What CS_CityAward collects: one city.
constexpr int CollectOne = 2;

// Nulls are dropped before sorting, since both the comparison and FillGrid dereference each entry.
// The ascending id order gives the cells a fixed sequence whatever order the server sent.
List<Ref<wire::GangRes>> ByItemId(List<Ref<wire::GangRes>> items) {
    items = items.Where([](const Ref<wire::GangRes>& item) { return item != nullptr; });
    items.Sort([](const Ref<wire::GangRes>& x, const Ref<wire::GangRes>& y) {
        return x->itemId < y->itemId;
    });
    return items;
}

void FillGrid(const Handle<UIGridCount>& grid, const List<Ref<wire::GangRes>>& items) {
    // The callback captures the list by value, because the grid may fill cells after this function
    // has returned. Cells of another type are skipped.
    grid->SetCount(items.Count(), {grid, [items](Handle<UIGridItemBase> cell, int index) {
                                       if (const Handle<GangResCell> res = cell.As<GangResCell>()) {
                                           res->Show(items[index]->itemId, items[index]->itemNum);
                                       }
                                   }});
}

}  // namespace

// Turns the salary state into a bit for the select group: 1 gives 1, 2 gives 2, and any other
// state gives 0 and selects nothing. The test also keeps the shift amount from going negative for
// state 0.
int SalaryMask(int salary) { return salary == 1 || salary == 2 ? 1 << (salary - 1) : 0; }

void GangResCell::Show(int itemId, int count) {
    icon->SetSprite(UIUtils::GetItemIconByConfigID(itemId));
    num->SetText(ToString(count));
}

// The cities page.

void GangCityView::Awake() {
    view->showInfo = {this, [](const Ref<HeldCity>& city) { UIUtils::ShowCityInfo(city->cityId); }};
    view->goTo = {
        this, [](const Ref<HeldCity>& city) { UIUtils::EnterWorldMap(city->x, city->y, true); }};
    // The reward view opens even when the city cannot be collected yet, and canGet tells it which
    // case applies. The callback holds its own reference to the city, as it runs after this
    // handler has ended.
    view->collect = {
        this, [this](const Ref<HeldCity>& city) {
            UIUtils::OpenRewardView(
                UIUtils::ToFixedDropItemsList(city->awardId),
                {this, [this, city](List<IntPair> items) { Collect(city, std::move(items)); }},
                city->canGet, false, Localized(Texts::HandbookRewardTitle));
        }};
}

// Collects one city's reward, then reloads the house record so that the list shows the city's new
// state.
Task<> GangCityView::Collect(Ref<HeldCity> city, List<IntPair> items) {
    const Handle<CityBetManager> bets = FindManager<CityBetManager>();
    if (!bets) {
        co_return;
    }
    if (!co_await bets->GetCityAward(city->cityId, CollectOne)) {
        co_return;
    }
    // Shown before the reload, so the player sees the reward even if the refresh fails.
    UIUtils::SimpleItemTipsResList(items);
    if (!co_await Manager<GangManager>().GetGangHouse()) {
        co_return;
    }
    // Looked up after the waits, since the window may have been closed in the meantime.
    if (const Handle<GangPackageWindow> window =
            UIManager::Instance().FindWindow<GangPackageWindow>()) {
        window->UpdateData();
    }
}

// A missing record is drawn as no cities and a score of 0. Null entries are removed first, so the
// empty notice also appears when the record holds nothing else.
void GangCityView::ShowData(const Ref<wire::SC_GangHouse>& house) {
    const List<Ref<wire::GangHouseCity>> cities =
        house ? house->citys.Where(
                    [](const Ref<wire::GangHouseCity>& city) { return city != nullptr; })
              : List<Ref<wire::GangHouseCity>>();
    noObj->SetActive(cities.IsEmpty());
    view->ShowData(cities.Select(
        [](const Ref<wire::GangHouseCity>& city) { return HeldCity::Of(city->cityid, *city); }));
    info->SetText(Localized(Texts::GangCityScore, house ? house->ciityScore : 0));
}

// The package page.

void GangPackageView::OnEnable() {
    Component::OnEnable();
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        Listen(gang->OnGangHouseChange, &GangPackageView::OnUpdate);
    }
}

// Without a record ShowData returns at once, and the page keeps its last contents.
void GangPackageView::OnUpdate() {
    const Ref<wire::SC_GangHouse>& house = Manager<GangManager>().gangHouseData;
    ShowData(house, house ? house->salary : 0);
}

void GangPackageView::ShowData(const Ref<wire::SC_GangHouse>& shown, int salary) {
    if (!shown) {
        return;
    }
    // Must precede the grid, because AnalysisResourceIdAndNum reads the stones from this field.
    houseData = shown;
    FillGrid(curGrid, AnalysisResourceIdAndNum());
    SetSelf(ByItemId(shown->dutyRes), shown->dutyOld);
    select_->Show(SalaryMask(salary));
    TimeObj->SetActive(salary != 1);
    // Comes after the line that shows TimeObj for any state but 1, because SetTime may hide it
    // again when no waiting time is left.
    SetTime(shown, salary);
    const Ref<wire::SC_GangMain>& main = Manager<GangManager>().mainData;
    gangLv->SetText(Localized(Texts::ItemLevel, main && main->gang ? main->gang->level : 0));
}

List<Ref<wire::GangRes>> GangPackageView::AnalysisResourceIdAndNum() const {
    return houseData ? ByItemId(houseData->stone) : List<Ref<wire::GangRes>>();
}

void GangPackageView::SetSelf(const List<Ref<wire::GangRes>>& datas, int duty) {
    FillGrid(gridCount, datas);
    // Duty 0 is shown with the title of duty 8, the plain member.
    const Ref<GangDutyDefine> row = GangManager::DutyRights(duty == 0 ? PlainMemberDuty : duty);
    gangDuty->SetText(row ? Localized(row->nameId) : std::string());
}

void GangPackageView::SetTime(const Ref<wire::SC_GangHouse>& shown, int salary) {
    Handle<UITextTime> clock = timeTxt->node()->GetComponent<UITextTime>();
    // With canTime equal to the current time the difference is 0 and the countdown is hidden; a
    // single millisecond left still starts it. The old clock is stopped, since it would otherwise
    // go on calling back for the earlier target.
    if (shown->canTime - UIUtils::ClientTimeMillisecond() < 1 || salary == 1) {
        if (clock) {
            clock->Stop();
        }
        TimeObj->SetActive(false);
        return;
    }
    // The clock component is added once and reused, so repeated updates do not leave several
    // clocks writing to one label.
    if (!clock) {
        clock = timeTxt->node()->AddComponent<UITextTime>();
    }
    clock->SetTimeWithTarMilliTimestamp(shown->canTime,
                                        {this, [this](std::int64_t left) {
                                             // At zero the countdown disappears and the record is
                                             // requested; the resulting change event redraws the
                                             // page with the new salary state.
                                             if (left < 1) {
                                                 TimeObj->SetActive(false);
                                                 QuestGangHouseData();
                                             }
                                             timeTxt->SetText(UIUtils::ToTimespanFormatStrInShort(
                                                 UIUtils::SecondsToShow(left), false));
                                         }});
}

// Keeps the record from before the claim, because the manager's may be replaced during the wait
// and the tips must list what was claimed.
Task<> GangPackageView::GotSalary() {
    const Ref<wire::SC_GangHouse> house = houseData;
    // An empty hold means that another claim is under way, and the tap is dropped silently. The
    // hold is released as soon as the answer is in, whether it succeeded or not, so a failed claim
    // can be repeated.
    std::optional<ClaimGuard::Hold> hold = claim_.Begin();
    if (!hold || !house) {
        co_return;
    }
    const bool claimed = co_await Manager<GangManager>().GetSalary();
    hold.reset();
    if (!claimed) {
        UIUtils::SimpleTips(Localized(Texts::GangSalaryFailed), 0.6F, 1.2F);
        co_return;
    }
    UIUtils::SimpleTips(Localized(Texts::GangSalaryClaimed), 0.6F, 1.2F);
    for (const Ref<wire::GangRes>& item : house->dutyRes) {
        // This is the raw list, not the one filtered by ByItemId, so null entries are possible
        // here.
        if (item) {
            UIUtils::SimpleItemTipsRes(item->itemId, item->itemNum, 0.2F, 2);
        }
    }
}

Task<> GangPackageView::QuestGangHouseData() { co_await Manager<GangManager>().GetGangHouse(); }

// The window.

void GangPackageWindow::DoOnEnable() {
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
    }
    toggleGroup->OnSelect.Add(WhileEnabled(),
                              [this](const std::string& value) { ToggleGroup(value); });
}

void GangPackageWindow::DoReactive() {
    WindowBase::DoReactive();
    SetView(currentType);
}

// Opens on type 1, the package page, which goes with toggle 0.
void GangPackageWindow::ShowData() {
    currentType = 1;
    toggleGroup->Select(0);
    UpdateData();
}

void GangPackageWindow::UpdateData() {
    // Copied before SetView, as the cities page is drawn from gangData.
    gangData = Manager<GangManager>().gangHouseData;
    SetView(currentType);
}

Task<> GangPackageWindow::SetView(int type) {
    // The page is activated before the request, so that the package page is already listening when
    // the new record arrives.
    EnablePackView(type == 1);
    // The cities page draws the copy at hand without a request. The package page fetches the
    // record, and the copy taken afterwards serves a later switch to the cities.
    if (type == 2) {
        cityView->ShowData(gangData);
        co_return;
    }
    co_await Manager<GangManager>().GetGangHouse();
    gangData = Manager<GangManager>().gangHouseData;
}

// Exactly one of the two pages is active at a time.
void GangPackageWindow::EnablePackView(bool enable) {
    packView->node()->SetActive(enable);
    cityView->node()->SetActive(!enable);
}

void GangPackageWindow::ToggleGroup(const std::string& value) {
    // Text that is not a number falls back to the package page.
    currentType = TryParseInt(value).value_or(1);
    SetView(currentType);
}

}  // namespace r47
