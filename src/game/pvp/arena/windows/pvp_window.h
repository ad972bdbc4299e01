// The arena: the lord's rank and defence power, the challenges he has left and those he may still
// buy, the cool-down between two challenges and what ends it early, the five places of his defence
// army, and the players he may challenge. Its state is the last panel that the server sent; later
// answers are written into it.
#pragma once

#include "net/wire/common.h"
#include "net/wire/rally.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class ArmyFormation;
class Button;
class ButtonEffect;
class Image;
class Label;
class UISelectGroup;

// One player who may be challenged.
class PvpChallengeItem : public UIGridItemBase {
public:
    using UIGridItemBase::ShowData;

    Handle<Image> headIcon;
    Handle<Label> name;
    Handle<Label> power;
    Handle<Label> rank;
    Handle<Label> lv;
    Handle<ButtonEffect> figntBtn;

    // `canFight` is refused for the lord's own entry.
    void ShowData(Ref<wire::PvpTarget> target, bool canFight, Action<int, std::int64_t> onClick);
    void FightClick();

    Ref<wire::PvpTarget> target;
    bool canFight = false;

private:
    Action<int, std::int64_t> onClick_;
};

// One place of the defence army: its hero with his stars, or the sign to add one.
class PvpHeadItem : public UIGridItemBase {
public:
    using UIGridItemBase::ShowData;

    Handle<UISelectGroup> select;
    Handle<Image> iconBg;
    Handle<Image> headIcon;
    Handle<UIGridCount> starGrid;
    Handle<Node> starBg;

    void ShowData(Ref<wire::GroupInfo> groupInfo, int star, Action<> onClick);
    void ClickAdd();

    Ref<wire::GroupInfo> groupInfo;
    int star = 0;

private:
    Action<> onClick_;
};

class PvpWindow : public WindowBase {
public:
    // Cells of the defence army.
    static constexpr int DefenceSlots = 5;

    Handle<Label> rankNum;
    Handle<Label> power;
    Handle<Label> currentNum;
    Handle<Label> buyNum;
    Handle<Label> buyCost;
    Handle<ButtonEffect> buyBtn;
    Handle<ButtonEffect> armyBtn;
    Handle<Label> cdTime;
    Handle<Node> resetObj;
    Handle<Image> resetCostIcon;
    Handle<Label> restCostNum;
    Handle<UIGridCount> pvpGrid;
    Handle<UIGridCount> heroGrid;
    Handle<Button> refreshBtn;

    void ShowData(Ref<wire::SC_OpenPvpPanel> data);

    Task<> Refresh();
    Task<> BuyTimes();
    Task<> ResetTime();
    void SetArmy();
    void OpenMarket();
    void OpenRank();
    Task<> OpenRecord();
    void OpenMoBai();
    void Challenge(int rank, std::int64_t id);
    // True from the server sets off the battle, whose end brings the arena back.
    Task<> StartFight(Ref<wire::ArmyInfoOne> armyInfo, int rank, std::int64_t id);

    Ref<wire::SC_OpenPvpPanel> pvpData;

protected:
    void DoEnable() override;

private:
    void OnPanel(Ref<wire::SC_OpenPvpPanel> data) { ShowData(std::move(data)); }
    void ReFreshCost();
    void InitRank();
    void InitPower();
    void InitCurrentNum();
    void InitBuyNum();
    void InitBuyCost();
    void InitReset();
    void InitResetCost();
    void InitResetTime();
    void SetArmyBtn();
    void InitArmyInfo();
    void InitChallgeItem();
    bool CoolingDown() const;
    Task<> SaveDefence(Ref<wire::ArmyInfoOne> army);
};

// An item cost of the global constants, "item:count"; a part that is no number reads as 0.
struct PvpCost {
    int itemId = 0;
    int count = 0;

    static PvpCost Parse(std::string_view text);
    bool Affordable() const;
    // Whether the lord can pay the cost that the text gives; when he cannot, the tip says so.
    static bool AffordableOrTip(std::string_view text);
};

// The stars of the defence heroes by hero id; of a hero listed twice the first counts.
Dict<int, int> DefenceStars(const List<Ref<wire::DefArmyInfo>>& defAmrys);

}  // namespace r47
