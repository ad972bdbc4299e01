// The weekly themed event: a tab for each view the week offers, down the left, beside the shown
// view. The score of the week with its thresholds, and what was spent with its thresholds; each
// view carries the theme's pictures and the time left in the week.
#pragma once

#include "core/timer.h"
#include "net/wire/activities.h"
#include "ui/framework/window_base.h"
#include "ui/lists/easy_grid.h"
#include "ui/lists/list_view.h"

namespace r47 {

class Image;
class Label;
class TabBoardGroup;
class TabPageRoot;

// The base of the views: the theme's pictures, the week's countdown and the data of its tab.
class RWViewBase : public Component {
public:
    List<Handle<Image>> img_res;
    Handle<Node> obj_timeout;
    Handle<Label> text_time;
    Handle<Timer> timer;

    // Sprite names separated by ","; an image without one is hidden.
    void SetImgRes(const std::string& res);
    // Unix milliseconds; 0 hides the countdown.
    void SetTime(std::int64_t time);
    virtual Task<> Init(Any data);

protected:
    void OnDisable() override;
};

// Claimable rows first, then those under way, then those claimed, each by ascending threshold.
void SortRewardWeekRows(List<Ref<wire::RewardWeekData>>& rows);
// "(<color=...>{have}</color>/{need})", red while short of the threshold.
std::string RewardWeekProgress(int have, int need);
// The score's label of a week type, 0 for another.
int RewardWeekScoreText(int weekType);

// One threshold of the week's score.
class ViewTypeItem0 : public BaseListViewItem {
public:
    Handle<Label> text_title;
    Handle<Label> text_progress;
    Handle<EasyGrid> grid;
    Handle<Node> btn_get;
    Handle<Node> btn_goto;
    Handle<Node> text_get;
    int mType = 0;
    int myScore = 0;
    Ref<wire::RewardWeekData> data;

    void SetData(const Any& entry, Handle<ListView> view) override;
    void SetItemData(int type, int myscore, const Ref<wire::RewardWeekData>& row);
    void OnClick_Get() { Claim(); }
    void OnClick_Goto();

private:
    Task<> Claim();
};

class RW_ViewType0 : public RWViewBase {
public:
    Handle<Label> text_jifen;
    Handle<Label> text_jifennum;
    Handle<Label> text_desc;
    Handle<UGUIListView> listview;
    Ref<wire::SC_RewardWeekPanel> data;
    List<Ref<wire::RewardWeekData>> currentList;

    Task<> Init(Any panel) override;
    void OnClick_Rank() { OpenRank(); }

private:
    Task<> OpenRank();
};

// One threshold of what was spent.
class ViewTypeItem2 : public BaseListViewItem {
public:
    Handle<Label> text_title;
    Handle<Label> text_progress;
    Handle<EasyGrid> grid;
    Handle<Node> btn_get;
    Handle<Node> btn_goto;
    Handle<Node> text_get;
    Handle<Node> obj_notfinish;
    int mType = 0;
    int cost = 0;
    Ref<wire::RewardWeekData> data;

    void SetData(const Any& entry, Handle<ListView> view) override;
    void SetItemData(int type, int spent, const Ref<wire::RewardWeekData>& row);
    void OnClick_Get() { Claim(); }
    void OnClick_Goto() {}

private:
    Task<> Claim();
};

class RW_ViewType2 : public RWViewBase {
public:
    Handle<Label> text_jifen;
    Handle<Label> text_jifennum;
    Handle<UGUIListView> listview;
    Ref<wire::SC_RewardWeekCostPanel> data;
    List<Ref<wire::RewardWeekData>> currentList;

    Task<> Init(Any ignored) override;

protected:
    void OnEnable() override;

private:
    void OnUpdateUI() { Init(Any()); }
};

class RewardWeekWindow : public WindowBase {
public:
    struct UI {
        Handle<TabPageRoot> pageroot;
        Handle<TabBoardGroup> tabgroup;
        Handle<Label> text_starstone;
    };

    UI ui;
    Dict<int, Handle<Node>> tempDic;
    Ref<wire::SC_RewardWeekPanel> data;
    int sType = 0;

    void ShowUI(const Ref<wire::SC_RewardWeekPanel>& panel, int selectType);
    void UpdateTabGroup(int selectType);
    void OnTabChange(bool select, int tabtype) { ChangeTab(select, tabtype); }
    Handle<Node> GetViewByType(int type);
    void UpdateType0(Ref<wire::SC_RewardWeekPanel> panel);
    void OnPointChange(int type);
    void OnClose() { FinishWindow(); }

    // Opens the window on the week's first tab, from the city.
    static Task<> Open();

protected:
    void DoEnable() override;
    void DoReactive() override;

private:
    Task<> ChangeTab(bool select, int tabtype);
    Task<> Reread();
    void ShowStarStone();
};

}  // namespace r47
