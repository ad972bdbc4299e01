// Relic exploration: the targets with their stars, new stars for a cost, and the army panel that
// shows what the chosen target gives, sends a team there, and counts down its exploration or its
// return once the army is called back.
#pragma once

#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

namespace wire {
struct EscortReward;
struct GroupInfo;
struct SC_YiJiInfo;
}  // namespace wire

inline namespace tables {
struct ItemDefine;
struct WorldYiJiTargetDefine;
}  // namespace tables

class ArmyFormation;
class DrillGroundManager;
class HeroShow;
class Image;
class ItemShowView;
class Label;
class MapItemData;
class RelicManager;

// A reward of the chosen target's grade.
class RelicRewardItem : public UIGridItemBase {
public:
    Handle<ItemShowView> item;

    void ShowData(const Any& value) override;
};

// A general of the chosen army with his soldiers.
class RelicGeneralItem : public UIGridItemBase {
public:
    Handle<HeroShow> hero;
    Handle<Label> soldiers;

    void ShowData(const Any& value) override;
};

class RelicWindow : public WindowBase {
public:
    enum class UIType { TargetUI = 1, TeamUI = 2 };
    enum class TeamState { Idle = 1, Start = 2 };

    struct SelectTargetUI {
        Handle<Node> ui;
        List<Handle<Label>> names;
        List<Handle<Image>> btnEffects;
        Handle<Node> showWindow;
        List<Handle<Node>> showPos;
        List<Handle<Node>> starList;
        Handle<Label> desContent;
        List<Handle<Image>> itemIcon;
        Handle<Image> btnIcon1;
        Handle<Label> btnNum1;
        Handle<Image> btnIcon2;
        Handle<Label> btnNum2;
    };

    struct SelectTeamUI {
        Handle<Node> ui;
        Handle<Label> name;
        Handle<Image> image;
        List<Handle<Node>> starList;
        Handle<Label> desContent;
        Handle<UIGridCount> rewardList;
        Handle<UIGridCount> generalList;
        Handle<Label> fightPower;
        Handle<Node> startBtnObj;
        Handle<Node> selectBtnObj;
        Handle<Node> stopBtnObj;
        Handle<Label> exploreCountdown;
        // The countdown with its caption; the hint shown while no army is chosen.
        Handle<Node> countdownObj;
        Handle<Node> noArmyObj;
    };

    // Fills the window from the state, for the relic of `relic`: the cell and the object that
    // were selected when the lord chose to enter it.
    void Init(const Ref<wire::SC_YiJiInfo>& state, Ref<MapItemData> relic);

    void OnClick_SelectTarget(int relicId);
    void OnClick_EnterTeamUI() { SwitchUI(UIType::TeamUI); }
    void OnClick_BackSelectUI();
    void OnClick_Close() { FinishWindow(); }
    void OnClick_RefreshRelic(int type);
    void OnClick_OpenSelectFormation();
    void OnClick_StartExplore() { StartExplore(); }
    void OnClick_StopExplore() { StopExplore(); }
    void OnClick_BuyResItem(int id);

    // The rewards that the target's grade shows: each sure item once for every time it is listed,
    // each possible item once.
    static List<Ref<wire::EscortReward>> RewardsOf(const WorldYiJiTargetDefine& define, int star);
    // The star of a target, 0 for one that the state does not list.
    int StarOf(int targetId) const;
    UIType Shown() const { return shown_; }
    TeamState State() const { return teamState_; }

    SelectTargetUI targetUI;
    SelectTeamUI teamUI;
    Ref<wire::SC_YiJiInfo> data;
    Ref<MapItemData> mapItemData;
    Ref<WorldYiJiTargetDefine> define;
    Ref<ItemDefine> refreshDefine;
    int selectId = 0;
    int armyId = 0;

private:
    Handle<RelicManager> Manager() const;
    Handle<DrillGroundManager> DrillGroundManager() const;

    void HighLightTartget(int curId);
    void InitTargetUI();
    void UpdateTargetUI();
    void UpdateTeamUI();
    void ShowStars(const List<Handle<Node>>& stars) const;
    void RefreshGen(const Ref<ArmyFormation>& formation);
    void SwitchUI(UIType type);
    void SwitchTeamUIState(TeamState state);
    Task<> RefreshRelic(int type, int targetId);
    Task<> StartExplore();
    Task<> StopExplore();

    UIType shown_ = UIType::TargetUI;
    TeamState teamState_ = TeamState::Idle;
    // A request of the window is waiting; taps on its buttons wait too.
    bool busy_ = false;
};

}  // namespace r47
