/*
 * Turns the panels' calls into messages to the game server, and raises the server's push of a
 * tool's state as an event. None of that state is kept here, so a panel that starts listening
 * later has to ask for it. The asking calls give null when the request fails, while the switching,
 * buying and saving calls give a bool. The unlock test stands apart: it weighs a table row against
 * the player's own data and sends nothing.
 */
#include "game/city/auxiliary_tool_manager.h"

#include "app/manager_registry.h"
#include "config/parse_excel_string_tool.h"
#include "game/common/player/player_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(AuxiliaryToolManager);

namespace {

constexpr int VipCondition = static_cast<int>(wire::AutoToolUnlockType::Vip);
constexpr int MonthCondition = static_cast<int>(wire::AutoToolUnlockType::Month);

}  // namespace

void AuxiliaryToolManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_AutoToolInfo.Add(this, &AuxiliaryToolManager::OnAutoToolInfo);
}

void AuxiliaryToolManager::OnAutoToolInfo(const Ref<wire::SC_AutoToolInfo>& info) {
    OnAutoToolInfoAction.Invoke(info);
}

bool AuxiliaryToolManager::IsUnlocked(const Ref<AutoToolDefine>& row) {
    if (row->unlock.empty()) {
        return true;
    }
    // Without a player manager or its data the player counts as VIP level 0 with no month card, so
    // a missing answer locks a tool and does not open it.
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> profile = player ? player->mPlayerData() : nullptr;
    const int vipLevel =
        player && player->VipInfo && player->VipInfo->vipInfo ? player->VipInfo->vipInfo->level : 0;
    // The conditions are joined by "and": the first that fails settles it. A pair of another kind
    // is passed over. At VIP level 3, a VIP pair of 3 passes and one of 4 refuses.
    for (const auto& [kind, value] : ParseExcelStringTool::GetIntVec2(row->unlock, ',', ':')) {
        if (kind == VipCondition && vipLevel < value) {
            return false;
        }
        // The card is asked for only where the value is 1; with another value the pair demands
        // nothing.
        if (kind == MonthCondition && value == 1 && !(profile && profile->monthcard == 1)) {
            return false;
        }
    }
    return true;
}

Task<Ref<wire::SC_GetAllAutoToolInfo>> AuxiliaryToolManager::AskAll(Handle<Object> asker) {
    return Request<wire::SC_GetAllAutoToolInfo>(wire::CS_GetAllAutoToolInfo{}, OnFailure::GiveNull,
                                                asker);
}

Task<Ref<wire::SC_AutoToolInfo>> AuxiliaryToolManager::AskTool(wire::AutoConfigType type,
                                                               Handle<Object> asker) {
    return Request<wire::SC_AutoToolInfo>(wire::CS_GetAutoToolInfo{.type = type},
                                          OnFailure::GiveNull, asker);
}

void AuxiliaryToolManager::RequestTool(wire::AutoConfigType type) {
    // Nothing is awaited or returned here: the caller sees the state only through the event.
    ServerConnector::SendToGameSvr(wire::CS_GetAutoToolInfo{.type = type});
}

Task<bool> AuxiliaryToolManager::SwitchTool(wire::AutoConfigType type, int open) {
    return UIUtils::NormalRequest(wire::CS_CtrlAutoTool{.type = type, .open = open});
}

Task<bool> AuxiliaryToolManager::BuyAutoBuilding() {
    return UIUtils::NormalRequest(wire::CS_BuildBuyAuto{});
}

Task<bool> AuxiliaryToolManager::SaveBuilding(wire::CS_BuildAutoConf settings) {
    return UIUtils::NormalRequest(settings);
}

Task<bool> AuxiliaryToolManager::SaveResearch(wire::CS_ScienceAutoConf settings) {
    return UIUtils::NormalRequest(settings);
}

Task<bool> AuxiliaryToolManager::SaveGathering(wire::CS_GatherAutoConf settings) {
    return UIUtils::NormalRequest(settings);
}

}  // namespace r47
