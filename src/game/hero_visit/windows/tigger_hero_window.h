// The window of the hero-visit event: the stages of the lord's stage group down the left; for the
// chosen stage its name and account, its dates and the time left, its targets with their progress
// and claims, the stage's reward with its claim, and the way to the stage's finish ranking.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/table_lists.h"
#include "game/common/claim_guard.h"
#include "net/wire/seasonal.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Button;
class Label;
class ToggleListItem;
class TiggerHeroWindow;
class UISelectGroup;

// One target of the chosen stage.
class TiggerHeroItem : public UIGridItemBase {
public:
    // The receive marks.
    static constexpr int InProgress = 1;
    static constexpr int Claimable = 2;
    static constexpr int Claimed = 4;
    static constexpr int Passed = 0b01000;
    static constexpr int Ahead = 0b10000;

    struct TransformData {
        Handle<Node> stateObj;
        Handle<Label> content;
        Handle<Label> num;
        Handle<Node> itemIcon;
        Handle<Label> itemNum;
        Handle<UISelectGroup> recieveSelect;
        Handle<Button> goBtn;
        Handle<Button> recieveBtn;
        Handle<Node> gridCount;
        Handle<Node> scroll;
        Handle<TiggerHeroWindow> window;
    };

    Ref<wire::TiggerHeroTargetInfo> targetData;
    Ref<TiggerHeroTargetDefine> targetDefine;
    TransformData data;

    void ShowData(const Any& target) override;
    void SetContent(const std::string& text);
    void SetNum(int min, int max);
    void SetCompleteState(bool complete);
    void SetRecieveState(int mark);
    void GoBtn();
    void RecieveBtn() { Recieve(); }
    void ShowReward();

protected:
    void OnEnable() override;

private:
    Task<> Recieve();

    ClaimGuard claim_;
};

class TiggerHeroWindow : public WindowBase {
public:
    // The marks of the stage claim.
    static constexpr int AllDone = 1;
    static constexpr int NotAllDone = 2;
    static constexpr int StageClaimed = 4;

    struct TransformData {
        Handle<Label> title;
        Handle<Label> chapterName;
        Handle<Label> content;
        Handle<Label> timeTxt;
        Handle<Label> countDownTime;
        Handle<Node> lockTime;
        Handle<Node> finishTime;
        Handle<Node> inStageTime;
        Handle<Label> questCount;
        Handle<UIGridCount> questGrid;
        Handle<UIGridCount> rewardGrid;
        Handle<UISelectGroup> rewardBtnSelect;
        Handle<Button> recieveAllBtn;
        Handle<ToggleListItem> leftToggleItem;
    };

    TransformData data;
    Ref<TiggerHeroDefine> define;
    Ref<wire::SC_TiggerHeroPanel> selectedPanel = Share(wire::SC_TiggerHeroPanel{.id = -1});
    Ref<wire::SC_TiggerHeroPanel> inStageMes;

    // The server's panel of the lord's stage.
    void ShowData(const Ref<wire::SC_TiggerHeroPanel>& panel);
    void RefreshData(const Ref<wire::SC_TiggerHeroPanel>& panel);
    void OnPanelChange(const Ref<wire::SC_TiggerHeroPanel>& panel);
    bool IsInThisStage(int stageId) const;
    // A stage's place in its group, from 1.
    static int GetLevelOfTigerById(int id);
    static bool IsComplete(const wire::TiggerHeroTargetInfo& target);
    // What the stage's claim grants: its own reward and the targets' rewards not claimed yet.
    List<IntPair> GetAllRewards() const;
    void RecieveAllReward() { RecieveLast(); }
    Task<> RecieveLast();
    Task<> QuestNew();
    void OnRankBtnClick();

    // The stage toggles, with the stage that each stands for.
    const List<std::pair<int, Handle<ToggleListItem>>>& toggles() const { return _toggles; }

protected:
    void DoEnable() override;
    void DoDisable() override;
    void DoReactive() override;

private:
    void InitData();
    void InitLeftToggles();
    void LeftToggleRefresh();
    void SetTitle();
    void SetInfo();
    void SetTime();
    void SetCountDownTime();
    void SetCount(const List<Ref<wire::TiggerHeroTargetInfo>>& targets);
    void SetList(const List<Ref<wire::TiggerHeroTargetInfo>>& targets);
    void SetReward();

    std::optional<GamePool<ToggleListItem>> leftItemPool;
    List<std::pair<int, Handle<ToggleListItem>>> _toggles;
    bool isInited = false;
};

}  // namespace r47
