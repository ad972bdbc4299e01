/*
 * Sends the fund's three requests and keeps the last panel, which is the state that StateOf reads.
 * A granted claim edits that kept panel in place and then tells the listeners, so a claim can be
 * marked only after GetFundPanel has brought a panel.
 */
#include "game/shop/fund_manager.h"

#include "app/manager_registry.h"
#include "net/server_connector.h"

namespace r47 {

R47_MANAGER(FundManager);

namespace {

constexpr int Claimed = -1;

}  // namespace

Task<Ref<wire::SC_GetFundPanel>> FundManager::GetFundPanel() {
    const Ref<wire::SC_GetFundPanel> reply =
        co_await Request<wire::SC_GetFundPanel>(wire::CS_GetFundPanel{}, OnFailure::GiveNull);
    // A failed request stores null here too, and StateOf then answers 0 for every id until a panel
    // comes.
    Manager<FundManager>().fundData = reply;
    co_return reply;
}

Task<Ref<wire::SC_BuyFund>> FundManager::BuyFund() {
    co_return co_await Request<wire::SC_BuyFund>(wire::CS_BuyFund{}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_GetFundReward>> FundManager::GetFundReward(int id) {
    const Ref<wire::SC_GetFundReward> reply = co_await Request<wire::SC_GetFundReward>(
        wire::CS_GetFundReward{.id = id}, OnFailure::GiveNull);
    FundManager& self = Manager<FundManager>();
    if (reply && reply->result && self.fundData) {
        // An id that the panel lacks marks nothing, yet the listeners are still told.
        if (const Ref<wire::FundRewardInfo> reward = self.fundData->rewards.Find(
                [id](const Ref<wire::FundRewardInfo>& info) { return info->id == id; })) {
            reward->state = Claimed;
        }
        self.OnRewardChange.Invoke(self.fundData);
    }
    co_return reply;
}

// The first record of the id, as the claim marks it; the server sends each once.
int FundManager::StateOf(int id) const {
    if (!fundData) {
        return 0;
    }
    const Ref<wire::FundRewardInfo> reward = fundData->rewards.Find(
        [id](const Ref<wire::FundRewardInfo>& info) { return info->id == id; });
    return reward ? reward->state : 0;
}

}  // namespace r47
