// The guild's quests: its daily honours, whose steps are claimed as the achievements' are, its city
// quests and its team quests; and the window that hands in what a resource quest asks for.
#pragma once

#include "game/quests/achievements/achievement_window.h"
#include "game/quests/windows/quests_window.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class GangQuestsView : public Component {
public:
    Handle<QuestsMainListView> listView;
    int questsType = 0;

    void ShowData(int type);
    void UpdateData();

protected:
    void OnEnable() override;
};

class GangQuestsWindow : public WindowBase {
public:
    // The tabs' values: the honours, the city quests, the team quests.
    static constexpr int HonorTab = 4;
    static constexpr int CityTab = 5;
    static constexpr int TeamTab = 6;

    Handle<UIToggleGroup> toggleGroup;
    Handle<AchievementListView> view;
    Handle<Node> honorQuests;
    Handle<GangQuestsView> questsView;
    int currentType = HonorTab;
    HonorClaim claim;

    void ShowData();
    void Select(std::string type);
    void UpdateView();
    void ShowHonor(bool enable);
    void OnOneDataChanged() { view->UpdateData(); }
    void ShowReward(const DropGroupData* dropData, int id, int score, bool canGot);
    Task<> Recieve(List<IntPair> items);
    void OnClose() { FinishWindow(); }
    void OnBeKicked();

protected:
    void DoEnable() override;
    void DoReactive() override;
};

class GangResourceItem : public UIGridItemBase {
public:
    IntPair resource;
    Handle<Image> icon;
    Handle<Label> nameText;
    Handle<Label> numText;
    Handle<UISelectGroup> enoughSelect;

    void ShowData(const Any& data) override;
    void InitData();
};

class GangResourceWindow : public WindowBase {
public:
    int questId = 0;
    Handle<UIGridCount> count;

    void DynamicCall(const List<std::string>& param) override;
    void SetInfo();
    // The item ids and counts of a resource quest's data.
    static List<IntPair> Resources(std::string_view data);
    Task<> SubmitBtn();
    void CancleBtn() { FinishWindow(); }

private:
    bool submitting_ = false;
};

}  // namespace r47
