// The lottery: numbered draw periods in which the lord buys tickets for gold, one or ten at a
// time, until the period's draw. The manager keeps the last panel of the period and the results of
// earlier periods once asked for; the tickets bought in a period unlock cumulative awards.
#pragma once

#include "app/base_manager.h"
#include "net/wire/draws.h"

namespace r47 {

class LotteryManager : public BaseManager {
public:
    // The lottery's activity in the activity list.
    static constexpr int ActivityId = 34;

    // Raised with every panel that comes, asked for or pushed.
    Event<Ref<wire::SC_LotteryMainPanel>> Action_UpdateMainPanel;
    // The last panel; null before the first, and after a request for it that failed.
    Ref<wire::SC_LotteryMainPanel> mainData;
    // Asked for once a login, and kept.
    Ref<wire::SC_LotteryHistory> historyData;

    Task<Ref<wire::SC_LotteryMainPanel>> Send_CS_LotteryMainPanel();
    Task<Ref<wire::SC_LotteryMyBuy>> Send_CS_LotteryMyBuy();
    // True when the award of that ticket count is granted; it is then marked claimed at once.
    Task<bool> Send_CS_LotteryGetAwardLJ(int idx);
    // 0 buys one ticket, 1 ten. The counts shown change with the server's next panel.
    Task<Ref<wire::SC_LotteryBuy>> Send_CS_LotteryBuy(int type);
    Task<Ref<wire::SC_LotteryHistory>> Send_CS_LotteryHistory();

    // The award of `num` tickets: 0 locked, 1 claimable, 2 claimed.
    int getBoxState(int num) const;
    // The period's draw, Unix milliseconds; 0 without a panel.
    std::int64_t openTime() const { return mainData ? mainData->openTime : 0; }

    void OnSC_LotteryMainPanel(const Ref<wire::SC_LotteryMainPanel>& panel);

private:
    void AddListener(MessageDispatcher& dispatcher) override;
};

}  // namespace r47
