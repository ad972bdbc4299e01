// What a recruitment roll gave, revealed one reward after another, with a button that repeats the
// same roll at the price of the panel that rolled.
#pragma once

#include "net/wire/heroes.h"
#include "ui/framework/window_base.h"

namespace r47 {

class HeroAndItemReward;
class RoleCardButton;
class RoleCardItem;

class HeroVisitReward : public WindowBase {
public:
    Handle<HeroAndItemReward> rewardView;
    Handle<RoleCardButton> Button;
    // The confirm button, which moves aside for the roll-again button.
    Handle<Node> rect_surebtn;

    // After a roll of the panel.
    void Show(Ref<wire::SC_RollCard> mes, int rollCardType, Handle<RoleCardItem> roleItem,
              int timeType);
    // The rewards alone, without a roll again.
    void Show(Ref<wire::SC_RollCard> mes);
    void OnTenButtonClick();

    int rollCardType() const { return _rollCardType; }
    int timeType() const { return _timeType; }

private:
    Task<> RollAgain();
    void ShowRewards(const Ref<wire::SC_RollCard>& mes);

    int _rollCardType = 0;
    Handle<RoleCardItem> _rolecardItem;
    int _timeType = 0;
};

}  // namespace r47
