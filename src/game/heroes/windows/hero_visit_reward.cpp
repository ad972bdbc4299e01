/*
 * Reveals the rewards of a roll and lets the player repeat it. With a panel given, the button is
 * set up to price and confirm the next roll; its callback then asks that panel for another reply,
 * which the same window shows in turn. Without a panel the button is hidden and the confirm button
 * stands alone.
 */
#include "game/heroes/windows/hero_visit_reward.h"

#include "app/language_manager.h"
#include "engine/canvas/label.h"
#include "game/common/faces/heroes.h"
#include "game/common/heroes/hero_and_item_reward.h"
#include "game/heroes/windows/role_card_window.h"
#include "texts/heroes.h"
#include "texts/items.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(HeroVisitReward, WindowBase, Fields(rewardView, Button, rect_surebtn),
              Methods(OnTenButtonClick));

void UIUtils::OpenHeroVisitReward(const Ref<wire::SC_RollCard>& roll) {
    if (const auto window = UIManager::Instance().OpenWindow<HeroVisitReward>(PopUp)) {
        window->Show(roll);
    }
}

namespace {

// Where the confirm button stands beside the roll-again button, and alone.
constexpr float SureBesideRoll = 228;
constexpr float SureAlone = 0;

}  // namespace

void HeroVisitReward::Show(Ref<wire::SC_RollCard> mes, int rollCardType,
                           Handle<RoleCardItem> roleItem, int timeType) {
    rect_surebtn->SetAnchoredPosition({SureBesideRoll, rect_surebtn->AnchoredPosition().y});
    Button->SetActive(true);
    // TimeType must be set before the button's Show, which picks price and name by it; the text
    // set below has to follow, as it replaces that name.
    Button->TimeType = timeType;
    Button->Show(roleItem, {this, &HeroVisitReward::OnTenButtonClick});
    Button->NameText->SetText(
        Localized(timeType != 0 ? Texts::VisitAgainTen : Texts::VisitAgainOnce));
    _timeType = timeType;
    _rolecardItem = std::move(roleItem);
    _rollCardType = rollCardType;
    ShowRewards(mes);
}

void HeroVisitReward::Show(Ref<wire::SC_RollCard> mes) {
    rect_surebtn->SetAnchoredPosition({SureAlone, rect_surebtn->AnchoredPosition().y});
    _rolecardItem = nullptr;
    Button->SetActive(false);
    ShowRewards(mes);
}

void HeroVisitReward::ShowRewards(const Ref<wire::SC_RollCard>& mes) {
    try {
        // A missing reply shows an empty list, and an exception while showing is logged and goes
        // no further.
        rewardView->Show(mes ? mes->reward : List<Ref<wire::RollReward>>());
    } catch (const std::exception& error) {
        Log::Error("{0}", error.what());
    }
}

void HeroVisitReward::OnTenButtonClick() {
    if (rewardView->isShowing) {
        UIUtils::SimpleTips(Localized(Texts::RevealRunning));
        return;
    }
    RollAgain();
}

Task<> HeroVisitReward::RollAgain() {
    if (!_rolecardItem) {
        co_return;
    }
    // Copies outlast the wait, during which another Show may change the members. On a null reply
    // the window keeps the rewards it has.
    const Handle<RoleCardItem> panel = _rolecardItem;
    const int rollCardType = _rollCardType;
    const int timeType = _timeType;
    if (const Ref<wire::SC_RollCard> reply = co_await panel->RequestRoleCard(timeType)) {
        Show(reply, rollCardType, panel, timeType);
    }
}

}  // namespace r47
