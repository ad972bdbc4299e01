// The panel of a battle report: the place and time, the two sides, the troops of each, prisoners,
// the wall, what the battle won or cost, and a group for each engagement with its squares, the
// bonds, traits and formations that were in play, and its replay. A rally's report shares it.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "game/mail/windows/mail_base_window.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Image;
class UIHeadItem;
class UIKeyValueItem;
class UISelectGroup;

class BattleMailEffectDescItem : public UIGridItemBase {
public:
    Handle<Label> desc;

    void ShowData(const Any& data) override;
};

// The bonds, traits and formations of one side of an engagement.
class BattleMailEffectItem : public Component {
public:
    List<int> selfs;
    List<int> enemys;
    List<int> formations;
    Handle<Node> relationTitle;
    Handle<UIGridCount> relationGrid;
    Handle<Node> texinTitle;
    Handle<UIGridCount> texinGrid;
    Handle<Node> formationTitle;
    Handle<UIGridCount> formationGrid;

    void ShowData(List<int> ownHeroes, List<int> otherHeroes, List<int> formationIds);

private:
    static void ShowKind(const Handle<Node>& title, const Handle<UIGridCount>& grid,
                         const List<std::string>& texts);
};

class BattleMailTeamItem : public UIGridItemBase {
public:
    Ref<wire::SquareFightInfo> teamInfo;
    Handle<Image> headBgImg;
    Handle<Image> headIconImg;
    Handle<Label> nameTxt;
    Handle<Label> lvTxt;
    Handle<Label> loyalty;
    Handle<Label> exp;
    Handle<Label> soldierName;
    Handle<Label> soldierCount;
    Handle<Label> hurtSoldier;
    Handle<Label> diedSoldier;
    Handle<Label> lastSoldier;
    Handle<Node> bgObj;

    void ShowData(const Any& data) override;
    void SetBgObj(bool shown);
};

class BattleMailGroupItem : public UIGridItemBase {
public:
    Ref<wire::ArmyFightInfo> armyInfo;
    // Collapsed.
    bool fold = false;
    Action<> OnHeightChange;
    Handle<Label> titleTxt;
    Handle<Label> selfNameTxt;
    Handle<Label> targetNameTxt;
    Handle<Button> replayBtn;
    Handle<UIGridCount> selfTeamGrid;
    Handle<UIGridCount> targetTeamGrid;
    Handle<Node> titleSelf;
    Handle<Node> titleTarget;
    // 1 expanded, 2 collapsed.
    Handle<UISelectGroup> foldSelect;
    Handle<Button> foldBtn;
    Handle<BattleMailEffectItem> selfEffect;
    Handle<BattleMailEffectItem> enemyEffect;

    void ShowData(const Any& data) override;
    Task<> Replay();
    void Fold();

protected:
    void OnEnable() override;
};

class BattleReportWindow : public MailBaseWindow {
public:
    struct TransformData {
        Handle<Button> fightCordBtn;
        Handle<Label> fightCordLbl;
        Handle<Label> timeLbl;
        Handle<Label> fightPosName;
        Handle<Node> arrowTrans;
        Handle<UIHeadItem> selfHeadItem;
        Handle<UIHeadItem> targetHeadItem;
        Handle<Image> massIcon;
        Handle<Label> massName;
        Handle<Label> selfTeamCount;
        Handle<Label> tarTeamCount;
        Handle<UIKeyValueItem> soldierNum;
        Handle<UIKeyValueItem> soldierLast;
        Handle<UIKeyValueItem> soldierHurtChange;
        Handle<UIKeyValueItem> soldierHurt;
        Handle<UIKeyValueItem> soldierDied;
        Handle<UIKeyValueItem> targetCountTxt;
        Handle<UIKeyValueItem> targetDiedCountTxt;
        Handle<Label> catchTxt;
        Handle<Label> becatchTxt;
        Handle<Label> wallDefenceTxt;
        Handle<Label> contentTxt;
        Handle<Node> itemBlock;
        Handle<Label> itemTitle;
        Handle<UIGridCount> gridCount;
        Handle<UIGridCount> groupGrid;
        Handle<Node> bottomBtnsObjs;
        Handle<Node> sidesObj;
    };

    static constexpr int attack = 0;
    // "???" for a place that is not known.
    static std::string Cord(int x, int y);

    TransformData data;
    Ref<wire::FightMailInfo> specialMailData;
    Ref<wire::FightObjectInfo> self;
    Ref<wire::FightObjectInfo> target;
    List<IntPair> itemDatas;

    void ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special, bool show) override;
    virtual void FightCordBtn();
    void SetGroupHeight() {}

protected:
    void AddListener() override;
    void RemoveListener() override;

    // The steps that the rally's report shares.
    void SetClaimState();
    void SetTop(int x, int y);
    void SetInfo(int fulu, int beiFulu, int wallValue, int otherAllSold, bool wallBreached);
    void SetItems();
    void SetGroups(const List<Ref<wire::ArmyFightInfo>>& engagements);
    static void Row(const Handle<UIKeyValueItem>& row, int title, const std::string& value,
                    bool shown = true);

private:
    void FindSides();
    void SetSides();
    void SetTroops();
};

// A rally's battle: the rally's head in place of the two sides.
class MassReportWindow : public BattleReportWindow {
public:
    Ref<wire::MassFightMailInfo> massInfo;
    Handle<UISelectGroup> selfMark;
    Handle<UISelectGroup> tarMark;

    void ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special, bool show) override;
    void FightCordBtn() override;
};

}  // namespace r47
