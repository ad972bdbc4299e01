// The merged-server event: a tab for each of its activities that runs. A task activity shows the
// lord's progress and its tasks; a ranking shows the lord's place and a row for each reward
// bracket, whose holders of the lower places a panel lists.
#pragma once

#include "config/tables/activities.h"
#include "game/activity/merge_activity_manager.h"
#include "ui/framework/window_base.h"
#include "ui/lists/easy_grid.h"
#include "ui/lists/list_view.h"

namespace r47 {

class EasyTabToggle;
class EasyTabToggleGroup;
class Image;
class Label;
class MergeActivityCheckRankingPanel;

// A player's name as it stands, which no mark-up in it can change; the vacant text without one.
std::string MergeRankName(std::string_view name);

class MergeAcitvityCheckRankingItem : public BaseListViewItem {
public:
    struct UI {
        Handle<Label> playerName;
        Handle<Label> rank;
    };

    UI ui;
    Ref<wire::RankList> data;

    void SetData(const Any& entry, Handle<ListView> view) override;
};

class MergeActivityCheckRankingPanel : public Component {
public:
    Handle<ListView> rankingList;

    void InitRankingPanel(int rankId);
    void OnClick_CloseCheckPanel() { node()->SetActive(false); }
};

class MergeActivityRankingItem : public BaseListViewItem {
public:
    struct UI {
        Handle<EasyGrid> rewards;
        Handle<Label> playerName;
        Handle<Label> rank;
        List<Handle<Node>> ranks;
        Handle<Node> checkBtn;
        Handle<MergeActivityCheckRankingPanel> rankingPanel;
    };

    UI ui;
    Ref<MergeRankData> data;
    Ref<ActivityRankingDefine> define;

    void SetData(const Any& entry, Handle<ListView> view) override;
    void OnClick_OpenCheckPanel();
};

class MergeActivityWindow : public WindowBase {
public:
    // The activities that are rankings.
    static bool IsRanking(int activityId) { return activityId >= 223 && activityId <= 225; }

    struct UI {
        Handle<EasyTabToggleGroup> toggleGroup;
        Handle<EasyTabToggle> toggleItem;
        Handle<Image> title;
        Handle<Image> titleBg;
        Handle<Label> time;
        Handle<Label> desc;
        Handle<Label> count;
        Handle<Node> myTaskInfo;
        Handle<ListView> taskListView;
        Handle<ListView> rankListView;
        Handle<Node> taskArrow;
        Handle<Node> rankArrow;
        Handle<Node> myRankingInfo;
        Handle<Label> myRanking;
        Handle<Label> myValue;
    };

    UI ui;
    bool inited = false;
    Ref<ActivityDefine> curDefine;

    Task<> InitTab();
    void RefreshActivityTab();
    void SetDefaultToggle();
    Task<> OnClick_SwitchTab(Ref<ActivityDefine> define);
    Task<> InitContent(Ref<ActivityDefine> define);
    void PushTaskList(Ref<wire::SC_TaskActivityInfo> taskData);
    void RefreshTopContent(const Ref<ActivityDefine>& define, const Ref<wire::TaskOneInfo>& data);
    void RefreshMyRankingInfo();
    void RefreshListContent(const List<Ref<wire::TaskOneInfo>>& tasks);
    void RefreshListContent(const List<Ref<wire::RankList>>& ranks);

protected:
    void DoEnable() override;
    void DoReactive() override;

private:
    static List<Ref<ActivityDefine>> Activities();
    void PlayContentAnimation(const Handle<Node>& listRoot);
    Task<> PlayItemAnimation(Handle<Node> cell);
};

}  // namespace r47
