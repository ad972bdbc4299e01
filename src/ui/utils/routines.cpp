/*
 * Keeps a day mark for each key in the stored settings and runs the waits that windows need before
 * they open over the city. ShowFirstChargeWindow joins the two: it waits for the city scene,
 * checks and sets the day mark, waits for the main window, requests the panel and hands it to the
 * callback that shows it. The waits poll the scene, the tutorial and the top window, so they hold
 * only at the moment they end.
 */
#include "ui/utils/routines.h"

#include "app/scene_director.h"
#include "config/tables/shop.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/host/settings.h"
#include "engine/scene/wait.h"
#include "net/server_connector.h"
#include "net/wire/shop.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

constexpr int SecondsPerDay = 24 * 60 * 60;

}  // namespace

void UIUtils::SaveCurrentDay(std::string_view saveKey) {
    StoredSettings::SetInt(saveKey, ClientTime());
}

bool UIUtils::IsCurrentDay(std::string_view saveKey) {
    // Compares day numbers, not elapsed time: a key saved at second 86399 is already of another
    // day at 86400.
    return StoredSettings::GetInt(saveKey) / SecondsPerDay != ClientTime() / SecondsPerDay;
}

std::string UIUtils::firstChargeSaveKey() {
    // The player's id is part of the key, so each player on a device has a day mark of their own.
    return Format("1LastAutoShowFirstChargeWindowTime_{0}", facts::playerId());
}

void UIUtils::SaveFirstChargeTime() { SaveCurrentDay(firstChargeSaveKey()); }

Task<> UIUtils::ShowFirstChargeWindow() {
    FirstCharge& state = FirstChargeState();
    // While a tutorial runs the queue goes on without the day being marked, so a later call can
    // still show the window today.
    if (IsGuideRunning()()) {
        state.onFirstChargeOpenComplet();
        co_return;
    }
    co_await Wait::Until([] { return SceneDirector::Instance().IsInCityScene(); });
    if (!IsCurrentDay(firstChargeSaveKey())) {
        // If the window is still up, its closing lets the queue go on; doing so here too would run
        // the callback twice.
        if (!FirstChargeState().firstRechargeInOpenning) {
            FirstChargeState().onFirstChargeOpenComplet();
        }
        co_return;
    }
    // Marked before the waits below, so that a second call made meanwhile finds the day taken.
    SaveFirstChargeTime();
    co_await BackMaincityWindow();
    const auto panel = co_await Request<wire::SC_OpenFirstPayPannel>(wire::CS_OpenFirstPayPannel{},
                                                                     OnFailure::GiveNull);
    // Fetched again after the waits rather than held across them.
    FirstCharge& now = FirstChargeState();
    if (panel && TabtoyLoaderExtension::ToPayRewardDefine.Find(panel->rewardIndex)) {
        // Set before the window opens, so that whatever runs during the opening sees it, and taken
        // back if it did not open.
        now.firstRechargeInOpenning = true;
        if (now.showFirstRecharge(panel)) {
            co_return;
        }
        now.firstRechargeInOpenning = false;
    }
    now.onFirstChargeOpenComplet();
}

bool UIUtils::IsCityWindow() {
    const Handle<WindowBase> top = UIManager::Instance().ReturnPeekWin();
    return top && top->WinName() == "MainCityWindow";
}

Task<> UIUtils::BackMaincityWindow() {
    // Both conditions must hold in the same check.
    return Wait::Until([] { return !facts::isGuiding() && IsCityWindow(); });
}

Task<bool> UIUtils::WaitUntilCityOnTop() {
    const auto settled = [] {
        const SceneDirector& director = SceneDirector::Instance();
        // The login scene counts as settled too, or the wait would go on after the player has left
        // the city.
        return director.IsInLoginScene() ||
               (!director.IsLoading() && !facts::isGuiding() && IsCityWindow());
    };
    if (!settled()) {
        co_await Wait::Until(settled);
    }
    // Read anew after the wait, to tell which of the two ends was reached.
    co_return !SceneDirector::Instance().IsInLoginScene();
}

Task<> UIUtils::WaitCityWindow() { return IsCityWindow() ? Wait::NextFrame() : Tasks::Completed(); }

void UIUtils::OpenNoticeBoad(const std::string& text) {
    UIManager::Instance().OpenWindowByStrAndParam("NoticeBoardWindow", {text}, PopUp);
}

Task<> UIUtils::OpenShopWindow() {
    if (co_await Request<wire::SC_GetRmbShopInfo>(wire::CS_GetRmbShopInfo{}, OnFailure::GiveNull)) {
        UIManager::Instance().OpenWindowReturnWin("RmbShopWindow", PopUp);
    }
}

}  // namespace r47
