// The events' buttons in the city: the activity centre, the daily and the time-limited events on
// their first open page, the merged servers' events, the weekly themed event, the lottery and the
// dice games; and the lottery's offer as the city comes up.
#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/ui.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/activity/dice_manager.h"
#include "game/activity/lottery_manager.h"
#include "game/activity/windows/activity_center_window.h"
#include "game/activity/windows/dice_main_window.h"
#include "game/activity/windows/lottery_main_window.h"
#include "game/activity/windows/merge_activity_window.h"
#include "game/activity/windows/reward_week_window.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/activity/reward_week_manager.h"
#include "game/common/player/player_manager.h"
#include "texts/activity.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/tab_page_hub.h"
#include "ui/unlock/ui_btn_unlock_utils.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

UIManager& Windows() { return UIManager::Instance(); }

// The city's function whose opening lets the lottery offer itself once a day.
constexpr int LotteryUnlockId = 53;

}  // namespace

// Padlocked while the function that opens the centre's window is still to come, as the tiles of the
// functions to come are; a tap still says what it waits for.
class ActivityCityButton : public HubEntry {
public:
    Handle<Node> lock;

    void Open() { Windows().OpenWindow<ActivityCenterWindow>(); }

    void OnHubEnable(const Handle<Object>& whileShown) override {
        if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
            player->playerDataEvent.Add(whileShown,
                                        [this](const Ref<wire::PlayerData>&) { ShowLock(); });
        }
        ShowLock();
    }

private:
    void ShowLock() {
        if (!lock) {
            return;
        }
        const std::string name = TypeName(typeid(ActivityCenterWindow));
        const Ref<CityBtnUnlockDefine> row = TabtoyLoader::Config().CityBtnUnlock.Find(
            [&](const Ref<CityBtnUnlockDefine>& one) { return one->winName == name; });
        lock->SetActive(row && !UIBtnUnlockUtils::IsUnlock(row));
    }
};

class DailyEventsCityButton : public HubEntry {
public:
    void Open() { TabPageHub::Open("DailyActivityWindow"); }
};

class LimitedEventsCityButton : public HubEntry {
public:
    void Open() { TabPageHub::Open("OpeningActivityWindow"); }
};

class MergeEventsCityButton : public HubEntry {
public:
    void Open() {
        if (const auto window = Windows().OpenWindow<MergeActivityWindow>(PopUp)) {
            window->InitTab();
        }
    }
};

// Shown while a week runs, with its theme's caption and picture, on the running week's tab.
class RewardWeekCityButton : public HubEntry {
public:
    Handle<Node> badge;

    void Open() { RewardWeekWindow::Open(); }

    void OnHubReady() override {
        const Handle<RewardWeekManager> week = FindManager<RewardWeekManager>();
        const Ref<wire::SC_RewardWeekPanel> panel = week ? week->RewardWeekPanel : nullptr;
        if (!panel || panel->type == 0) {
            SetActive(false);
            return;
        }
        static constexpr std::pair<int, const char*> looks[] = {
            {19629, "LH_xf001"}, {19630, "LH_xy001"}, {19631, "LH_lb001"}};
        if (panel->type >= 1 && panel->type <= 3) {
            const auto& [caption, picture] = looks[panel->type - 1];
            if (const Handle<Label> label = node()->GetComponentInChildren<Label>()) {
                label->SetText(Localized(caption));
            }
            const std::string variant = LanguageManager::ToLanguageAssetName(picture, false);
            const std::string name = AC_UI::IsIn_AC_UI(variant) ? variant : picture;
            const Handle<Node> icon = node()->Find("icon");
            if (icon && AC_UI::IsIn_AC_UI(name)) {
                icon->GetComponent<Image>()->SetSprite(AC_UI::GetAssetFromUI<Sprite>(name));
            }
        }
        SetActive(true);
        badge->SetActive(week->RedPoint_First() || week->RedPoint_Active() ||
                         week->RedPoint_XFYL() || week->RedPoint_WXDH());
    }
};

class LotteryCityButton : public HubEntry {
public:
    Task<> Open() {
        const Ref<wire::SC_LotteryMainPanel> reply =
            co_await Manager<LotteryManager>().Send_CS_LotteryMainPanel();
        if (!reply) {
            co_return;
        }
        if (UIUtils::ClientTimeMillisecond() < reply->openTime) {
            if (const auto window = Windows().OpenWindow<LotteryMainWindow>(PopUp)) {
                window->ShowUI(reply);
            }
            co_return;
        }
        UIUtils::SimpleTips(Localized(Texts::LotteryDrawn));
        Log::Info("lottery open: {0}",
                  Manager<ActivityManager>().IsActivityOpen(LotteryManager::ActivityId));
    }
};

// The badge is on while the first game that runs can be played once.
class DiceCityButton : public HubEntry {
public:
    Handle<Node> badge;

    void Open() {
        if (const auto window = Windows().OpenWindow<DiceMainWindow>()) {
            window->ShowUI();
        }
    }

    void OnHubReady() override {
        const Handle<DiceManager> dice = FindManager<DiceManager>();
        const Ref<wire::SC_DiceTurnRollActInfo> on = dice ? dice->Data_DiceTurnInfo : nullptr;
        if (!on || dice->DiceItemDic.IsEmpty()) {
            return;
        }
        const std::optional<DiceItemType> type = on->diceActId != 0   ? DiceItemType::DICENORMAL
                                                 : on->turnActId != 0 ? DiceItemType::TURNNORMAL
                                                 : on->rollActId != 0
                                                     ? std::optional(DiceItemType::TIGERNORMAL)
                                                     : std::nullopt;
        if (type) {
            badge->SetActive(dice->Item(*type).enough());
        }
    }
};

// Offered once a day as the city comes up, while the lottery runs and its function is open.
R47_HUB_POPUP(
    Lottery,
    .offered =
        [] {
            const Handle<ActivityManager> activities = FindManager<ActivityManager>();
            return activities && activities->IsActivityOpen(LotteryManager::ActivityId) &&
                   UIBtnUnlockUtils::IsUnlockId(LotteryUnlockId);
        },
    .show = [](Action<> done) { LotteryMainWindow::FirstOpen(std::move(done)); });

R47_COMPONENT(ActivityCityButton, HubEntry, Optional(lock), Methods(Open));
R47_COMPONENT(DailyEventsCityButton, HubEntry, Methods(Open));
R47_COMPONENT(LimitedEventsCityButton, HubEntry, Methods(Open));
R47_COMPONENT(MergeEventsCityButton, HubEntry, Methods(Open));
R47_COMPONENT(RewardWeekCityButton, HubEntry, Fields(badge), Methods(Open));
R47_COMPONENT(LotteryCityButton, HubEntry, Methods(Open));
R47_COMPONENT(DiceCityButton, HubEntry, Fields(badge), Methods(Open));

}  // namespace r47
