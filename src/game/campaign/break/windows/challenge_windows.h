// The smaller views of the break-through: the sweep of a stage cleared with three stars, once or
// for every challenge left, with the rewards of each sweep; a star box of a page, which opens
// once the page's stars reach it; and the detail of one hero of a formation, or of a hero that the
// player does not own.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "net/wire/scenario.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class BreakThroughWindow;
class EquipAttrNameAndNum;
class Image;
class Label;
struct ArmyHeroStruct;
struct StageData;

inline namespace tables {
struct ChallengeHeroBoxDefine;
}  // namespace tables

// One sweep's rewards.
class ChanlelengeElem : public UIGridItemBase {
public:
    Handle<Label> indexText;
    Handle<UIGridCount> rewards;

    void Show(const wire::QuickChallengeData& data, int index);
};

class ChanlelengeWindow : public WindowBase {
public:
    Handle<UIGridCount> ElemMod;
    Handle<Label> useNeedText;
    Handle<Label> haveText;
    Handle<Node> EmptyObj;
    Handle<Label> rightButtonText;
    Handle<Image> costItem;
    Handle<Label> costNum;
    Color EnouphColor{0.3F, 0.8F, 0.35F, 1};
    Color NotEnouphColor{0.9F, 0.3F, 0.25F, 1};

    void Show(Ref<StageData> data);
    void OnOneTimeClick();
    void OnTenTimeClick();
    // A sweep of `num` challenges; nothing is sent without the price of them all.
    Task<> Send(int num);
    void OnRewardGet(const wire::SC_QuickChallenge& data);
    void RefreshItemNum();
    void SetRightBtn();
    int FightTime() const;

private:
    Ref<StageData> _data;
    int _index = 0;
};

enum class ChallengeBoxState { CanOpen = 0, CanNotOpen = 1, Opened = 2 };

class ChallengeBoxView : public UIGridItemBase {
public:
    Handle<Label> starText;
    Handle<Node> CanOpen;
    Handle<Node> CanNotOpen;
    Handle<Node> Opened;
    Handle<BreakThroughWindow> _win;

    void Show(Ref<ChallengeHeroBoxDefine> boxDef, ChallengeBoxState state);
    // Along the page's star bar, from 0 at its start to 1 at its end.
    void Place(float along);
    void OnClicked();
    Task<> AskReward(int id, List<IntPair> rewardList);
    ChallengeBoxState State() const { return _state; }

private:
    Ref<ChallengeHeroBoxDefine> _def;
    ChallengeBoxState _state = ChallengeBoxState::CanNotOpen;
};

class ChallengeHeroDetail : public WindowBase {
public:
    Handle<Image> skillIcon;
    Handle<Label> skillName;
    Handle<Label> skillDesc;
    Handle<Image> heroIcon;
    Handle<Image> heroIconBg;
    Handle<Label> heroName;
    Handle<Label> lv;
    List<Handle<EquipAttrNameAndNum>> props;
    Handle<Label> soldierTypeName;
    Handle<Label> soldierTypeText;
    Handle<Node> soldierNumRow;
    Handle<Label> soldierNumText;
    Handle<Image> heroTypeIcon;
    Handle<Label> heroDistanceTypeText;

    // A hero of a preset army with its structure; else, with `showBaseHero`, a hero as his table
    // row gives him; else the player's own hero.
    void Show(int heroId, const ArmyHeroStruct* heroStruct, int solderID, int solderNum,
              bool showBaseHero);
};

}  // namespace r47
