/*
 * Shows one siege activity and sends its claim. OnAddPage must run first, since the city type it
 * reads goes into the info request, the claim and the city search. WaitForShow then asks the
 * manager for the state, and the answer returns through push_callback to RefreshUI, which redraws
 * the whole page from that message.
 */
#include "game/activity/windows/siege_task.h"

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "core/date_time_utils.h"
#include "engine/canvas/label.h"
#include "game/activity/siege_task_manager.h"
#include "game/common/faces/world.h"
#include "net/wire/worldmap.h"
#include "texts/activity.h"
#include "ui/effects/ui_effects.h"

namespace r47 {

using SiegeTaskUI = SiegeTask::UI;
R47_RECORD(SiegeTaskUI, Fields(time, titleDescribe, rewards, buttonEffect, buttonText));
R47_COMPONENT(SiegeTask, Component, Fields(ui), Methods(OnClick_GotoCity, OnClick_GetReward));

namespace {

SiegeTaskManager& Sieges() { return Manager<SiegeTaskManager>(); }

constexpr std::string_view PeriodFormat = "MM/dd HH:mm";

}  // namespace

void SiegeTask::OnAddPage(int, const Any& param) {
    sceneType =
        param.Is<std::string>() ? TryParseInt(Trim(param.As<std::string>())).value_or(0) : 0;
}

Task<bool> SiegeTask::WaitForShow() {
    // The callback is set before the request goes out, so the reply finds the page listening.
    InitWindow();
    Sieges().Send_GetActivityInfo(sceneType);
    co_return true;
}

void SiegeTask::InitWindow() { Sieges().push_callback = {this, &SiegeTask::RefreshUI}; }

// Whatever its city type: the page shows the last state that came.
void SiegeTask::RefreshUI(Ref<wire::SC_CityAwardAct> message) {
    // A message of another city type leaves the title as it was.
    if (message->cityType == ZhouFu) {
        ui.titleDescribe->SetText(Localized(Texts::SiegeTitleZhouFu));
    } else if (message->cityType == JunCheng) {
        ui.titleDescribe->SetText(Localized(Texts::SiegeTitleJunCheng));
    }
    List<IntPair> pairs;
    for (const Ref<wire::Xiaohao>& item : message->items) {
        pairs.Add({item->itemId, item->itemNum});
    }
    ui.time->SetText(DateTimeUtils::ToMilliDateTimeStrFormat(message->startTime, PeriodFormat) +
                     " ~ " +
                     DateTimeUtils::ToMilliDateTimeStrFormat(message->endTime, PeriodFormat));
    ui.rewards->UpdateList(pairs);
    // State 1 alone passes false to the button; state 2 also changes its text to say the reward
    // was taken.
    ui.buttonEffect->SetStatus(message->state != 1, message->state != 1);
    ui.buttonText->SetText(
        Localized(message->state == 2 ? Texts::VisitRewardTaken : Texts::SiegeClaim));
}

Task<> SiegeTask::GotoCity() {
    // The type is copied before the wait, so the search uses its value at the tap and does not
    // read the page after the world map has been entered.
    const int type = sceneType;
    co_await UIUtils::EnterWorldMapAt(-1, -1, true);
    UIUtils::SendWorldSearchCity(wire::CS_Seach_City{.sceneType = type});
}

void SiegeTask::GetReward() { Sieges().Send_GetReward(sceneType); }

}  // namespace r47
