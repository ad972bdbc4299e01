// The reveal of a draw's rewards as a screen of its own, with a button to draw again and what that
// costs or when it is free.
#pragma once

#include "game/common/heroes/hero_and_item_reward.h"
#include "ui/framework/window_base.h"

namespace r47 {

class HeroAndItemRewardWindow : public WindowBase {
public:
    Handle<HeroAndItemReward> rewardView;
    Handle<Label> leftBtnText;
    Handle<Image> onceIcon;
    Handle<Label> onceText;
    Handle<Node> freeText;
    Handle<Node> onceCostObj;
    Handle<Label> countTimeText;
    int costId = 0;
    int costNum = 0;
    // In milliseconds of the client's clock.
    std::int64_t freeTime = 0;

    void Show(List<Ref<wire::RollReward>> showList, Action<> onLeftBtnClicked,
              std::string leftBtnName);
    void SetOnceCost(int costId, int costNum, std::int64_t freeTime);
    void SetFreeCountTime();
    void OnLeftBtnClicked();
    bool HasFree() const;

private:
    Action<> onLeftBtnClicked_;
};

}  // namespace r47
