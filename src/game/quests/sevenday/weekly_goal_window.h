// The seven-day goals: a tab for each day, whose page shows the time the event has left, the day's
// gift with its old and new price, and the day's targets with their claims.
#pragma once

#include "config/tables/quests.h"
#include "game/common/claim_guard.h"
#include "game/quests/sevenday/weekly_goal_manager.h"
#include "ui/lists/list_view.h"
#include "ui/pages/common_tab_page_window.h"

namespace r47 {

class Image;
class Label;
class UIGridCount;
class UITextTime;

class WeeklyGoalWindow : public CommonTabPageWindow {
public:
    // The window on the day's tab; a tip for a day that the table does not have.
    static void OpenWindowByDay(int day);

protected:
    void DoDisable() override;
};

class WeeklyPageListItem : public BaseListViewItem {
public:
    struct SevenDayTargetReward {
        int Type = 0;
        int Id = 0;
        int Num = 0;

        std::string ToString() const { return Format("Type:{0} id:{1} Num:{2} ", Type, Id, Num); }
    };
    // The kinds of reward.
    static constexpr int ItemReward = 1;
    static constexpr int HeroReward = 2;

    Handle<Label> TitleLbl;
    Handle<Label> ProgresLbl;
    Handle<Image> SliderImg;
    List<Handle<Node>> States;
    List<Handle<Node>> Buttons;
    Handle<UIGridCount> Items;

    void SetData(const Any& data, Handle<ListView> view) override;
    void SetWeeklyData(const Ref<wire::SevenDayTargetData>& targetData, int dayId);
    void SetState(int stateCode);
    void InitItems();
    static std::optional<List<SevenDayTargetReward>> GetRewards(int id);
    Task<> OnClickGet();
    void OnClickGoto();
    static void ShowReward(const std::optional<List<SevenDayTargetReward>>& rewards);

    int dayId() const { return _dayId; }
    const Ref<wire::SevenDayTargetData>& data() const { return _data; }

private:
    Ref<wire::SevenDayTargetData> _data;
    int _dayId = 0;
    ClaimGuard claim_;
};

class WeeklyGoalPage : public Component, public ITabPageTemplate {
public:
    Handle<Label> OldPrice;
    Handle<Label> NowPrice;
    Handle<UITextTime> TimeRemain;
    List<Handle<Node>> GiftButton;
    Handle<Node> EndSymbol;
    Handle<ListView> ListView;

    void OnAddPage(int pageCode, const Any& param) override;
    Task<bool> WaitForShow() override;
    bool AllowExit() override { return true; }

    void SetData(Ref<wire::SC_GetSevenDayInfo> info);
    void OnClickViewGiftButton();
    Task<> OnClickBuyButton();
    static int FromStateToViewSort(int state);
    const Ref<SevenDayConfigDefine>& configDefine() const { return _configDefine; }

protected:
    void OnEnable() override;

private:
    Task<> Buy();
    void ShowEnded();

    Ref<SevenDayConfigDefine> _configDefine;
    Ref<wire::SevenDayEachDayInfo> _dayInfo;
    bool buying_ = false;
};

}  // namespace r47
