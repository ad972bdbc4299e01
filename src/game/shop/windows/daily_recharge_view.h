// The daily recharge's window: a cell for each day of the event, the last one with a look of its
// own, today's rewards and how much is still to recharge today, the event's dates, and the days
// completed along a bar.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/tables/shop.h"
#include "game/shop/daily_recharge_manager.h"
#include "ui/framework/window_base.h"
#include "ui/widgets/milestone_reward_row.h"

namespace r47 {

class Image;
class Label;
class UIGridCount;
class UISelectGroup;

class DailyRechargeRewardItem : public MilestoneRewardRow {
public:
    static constexpr int LastDay = 7;

    // The look of the last day, which has its own.
    Handle<UISelectGroup> maxSelectGroup;
    Ref<wire::DailyRechargeStruct> itemData;
    Ref<DailyRechargeDefine> define;

    void ShowData(Ref<wire::DailyRechargeStruct> data);
    bool IsMaxReward() const { return define && define->days == LastDay; }

protected:
    void ShowReward(bool canGot) override;

private:
    void SetState();
    void SetNameText();
    Task<> Recieve(List<IntPair> items);
};

class DailyRechargeView : public WindowBase {
public:
    struct TransformData {
        Handle<UIGridCount> rewardGrid;
        Handle<UIGridCount> itemGrid;
        Handle<Label> btnText;
        Handle<Label> contentText;
        Handle<Label> Timetext;
        Handle<Image> progress;
    };
    TransformData data;
    Ref<wire::SC_OpenDailyRechargePanel> dailyData;
    Ref<wire::DailyRechargeStruct> currentDailyStruct;
    Ref<DailyRechargeDefine> currentDailyDefine;

    Task<bool> WaitForShow();
    void UpdateData();
    void ShowData(Ref<wire::SC_OpenDailyRechargePanel> panel);
    void OpenShopWindow();
    // No day and one day completed both leave the bar empty; seven fill it.
    static float ProgressOf(int completedDays);

protected:
    void DoEnable() override;

private:
    void SetRewardGrid();
    void SetItemGrid();
    void SetTimes();
    void SetContent();
    void SetProgress();
};

}  // namespace r47
