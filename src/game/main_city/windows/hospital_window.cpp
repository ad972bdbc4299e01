/*
 * Fills the hospital screen from the hospital's last message and waiting list, and sends off the
 * player's choice to heal or to give up. Refresh rebuilds it all: it takes pooled rows, puts one
 * HospitalSoldierData per entry into leftList and ends in RefreshRes, which works out resources,
 * time and gold. A slider writes to curNum, whose handlers run RefreshRes and keep the slider in
 * step, so curNum is the one record of the choice. The healing buttons rely on the goldNeed,
 * isResEnough and resource rows that RefreshRes left, so it has to follow a change of list, choice
 * or stock.
 */
#include "game/main_city/windows/hospital_window.h"

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/army/hospital_manager.h"
#include "game/common/faces/items.h"
#include "game/common/player/additive_type_define.h"
#include "game/common/player/player_manager.h"
#include "game/common/signals.h"
#include "game/main_city/windows/speed_up_window.h"
#include "net/server_connector.h"
#include "net/wire/city.h"
#include "texts/main_city.h"
#include "ui/effects/ui_effects.h"
#include "ui/utils/bonuses.h"
#include "ui/utils/edition.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(HospitalInjuredListViewItem, Component,
              Fields(NumInputSlider, viewSoldierName, viewSoldierLev, viewPower,
                     viewSoldierAvatar));
R47_COMPONENT(HospitalResItem, Component,
              Fields(EnoughObj, NotEnoughButton, ResIcon, ResNameText, ResNumText),
              Methods(OnNotEnough));
R47_COMPONENT(HospitalWindow, WindowBase,
              Fields(soldierMod, resMod, inHealingMask, notNeedResObj, emptyObj, CureQuikBtn,
                     cureNeedTimeTxt, cureNeedGoldTxt, SpeedUpBtnTimeTxt, SelectAllTxt,
                     SoldierNumTxt, NeedTime2, toCureObjs, inCureObjs, toCureBtns),
              Methods(OnSelectAll, OnCureBtnClick, OnQuikCureBtnClick, GiveUpSelectedSoldier,
                      InHealSoldierSpeedUp));

namespace {

// The item id by which gold is named, priced and counted in the quick healing.
constexpr int GoldId = 10;
constexpr int HospitalLand = 117;

// The wounded chosen of each row, with their sum.
struct Chosen {
    List<Ref<wire::TreatmentData>> rows;
    int sum = 0;
};

// Skips rows with nothing chosen, so choices of 5, 0 and 3 give two entries and a sum of 8. A sum
// of 0 tells the callers that there is nothing to send.
Chosen ChosenOf(const List<Ref<HospitalSoldierData>>& rows) {
    Chosen chosen;
    for (const Ref<HospitalSoldierData>& row : rows) {
        if (row->curNum.Value() >= 1) {
            chosen.rows.Add(Share(wire::TreatmentData{.id = row->id, .num = row->curNum.Value()}));
            chosen.sum += row->curNum.Value();
        }
    }
    return chosen;
}

// Null when there is no manager or it holds no hospital, so callers check it at each use.
Ref<Hospital> TheHospital() {
    const Handle<HospitalManager> manager = FindManager<HospitalManager>();
    return manager ? manager->hospital : nullptr;
}

std::string GoldName() {
    const Ref<ItemDefine> gold = TabtoyLoaderExtension::ToItemDefine.Find(GoldId);
    return gold ? LanguageManager::ToLanguage(gold->nameId) : "";
}

}  // namespace

// A row's choice.

HospitalSoldierData::HospitalSoldierData(int soldierId, int count, Handle<HospitalWindow> window)
    : id(soldierId), max(count) {
    // Set before the handler below is added, so building a row does not start a RefreshRes while
    // leftList is still being filled.
    curNum.SetValue(count);
    // A type that the table does not know keeps an empty cost list, and so adds nothing to the
    // resources needed.
    if (const Ref<SoldierDefine> row = SoldierDef()) {
        cureConsume = ParseExcelStringTool::GetIntVec2(row->cureConsume);
    }
    curNum.OnValueChanged.Add(window, [window](int, int) { window->RefreshRes(); });
}

Ref<SoldierDefine> HospitalSoldierData::SoldierDef() const {
    return TabtoyLoaderExtension::ToSoldierDefine.Find(id);
}

// A row.

void HospitalInjuredListViewItem::Show(const Ref<HospitalSoldierData>& data) {
    data_ = data;
    const Ref<SoldierDefine> row = data->SoldierDef();
    viewSoldierName->SetText(row ? LanguageManager::ToLanguage(row->nameId) : "");
    viewSoldierLev->SetText(row ? ToString(row->level) : "");
    viewPower->SetText(row ? ToString(row->power) : "");
    if (row) {
        viewSoldierAvatar->SetSprite(UIUtils::GetIconByString(row->iconName));
    }
    // The slider runs from 0 to the number of wounded and reports to this row through
    // OnDataChanged.
    NumInputSlider->Set(0, data->max, this, data->curNum.Value(), 1);
    // The row's data holds this handler, so the handler knows the data by its address alone.
    data->curNum.OnValueChanged.Add(this, [this, shown = data.Get()](int, int now) {
        // Rows are pooled, so this one may show other data by now; a change of the earlier data
        // must not move its slider.
        if (data_.Get() == shown) {
            NumInputSlider->ChangeValue(now);
        }
    });
}

// Passes the slider's number on to the data, whose handlers then refresh the costs; a row that has
// not been shown yet ignores it.
void HospitalInjuredListViewItem::OnDataChanged(int n) {
    if (data_) {
        data_->curNum.SetValue(n);
    }
}

// A resource row.

void HospitalResItem::Init(wire::ItemResType type) {
    // Has to be set before UpdataData below, which reads the stock by it.
    resType = type;
    ResIcon->SetSprite(UIUtils::GetItemIconByConfigID(static_cast<int>(type)));
    const Ref<ItemDefine> row = TabtoyLoaderExtension::ToItemDefine.Find(static_cast<int>(type));
    ResNameText->SetText(row ? LanguageManager::ToLanguage(row->nameId) : "");
    UpdataData();
}

void HospitalResItem::UpdataData() {
    _resHave = PlayerResourceNum(resType);
    // An exact match is enough: a need of 100 with 100 in stock passes.
    IsEnough = _aimNum <= _resHave;
    EnoughObj->SetActive(IsEnough);
    // The button's parent is switched, so whatever else stands under that parent comes and goes
    // with it.
    NotEnoughButton->Parent()->SetActive(!IsEnough);
    ResNumText->SetText(UIUtils::ResourceFormat(_aimNum) + "/" +
                        UIUtils::ResourceFormatByInt(_resHave));
}

// Reads the stock again as well, so IsEnough is up to date as soon as this returns; RefreshRes
// relies on that.
void HospitalResItem::SetNeedRes(double amount) {
    _aimNum = amount;
    UpdataData();
}

void HospitalResItem::OnNotEnough() { UIUtils::OpenResourceSupplyWindow(_aimNum, resType); }

// The window.

int HospitalWindow::HealSeconds(float baseSeconds) {
    // The fraction is dropped before the bonuses are applied, so 90.7 base seconds count as 90.
    return UIUtils::ToBuffAndBuildBuffValue(static_cast<int>(baseSeconds),
                                            AdditiveTypeDefine::HospitalTime, HospitalLand, false);
}

void HospitalWindow::OnStart() {
    // Dropping earlier handlers first leaves a single one writing the label.
    InHealingTimeCountDown.OnValueChanged.Clear();
    InHealingTimeCountDown.OnValueChanged.Add(this, [this](int, int seconds) {
        SpeedUpBtnTimeTxt->SetText(UIUtils::ToTimespanFormatStr(seconds, true));
    });
    // From here on DoEnable refreshes by itself; before this the first fill is left to the Refresh
    // below.
    started_ = true;
    Refresh();
}

void HospitalWindow::DoEnable() {
    if (const Ref<Hospital> hospital = TheHospital()) {
        Listen(hospital->HospitalDataChangeAction, &HospitalWindow::OnHospitalChange);
    }
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        Listen(player->resourceEvent, &HospitalWindow::OnResChange);
    }
    // Changes that came while the window was hidden are shown on its return.
    if (started_) {
        Refresh();
    }
}

// Copies the remaining time into the property, whose handler from OnStart writes it on the
// speed-up button.
void HospitalWindow::Update() {
    if (const Ref<Hospital> hospital = TheHospital()) {
        InHealingTimeCountDown.SetValue(hospital->healNeedTime());
    }
}

// Makes one hidden row for each item marked as a resource and enters its id in resNeedDic with 0.
// RefreshRes later shows the rows that are needed and takes an id without an entry for no
// resource.
void HospitalWindow::InitResView() {
    if (!resPool_) {
        resPool_.emplace(resMod->node(), resMod->node()->Parent(), 0);
    }
    // The rows of an earlier fill go back to the pool before new ones are taken.
    for (const Handle<HospitalResItem>& row : leftResItems) {
        resPool_->RecycleItem(row);
    }
    resPool_->ClearTmpRecycledItem();
    leftResItems.Clear();
    resNeedDic.Clear();
    for (const Ref<ItemDefine>& item : TabtoyLoader::Config().Item) {
        if (item->isResItem != 1) {
            continue;
        }
        const Handle<HospitalResItem> row = resPool_->GetItem();
        // A pooled node may still stand where its last use put it; moving each to the end makes
        // the order on screen that of the table.
        row->node()->SetAsLastSibling();
        row->Init(static_cast<wire::ItemResType>(item->id));
        row->node()->SetActive(false);
        leftResItems.Add(row);
        resNeedDic.Set(item->id, 0);
    }
}

void HospitalWindow::ShowLeftSoldiers(const List<Ref<HospitalSoldierData>>& list) {
    for (const Ref<HospitalSoldierData>& data : list) {
        const Handle<HospitalInjuredListViewItem> row = soldierPool_->GetItem();
        // As with the resource rows, this keeps the order of the list whatever order the pool
        // hands nodes out in.
        row->node()->SetAsLastSibling();
        row->Show(data);
        rows_.Add(row);
    }
}

void HospitalWindow::Refresh() {
    if (!soldierPool_) {
        soldierPool_.emplace(soldierMod->node(), soldierMod->node()->Parent(), 0);
    }
    // The old rows go back before ShowLeftSoldiers takes new ones; without this they would stay on
    // screen beside them.
    for (const Handle<HospitalInjuredListViewItem>& row : rows_) {
        soldierPool_->RecycleItem(row);
    }
    soldierPool_->ClearTmpRecycledItem();
    rows_.Clear();
    // Comes before RefreshRes at the end, which needs the rows and the keys of resNeedDic.
    InitResView();
    SelectAllTxt->SetText(Localized(Texts::SelectAll));
    const Ref<Hospital> hospital = TheHospital();
    const Ref<wire::SC_HospitalInfo> info = hospital ? hospital->nearlyMessage : nullptr;
    // A message alone is not enough: once its remaining time is 0 the window returns to choosing
    // from the waiting list.
    const bool healing = info && hospital->healNeedTime() > 0;
    // Empty means that nothing is healing and nobody waits; a hospital that is not there counts as
    // empty too.
    const bool empty = !healing && (!hospital || hospital->needHealingList.IsEmpty());
    for (const Handle<Node>& obj : inCureObjs) {
        obj->SetActive(healing);
    }
    for (const Handle<Node>& obj : toCureObjs) {
        obj->SetActive(!healing);
    }
    for (const Handle<ButtonEffect>& button : toCureBtns) {
        button->SetStatus(empty, empty);
    }
    emptyObj->SetActive(empty);
    inHealingMask->SetActive(healing);
    leftList.Clear();
    // A running healing lists the soldiers under treatment and shows their plain sum; otherwise
    // the waiting wounded are listed.
    if (healing) {
        int sum = 0;
        for (const Ref<wire::SoldTreatData>& entry : info->treatData) {
            sum += entry->num;
            leftList.Add(New<HospitalSoldierData>(entry->soldId, entry->num, this));
        }
        SoldierNumTxt->SetText(ToString(sum));
    } else {
        int sum = 0;
        if (hospital) {
            for (const Ref<Soldier>& soldier : hospital->needHealingList) {
                sum += soldier->num;
                leftList.Add(New<HospitalSoldierData>(soldier->soldierId, soldier->num, this));
            }
        }
        // The wounded against the capacity: groups of 30 and 12 with room for 200 show as
        // "42/200". Without a message the capacity shows as 0.
        SoldierNumTxt->SetText(Format("{0}/{1}", sum, info ? info->capacity : 0));
    }
    ShowLeftSoldiers(leftList);
    RefreshRes();
}

// Totals the cost of the current choice from scratch, so it can be run at any time and as often as
// needed.
void HospitalWindow::RefreshRes() {
    // OnSelectAll holds this back while it changes row after row, then calls it once.
    if (!_shouldRefres) {
        return;
    }
    float seconds = 0;
    // The amounts are zeroed but the keys stay, for they mark which items are resources.
    for (auto& [id, amount] : resNeedDic) {
        amount = 0;
    }
    for (const Ref<HospitalSoldierData>& row : leftList) {
        const int chosen = row->curNum.Value();
        for (const auto [itemId, count] : row->cureConsume) {
            // Each soldier costs `count` of the item, so 5 chosen at 20 each add 100. The product
            // is taken in 64 bits so that large groups do not overflow.
            if (std::int64_t* amount = resNeedDic.Find(itemId)) {
                *amount += static_cast<std::int64_t>(count) * chosen;
            } else {
                // A cost outside the resource items is only logged; it is not charged in the
                // totals and does not hold the healing back.
                Log::Error("包含不是资源的治疗消耗:soldierId:{0},itemId:{1}", row->id, itemId);
            }
        }
        if (const Ref<SoldierDefine> define = row->SoldierDef()) {
            seconds += define->cureTime * static_cast<float>(chosen);
        }
    }
    // The bonuses apply once to the summed time of all rows, not row by row, so fractions are cut
    // only once.
    const int healSeconds = HealSeconds(seconds);
    bool needsResources = false;
    // Starts as true, so a choice that needs no resources counts as affordable; one row that falls
    // short turns it false.
    isResEnough = true;
    for (const Handle<HospitalResItem>& row : leftResItems) {
        const std::int64_t need = resNeedDic.GetOr(static_cast<int>(row->resType));
        if (need >= 1) {
            row->node()->SetActive(true);
            row->SetNeedRes(static_cast<double>(need));
            needsResources = true;
            isResEnough = isResEnough && row->IsEnough;
        } else {
            row->node()->SetActive(false);
        }
    }
    CureQuikBtn->SetActive(isResEnough);
    notNeedResObj->SetActive(!needsResources);
    const Ref<ItemDefine> gold = TabtoyLoaderExtension::ToItemDefine.Find(GoldId);
    // Stands in for a missing or zero price, so that the division below is defined.
    const float worth = gold && gold->cost != 0 ? gold->cost : 1;
    // Rounds up, so a part of a gold piece costs a whole one: with a timeToWorth of 0.5, 90
    // seconds and a price of 4, 11.25 becomes 12.
    goldNeed = static_cast<int>(std::ceil(TabtoyLoader::GlobalConfig()->timeToWorth *
                                          static_cast<float>(healSeconds) / worth));
    cureNeedGoldTxt->SetText(ToString(goldNeed));
    cureNeedGoldTxt->SetColor(UIUtils::GetItemNumByConfigId(GoldId) < goldNeed ? ColorUtils::RED
                                                                               : ColorUtils::GREEN);
    cureNeedTimeTxt->SetText(UIUtils::ToTimespanFormatStr(healSeconds, true));
    NeedTime2->SetText(UIUtils::ToTimespanFormatStr(healSeconds, true));
}

void HospitalWindow::OnSelectAll() {
    _isSelecAll = !_isSelecAll;
    // Each SetValue below would otherwise total the costs again through the row's handler, once
    // per row.
    _shouldRefres = false;
    for (const Ref<HospitalSoldierData>& row : leftList) {
        row->curNum.SetValue(_isSelecAll ? row->max : 0);
    }
    _shouldRefres = true;
    RefreshRes();
    SelectAllTxt->SetText(Localized(_isSelecAll ? Texts::SelectAll : Texts::SelectNone));
}

void HospitalWindow::OnCureBtnClick() { HealSelectedSoldier(false); }

// Gold pays for the time only: the resources have to be there as well, and are checked first.
void HospitalWindow::OnQuikCureBtnClick() {
    if (!isResEnough) {
        UIUtils::SimpleTips(Texts::HealNotEnoughRes);
        return;
    }
    // goldNeed is the figure of the last RefreshRes, the same one that the label shows.
    if (UIUtils::GetItemNumByConfigId(GoldId) >= goldNeed) {
        UIUtils::MsgWindowAsk(Localized(Texts::AskHealForGold, goldNeed, GoldName()),
                              {this, [this] { HealSelectedSoldier(true); }});
    } else {
        UIUtils::SimpleTips(Localized(Texts::HealNotEnoughGold, GoldName()));
    }
}

// Sends the choice and, for a healing that takes time, records it locally as the running one. Both
// healing buttons end here; `isTreatNow` marks the one paid with gold.
Task<> HospitalWindow::HealSelectedSoldier(bool isTreatNow) {
    UIUtils::UnlockAchievement(LeaderboardEventEnum::FirstCure);
    // Checked here again because the stock or the choice may have changed while the gold question
    // stood open. Hidden rows are passed over, since their IsEnough may be left from an earlier
    // choice.
    for (const Handle<HospitalResItem>& row : leftResItems) {
        if (row->node()->ActiveSelf() && !row->IsEnough) {
            UIUtils::SimpleTips(Texts::HealNotEnoughRes);
            co_return;
        }
    }
    // Taken before the request, so what is recorded afterwards is what was sent, even if leftList
    // is rebuilt during the wait.
    const Chosen chosen = ChosenOf(leftList);
    if (chosen.sum == 0) {
        UIUtils::SimpleTips(Texts::HealNothingChosen);
        co_return;
    }
    const Ref<wire::SC_Treatment> reply = co_await HospitalManager::Treat(
        wire::CS_Treatment{.treatmentData = chosen.rows, .trainMode = isTreatNow ? 1 : 0});
    // A missing reply and a result other than 1 are both refusals, and leave the hospital's data
    // untouched.
    if (!reply || reply->result != 1) {
        UIUtils::SimpleTips(Texts::HealRefused);
        co_return;
    }
    signals::soldiersHealed.Raise(chosen.sum);
    // A healing done at once has no running time to record.
    if (isTreatNow) {
        co_return;
    }
    const Ref<Hospital> hospital = TheHospital();
    // A hospital that has not told its capacity yet keeps none.
    auto info = New<wire::SC_HospitalInfo>();
    // The duration comes from the reply, not from the estimate that the window showed.
    info->treatTime = reply->needTime;
    info->capacity = hospital && hospital->nearlyMessage ? hospital->nearlyMessage->capacity : 0;
    for (const Ref<wire::TreatmentData>& entry : chosen.rows) {
        info->treatData.Add(Share(wire::SoldTreatData{.soldId = entry->id, .num = entry->num}));
    }
    // Hands the manager a message put together here, in the shape of the hospital information that
    // Refresh reads.
    Manager<HospitalManager>().OnHospitalDataUpdate(info);
}

void HospitalWindow::GiveUpSelectedSoldier() { GiveUp(); }

Task<> HospitalWindow::GiveUp() {
    // Nothing is read or sent before the player agrees.
    if (!co_await UIUtils::MsgWindowAskAwait(Localized(Texts::AskGiveUpWounded))) {
        co_return;
    }
    // Read after the answer, so it is the choice as it stands then that is given up.
    const Chosen chosen = ChosenOf(leftList);
    if (chosen.sum == 0) {
        UIUtils::SimpleTips(Texts::HealNothingChosen);
        co_return;
    }
    co_await HospitalManager::GiveUpWounded(wire::CS_GiveUpTreatMent{.giveUpData = chosen.rows});
}

void HospitalWindow::InHealSoldierSpeedUp() { OpenSpeedUpWindow(New<HealSpeedMenu>()); }

}  // namespace r47
