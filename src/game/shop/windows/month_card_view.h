// The month card's page of the activity windows: its effects, its price and what buying it gives,
// and while it is held a cell for each of its days, claimable days first, with the time it has
// left.
#pragma once

#include "game/shop/month_card_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/list_view.h"
#include "ui/pages/common_tab_page_window.h"

namespace r47 {

class ButtonEffect;
class Label;

class MonthCardItem : public BaseListViewItem {
public:
    struct UI {
        Handle<Label> describe;
        Handle<ButtonEffect> btnStatue;
        Handle<Label> btnContent;
        Handle<Label> reawrdCount;
        Handle<Node> redPoint;
    };
    UI ui;
    Ref<wire::MonthCardEachDay> data;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void OnClick_GetReward();
    // The day's count from the card's table, none for a day that it does not describe.
    static std::optional<int> RewardCount(int day);
};

class MonthCardContentItem : public UIGridItemBase {
public:
    Handle<Label> content;

    void ShowData(const Any& data) override;
};

class MonthCardView : public Component, public ITabPageTemplate {
public:
    struct UI {
        Handle<Node> statusNotBought;
        Handle<Node> statusBought;
        Handle<ListView> monthCardList;
        Handle<Label> price;
        Handle<Label> rewardNum;
        Handle<UIGridCount> contentList;
        Handle<Label> countdown;
    };
    UI ui;
    Ref<wire::SC_FreshMonthCardInfo> data;

    Task<bool> WaitForShow() override;
    void SetData(Ref<wire::SC_FreshMonthCardInfo> info);
    void OnClick_Goto() { GotoBuyMonthCard(); }
    void GotoBuyMonthCard();
    // Claimable days first, then those to come, then the claimed, each by day.
    static List<Ref<wire::MonthCardEachDay>> Sorted(const List<Ref<wire::MonthCardEachDay>>& days);

protected:
    void Awake() override;

private:
    void Init();
};

}  // namespace r47
