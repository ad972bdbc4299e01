/*
 * Sends the wall's requests and turns the replies into a window, tips or an event. The methods
 * that await a reply suspend until it comes; BuyFly then hands its result to the caller, while the
 * others act on it themselves.
 */
#include "game/common/city/wall_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "game/common/jumps.h"
#include "net/server_connector.h"
#include "texts/city.h"
#include "ui/utils/requests.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_MANAGER(WallManager);

namespace {

constexpr int RepairDone = 1;

}  // namespace

// The window opens only after the reply has arrived and gets the whole of it as its record.
Task<> WallManager::Send_RequestData() {
    const auto reply = co_await Request<wire::SC_WallDefenseInfo>(wire::CS_WallDefenseInfo{});
    Jumps::Open("OpenWallDefWindow", {.record = reply});
}

Task<> WallManager::Send_Repair(int type) {
    const auto reply =
        co_await Request<wire::SC_WallDefenseFix>(wire::CS_WallDefenseFix{.fixType = type});
    if (reply->result != RepairDone) {
        UIUtils::SimpleTips(Localized(Texts::WallRepairFailed));
        co_return;
    }
    // A repair can succeed without new data; the listeners are then not called.
    if (reply->data) {
        OnRepaired.Invoke(reply->data);
    }
}

Task<> WallManager::Send_WallSetting(int autoSoldier, int priority) {
    const auto reply = co_await Request<wire::SC_OperState>(wire::CS_WallArmySet{
        .info = Share(wire::WallSetInfo{.autoSold = autoSoldier, .battleSort = priority})});
    UIUtils::SimpleTips(Localized(reply->state == UIUtils::OperSuccess ? Texts::SettingsSaved
                                                                       : Texts::SettingsNotSaved));
}

// Only sends the message and does not wait for an answer, so a caller must not expect the army's
// data on return.
void WallManager::Send_RequestWallArmy(int type, const Action<>&) {
    ServerConnector::SendToGameSvr(wire::CS_WallArmyInfo{.type = type});
}

Task<> WallManager::Send_SaveWallArmy(int teamId, List<Ref<wire::GroupInfo>> groups) {
    const auto reply = co_await Request<wire::SC_OperState>(
        wire::CS_WallArmyConf{.teamId = teamId, .armyConf = std::move(groups)});
    UIUtils::SimpleTips(Localized(reply->state == UIUtils::OperSuccess ? Texts::GarrisonSaved
                                                                       : Texts::GarrisonNotSaved));
}

// A failed request gives null here and counts as not bought, so the caller gets false for a
// failure and a refusal alike.
Task<bool> WallManager::BuyFly(Handle<Object> asker) {
    const Ref<wire::SC_OperState> reply =
        co_await Request<wire::SC_OperState>(wire::CS_BuyWallFly{}, OnFailure::GiveNull, asker);
    co_return reply && reply->state == UIUtils::OperSuccess;
}

}  // namespace r47
