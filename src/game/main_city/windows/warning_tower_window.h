// The watchtower: the marches coming at the city, each with both sides, the time to arrival, a
// call for the guild's help and the enemy's heroes and troops.
#pragma once

#include "core/timer.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class ButtonEffect;
class Image;
class Label;
class UISelectGroup;
struct WarningTowerData;
struct WarningTowerEnemyInfoTeamData;

// One row of the list, reused for different warnings. SetData stores the warning and InitData
// draws it, so the buttons act on whatever data holds when they are pressed.
class WarningTowerListItem : public Component {
public:
    // One side of a warning: who, of which guild or fortress, how strong, and from where.
    struct TransformInfoData {
        Handle<Image> headSp;
        Handle<Label> nameLbl;
        Handle<Label> belongLbl;
        Handle<Label> fightLbl;
        Handle<Label> vec2Lbl;
    };

    // Anchored positions: y for timeTrans and x for targetTrans. An attack takes TimeHeighUp and
    // TimeWidthCenter, other types the remaining two.
    static constexpr int TimeHeighCenter = 0;
    static constexpr int TimeHeighUp = 38;
    static constexpr int TimeWidthCenter = 277;
    static constexpr int TimeWidthRight = 336;
    // The warning type that counts as an attack; other types hide the help and enemy buttons.
    static constexpr int BeAttack = 0;

    Handle<Label> timeLbl;
    Handle<Label> helpLbl;
    Handle<Label> arrivedLbl;
    Handle<Node> helpBtn;
    Handle<Node> enemyInfoBtn;
    TransformInfoData enemy;
    TransformInfoData myself;
    Handle<Node> timeTrans;
    Handle<Node> targetTrans;
    Handle<UISelectGroup> typeSelect;

    void SetData(const Ref<WarningTowerData>& value);
    void InitData();
    void AskForHelp();
    void EnemyInfo();
    void ToSelfCord();
    void ToTargetCord();

    // Shared with Help, which marks needHelp on it after a successful request.
    Ref<WarningTowerData> data;

protected:
    void OnDestroy() override;

private:
    Task<> Help();

    Handle<Timer> countDownTimer_;
    // Seconds until arrival, kept in 64 bits for the subtraction and capped to the int range
    // before display.
    std::int64_t left_ = 0;
};

class WarningTowerEnemyInfoListItem : public Component {
public:
    Handle<Image> headBg;
    Handle<Image> headImg;
    Handle<Label> lvLbl;
    Handle<Label> heroName;
    Handle<Label> soldierType;
    Handle<Label> soldierCount;

    void SetData(const Ref<WarningTowerEnemyInfoTeamData>& d);

    Ref<WarningTowerEnemyInfoTeamData> data;
};

// Lists the teams that the manager holds at the time of SetListView; Close asks the window to hide
// it.
class WarningTowerEnemyInfoView : public Component {
public:
    Handle<WarningTowerEnemyInfoListItem> itemTemplate;

    void SetListView();
    void Close();

private:
    // Empty until the first SetListView, because the pool needs the template.
    std::optional<GamePool<WarningTowerEnemyInfoListItem>> pool_;
    List<Handle<WarningTowerEnemyInfoListItem>> rows_;
};

class WarningTowerWindow : public WindowBase {
public:
    Handle<WarningTowerListItem> itemTemplate;
    Handle<Node> listContent;
    Handle<WarningTowerEnemyInfoView> view;
    Handle<Node> noWarningObj;

    void ShowData();
    void UpdateWindow() { SetListView(); }
    void SetListView();
    void ShowEnemyInfo(bool show);

protected:
    void DoEnable() override;

private:
    std::optional<GamePool<WarningTowerListItem>> pool_;
    // The rows now in use; they are handed back to the pool before each rebuild.
    List<Handle<WarningTowerListItem>> rows_;
};

}  // namespace r47
