/*
 * Shows the teams in recycled rows and refreshes them through a small state machine. A list that
 * arrives starts a count, the end of the count asks for the next list, and UpdateTeamList draws
 * what comes and starts the count again. A row opens its team's details or, once Cancels() holds,
 * cancels the team. The power window turns each typed text into a number and hands it to its
 * callback only when SetPower is called.
 */
#include "game/pvp/rally/windows/team_window.h"

#include "app/language_manager.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "game/common/player/player_manager.h"
#include "game/common/pvp/team_manager.h"
#include "game/pvp/rally/windows/team_info_window.h"
#include "texts/pvp_rally.h"
#include "texts/world_ops.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {

// infoBgBtn may be absent from the layout, so OnEnable tests it; the row uses its other fields
// without a test.
R47_COMPONENT(TeamListItem, ListRow,
              Fields(self, target, infoBtn, time, buttonTxt, attackSelect, lbl, killed),
              Optional(infoBgBtn));
R47_COMPONENT(TeamListView, RecyclingList);
R47_COMPONENT(TeamWindow, WindowBase, Fields(toggleGroup, listView, noObj), Methods(CloseBtn));
using TeamSettingWindowData = TeamSettingWindow::TransformData;
R47_RECORD(TeamSettingWindowData, Fields(power, input, content));
R47_COMPONENT(TeamSettingWindow, WindowBase, Fields(data), Methods(SetPower, CloseBtn));

namespace {

// The tip row that explains the limit.
constexpr int TeamPowerExplanation = 13270;

}  // namespace

// "250" gives 250, "-5" parses but is raised to 0, and "abc" gives no value and so 0.
std::int64_t ReadPower(const std::string& text) {
    return std::max<std::int64_t>(0, TryParseLong(text).value_or(0));
}

void TeamListItem::OnEnable() {
    ListRow::OnEnable();
    infoBtn->onClick.Add(WhileEnabled(), [this] { ActionBtn(); });
    if (infoBgBtn) {
        infoBgBtn->onClick.Add(WhileEnabled(), [this] { ActionBtn(); });
    }
}

bool TeamListItem::IsEnd() const { return teamData && teamData->tarDie == 1; }

// False while the player manager or the profile is missing, so such a row leads to the details and
// not to a cancel.
bool TeamListItem::IsCaptain() const {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> profile = player ? player->mPlayerData() : nullptr;
    return teamData && profile && teamData->playerId == profile->id;
}

// Both times are in milliseconds. The march ends by the clock alone: once needTime is reached this
// turns false, even if state is still 1.
bool TeamListItem::IsArmyWorking() const {
    return teamData && teamData->state == 1 &&
           UIUtils::ClientTimeMillisecond() < teamData->needTime;
}

void TeamListItem::SetTeam(const Ref<wire::TeamListInfo>& data, int) {
    teamData = data;
    // A side that is missing is drawn from a default record. The team itself must not be null,
    // which TeamListView::ShowData ensures by its filter.
    const wire::TeamUnitHallInfo att = data->att ? *data->att : wire::TeamUnitHallInfo{};
    const wire::TeamUnitHallInfo def = data->def ? *data->def : wire::TeamUnitHallInfo{};
    self->SetData(
        att.head, att.name,
        Format("{0}/{1}", UIUtils::CountText(data->currNum), UIUtils::CountText(data->maxNum)),
        UIUtils::CountText(att.power), true);
    self->SetCord(att.posx, att.posy, true);
    target->SetData(def.head, def.name, def.gangName, UIUtils::CountText(def.power), false);
    target->SetCord(def.posx, def.posy, true);
    attackSelect->Show(1);
    buttonTxt->SetText(Localized(Cancels() ? Texts::TeamCancel : Texts::TeamDetails));
    const bool working = IsArmyWorking();
    lbl->SetText(Localized(working ? Texts::OpsMarching : Texts::TeamWaiting));
    if (working) {
        // The end of the countdown changes the label by itself, without a new list.
        UIUtils::SetCountDownTimeWithEnd(
            time, data->needTime, {this, [this] { lbl->SetText(Localized(Texts::TeamArrived)); }});
    } else {
        // A reused row may still run the countdown of the team it showed before, which would write
        // over the fixed text set next.
        UIUtils::StopCountDownText(time);
        time->SetText(
            UIUtils::ToTimespanFormatStrInShort(UIUtils::SecondsToShow(data->needTime), false));
    }
    killed->SetActive(IsEnd());
}

void TeamListItem::ActionBtn() {
    if (!teamData) {
        return;
    }
    if (Cancels()) {
        CancelBtn();
    } else {
        DetailInfoBtn();
    }
}

// Nothing of the row is used after the wait, because by then it may show another team. A null
// reply opens no window.
Task<> TeamListItem::DetailInfoBtn() {
    const std::int64_t teamId = teamData->teamId;
    const Ref<wire::SC_TeamInfo> reply = co_await Manager<TeamManager>().GetTeamInfo(teamId);
    if (!reply) {
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<TeamInfoWindow>()) {
        window->ShowData(reply->teamInfo);
    }
}

Task<> TeamListItem::CancelBtn() {
    if (co_await Manager<TeamManager>().CancelTeam(teamData->teamId)) {
        UIUtils::SimpleTips(Localized(Texts::TeamCancelled), 0.6F, 1.2F);
    }
}

void TeamListView::ShowData(List<Ref<wire::TeamListInfo>> teams) {
    // Nulls go before the count is taken, so that a row's index is also its team's index in
    // teamDatas.
    teamDatas = teams.Where([](const Ref<wire::TeamListInfo>& team) { return team != nullptr; });
    SetCount(teamDatas.Count(), true);
}

void TeamListView::SetItemData(Handle<ListRow> row, int index) {
    if (const Handle<TeamListItem> item = row->node()->GetComponentInChildren<TeamListItem>()) {
        if (const Ref<wire::TeamListInfo> team = teamDatas.GetOr(index)) {
            item->SetTeam(team, index);
        }
    }
}

void TeamWindow::DoEnable() {
    WindowBase::DoEnable();
    // Update counts nothing in this state; a list or the end of a request starts it.
    updateState = Stopped;
    toggleGroup->OnSelect.Add(WhileEnabled(), [](const std::string&) {});
    if (const Handle<TeamManager> teams = FindManager<TeamManager>()) {
        Listen(teams->OnListChange, &TeamWindow::UpdateTeamList);
    }
}

void TeamWindow::DoDisable() {
    WindowBase::DoDisable();
    // A request still pending as the window closes no longer finds Asking, and so leaves the state
    // alone.
    updateState = StartCounting;
}

void TeamWindow::DoReactive() {
    WindowBase::DoReactive();
    UpdateLists();
}

// Serves both the first showing and every later OnListChange. A null list is drawn as an empty
// one, with noObj shown. The wait for the next request runs from the latest list.
void TeamWindow::UpdateTeamList(const Ref<wire::SC_TeamListInfo>& list) {
    // The hall knows one kind of list, shown chosen; its toggles choose nothing yet. On the first
    // opening the tabs join their group only after the window is enabled.
    toggleGroup->SelectWithoutCallback(0);
    listData = list;
    const List<Ref<wire::TeamListInfo>> teams = list ? list->info : List<Ref<wire::TeamListInfo>>();
    noObj->SetActive(teams.IsEmpty());
    listView->ShowData(teams);
    updateState = StartCounting;
}

// Asking keeps a second request from starting while one is pending. The awaited result is not used
// here, as drawing is left to UpdateTeamList.
Task<> TeamWindow::UpdateLists() {
    if (updateState == Asking) {
        co_return;
    }
    updateState = Asking;
    // The window may be gone when the wait ends, so it is reached through a handle that can be
    // tested.
    const Handle<TeamWindow> self = this;
    co_await Manager<TeamManager>().GetTeamList(0);
    // Still Asking means that no list was drawn meanwhile, for example because the request failed.
    // Counting starts again here, or one failure would end the refreshing.
    if (self && self->updateState == Asking) {
        self->updateState = StartCounting;
    }
}

// StartCounting lasts one frame and only clears the clock. Stopped and Asking pass through without
// counting. Unscaled time keeps the interval in real seconds, whatever the game's time scale.
void TeamWindow::Update() {
    if (updateState == StartCounting) {
        currentTime = 0;
        updateState = Counting;
    } else if (updateState == Counting) {
        currentTime += Time::UnscaledDeltaTime();
        if (currentTime > UpdateTime) {
            currentTime = 0;
            UpdateLists();
        }
    }
}

void TeamSettingWindow::DoEnable() {
    WindowBase::DoEnable();
    data.input->onValueChanged.Add(WhileEnabled(),
                                   [this](const std::string& text) { OnValueChanged(text); });
}

void TeamSettingWindow::ShowData(std::int64_t newPower, Action<std::int64_t> onChange) {
    OnChange = std::move(onChange);
    SetNum(newPower);
    data.content->SetText(UIUtils::ToTipsContent(TeamPowerExplanation));
}

// Sets the number, its label and the field together. After "abc" the power is 0 and the field is
// rewritten to show it. The write is silent, since a notification would come back here through
// OnValueChanged.
void TeamSettingWindow::SetNum(std::int64_t newPower) {
    power = newPower;
    const std::string shown = UIUtils::CountText(power);
    data.power->SetText(shown);
    if (data.input->Text() != shown) {
        data.input->SetTextWithoutNotify(shown);
    }
}

void TeamSettingWindow::OnValueChanged(const std::string& text) { SetNum(ReadPower(text)); }

// The only place where the callback runs; typing alone changes nothing outside the window. The
// window is not closed here.
void TeamSettingWindow::SetPower() {
    if (OnChange) {
        OnChange(power);
    }
}

}  // namespace r47
