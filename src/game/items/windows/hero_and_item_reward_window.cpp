/*
 * Fills the reward screen and keeps its draw-again button in step with the price and the time of
 * the next free draw. The opener calls Show for the rewards and the button, then SetOnceCost,
 * which stores the price and ends by calling SetFreeCountTime. Whether a draw is free is not
 * stored: HasFree compares freeTime with the client's clock on each call, so freeTime has to be
 * set before the labels and the countdown are worked out.
 */
#include "game/items/windows/hero_and_item_reward_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/faces/items.h"
#include "texts/items.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {

R47_COMPONENT(HeroAndItemRewardWindow, WindowBase,
              Fields(rewardView, leftBtnText, onceIcon, onceText, freeText, onceCostObj,
                     countTimeText),
              Methods(OnLeftBtnClicked, SetFreeCountTime));

// In cost, x is the item id and y the count. If the window does not open, the rewards are not
// shown and the callback is dropped without being called.
void UIUtils::OpenHeroAndItemRewardWindow(List<Ref<wire::RollReward>> rewards, Action<> again,
                                          std::string againName, IntPair cost,
                                          std::int64_t freeTime) {
    if (const Handle<HeroAndItemRewardWindow> window =
            UIManager::Instance().OpenWindow<HeroAndItemRewardWindow>(PopUp)) {
        window->Show(std::move(rewards), std::move(again), std::move(againName));
        window->SetOnceCost(cost.x, cost.y, freeTime);
    }
}

void HeroAndItemRewardWindow::Show(List<Ref<wire::RollReward>> showList, Action<> onLeftBtnClicked,
                                   std::string leftBtnName) {
    leftBtnText->SetText(std::move(leftBtnName));
    onLeftBtnClicked_ = std::move(onLeftBtnClicked);
    rewardView->Show(std::move(showList));
}

// Leaves the window open, so closing or refilling it is up to the callback. With an empty callback
// a tap does nothing.
void HeroAndItemRewardWindow::OnLeftBtnClicked() {
    if (onLeftBtnClicked_) {
        onLeftBtnClicked_();
    }
}

// The draw is free from the exact millisecond of freeTime onwards, so a freeTime of 0 counts as
// free at once.
bool HeroAndItemRewardWindow::HasFree() const {
    return UIUtils::ClientTimeMillisecond() >= freeTime;
}

void HeroAndItemRewardWindow::SetOnceCost(int costId, int costNum, std::int64_t freeTime) {
    this->costId = costId;
    this->costNum = costNum;
    this->freeTime = freeTime;
    // An id without a table row leaves the icon as it was.
    if (const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine(costId)) {
        onceIcon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(item->iconName));
    }
    onceText->SetText(UIUtils::GetItemNumNeedString(costNum, costId, true));
    onceCostObj->SetActive(!HasFree());
    freeText->SetActive(HasFree());
    SetFreeCountTime();
}

void HeroAndItemRewardWindow::SetFreeCountTime() {
    // The largest time says that this draw is never free: there is nothing to count down to.
    const bool counting = !HasFree() && freeTime != std::numeric_limits<std::int64_t>::max();
    countTimeText->SetActive(counting);
    if (!counting) {
        return;
    }
    // Reuses the component if the node already has one, so repeated calls do not stack up several
    // countdowns on one label.
    const Handle<UITextTime> countdown = countTimeText->node()->GetOrAddComponent<UITextTime>();
    // Takes the time left rather than a moment: with the clock at 1,000,000 and freeTime at
    // 1,090,000 it is given 90,000 milliseconds.
    countdown->SetTimeWithRemainMillisecond(
        freeTime - UIUtils::ClientTimeMillisecond(),
        {this, [this](std::int64_t remain) {
             countTimeText->SetText(Localized(
                 Texts::FreeDrawIn,
                 UIUtils::ToTimespanFormatStrInShort(UIUtils::SecondsToShow(remain), false)));
         }});
}

}  // namespace r47
