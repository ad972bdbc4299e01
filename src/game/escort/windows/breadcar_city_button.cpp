// The city's button to the guild's supply convoy, shown while the event runs with the time that
// it still runs. It takes the lord to his guild's castle on the map, where the convoy stands.
#include "app/manager_registry.h"
#include "core/timer.h"
#include "engine/canvas/label.h"
#include "game/common/faces/world.h"
#include "game/common/guild/gang_manager.h"
#include "game/escort/breadcar_manager.h"
#include "net/server_connector.h"
#include "ui/framework/hub_entry.h"
#include "ui/utils/time_texts.h"

namespace r47 {

class BreadcarCityButton : public HubEntry {
public:
    Handle<Label> breadcaritme;

    void OnHubEnable(const Handle<Object>& whileShown) override {
        if (const Handle<BreadcarManager> convoy = FindManager<BreadcarManager>()) {
            convoy->OnStateChange.Add(whileShown, [this] { OnBreadCarChange(); });
        }
    }

    void OnHubReady() override { OnBreadCarChange(); }

    Task<> OnBreadCar() {
        const Ref<wire::SC_GangCastlePanel> panel =
            co_await Manager<GangManager>().GetGangFlagPanel(0);
        if (!panel || !panel->base) {
            Log::Error("公会要塞数据获取失败");
            co_return;
        }
        co_await UIUtils::EnterWorldMapAt(panel->base->posX, panel->base->posY, true);
    }

    // What the button shows of an event: the time left, never below zero.
    static std::string TimeLeftText(std::int64_t endTime) {
        const std::int64_t left = endTime - ServerConnector::GameSvrTime().ClientTimeMillisecond();
        const int seconds = left > 0 ? static_cast<int>((left + 500) / 1000) : 0;
        return seconds > 0 ? UIUtils::ToTimespanFormatStrInShort(seconds, true)
                           : std::string("00:00:00");
    }

private:
    // Follows the state as time goes by too: the button comes up at the start and goes at the
    // end, where the state alone would wait for the next push.
    void OnBreadCarChange() {
        TimerExtension::TryKill(timer_);
        const Handle<BreadcarManager> convoy = FindManager<BreadcarManager>();
        if (!convoy || !convoy->breadCarState || convoy->breadCarState->have != 1) {
            SetActive(false);
            return;
        }
        timer_ = Timer::EndlessRepeat(1, {this, [this] { Tick(); }});
        Tick();
    }

    void Tick() {
        const Handle<BreadcarManager> convoy = FindManager<BreadcarManager>();
        if (!convoy) {
            TimerExtension::TryKill(timer_);
            SetActive(false);
            return;
        }
        const bool shown = convoy->showBreadCarBtn();
        SetActive(shown);
        if (shown && breadcaritme) {
            breadcaritme->SetText(TimeLeftText(convoy->StateEndTime()));
        }
        if (ServerConnector::GameSvrTime().ClientTimeMillisecond() >= convoy->StateEndTime()) {
            TimerExtension::TryKill(timer_);
        }
    }

    Handle<Timer> timer_;
};

R47_COMPONENT(BreadcarCityButton, HubEntry, Fields(breadcaritme), Methods(OnBreadCar));

}  // namespace r47
