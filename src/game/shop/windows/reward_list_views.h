// The pages of the weekly spending and the total recharge in the activity windows: a row for each
// amount to reach, in the table's order, with its progress and its claim, and the time left.
#pragma once

#include "config/tables/shop.h"
#include "game/shop/reward_list_managers.h"
#include "ui/lists/grid_count.h"
#include "ui/pages/common_tab_page_window.h"

namespace r47 {

class Button;
class Image;
class Label;
class UISelectGroup;

class CostAndRechargeBaseListItem : public UIGridItemBase {
public:
    Handle<Label> titleText;
    Handle<Label> progresText;
    Handle<Image> progressSliderImage;
    Handle<UISelectGroup> completeState;
    Handle<UISelectGroup> btnState;
    Handle<Button> GotBtn;

    void SetBtnState(int state);
    void SetTitleText(std::string title);
    void SetCompleteState(int state);
    // The weekly spending counts whole gold, written with all its digits; the total recharge
    // counts real amounts, written with at most seven significant digits.
    void SetProgressText(int currentNum, int maxNum);
    void SetProgressText(float currentNum, int maxNum);
    void SetProgressSliderImage(int currentNum, int maxNum);
    void SetProgressSliderImage(float currentNum, int maxNum);
    // Empty at none; else at least a hundredth, and full at the threshold.
    static float Fill(double currentNum, int maxNum);

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void QuestSeverForRewards() {}
    // Fills the row: its title, state, and progress up to its threshold.
    template <class Amount>
    void ShowRow(int state, int nameId, Amount amount, int threshold);
    // The items of the row, for the preview.
    static void ShowRewardView(const std::string& rewardId);
};

class CostListItem : public CostAndRechargeBaseListItem {
public:
    Ref<CostRewardDefine> define;
    Ref<wire::WeekCostRewardInfo> rewardData;

    void ShowData(const Any& data) override;
    void ShowReward();

protected:
    void QuestSeverForRewards() override;
};

class TotalRechargeListItem : public CostAndRechargeBaseListItem {
public:
    Ref<TotalChargeDefine> define;
    Ref<wire::TotalChargeRewardInfo> rewardData;

    void ShowData(const Any& data) override;
    void ShowReward();

protected:
    void QuestSeverForRewards() override;
};

// What the two pages share: the list, and the time left with the look of an event that ended.
class RewardListView : public Component, public ITabPageTemplate {
public:
    Handle<UIGridCount> gridCount;
    Handle<Label> time;
    Handle<Label> timeTitle;
    Handle<UISelectGroup> timeSelect;

protected:
    void ShowTime(int seconds, std::string endTitle);
    static void OpenShop();
};

class CostView : public RewardListView {
public:
    Task<bool> WaitForShow() override;
    void ShowData(Ref<wire::SC_GetWeekCostPanel> panel);
    // The gold shop, where the gold to spend is bought.
    void OpenRechargeWindow();

protected:
    void OnEnable() override;
};

class TotalRechargeView : public RewardListView {
public:
    Task<bool> WaitForShow() override;
    void ShowData(Ref<wire::SC_GetTotalChargePanel> panel);
    // The gold shop, where the recharges are made.
    void OpenRechargeWindow();

protected:
    void OnEnable() override;
};

}  // namespace r47
