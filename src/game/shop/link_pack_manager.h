// The linked packs: a chain of packs bought with gold one after the other. The server keeps the
// last pack bought; the chain's state follows from it. The city's queue of pop-ups also keeps here
// the way on after the first-recharge window.
#pragma once

#include "app/base_manager.h"
#include "config/tables/shop.h"
#include "net/wire/shop.h"

namespace r47 {

// One pack of the chain: open to buy or bought, and bought.
struct LinkPackClientData : Object {
    int Id = 0;
    Ref<LinkPackDefine> Define;
    bool Unlock = false;
    bool IsBuy = false;

    void InitData(Ref<LinkPackDefine> define, bool unlock, bool isbuy);
};

class LinkPackManager : public BaseManager {
public:
    // The pack to buy next, or the last bought once the chain has ended.
    Ref<LinkPackClientData> currentData() const;
    // The first pack that is not open yet.
    Ref<LinkPackClientData> nextData() const;
    // The chain's final pack.
    Ref<LinkPackClientData> lastData() const { return GetLastIndex(1); }
    Ref<LinkPackClientData> GetDataById(int id) const;
    // 1 is the last pack, 2 the one before it; none when the chain is shorter.
    Ref<LinkPackClientData> GetLastIndex(int index) const;

    // The city shows the chain's button from the server's eighth day while a pack is left.
    static bool ShowsCityButton();

    // False when no panel came.
    Task<bool> Send_CS_LinkPackPanel();
    void Send_CS_LinkPackPanelWithoutResult();
    Task<bool> Send_CS_LinkPackReward(int id);
    void OnSC_LinkPackPanel(const Ref<wire::SC_LinkPackPanel>& message);

    Event<> OnDataReceive;
    List<Ref<LinkPackClientData>> linkPackClientDatas;
    bool allBuy = false;
    // What lets the city's queue of pop-ups go on after the first recharge; it runs once, when
    // that window has closed or the day's offer shows nothing.
    Action<> OnFirstChargeOpenComplet;
    // The same for an edition's pack pop-up, which this build does not have.
    Action<> OnKoreaPackOpenComplet;

private:
    void OnGameDocInit() override;
    void AddListener(MessageDispatcher& dispatcher) override;
};

}  // namespace r47
