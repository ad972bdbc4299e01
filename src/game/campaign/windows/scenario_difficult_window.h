// A scenario before it starts: its difficulties down the left with the stars won at each, and on
// the right the chosen one's overview with the events marked on it, its title, its goal and what
// it costs; the rewards of its star tiers, and the start. Beside it, the two small windows that it
// opens: the rewards of each tier, and an event's preview.
#pragma once

#include "bundles/go_pool.h"
#include "config/tables/scenario.h"
#include "net/wire/scenario.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class ItemShowView;
class Label;
class ScenarioBattleDifficultWindow;

class ScenarioBattleDifficultItem : public Component {
public:
    Handle<Node> selectObj;
    Handle<Image> diffImage;
    Handle<Node> lockObj;
    Handle<Node> unLockObj;
    List<Handle<Image>> stars;
    // By level, from 0.
    List<std::string> diffIcons;
    Handle<ScenarioBattleDifficultWindow> window;
    Ref<PlotFightDefine> def;

    void Show(const Ref<PlotFightDefine>& row, bool isLock, int star);
    void OnClick();
};

class ScenarioBattleDifficultEventItem : public Component {
public:
    int eventId = 0;

    void Show(int id, float x, float y);
    void OnClick();
};

class ScenarioBattleDifficultWindow : public WindowBase {
public:
    Handle<Image> bgImg;
    Handle<Label> costNumTxt;
    Handle<Image> costItemIcon;
    Handle<Label> tittle;
    Handle<Label> battleGoal;
    Handle<ScenarioBattleDifficultItem> item;
    Handle<ScenarioBattleDifficultEventItem> eventItem;
    Handle<Node> eventsParent;

    int selectedDiffId = 0;
    int battleId = 0;
    Ref<wire::SC_PlotFightPanel> data;
    List<Ref<PlotFightDefine>> defList;
    Ref<PlotFightDefine> define;
    std::string exportStr;

    static void OpenWindow(int battleId, const Ref<wire::SC_PlotFightPanel>& panel);
    void Open(int id, const Ref<wire::SC_PlotFightPanel>& panel);
    void SelectDiff(int diffId);
    void refreshLeft();
    void RefreshRight();
    void OnStartClick();
    void OnReardView();
    // Writes the markers placed on the overview back out as a row's text, for the designers.
    void ExportEvent();

    // The stars that the panel gives a scenario at a level: the last entry of that level counts.
    static int StarsOf(const wire::SC_PlotFightPanel& panel, int plotId, int level);
    // The event markers of a row's overview, as event id, x and y.
    static List<std::tuple<int, float, float>> OverviewMarkers(std::string_view overviewEvents);

    List<Handle<ScenarioBattleDifficultItem>> Items() const { return pool_.GetInUseList(); }
    List<Handle<ScenarioBattleDifficultEventItem>> Markers() const {
        return eventPool_.GetInUseList();
    }

protected:
    void OnAwake() override;

private:
    GoPool<ScenarioBattleDifficultItem> pool_;
    GoPool<ScenarioBattleDifficultEventItem> eventPool_;
};

class PlotRewardOverviewItem : public Component {
public:
    Handle<ItemShowView> rewardItem;

    void Show(int star, int dropId);
    List<Handle<ItemShowView>> Cells() const {
        return pool_ ? pool_->GetInUseList() : List<Handle<ItemShowView>>();
    }

private:
    std::optional<GoPool<ItemShowView>> pool_;
};

class PlotRewardOverviewWindow : public WindowBase {
public:
    List<Handle<PlotRewardOverviewItem>> list;

    void Open(const Ref<PlotFightDefine>& def);
};

class PlotOverviewEventWindow : public WindowBase {
public:
    Handle<Label> text;
    Handle<ItemShowView> hero;

    void Show(int heroId, const std::string& txt);
};

}  // namespace r47
