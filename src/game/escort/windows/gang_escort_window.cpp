/*
 * Draws the guild's convoy cars and turns the lord's taps into requests to EscortManager, with the
 * answers coming back through RefreshCars and RefreshUI. Init asks for the guild's data,
 * RefreshCars takes the car list and selects a cell, and that cell's toggle leads through
 * OnClick_SelectCar to a request for the one car, which RefreshUI then draws. A timer repeats the
 * last request while the window is enabled. The buttons depend on the window's state, its
 * curArmyId and the manager's isLeader, so the last two must be up to date before SetStatue runs.
 */
#include "game/escort/windows/gang_escort_window.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/guild.h"
#include "config/tabtoy_loader.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/toggle.h"
#include "game/common/army/army_formation.h"
#include "game/common/chat/chat_manager.h"
#include "game/common/chat/href_hub.h"
#include "game/common/faces/army.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "game/escort/escort_manager.h"
#include "net/wire/common.h"
#include "texts/escort.h"
#include "texts/player.h"
#include "ui/effects/ui_effects.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(GangEscortCarItem, EasyGridItem, Fields(icon, name, toggle, selectImage, window),
              Methods(OnClick_Select));
R47_COMPONENT(GangEscortPlayerItem, EasyGridItem, Fields(icon, level, name), Optional(ready, kick),
              Methods(OnClick_KickPlayer));
R47_COMPONENT(GangEscortWindow, WindowBase,
              Fields(targetName, wallTime, armyPower, joinBtnName, startBtnName, carList, awardList,
                     armyList, playerList, joinBtn, startBtn, addArmyTag, startMass, hintTag,
                     createCar),
              Methods(OnClick_CreateCar, OnClick_OpenSelecteArmy, OnClick_JoinCar,
                      OnClick_StartEscort, OnClick_StartMass, OnClick_Close));

namespace {

constexpr float SelectedLight = 1.5F;

// Gives 0 while no player data is loaded, so callers need no null check of their own.
std::int64_t LordId() {
    const Ref<wire::PlayerData> lord = Manager<PlayerManager>().mPlayerData();
    return lord ? lord->id : 0;
}

}  // namespace

void GangEscortCarItem::SetData(const Any& value) {
    data = value.As<Ref<wire::GangCar>>();
    icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>("Yabiao04"));
    name->SetText(data ? Localized(Texts::GangEscortCarName, data->index) : std::string());
    // A refilled cell starts unselected, so RefreshCars has to select one again after each list
    // update.
    toggle->SetOn(false);
}

void GangEscortCarItem::OnClick_Select(bool on) {
    // A cell without a car takes the other branch even when switched on: its light is reset and
    // the window hears nothing.
    if (on && data) {
        UISpecialEffectExtension::SetLight(selectImage, SelectedLight, &materialPool_);
        if (window) {
            window->OnClick_SelectCar(data->id);
        }
    } else {
        UISpecialEffectExtension::ResetSpecialEffect(selectImage, &materialPool_);
    }
}

void GangEscortCarItem::Select() {
    // A toggle that is already on has no change to report, so the handler is called directly.
    // Otherwise switching it on is what brings OnClick_Select about. Without the first branch,
    // selecting the same cell after a new list could leave curCarId and its request untouched.
    if (toggle->IsOn()) {
        OnClick_Select(true);
    } else {
        toggle->SetOn(true);
    }
}

void GangEscortCarItem::OnDestroy() {
    materialPool_.Clear();
    EasyGridItem::OnDestroy();
}

void GangEscortPlayerItem::SetData(const Any& value) {
    data = value.As<Ref<wire::CarMember>>();
    if (!data) {
        return;
    }
    icon->SetSprite(UIUtils::GetIconByString(data->img));
    level->SetText("Lv." + UIUtils::CountText(data->level));
    // Turned off before the text is set, so that markup typed into a player's name shows as plain
    // characters.
    name->SetRichText(false);
    name->SetText(data->name);
    // The ready and kick nodes are optional bindings, so a layout may leave out either one and the
    // rest of the cell still fills.
    if (ready) {
        ready->SetActive(data->ready == 1);
    }
    if (kick) {
        const Handle<EscortManager> manager = FindManager<EscortManager>();
        // Role 1 is the car's leader, as RefreshUI reads it too. The control therefore shows only
        // on the leader's own screen and never beside the leader himself.
        kick->SetActive(manager && manager->isLeader && data->role != 1);
    }
}

void GangEscortPlayerItem::OnClick_KickPlayer() {
    if (!data) {
        return;
    }
    // The id is copied before asking, because the poll can refill this cell with another member
    // while the question is open. Reading data in the answer could then remove the wrong player.
    const std::int64_t playerId = data->playerId;
    UIUtils::MsgWindowAsk(
        Localized(Texts::GangEscortAskKick),
        {this, [playerId] { Manager<EscortManager>().Send_KickPlayer(playerId); }});
}

Task<> GangEscortWindow::OpenFromLink() {
    if (!co_await Manager<EscortManager>().Send_CheckJoin()) {
        co_return;
    }
    // Index 0 tells the window that the link names no particular cell, which leaves the choice to
    // the index that comes with the car list.
    if (const auto window = UIManager::Instance().OpenWindow<GangEscortWindow>()) {
        window->Init(0);
    }
}

void GangEscortWindow::DoEnable() {
    WindowBase::DoEnable();
    // The first ticks may pass without a request, since RequestCarData does nothing until a list
    // with cars has come.
    timer_ = Timer::EndlessRepeat(PollSeconds, {WhileEnabled(), [this] { RequestCarData(); }});
}

void GangEscortWindow::DoDisable() {
    TimerExtension::TryKill(timer_);
    WindowBase::DoDisable();
}

void GangEscortWindow::DynamicCall(const List<std::string>& param) {
    WindowBase::DynamicCall(param);
    const Ref<wire::PlayerData> lord = Manager<PlayerManager>().mPlayerData();
    // A lord without a guild has no cars to show, so this window closes and the guild's window
    // opens instead.
    if (lord && lord->gangId != 0) {
        Init(0);
        return;
    }
    FinishWindow();
    Manager<GangManager>().EnterGangWindow(false);
}

void GangEscortWindow::Init(int index) { InitTask(index); }

Task<> GangEscortWindow::InitTask(int index) {
    const Handle<GangManager> gang = FindManager<GangManager>();
    // The rights are null when there is no guild manager or no row for the duty. Either case hides
    // the create button, as does any buyEscort other than 1.
    const Ref<GangDutyDefine> rights =
        gang ? GangManager::DutyRights(gang->GetGangDuty()) : nullptr;
    createCar->SetActive(rights && rights->buyEscort == 1);
    // The army last chosen is drawn again at once, and the standing starts as Idle until the
    // server's data says otherwise.
    ShowArmy(curArmyId);
    SetStatue(PlayerState::Idle);
    // Without the guild's data there is nothing to show, so a failed request closes the window.
    if (!co_await Manager<EscortManager>().Send_RequestGangData()) {
        FinishWindow();
        co_return;
    }
    initIndex = index;
}

Task<> GangEscortWindow::RequestCarData() {
    if (carsData && !carsData->IsEmpty()) {
        co_await Manager<EscortManager>().Send_RequestGangCar(curCarId);
    }
}

void GangEscortWindow::RefreshCars(const List<Ref<wire::GangCar>>& cars, int index,
                                   std::int64_t carId, int armyId, int ready, int isLeader) {
    // Stored before any cell is selected: selecting ends in RequestCarData, which sends nothing
    // while carsData is absent or empty.
    carsData = cars;
    hintTag->SetActive(cars.IsEmpty());
    carList->UpdateList(cars);
    if (cars.IsEmpty()) {
        return;
    }
    SelectCell(index);
    // A nonzero initIndex overrides the index given. With index 1 and initIndex 3, cell 1 is
    // selected first and then cell 3, so curCarId ends as the car of cell 3. Zero means no wish,
    // and cell 1 stays chosen.
    if (initIndex != 0) {
        SelectCell(initIndex);
    }
    // Runs before the standing is updated, so ChangeArmy acts on the previous one: under Idle, as
    // InitTask leaves it, the army is only shown, and under Join or Ready it goes to the server
    // first.
    if (armyId != curArmyId) {
        ChangeArmy(armyId);
    }
    // Set ahead of SetStatue, which reads it to decide whether the button that calls the guild is
    // shown.
    Manager<EscortManager>().isLeader = isLeader == 1;
    // Ready outranks having a car. With carId 5, ready 1 gives Ready and ready 0 gives Join; carId
    // 0 with ready 0 gives Idle.
    SetStatue(ready == 1 ? PlayerState::Ready : carId != 0 ? PlayerState::Join : PlayerState::Idle);
}

// Positions come from outside the window and may not fit the list, so one without a cell is
// ignored. With 3 cars, position 3 selects nothing.
void GangEscortWindow::SelectCell(int position) {
    if (!carList->ui.list.HasIndex(position)) {
        return;
    }
    if (const Handle<GangEscortCarItem> cell = carList->ui.list[position].As<GangEscortCarItem>()) {
        cell->Select();
    }
}

// The argument is the car's id, passed on by the cell, and not its place in the list. The request
// goes out at once so that the details need not wait for the next poll.
void GangEscortWindow::OnClick_SelectCar(std::int64_t index) {
    curCarId = index;
    RequestCarData();
}

void GangEscortWindow::RefreshUI(const Ref<wire::GangCar>& data) {
    if (!data) {
        return;
    }
    targetName->SetRichText(false);
    targetName->SetText(data->name);
    wallTime->SetText(UIUtils::ToTimespanFormatStrInShort(data->needTime, false));
    awardList->UpdateList(data->reward.Where([](const auto& reward) { return reward; }));
    // The leader is known before the members are drawn, whose kick controls follow it.
    const std::int64_t lordId = LordId();
    const Ref<wire::CarMember> self =
        data->member.Find([&](const auto& member) { return member && member->playerId == lordId; });
    // A lord who is not a member of the shown car counts as no leader, whatever an earlier car had
    // set.
    Manager<EscortManager>().isLeader = self && self->role == 1;
    playerList->UpdateList(data->member.Where([](const auto& member) { return member; }));
    // The standing is measured against the shown car only. Looking at a car that the lord has not
    // joined gives Idle, and the join button offers that car.
    SetStatue(self && self->ready == 1 ? PlayerState::Ready
              : self                   ? PlayerState::Join
                                       : PlayerState::Idle);
}

// Empties the display and returns to Idle, but keeps curCarId, curArmyId and the car list, so a
// later request still names the same car and army.
void GangEscortWindow::ClaerUI() {
    targetName->SetText({});
    wallTime->SetText({});
    armyPower->SetText({});
    addArmyTag->SetActive(true);
    awardList->UpdateList(List<Ref<wire::EscortReward>>());
    playerList->UpdateList(List<Ref<wire::CarMember>>());
    armyList->UpdateList(List<Ref<wire::GroupInfo>>());
    SetStatue(PlayerState::Idle);
}

void GangEscortWindow::SetStatue(PlayerState playerState) {
    state = playerState;
    const bool leader = Manager<EscortManager>().isLeader;
    switch (playerState) {
    case PlayerState::Idle:
        joinBtn->SetStatus(false, false);
        startBtn->SetActive(false);
        joinBtnName->SetText(Localized(Texts::GangEscortJoin));
        startBtnName->SetText(Localized(Texts::GangEscortStart));
        startMass->SetActive(false);
        break;
    case PlayerState::Join:
        joinBtn->SetStatus(false, false);
        startBtn->SetActive(true);
        // Both flags are true while no army is set. ShowArmy sets them back to false once there is
        // one, which is the same pair an open join button gets.
        startBtn->SetStatus(!CheckArmy(), !CheckArmy());
        joinBtnName->SetText(Localized(Texts::GangEscortLeave));
        startBtnName->SetText(Localized(Texts::GangEscortStart));
        startMass->SetActive(leader);
        break;
    case PlayerState::Ready:
        // Gets the opposite flags from the other two standings: once the lord is ready, the join
        // button no longer stands open for leaving.
        joinBtn->SetStatus(true, true);
        startBtn->SetActive(true);
        joinBtnName->SetText(Localized(Texts::GangEscortLeave));
        startBtnName->SetText(Localized(Texts::GangEscortReady));
        startMass->SetActive(leader);
        break;
    }
}

Task<> GangEscortWindow::ChangeArmy(int armyId) {
    // Under Idle there is no joined car to update, so the request is skipped and the army is only
    // shown. Otherwise the server must agree first, and after a refusal curArmyId and the display
    // keep the old army.
    if (state != PlayerState::Idle &&
        !co_await Manager<EscortManager>().Send_ChangeGangCarArmy(armyId)) {
        co_return;
    }
    ShowArmy(armyId);
}

void GangEscortWindow::ShowArmy(int armyId) {
    // Stored first because CheckArmy below reads it. Army numbers start at 1 and the list at 0, so
    // army 3 is looked up at position 2.
    curArmyId = armyId;
    // An army that the lord does not have, as the server may name one, shows as none.
    const Ref<ArmyFormation> team =
        armyId != 0 ? Manager<DrillGroundManager>().GetTeams(TeamType::Regular).GetOr(armyId - 1)
                    : nullptr;
    const Ref<wire::ArmyInfoOne> data = team ? team->GetTeamData() : nullptr;
    const List<Ref<wire::GroupInfo>> groups =
        data ? data->armyInfo.Where([](const auto& group) { return group; })
             : List<Ref<wire::GroupInfo>>();
    addArmyTag->SetActive(groups.IsEmpty());
    armyPower->SetText(team ? team->ActualPower() : std::string());
    armyList->UpdateList(groups);
    // SetStatue blocks the start button when a lord joins without an army. This opens it again as
    // soon as one is chosen, without waiting for the next server answer.
    if (CheckArmy() && state == PlayerState::Join) {
        startBtn->SetStatus(false, false);
    }
}

void GangEscortWindow::OnClick_OpenSelecteArmy() {
    // The choice goes through ChangeArmy and not straight to ShowArmy, so that a joined car's army
    // changes on the server as well.
    UIUtils::OpenArmyChooser({this, [this](int armyId) { ChangeArmy(armyId); }},
                             Localized(Texts::InputConfirm), true, true);
}

// One request serves both joining and leaving, told apart by the army. For car 12 and army 2, Idle
// sends 12 and 2, while Join sends 12 and 0, which leaves the car.
Task<> GangEscortWindow::JoinGangCar() {
    co_await Manager<EscortManager>().Send_SelectGangCar(
        curCarId, state == PlayerState::Join ? 0 : curArmyId);
}

// Leader and member send the same request. The standing is not touched here; it changes with the
// next RefreshCars or RefreshUI.
Task<> GangEscortWindow::StartOrReady() { co_await Manager<EscortManager>().Send_StartGangCar(); }

Task<> GangEscortWindow::ShareToChat() {
    // Carries the number of the text and not its words, so the message is not tied to the sender's
    // language. Were the text's number 1200, this would give i1200__.
    const std::string shown = Format("i{0}__", static_cast<int>(Texts::GangEscortShareText));
    if (co_await Manager<ChatManager>().SendShareHref(HrefEnum::escort, std::string(), shown)) {
        UIUtils::SimpleTips(Localized(Texts::GangEscortShared));
    }
}

Task<> GangEscortWindow::CarateCar() {
    // The cost is a row of pieces parted by colons, and the second is the amount: 7:500 puts 500
    // into the question. GetOr lets a shorter entry pass without an index error.
    const List<std::string> cost = Split(TabtoyLoader::GlobalConfig()->makeGangCarConsume, ':');
    const std::string amount = cost.GetOr(1);
    co_await UIUtils::MsgWindowAsk(Localized(Texts::GangEscortAskCreate, amount),
                                   {this, [] { Manager<EscortManager>().Send_CreateCar(); }});
}

}  // namespace r47
