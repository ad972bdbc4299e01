// One chapter before it is played: its name, stars, victory condition, attempts left today, the
// lord's level that it asks, the cost of an attempt, the rewards and the enemy generals. From it an
// army sets out onto the board, a chapter won with three stars is swept, and attempts are bought.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/tables/warboard.h"
#include "net/wire/warboard.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class ArmyFormation;
class ButtonEffect;
class Image;
class ItemShowView;
class Label;
class UISelectGroup;
class WarChapterHeros;

namespace wire {
struct PlayerData;
}  // namespace wire

// A reward of the chapter, marked as the first win's, a sure one or a chance.
class WarChapterInfoAwardItem : public UIGridItemBase {
public:
    // The kinds of reward, whose marks are the states 1, 2 and 4.
    static constexpr int FirstWin = 0;
    static constexpr int Fixed = 1;
    static constexpr int Possible = 2;

    Handle<ItemShowView> item;
    Handle<UISelectGroup> types;

    using UIGridItemBase::ShowData;
    void ShowData(const IntPair& reward, int type);
};

class WarChapterInfoWindow : public WindowBase {
public:
    int chapterId = 0;
    Ref<GodsWarDefine> define;
    Ref<wire::GodsWarJindu> serverData;
    List<int> heroIds;
    List<IntPair> Rewards;
    Handle<Label> title;
    Handle<UIGridCount> rewardCount;
    Handle<UIGridCount> scoreCount;
    Handle<Label> scoreText;
    Handle<Label> winCondition;
    Handle<Label> allowTimes;
    Handle<Label> playerLv;
    Handle<Image> costIcon;
    Handle<Label> costNum;
    Handle<Node> fight;
    Handle<Node> quickFight;
    Handle<UISelectGroup> fightGroup;
    Handle<UISelectGroup> quickFightGroup;
    Handle<WarChapterHeros> heros;
    Handle<ButtonEffect> addTimesBtn;
    IntPair cost;

    void ShowData(int id);
    void UpdateData();
    void RefreshBtnState(const Ref<wire::PlayerData>& data);

    void InitData();
    void InitHeroIds();
    void InitRewards();
    void SetTitle();
    void SetScore();
    void SetWinCondition();
    void SetAllowTimes();
    void SetPlayerLv();
    void SetCost();
    void SetQuickFight();
    void SetFight();
    void SetAddTimesBtnState();

    // These only set the buttons' looks; the server judges the cost.
    bool EnableToFight() const;
    bool EnableToQuickFight() const;

    void Fight();
    Task<> QuickFight();
    void BuyTimes();
    void OnGetConsumClicked();
    Task<> ArmySubmit(Ref<ArmyFormation> data);
    void ArmyCancle(const Ref<ArmyFormation>& data) { static_cast<void>(data); }
    Task<bool> BuyTimesWithCount(int count);

protected:
    void DoEnable() override;
};

}  // namespace r47
