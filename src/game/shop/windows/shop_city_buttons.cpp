// The shop's buttons in the city: the gold shop, the first recharge's tier, the zero-price packs,
// and the linked packs, whose button shows while a pack is left; and the first recharge's offer
// as the city comes up.
#include "game/shop/link_pack_manager.h"
#include "game/shop/windows/first_recharge_window.h"
#include "game/shop/windows/link_pack_window.h"
#include "game/shop/windows/zero_pack_window.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/routines.h"

namespace r47 {

class ShopCityButton : public HubEntry {
public:
    void Open() { UIUtils::OpenShopWindow(); }
};

class FirstChargeCityButton : public HubEntry {
public:
    void Open() { OpenFirstRechargeWindow(Unmasked); }
};

class ZeroPackCityButton : public HubEntry {
public:
    void Open() {
        if (const Handle<ZeroPackWindow> window =
                UIManager::Instance().OpenWindow<ZeroPackWindow>(Unmasked)) {
            window->ShowUI();
        }
    }
};

class LinkPackCityButton : public HubEntry {
public:
    void Open() {
        if (const Handle<LinkPackWindow> window =
                UIManager::Instance().OpenWindow<LinkPackWindow>(Unmasked)) {
            window->ShowUI();
        }
    }

    void OnHubEnable(const Handle<Object>& whileShown) override {
        if (const Handle<LinkPackManager> packs = FindManager<LinkPackManager>()) {
            packs->OnDataReceive.Add(whileShown, [this] { Check(); });
        }
    }

    void OnHubReady() override {
        if (const Handle<LinkPackManager> packs = FindManager<LinkPackManager>()) {
            packs->Send_CS_LinkPackPanelWithoutResult();
        }
        Check();
    }

private:
    void Check() { SetActive(LinkPackManager::ShowsCityButton()); }
};

// Offered as the city comes up.
R47_HUB_POPUP(
    FirstRecharge, .show = [](Action<> done) {
        if (const Handle<LinkPackManager> packs = FindManager<LinkPackManager>()) {
            packs->OnFirstChargeOpenComplet = std::move(done);
        }
        UIUtils::ShowFirstChargeWindow();
    });

R47_COMPONENT(ShopCityButton, HubEntry, Methods(Open));
R47_COMPONENT(FirstChargeCityButton, HubEntry, Methods(Open));
R47_COMPONENT(ZeroPackCityButton, HubEntry, Methods(Open));
R47_COMPONENT(LinkPackCityButton, HubEntry, Methods(Open));

}  // namespace r47
