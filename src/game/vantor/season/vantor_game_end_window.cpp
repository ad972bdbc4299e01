/*
 * Shows how a match ended for one camp and takes the player off the war map when the time runs
 * out. Open keeps the panel, sets the fixed parts, waits briefly, then starts the banner and the
 * countdown. From then on Update recomputes the seconds left, and a change of timeCountDown
 * rewrites the label or, below zero, leaves through Exit. The flag timming gates this, so it is
 * set after the wait and cleared on leaving.
 */
#include "game/vantor/season/vantor_game_end_window.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "game/common/player/game_setting_manager.h"
#include "game/vantor/vantor_manager.h"
#include "texts/vantor_season.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(VantorGameEndWindow, WindowBase,
              Fields(exitBtn, watchBtn, exitTime, win, lose, banner),
              Methods(OnExtiClick, OnWatchClick));

namespace {

constexpr float BannerDelaySeconds = 0.1F;

}  // namespace

void VantorGameEndWindow::OpenWindow(int kingdom, const Ref<wire::KC_HeroesWarEndPanel>& data) {
    if (const auto window = UIManager::Instance().OpenWindow<VantorGameEndWindow>(PopUp)) {
        window->Open(kingdom, data);
    }
}

std::string VantorGameEndWindow::BannerAnimation(int kingdom, bool isWin, int language) {
    // Camp 0, a win and language 1 give "wei_win_1". A camp outside 0 to 2 gives an empty word,
    // hence "_win_1", and PlayBanner checks that a name exists before it plays it.
    const std::string_view camp =
        kingdom >= 0 && kingdom < static_cast<int>(std::size(CampWords)) ? CampWords[kingdom] : "";
    return Format("{0}_{1}_{2}", camp, isWin ? "win" : "lose", language);
}

Task<> VantorGameEndWindow::Open(int kingdom, Ref<wire::KC_HeroesWarEndPanel> panel) {
    data = panel ? panel : Share(wire::KC_HeroesWarEndPanel{});
    // The clock is read before the banner's delay, so that delay is part of the time the panel
    // grants and does not lengthen it.
    startOpenTime = UIUtils::ClientTime();
    countShown_ = false;
    win->SetActive(data->isWin == 1);
    lose->SetActive(data->isWin != 1);
    watchBtn->SetActive(data->isView == 1);
    banner->node()->SetActive(false);
    co_await Wait::Seconds(BannerDelaySeconds, this);
    PlayBanner(kingdom);
    timming = true;
    if (!timeCountDown) {
        timeCountDown.emplace();
        // Subscribed once, when the property is made: a later Open reuses it, and a second handler
        // would run Exit twice.
        timeCountDown->OnValueChanged.Add(this, [this](int, int seconds) {
            if (seconds < 0) {
                timming = false;
                Exit();
            }
            exitTime->SetText(Format(Localized(Texts::LeavingIn), seconds));
        });
    }
    UpdateTime();
}

void VantorGameEndWindow::PlayBanner(int kingdom) {
    const bool isWin = data->isWin == 1;
    // A language that the banner's art does not letter shows the English banner.
    std::string loop =
        BannerAnimation(kingdom, isWin, GameSettingManager::GetInstance().Languange());
    if (!banner->HasAnimation(loop)) {
        loop = BannerAnimation(kingdom, isWin, static_cast<int>(LanguageType::En));
    }
    if (!banner->HasAnimation(loop) || !banner->HasAnimation("pre_" + loop)) {
        Log::Warning(Format("The war's end banner has no animation {0}", loop));
        return;
    }
    banner->node()->SetActive(true);
    banner->SetAnimation(0, "pre_" + loop, false);
    banner->AddAnimation(0, loop, true);
}

void VantorGameEndWindow::Update() {
    if (timming) {
        UpdateTime();
    }
}

void VantorGameEndWindow::UpdateTime() {
    if (!timming || !timeCountDown) {
        return;
    }
    // With a start of 1000 and a time of 10, the clock at 1004 gives 6; at 1010 it gives 0, which
    // is still shown, and at 1011 it gives -1, which leaves the map.
    const int left = static_cast<int>(startOpenTime + data->time - UIUtils::ClientTime());
    // The first reading is shown even when it is the value that the property holds already.
    if (!countShown_ && left == timeCountDown->Value()) {
        countShown_ = true;
        timeCountDown->invokeThisValue();
        return;
    }
    countShown_ = true;
    timeCountDown->SetValue(left);
}

void VantorGameEndWindow::Exit() {
    timming = false;
    FinishWindow();
    Manager<VantorManager>().QuitVantorScene();
}

}  // namespace r47
