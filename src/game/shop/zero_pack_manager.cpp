/*
 * Holds the pack list of the latest zero-pack panel and sends the window's requests. Each request
 * first records in setToggle whether the next panel should reset the tab choice; the panel handler
 * then replaces the list and raises OnDataReceive with that flag. The two lookups turn a pack id,
 * or a place in the list, into its configuration row.
 */
#include "game/shop/zero_pack_manager.h"

#include "app/manager_registry.h"
#include "config/tabtoy_loader.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(ZeroPackManager);

void ZeroPackManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_ZeroPackPanel.Add(this, &ZeroPackManager::OnSC_ZeroPackPanel);
}

Task<bool> ZeroPackManager::Send_CS_ZeroPackPanel() {
    setToggle = true;
    co_return static_cast<bool>(
        co_await Request<wire::SC_ZeroPackPanel>(wire::CS_ZeroPackPanel{}, OnFailure::GiveNull));
}

Task<bool> ZeroPackManager::Send_CS_ZeroPackBuy(int id) {
    setToggle = false;
    return UIUtils::NormalRequest(wire::CS_ZeroPackBuy{.id = id});
}

Task<bool> ZeroPackManager::Send_CS_ZeroPackReward(int id, int pos) {
    setToggle = false;
    return UIUtils::NormalRequest(wire::CS_ZeroPackReward{.id = id, .pos = pos});
}

// The list is replaced before the event goes out, so listeners already read the new packs.
void ZeroPackManager::OnSC_ZeroPackPanel(const Ref<wire::SC_ZeroPackPanel>& message) {
    zeroPackDatas = message->dt;
    OnDataReceive.Invoke(setToggle);
}

Ref<ZeroPackDefine> ZeroPackManager::GetZeroDefine(int id) {
    return TabtoyLoader::Config().ZeroPack.Find(
        [id](const Ref<ZeroPackDefine>& row) { return row->id == id; });
}

Ref<ZeroPackDefine> ZeroPackManager::GetZeroDefineByIn(int index) const {
    return index >= 0 && index < zeroPackDatas.Count() ? GetZeroDefine(zeroPackDatas[index]->id)
                                                       : nullptr;
}

}  // namespace r47
