/*
 * Shows the visit reward panel that the server sends and keeps its countdown running. InitShow
 * asks for the panel, stamps its arrival and hands it to Show, which stores it and starts a new
 * countdown value. UpdateTime then works out the seconds left from the stamp, and OnCountDown
 * writes them and drops the panel when they run out. A claim goes through Get, which loads the
 * panel again once the server grants it.
 */
#include "game/activity/windows/visit_activity_view.h"

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "core/date_time_utils.h"
#include "engine/canvas/label.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/faces/heroes.h"
#include "game/common/items/item_show_controler.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "net/server_connector.h"
#include "texts/activity.h"
#include "texts/hero_visit.h"
#include "texts/items.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(VisitActivityView, Component,
              Fields(Btn, CountMaxText, CountCurText, TimeCountDownTxt, BtnTxt, itemMod, redpoint),
              Methods(OnBtnClick, OnGotoVisitBtn));

Task<bool> VisitActivityView::InitShow() {
    const Ref<wire::SC_GetVisitRewardPanel> reply =
        co_await Manager<ActivityManager>().AskVisitReward(this);
    if (reply) {
        _mesGetTime = DateTimeUtils::NowDateTimestampInSec();
    }
    Show(reply);
    co_return reply != nullptr;
}

void VisitActivityView::Show(Ref<wire::SC_GetVisitRewardPanel> panel) {
    if (!_pool) {
        _pool.emplace(itemMod);
    }
    const List<Ref<DropGroupDefine>> rows =
        TabtoyLoaderExtension::ToDropGroupDefine(TabtoyLoader::GlobalConfig()->visitReward);
    // A pair that is not two numbers is left out.
    RewardRow::Fill(*_pool,
                    ParseExcelStringTool::GetIntVec2(rows.IsEmpty() ? "" : rows.First()->items));
    // Stored even when null: that is what makes UpdateTime stop.
    _mes = panel;
    if (!panel) {
        return;
    }
    CountMaxText->SetText(ToString(panel->total));
    CountCurText->SetText(Format("{0}/{1}", panel->now, panel->total));
    Btn->SetStatus(panel->state != Claimable, panel->state != Claimable);
    redpoint->SetActive(panel->state == Claimable);
    BtnTxt->SetText(
        Localized(panel->state == Taken ? Texts::VisitRewardTaken : Texts::RewardReceive));
    _timeCountDown = New<BindableProperty<int>>();
    _timeCountDown->OnValueChanged.Add(this, &VisitActivityView::OnCountDown);
    _timeCountDown->invokeThisValue();
}

void VisitActivityView::UpdateTime() {
    // A stored panel also means that Show has created _timeCountDown, so that needs no check of
    // its own.
    if (!_mes) {
        return;
    }
    // For a panel that arrived at 1000 with 60 seconds to go, 15 are left at 1045; from 1060 on
    // the value stays at 0.
    const double left = _mesGetTime + _mes->time - DateTimeUtils::NowDateTimestampInSec();
    _timeCountDown->SetValue(std::max(static_cast<int>(left), 0));
}

void VisitActivityView::OnCountDown(int old, int now) {
    // Only a fall from a running time to zero ends the panel; a value that starts at zero does
    // not.
    if (old != 0 && now == 0) {
        Show(nullptr);
    }
    TimeCountDownTxt->SetText(UIUtils::ToTimespanFormatStr(now, false));
}

// A second tap while the first claim waits would displace its answer, and report as failed a
// claim that the server granted.
Task<> VisitActivityView::Get() {
    std::optional<ClaimGuard::Hold> hold = claim_.Begin();
    if (!hold) {
        co_return;
    }
    const Ref<wire::SC_GetVisitReward> reply =
        co_await Manager<ActivityManager>().ClaimVisitReward(this);
    // The hold ends with the answer, so the reload below does not count as a waiting claim.
    hold.reset();
    if (reply && reply->result) {
        co_await InitShow();
    } else {
        UIUtils::SimpleTips(Texts::VisitClaimFailed);
    }
}

void VisitActivityView::OnGotoVisitBtn() { UIUtils::OpenRoleCardWindow(); }

}  // namespace r47
