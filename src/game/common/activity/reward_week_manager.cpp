/*
 * Keeps the weekly event's panel up to date and answers shop and badge questions from it. A panel
 * comes either as a pushed message or as the answer to a request, and both ways end in
 * RewardWeekPanel. The constructor turns the config rows into RmbActiveId and RmbActiveItem, which
 * CanShopItemSold later compares with the panel's type. The remaining requests hand their reply to
 * the caller and store nothing here.
 */
#include "game/common/activity/reward_week_manager.h"

#include "app/manager_registry.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/activities.h"
#include "config/tabtoy_loader.h"
#include "engine/host/settings.h"
#include "game/common/jumps.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "ui/badges/red_point_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(RewardWeekManager);

// Also called by the constructor, so a fresh group passes through the same steps as a later entry.
// The state is overwritten on each call: entries with states 3 and then 0 leave it at 0.
void ClientRWFiveInfo::AddData(const Ref<wire::RewardFivePanel>& entry) {
    id = entry->id;
    nums.Add(entry);
    state = entry->state != 0 ? 1 : 0;
}

Dict<int, Ref<ClientRWFiveInfo>> ClientRWFiveInfo::Group(const wire::SC_RewardFivePanel& panel) {
    Dict<int, Ref<ClientRWFiveInfo>> groups;
    for (const Ref<wire::RewardFivePanel>& entry : panel.data) {
        if (const Ref<ClientRWFiveInfo> group = groups.GetOr(entry->id)) {
            group->AddData(entry);
        } else {
            groups.Add(entry->id, New<ClientRWFiveInfo>(entry));
        }
    }
    return groups;
}

RewardWeekManager::RewardWeekManager() { InitRmbShopItem(); }

void RewardWeekManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_RewardWeekPanel.Add(this, &RewardWeekManager::OnSC_RewardWeekPanel);
}

// Replaces the panel but leaves nexttime alone; that changes only with an answered request.
void RewardWeekManager::OnSC_RewardWeekPanel(const Ref<wire::SC_RewardWeekPanel>& panel) {
    RewardWeekPanel = panel;
}

Task<Ref<wire::SC_RewardWeekPanel>> RewardWeekManager::Send_CS_RewardWeekPanel() {
    const Ref<wire::SC_RewardWeekPanel> reply =
        co_await Request<wire::SC_RewardWeekPanel>(wire::CS_RewardWeekPanel{}, OnFailure::GiveNull);
    if (reply) {
        // The manager is looked up again after the wait, so nothing past the co_await relies on
        // `this`. Without a reply, the old panel and time stay.
        RewardWeekManager& self = Manager<RewardWeekManager>();
        self.RewardWeekPanel = reply;
        self.nexttime = reply->nexttime;
    }
    co_return reply;
}

Task<bool> RewardWeekManager::Send_CS_RewardWeekReward(int score) {
    return UIUtils::NormalRequest(wire::CS_RewardWeekReward{.score = score});
}

Task<Ref<wire::SC_RewardWeekRankPanel>> RewardWeekManager::Send_CS_RewardWeekRankPanel() {
    return Request<wire::SC_RewardWeekRankPanel>(wire::CS_RewardWeekRankPanel{},
                                                 OnFailure::GiveNull);
}

Task<Ref<wire::SC_RewardFivePanel>> RewardWeekManager::Send_CS_RewardFivePanel() {
    return Request<wire::SC_RewardFivePanel>(wire::CS_RewardFivePanel{}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_RewardWeekFiveReward>> RewardWeekManager::Send_CS_RewardWeekFiveReward(int id,
                                                                                         int num) {
    return Request<wire::SC_RewardWeekFiveReward>(
        wire::CS_RewardWeekFiveReward{.id = id, .num = num}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_RewardWeekCostPanel>> RewardWeekManager::Send_CS_RewardWeekCostPanel() {
    return Request<wire::SC_RewardWeekCostPanel>(wire::CS_RewardWeekCostPanel{},
                                                 OnFailure::GiveNull);
}

Task<bool> RewardWeekManager::Send_CS_RewardWeekCostReward(int score) {
    return UIUtils::NormalRequest(wire::CS_RewardWeekCostReward{.socre = score});
}

// Types outside 1 to 3 open nothing, and the task still completes.
Task<> RewardWeekManager::JumpUI(int type) {
    switch (type) {
    case 1:
        Jumps::Open("OpenRoleCardWindow");
        break;
    case 2:
        Jumps::Open("OpenWishWindow");
        break;
    case 3:
        Jumps::Open("GotoSoldierCamp");
        break;
    default:
        break;
    }
    co_return;
}

// Reads the config tables, so they must be loaded before the manager is constructed. Clearing both
// collections first lets it run again without doubling the weeks.
void RewardWeekManager::InitRmbShopItem() {
    RmbActiveId.Clear();
    RmbActiveItem.Clear();
    const List<Ref<PlayerRewardWeekRmbDefine>>& rows = TabtoyLoader::Config().PlayerRewardWeekRmb;
    if (rows.IsEmpty()) {
        Log::Error("没有配置限时商品活动！");
        return;
    }
    for (const Ref<PlayerRewardWeekRmbDefine>& row : rows) {
        // The row order is kept here, and it decides which week comes first in CanShopItemSold.
        RmbActiveId.Add(row->weekType);
    }
    for (const Ref<PlayerRewardWeekRmbDefine>& row : rows) {
        const List<int> ids = ParseExcelStringTool::ToIntList(row->rmbCode, '|');
        if (ids.IsEmpty()) {
            Log::Error("PlayerRewardWeekRmb {0}没有配置限时商品id！", row->weekType);
            continue;
        }
        for (const int id : ids) {
            // The key pairs week and item: week 2 with "11|12" gives {2, 11} and {2, 12}. TryAdd
            // lets an id be repeated within a week without failing.
            RmbActiveItem.TryAdd({row->weekType, id}, row->weekType);
        }
    }
}

bool RewardWeekManager::CanShopItemSold(int rmbItemId) const {
    for (const int week : RmbActiveId) {
        if (RmbActiveItem.ContainsKey({week, rmbItemId})) {
            // The search ends at the first week that lists the item, whether or not that week is
            // running. Before any panel has come, a listed item is not for sale.
            return RewardWeekPanel && RewardWeekPanel->type == week;
        }
    }
    return true;
}

// The player id is read on each call, so the key follows a change of player; player 42 gets
// "FirstRW_42".
std::string RewardWeekManager::FirstKey() { return "FirstRW_" + ToString(facts::playerId()); }

bool RewardWeekManager::RedPoint_First() const { return StoredSettings::GetInt(FirstKey()) == 0; }

void RewardWeekManager::SetRedPoint_First(bool on) {
    // Stored inverted: 0 means the badge is on and 1 that it is off, matching the test in
    // RedPoint_First.
    StoredSettings::SetInt(FirstKey(), on ? 0 : 1);
    StoredSettings::Save();
}

// Off when the badge manager or the record is missing, or when the state is anything but 1.
bool RewardWeekManager::BadgeOn(int type) {
    const Handle<RedPointManager> badges = FindManager<RedPointManager>();
    const auto record = badges ? badges->GetPointData(type) : nullptr;
    return record && record->state == 1;
}

}  // namespace r47
