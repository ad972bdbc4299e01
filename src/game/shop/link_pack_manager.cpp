/*
 * Rebuilds the chain of packs from one number, the id of the last pack bought, and answers
 * questions about it from the rebuilt list. Each panel message clears the list, fills it from the
 * LinkPack table, sets allBuy and then tells the listeners. Before the first panel the list is
 * empty and the lookups give null. Apart from the chain, it hooks the first-recharge window into
 * the UI's shared first-charge state.
 */
#include "game/shop/link_pack_manager.h"

#include "app/manager_registry.h"
#include "config/tabtoy_loader.h"
#include "game/common/player/player_manager.h"
#include "game/shop/windows/first_recharge_window.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/utils/requests.h"
#include "ui/utils/routines.h"

namespace r47 {

R47_MANAGER(LinkPackManager);

void LinkPackClientData::InitData(Ref<LinkPackDefine> define, bool unlock, bool isbuy) {
    Id = define->id;
    Define = std::move(define);
    Unlock = unlock;
    IsBuy = isbuy;
}

bool LinkPackManager::ShowsCityButton() {
    constexpr int FirstDay = 8;
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Handle<LinkPackManager> packs = FindManager<LinkPackManager>();
    // allBuy is false until a panel says otherwise, so from day 8 the button shows even before the
    // chain is known.
    return player && packs && player->OpenServerTimeInDay >= FirstDay && !packs->allBuy;
}

Ref<LinkPackClientData> LinkPackManager::currentData() const {
    // Searched from the end, since the last open pack is the current one. With ids 1 to 5 and 3
    // bought, packs 1 to 4 are open and this gives 4; with all 5 bought it gives 5.
    for (int i = linkPackClientDatas.Count() - 1; i >= 0; --i) {
        if (linkPackClientDatas[i]->Unlock) {
            return linkPackClientDatas[i];
        }
    }
    return nullptr;
}

Ref<LinkPackClientData> LinkPackManager::nextData() const {
    // Null once every pack is open, which already holds when only the last one is left to buy.
    return linkPackClientDatas.Find(
        [](const Ref<LinkPackClientData>& data) { return !data->Unlock; });
}

Ref<LinkPackClientData> LinkPackManager::GetDataById(int id) const {
    return linkPackClientDatas.Find(
        [id](const Ref<LinkPackClientData>& data) { return data->Id == id; });
}

Ref<LinkPackClientData> LinkPackManager::GetLastIndex(int index) const {
    // Keeps the subtraction below inside the list: of 5 packs, index 1 gives position 4 and index
    // 5 gives position 0.
    if (index < 1 || linkPackClientDatas.Count() < index) {
        return nullptr;
    }
    return linkPackClientDatas[linkPackClientDatas.Count() - index];
}

void LinkPackManager::OnGameDocInit() {
    UIUtils::FirstCharge& firstCharge = UIUtils::FirstChargeState();
    firstCharge.onFirstChargeOpenComplet = {this, [this] {
                                                // The callback is taken out before it runs, so it
                                                // cannot run twice, and a new one set during the
                                                // call is not wiped afterwards.
                                                const Action<> complete =
                                                    std::exchange(OnFirstChargeOpenComplet, {});
                                                if (complete) {
                                                    complete();
                                                }
                                            }};
    firstCharge.showFirstRecharge = {
        this, [](const Ref<wire::SC_OpenFirstPayPannel>& panel) {
            const Handle<FirstRechargeWindow> window =
                UIManager::Instance().OpenWindow<FirstRechargeWindow>(Unmasked);
            if (window) {
                window->ShowData(panel);
            }
            // Tells the caller whether the window did open, as OpenWindow may give none.
            return static_cast<bool>(window);
        }};
}

void LinkPackManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_LinkPackPanel.Add(this, &LinkPackManager::OnSC_LinkPackPanel);
}

Task<bool> LinkPackManager::Send_CS_LinkPackPanel() {
    // Only the arrival of an answer is reported; the records are filled by OnSC_LinkPackPanel.
    co_return static_cast<bool>(
        co_await Request<wire::SC_LinkPackPanel>(wire::CS_LinkPackPanel{}, OnFailure::GiveNull));
}

void LinkPackManager::Send_CS_LinkPackPanelWithoutResult() {
    ServerConnector::SendToGameSvr(wire::CS_LinkPackPanel{});
}

Task<bool> LinkPackManager::Send_CS_LinkPackReward(int id) {
    return UIUtils::NormalRequest(wire::CS_LinkPackReward{.id = id});
}

void LinkPackManager::OnSC_LinkPackPanel(const Ref<wire::SC_LinkPackPanel>& message) {
    const int bought = message->id;
    linkPackClientDatas.Clear();
    for (const Ref<LinkPackDefine>& row : TabtoyLoader::Config().LinkPack) {
        const auto data = New<LinkPackClientData>();
        // With 3 as the last bought, rows 1 to 3 are bought and row 4 is open but not bought. With
        // 0 only row 1 is open. This relies on ids that rise by one along the chain.
        data->InitData(row, row->id <= bought + 1, row->id <= bought);
        linkPackClientDatas.Add(data);
    }
    const Ref<LinkPackClientData> last = lastData();
    // An empty table has no last pack and leaves allBuy false. It is set before the event, so
    // listeners see it match the new list.
    allBuy = last && bought == last->Id;
    OnDataReceive.Invoke();
}

}  // namespace r47
