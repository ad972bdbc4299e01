/*
 * Sends the arena's and the worship's requests and hands the replies back to the callers. Most
 * requests give null on failure, so callers must test the result. Two pieces of state outlive a
 * call: shouldOpen, which OnSceneIn uses up after a battle, and the worship data. The latter is
 * filled in order: Send_GetMoBaiData stores the list, OpenMoBaiMail the chosen row, Send_MoBai
 * sends for that row, and ApplyMoBai writes the reply into the list.
 */
#include "game/pvp/arena/pvp_manager.h"

#include "app/manager_registry.h"
#include "app/scene_director.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "engine/scene/wait.h"
#include "game/common/faces/pvp.h"
#include "game/common/signals.h"
#include "game/pvp/arena/windows/pvp_window.h"
#include "game/pvp/arena/windows/worship_window.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/framework/tips_item_msg.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(PvpManager);

void PvpManager::OnGameDocInit() {
    signals::battleEndLinkTaken.Listen({this, [this] { shouldOpen = false; }});
}

void PvpManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_OpenPvpPanel.Add(this, &PvpManager::OnPanelChange);
}

void PvpManager::OnPanelChange(const Ref<wire::SC_OpenPvpPanel>& data) { OnPanel.Invoke(data); }

// Requests

Task<Ref<wire::SC_OpenPvpPanel>> PvpManager::GetPvpPanel() {
    return Request<wire::SC_OpenPvpPanel>(wire::CS_OpenPvpPanel{}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_SetDefArmy>> PvpManager::SetDefArmy(Ref<wire::ArmyInfoOne> armyInfo) {
    return Request<wire::SC_SetDefArmy>(wire::CS_SetDefArmy{.armyInfo = std::move(armyInfo)},
                                        OnFailure::GiveNull);
}

// Leaves shouldOpen alone. This manager only ever clears the flag, so whoever starts a battle that
// should lead back to the arena has to set it.
Task<bool> PvpManager::PvpStart(Ref<wire::ArmyInfoOne> armyInfo, int rank, std::int64_t id) {
    return UIUtils::NormalRequest(
        wire::CS_PvpStart{.armyInfo = std::move(armyInfo), .rank = rank, .id = id});
}

Task<Ref<wire::SC_buyPvpNum>> PvpManager::BuyNum() {
    return Request<wire::SC_buyPvpNum>(wire::CS_buyPvpNum{}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_ResetPvpTime>> PvpManager::ResetTime() {
    return Request<wire::SC_ResetPvpTime>(wire::CS_ResetPvpTime{}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_PvpFightLog>> PvpManager::GetRecord() {
    return Request<wire::SC_PvpFightLog>(wire::CS_PvpFightLog{}, OnFailure::GiveNull);
}

// The way back from a battle

Task<> PvpManager::OnSceneIn(bool clearOpenState) {
    if (clearOpenState) {
        shouldOpen = false;
        co_return;
    }
    if (shouldOpen) {
        // Cleared before the wait for the panel, so that a second call in the meantime does not
        // open the window again. A failed request therefore also uses the flag up, and the arena
        // stays closed.
        shouldOpen = false;
        if (const Ref<wire::SC_OpenPvpPanel> panel = co_await GetPvpPanel()) {
            if (const auto window =
                    UIManager::Instance().OpenWindow<PvpWindow>({.oldTop = OldTop::Keep})) {
                window->ShowData(panel);
            }
        }
    }
    // Reached whether or not a window was opened, so the caller's next step comes at least a frame
    // later; only the clearOpenState path skips it.
    co_await Wait::NextFrame();
}

namespace {

// The arena's window, when its challenge asked for it; lower orders reopen theirs first.
R47_BACK_FROM_BATTLE(20) {
    // The manager may not exist at this point, in which case there is nothing to reopen.
    if (const Handle<PvpManager> pvp = FindManager<PvpManager>()) {
        co_await pvp->OnSceneIn(false);
    }
}

}  // namespace

// Worship

Task<> PvpManager::OpenMoBaiWindow() { return Send_GetMoBaiData(); }

Task<> PvpManager::Send_GetMoBaiData() {
    const Ref<wire::SC_GetMobaiPanel> reply =
        co_await Request<wire::SC_GetMobaiPanel>(wire::CS_GetMobaiPanel{}, OnFailure::GiveNull);
    // Without a reply the earlier list is kept and no window opens.
    if (!reply) {
        co_return;
    }
    mobaiData = reply;
    if (const auto window = UIManager::Instance().OpenWindow<WorshipWindow>(PopUp)) {
        window->InitWindow(mobaiData);
    }
}

void PvpManager::OpenMoBaiMail(WorshipRow row) {
    // Kept even when no worship window is open, because Send_MoBai takes its target from here and
    // not from its arguments.
    rankData = std::move(row);
    if (const auto window = UIManager::Instance().FindWindow<WorshipWindow>()) {
        window->OpenMailWindow();
    }
}

Task<bool> PvpManager::Send_MoBai(std::string title, std::string content) {
    // A row without player info is sent with id 0; the rank still goes along.
    const std::int64_t id = rankData.info ? rankData.info->id : 0;
    const Ref<wire::SC_Mobai> reply =
        co_await Request<wire::SC_Mobai>(wire::CS_Mobai{.rank = rankData.rank,
                                                        .id = id,
                                                        .mailTitle = std::move(title),
                                                        .mailContent = std::move(content)},
                                         OnFailure::GiveNull);
    // A null reply ends the test before it is dereferenced and counts as a failed worship.
    co_return reply&& ApplyMoBai(*reply);
}

bool PvpManager::ApplyMoBai(const wire::SC_Mobai& reply) {
    // Rank 0 is how the reply says that the worship failed, so nothing is changed.
    if (reply.rank == 0) {
        Log::Error("数据错误，请重新请求");
        return false;
    }
    // The place is the server's word: one that the list lacks changes nothing.
    if (!mobaiData || reply.rank < 1 || reply.rank > mobaiData->infos.Count()) {
        Log::Error("The server counted a worship of place {0}, which the list lacks", reply.rank);
        return false;
    }
    // Places count from 1 and the list from 0: a reply for place 3 updates infos[2]. The counts
    // are corrected in the stored list, which saves asking for it again.
    mobaiData->infos[reply.rank - 1]->num = reply.num;
    mobaiData->canMobaiNum -= 1;
    if (const auto window = UIManager::Instance().FindWindow<WorshipWindow>()) {
        // The window is redrawn from the corrected list, and listeners are told after that, so
        // both see the new counts.
        window->InitWindow(mobaiData);
        window->CloseMailWindow();
    }
    OnMoBaiChange.Invoke();
    // The configured reward is two numbers parted by a colon. If it can't be read, or no canvas
    // root exists, only the popup is left out; the result is still true because the server has
    // counted the worship.
    const Ref<IntPair> reward =
        ParseExcelStringTool::ToVec2(TabtoyLoader::GlobalConfig()->mobaiReward, ':');
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    if (reward && root) {
        root->tipsItemMsg->ShowAndIgnorePause(reward->x, reward->y, 0.2F, 2);
    }
    return true;
}

}  // namespace r47

namespace r47 {

// Lets callers that know only UIUtils fetch the panel; null on failure, as with GetPvpPanel.
Task<Ref<wire::SC_OpenPvpPanel>> UIUtils::RequestPvpPanel() {
    co_return co_await Manager<PvpManager>().GetPvpPanel();
}

}  // namespace r47
