// An army laid out on the formation grid of 10 rows and 6 columns, one marker a group over the
// 2 x 2 block that its place names (column * 1000 + row of the block's top-left cell). The
// player's army faces right in blue; an enemy's faces left in red, the grid turned by half a turn.
// A marker opens the detail of its hero.
#pragma once

#include "net/wire/common.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Image;
class Label;
struct ArmyStruct;
struct ArmyHeroStruct;

class ArmyFormationUI;

// The marker of one group.
class ArmyFormationUIOneHero : public UIGridItemBase {
public:
    Handle<Image> HeroIcon;
    Handle<Image> HeroIconBg;
    // One badge a kind of hero, by the hero's kind.
    List<Handle<Node>> HeroType;
    Handle<Image> SoldierType;
    Handle<Label> HeroShortName;
    Handle<Label> soldierNum;
    Handle<Node> backGroundImageBlue;
    Handle<Node> backGroundImageRed;

    void Show(const Ref<wire::GroupInfo>& group, const Handle<ArmyFormationUI>& ui,
              const ArmyHeroStruct* heroStruct);
    void OnClicked();

private:
    Handle<ArmyFormationUI> _ui;
    Ref<wire::GroupInfo> _gropInfo;
    std::optional<int> heroType_;
    int heroAble_ = 0;
};

class ArmyFormationUI : public Component {
public:
    static constexpr int Rows = 10;
    static constexpr int Columns = 6;

    Handle<UIGridCount> cells;
    Handle<UIGridCount> heroes;
    Handle<Image> BgImg;
    bool IsEnemy = false;
    bool IsFaceToRight = true;
    // Set in a template to see the view with five sample groups as it starts.
    bool Test = false;
    // Set in a template to label every cell with its row and column.
    bool DebugPos = false;

    // The groups of `army`, none without one; an enemy's are paired in order with the heroes of
    // its preset `armyStruct`. A group whose place lies off the grid is not shown.
    void Show(const Ref<wire::ArmyInfoOne>& army, const Ref<ArmyStruct>& armyStruct);
    void Init();
    // The cell's place as fractions of the view, from its bottom-left corner.
    Vector2 CellCentre(int row, int column) const;
    static bool OnTheGrid(int pos) { return pos >= 0 && pos % 1000 <= 8 && pos / 1000 <= 4; }

protected:
    void Start() override;

private:
    bool _inited = false;
};

}  // namespace r47
