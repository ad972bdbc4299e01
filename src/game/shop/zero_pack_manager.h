// The zero-price packs: packs bought with gold whose price comes back, in two gold rewards that
// become claimable later beside the goods given at once. The server keeps every state; this is
// the last panel that it sent.
#pragma once

#include "app/base_manager.h"
#include "config/tables/shop.h"
#include "net/wire/shop.h"

namespace r47 {

class ZeroPackManager : public BaseManager {
public:
    // False when no panel came.
    Task<bool> Send_CS_ZeroPackPanel();
    Task<bool> Send_CS_ZeroPackBuy(int id);
    Task<bool> Send_CS_ZeroPackReward(int id, int pos);
    void OnSC_ZeroPackPanel(const Ref<wire::SC_ZeroPackPanel>& message);

    static Ref<ZeroPackDefine> GetZeroDefine(int id);
    // The row of the pack at that place of the panel.
    Ref<ZeroPackDefine> GetZeroDefineByIn(int index) const;

    List<Ref<wire::ZeroPackData>> zeroPackDatas;
    // With whether the first tab is to be chosen: after the window's own request, not after a
    // purchase or a claim.
    Event<bool> OnDataReceive;
    bool setToggle = false;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
};

}  // namespace r47
