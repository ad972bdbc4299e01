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
#include "ui/widgets/ui_text_time.h"

namespace r47 {

R47_COMPONENT(GangResCell, UIGridItemBase, Fields(icon, num));
using GangCityListItemData = GangCityListItem::TransformData;
R47_RECORD(GangCityListItemData, Fields(cityName, funcs, icon, cord, time, btnNames));
R47_COMPONENT(GangCityListItem, ListRow, Fields(data), Methods(ShowInfo, GoWorld, GetAward));
R47_COMPONENT(GangCityListView, RecyclingList);
R47_COMPONENT(GangCityView, Component, Fields(view, info, noObj));
R47_COMPONENT(GangPackageView, Component,
              Fields(gridCount, curGrid, select_, gangLv, gangDuty, TimeObj, timeTxt),
              Methods(GotSalary));
R47_COMPONENT(GangPackageWindow, WindowBase, Fields(toggleGroup, cityView, packView),
              Methods(CloseBtn));

namespace {

using namespace TabtoyLoaderExtension;

constexpr int PlainMemberDuty = 8;
// What CS_CityAward collects: one city.
constexpr int CollectOne = 2;

List<Ref<wire::GangRes>> ByItemId(List<Ref<wire::GangRes>> items) {
    items = items.Where([](const Ref<wire::GangRes>& item) { return item != nullptr; });
    items.Sort([](const Ref<wire::GangRes>& x, const Ref<wire::GangRes>& y) {
        return x->itemId < y->itemId;
    });
    return items;
}

void FillGrid(const Handle<UIGridCount>& grid, const List<Ref<wire::GangRes>>& items) {
    grid->SetCount(items.Count(), {grid, [items](Handle<UIGridItemBase> cell, int index) {
                                       if (const Handle<GangResCell> res = cell.As<GangResCell>()) {
                                           res->Show(items[index]->itemId, items[index]->itemNum);
                                       }
                                   }});
}

}  // namespace

int SalaryMask(int salary) { return salary == 1 || salary == 2 ? 1 << (salary - 1) : 0; }

void GangResCell::Show(int itemId, int count) {
    icon->SetSprite(UIUtils::GetItemIconByConfigID(itemId));
    num->SetText(ToString(count));
}

// A city.

void GangCityListItem::SetData(const Ref<wire::GangHouseCity>& shown, int) {
    node()->SetActive(shown != nullptr);
    if (!shown) {
        return;
    }
    cityData = shown;
    const Ref<MapCityDefine> city = ToMapCityDefine.Find(shown->cityid);
    if (city) {
        data.icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(city->icon));
        data.cityName->SetText(Localized(city->nameId) + "(" +
                               UIUtils::GetCityTypeByInt(city->type) + ")");
    } else {
        data.cityName->SetText("");
    }
    data.cord->SetText(Format("({0},{1})", shown->x, shown->y));
    for (int i = 0; i < data.funcs.Count(); ++i) {
        const Ref<AdditiveDefine> effect =
            i < shown->effects.Count() ? ToAdditiveDefine.Find(shown->effects[i]) : nullptr;
        data.funcs[i]->SetText(effect ? UIUtils::GetAdditiveDes(effect) : std::string());
    }
    UIUtils::SetCountDownTimeWithEnd(data.time, shown->refTime);
    data.btnNames->Show(shown->canGet == 1 ? 1 : 2);
}

void GangCityListItem::ShowInfo() {
    if (cityData) {
        UIUtils::ShowCityInfo(cityData->cityid);
    }
}

void GangCityListItem::GoWorld() {
    if (cityData) {
        UIUtils::EnterWorldMap(cityData->x, cityData->y, true);
    }
}

void GangCityListItem::GetAward() {
    if (!cityData) {
        return;
    }
    UIUtils::OpenRewardView(UIUtils::ToFixedDropItemsList(cityData->awardId),
                            {this, [this](List<IntPair> items) { AwardQuest(std::move(items)); }},
                            cityData->canGet == 1, false, Localized(Texts::HandbookRewardTitle));
}

Task<> GangCityListItem::AwardQuest(List<IntPair> items) {
    const Ref<wire::GangHouseCity> city = cityData;
    const Handle<CityBetManager> bets = FindManager<CityBetManager>();
    if (!bets || !city) {
        co_return;
    }
    if (!co_await bets->GetCityAward(city->cityid, CollectOne)) {
        co_return;
    }
    UIUtils::SimpleItemTipsResList(items);
    if (!co_await Manager<GangManager>().GetGangHouse()) {
        co_return;
    }
    if (const Handle<GangPackageWindow> window =
            UIManager::Instance().FindWindow<GangPackageWindow>()) {
        window->UpdateData();
    }
}

void GangCityListView::ShowData(List<Ref<wire::GangHouseCity>> shown) {
    datas = std::move(shown);
    SetCount(datas.Count(), false);
}

void GangCityListView::SetItemData(Handle<ListRow> row, int index) {
    if (const Handle<GangCityListItem> item =
            row->node()->GetComponentInChildren<GangCityListItem>()) {
        item->SetData(datas.GetOr(index), index);
    }
}

void GangCityView::ShowData(const Ref<wire::SC_GangHouse>& house) {
    const List<Ref<wire::GangHouseCity>> cities =
        house ? house->citys : List<Ref<wire::GangHouseCity>>();
    noObj->SetActive(cities.IsEmpty());
    view->ShowData(cities);
    info->SetText(Localized(Texts::GangCityScore, house ? house->ciityScore : 0));
}

// The package page.

void GangPackageView::OnEnable() {
    Component::OnEnable();
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        Listen(gang->OnGangHouseChange, &GangPackageView::OnUpdate);
    }
}

void GangPackageView::OnUpdate() {
    const Ref<wire::SC_GangHouse>& house = Manager<GangManager>().gangHouseData;
    ShowData(house, house ? house->salary : 0);
}

void GangPackageView::ShowData(const Ref<wire::SC_GangHouse>& shown, int salary) {
    if (!shown) {
        return;
    }
    houseData = shown;
    FillGrid(curGrid, AnalysisResourceIdAndNum());
    SetSelf(ByItemId(shown->dutyRes), shown->dutyOld);
    select_->Show(SalaryMask(salary));
    TimeObj->SetActive(salary != 1);
    SetTime(shown, salary);
    const Ref<wire::SC_GangMain>& main = Manager<GangManager>().mainData;
    gangLv->SetText(Localized(Texts::ItemLevel, main && main->gang ? main->gang->level : 0));
}

List<Ref<wire::GangRes>> GangPackageView::AnalysisResourceIdAndNum() const {
    return houseData ? ByItemId(houseData->stone) : List<Ref<wire::GangRes>>();
}

void GangPackageView::SetSelf(const List<Ref<wire::GangRes>>& datas, int duty) {
    FillGrid(gridCount, datas);
    const Ref<GangDutyDefine> row = GangManager::DutyRights(duty == 0 ? PlainMemberDuty : duty);
    gangDuty->SetText(row ? Localized(row->nameId) : std::string());
}

void GangPackageView::SetTime(const Ref<wire::SC_GangHouse>& shown, int salary) {
    Handle<UITextTime> clock = timeTxt->node()->GetComponent<UITextTime>();
    if (shown->canTime - UIUtils::ClientTimeMillisecond() < 1 || salary == 1) {
        if (clock) {
            clock->Stop();
        }
        TimeObj->SetActive(false);
        return;
    }
    if (!clock) {
        clock = timeTxt->node()->AddComponent<UITextTime>();
    }
    clock->SetTimeWithTarMilliTimestamp(
        shown->canTime, {this, [this](std::int64_t left) {
                             if (left < 1) {
                                 TimeObj->SetActive(false);
                                 QuestGangHouseData();
                             }
                             timeTxt->SetText(UIUtils::ToTimespanFormatStrInShort(
                                 static_cast<int>(std::max<std::int64_t>(left, 0) / 1000), false));
                         }});
}

Task<> GangPackageView::GotSalary() {
    const Ref<wire::SC_GangHouse> house = houseData;
    if (claiming_ || !house) {
        co_return;
    }
    claiming_ = true;
    const bool claimed = co_await Manager<GangManager>().GetSalary();
    claiming_ = false;
    if (!claimed) {
        UIUtils::SimpleTips(Localized(Texts::GangSalaryFailed), 0.6F, 1.2F);
        co_return;
    }
    UIUtils::SimpleTips(Localized(Texts::GangSalaryClaimed), 0.6F, 1.2F);
    for (const Ref<wire::GangRes>& item : house->dutyRes) {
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

void GangPackageWindow::ShowData() {
    currentType = 1;
    toggleGroup->Select(0);
    UpdateData();
}

void GangPackageWindow::UpdateData() {
    gangData = Manager<GangManager>().gangHouseData;
    SetView(currentType);
}

Task<> GangPackageWindow::SetView(int type) {
    EnablePackView(type == 1);
    if (type == 2) {
        cityView->ShowData(gangData);
        co_return;
    }
    co_await Manager<GangManager>().GetGangHouse();
    gangData = Manager<GangManager>().gangHouseData;
}

void GangPackageWindow::EnablePackView(bool enable) {
    packView->node()->SetActive(enable);
    cityView->node()->SetActive(!enable);
}

void GangPackageWindow::ToggleGroup(const std::string& value) {
    currentType = TryParseInt(value).value_or(1);
    SetView(currentType);
}

}  // namespace r47
