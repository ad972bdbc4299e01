// The page of a common task activity: its icon and hint, the time left, and its tasks, claimable
// first, each with its progress, its reward and what may be done about it.
#pragma once

#include "config/tables/activities.h"
#include "net/wire/activities.h"
#include "ui/lists/easy_grid.h"
#include "ui/lists/list_view.h"
#include "ui/pages/common_tab_page_window.h"

namespace r47 {

class HelpButton;
class Image;
class Label;

class CommonActivityListItem : public BaseListViewItem {
public:
    struct UI {
        Handle<Label> content;
        Handle<Label> progress;
        Handle<EasyGrid> rewards;
        Handle<Node> gotoState;
        Handle<Node> getState;
        Handle<Node> completeState;
    };

    UI ui;
    Ref<wire::TaskOneInfo> data;
    Ref<TaskDefine> define;

    void SetData(const Any& entry, Handle<ListView> view) override;
    void RefreshTask();
    void RefreshReward();
    void RefreshButton();
    void OnClick_GotoTask();
    void OnClick_GetReward();
};

class CommonActivityPage : public Component, public ITabPageTemplate {
public:
    struct UI {
        Handle<Image> icon;
        Handle<Image> hint;
        Handle<Label> countdown;
        Handle<HelpButton> helpBtn;
        Handle<ListView> taskList;
    };

    UI ui;
    int activityId = 0;
    Ref<ActivityDefine> define;
    Ref<wire::SC_TaskActivityInfo> data;
    float animationWaitTime = 0.07F;
    float animationTime = 0.2F;

    Task<bool> WaitForShow() override;
    void OnAddPage(int pageCode, const Any& param) override;
    void OnReactive() override { SendData(); }

    Task<> SendData();
    void SetData(Ref<wire::SC_TaskActivityInfo> list);
    // Claimable first, then by state.
    static List<Ref<wire::TaskOneInfo>> Sorted(const List<Ref<wire::TaskOneInfo>>& tasks);

private:
    void Init();
    void RefreshIcon();
    void RefreshHint();
    void RefreshTime();
    void RefreshList();
    void RefreshHelpButton();
    Task<> PlayAnimation();
    Task<> TaskItemAnimation(Handle<Node> cell, float restX);
};

}  // namespace r47
