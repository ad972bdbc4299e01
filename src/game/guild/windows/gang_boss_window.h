// The guild's bosses: a carousel of their models, the call of a boss that the guild may call with
// its fund, and the fight panel of one called, with its hit points, the damage ranking and the way
// to it on the world map; and the rewards by damage rank.
#pragma once

#include "config/tables/guild.h"
#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "game/common/items/rank_rewards.h"
#include "game/guild/windows/gang_history_window.h"
#include "game/guild/windows/gang_window.h"
#include "net/wire/guild.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Button;
class Image;
class Label;
class MyCityResView;
class RawImage;
class RenderTextureTool;
class Toggle;
class UISelectGroup;

// The model's place in its view from "x,y,z"; nothing for fewer than three numbers.
Vector3 GangBossModelPlace(std::string_view text);
// The title of a row of the rank rewards that starts at `rank`, the next row starting at
// `afterRank`.
std::string GangBossRankTitle(int rank, int afterRank, bool isLast);

// One slot of the carousel: a model drawn through its own renderer into a picture, with a mark for
// a dead boss.
class GangBossModelItem : public Component {
public:
    static constexpr float xDistance = 10000;

    void Init(const Handle<Node>& modelParent, int index);
    Task<> ShowData(Ref<wire::GangBossInfoMsg> bossData, bool current);
    void SetDied(bool died);

    Handle<RenderTextureTool> rendererTool;
    Handle<RawImage> rawImage;
    Handle<Node> killImage;

protected:
    void OnDisable() override;

private:
    Task<> BackToIdle(Handle<Node> model, float seconds, int run);

    // Number of the latest ShowData or OnDisable; work that resumes after a wait goes on only if
    // it still holds this number.
    int run_ = 0;
};

// Shows the current boss between its neighbours and tells its owner, through Select, which boss is
// current.
class GangBossModelView : public Component {
public:
    // Upper limit on the slots that ShowSelect fills: previous, current and next boss. Fewer
    // entries in modelItems are allowed.
    static constexpr int ModelCount = 3;

    void ShowData(const Ref<wire::SC_GangBossInfo>& data,
                  Action<Ref<wire::GangBossInfoMsg>> select);
    void LeftSelect();
    void RightSelect();

    List<Handle<GangBossModelItem>> modelItems;
    Handle<Node> rendererParent;
    Handle<Button> leftBtn;
    Handle<Button> rightBtn;
    Handle<Image> nameImage;
    Ref<wire::SC_GangBossInfo> bossAll;
    Ref<wire::GangBossInfoMsg> bossOne;
    // Position in bossAll->info, kept within the list by ShowSelect's clamp.
    int currentIndex = 0;
    Action<Ref<wire::GangBossInfoMsg>> Select;

protected:
    void Awake() override;

private:
    // Does nothing when the clamped position is already current, unless `update` forces a refill.
    void ShowSelect(int position, bool update);
};

// The panel for a boss that can be called: it weighs the guild's level and castle against the
// boss's needs and sends the call after a question.
class GangBossSelectPanel : public Component {
public:
    struct TransformData {
        Handle<Node> noBossObj;
        Handle<Node> btnCostObj;
        Handle<Node> BtnObj;
        Handle<Image> btnIcon;
        Handle<Label> btnNum;
        Handle<Label> lvText;
        Handle<Label> bossName;
        Handle<Label> bossDesc;
        Handle<Button> callBtn;
        Handle<Label> condition;
    };

    void ShowData(const Ref<wire::GangBossInfoMsg>& boss);
    void Submit();
    Task<> CallBoss();
    Task<> ShowRecordWindow();
    void HideRecords();

    TransformData data;
    Handle<GangHistoryListView> recordList;
    Handle<Node> recordPanel;
    // Up from a successful call until the next ShowData.
    Handle<Node> maskObj;
    Ref<wire::GangBossInfoMsg> bossOneData;
    // Config row of bossOneData, looked up in ShowData; null when the table has no such model, and
    // Submit then returns at once.
    Ref<GangBossDefine> bossDefine;
    // Guild level and castle level as read in the last ShowData, 0 where the manager has no data;
    // they do not follow later changes by themselves.
    int GangLv = 0;
    int GangCastle = 0;
    // The conditions not met, as text for the player; blank means that the boss can be called.
    std::string conditionStr;

private:
    // True while a call is waiting for its reply, which keeps a second one from being sent.
    bool calling_ = false;
};

// One row of the damage ranking, hidden when it is given no entry.
class GangBossListItem : public ListRow {
public:
    struct TransformData {
        Handle<UISelectGroup> group;
        Handle<Label> rank;
        Handle<Label> name;
        Handle<Label> hurtNum;
    };

    void ShowData(int bossId, const Ref<wire::GangRankInfo>& shown, int index);

    TransformData data;
    Ref<wire::GangRankInfo> topData;
    // The boss's modelId, not the player's id.
    int id = 0;
};

// The ranking of one boss, with one row for each entry in its ranks; a null boss gives 0 rows.
class GangBossListView : public RecyclingList {
public:
    void ShowData(const Ref<wire::GangBossInfoMsg>& boss);

    Ref<wire::GangBossInfoMsg> bossData;

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
};

// A reward cell with an item's name and count, hidden for an unknown item.
class GangBossBuffItem : public UIGridItemBase {
public:
    using UIGridItemBase::ShowData;
    void ShowData(int itemId, int count);

    Handle<Label> name;
    Handle<Label> Num;
};

// The panel for a boss that is not waiting to be called: hit points, ranking, guild rewards, the
// cost of the fight and the way to the boss on the map.
class GangBossPanel : public Component {
public:
    struct TransformData {
        Handle<Node> noRankObj;
        Handle<GangBossListView> rankView;
        Handle<UIGridCount> buffCount;
        Handle<Image> btnIcon;
        Handle<Label> btnNum;
        Handle<Image> hpSlider;
        Handle<Label> hpText;
        Handle<Label> lvText;
        Handle<MyCityResView> bossCostItem;
    };

    void ShowData(const Ref<wire::GangBossInfoMsg>& boss);
    void Submit();
    void ShowRewardWindow();

    TransformData data;
    Ref<wire::GangBossInfoMsg> bossOneData;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Rebuilds the cost on the button from bossOneData; called by ShowData and again when the
    // player's data changes, so it has to cope with a null boss.
    void InitBtn();
};

// A boss as a cell of a list, for the screens that list the guild's bosses.
class GangBossItem : public Component {
public:
    struct TransformData {
        Handle<Image> icon;
        Handle<Image> slider;
        Handle<Label> name;
        Handle<Label> sliderNum;
        Handle<Toggle> toggle;
        Handle<Node> killObj;
    };

    void ShowData(const Ref<wire::GangBossInfoMsg>& boss);

    TransformData data;
    Ref<wire::GangBossInfoMsg> bossData;
    // Called with the cell's boss when its toggle goes on; may be left empty.
    Action<Ref<wire::GangBossInfoMsg>> OnToggle;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Holds the boss list and switches between the call panel and the fight panel as the carousel
// moves.
class GangBossWindow : public GangBaseWindow {
public:
    Task<> ShowData(Ref<wire::SC_GangBossInfo> shown);
    void DynamicCall(const List<std::string>& param) override;
    void OnBossCalled(const Ref<wire::SC_GangBossInfo>& shown);
    void OnSelectBoss(const Ref<wire::GangBossInfoMsg>& boss);
    void OnGetConsumClicked();
    void CloseBtn() { FinishWindow(); }

    Handle<GangBossModelView> bossView;
    Handle<GangBossPanel> bossPanel;
    Handle<GangBossSelectPanel> selectPanel;
    Handle<Node> mask;
    Ref<wire::SC_GangBossInfo> bossData;
    Ref<wire::GangBossInfoMsg> bossOneData;
    // True while the call panel is the one shown; set in OnSelectBoss.
    bool isBossSelect = false;

protected:
    void DoOnEnable() override;

private:
    // Restarts the carousel from bossData, which has to be set first; null data leaves the window
    // as it is.
    void InitData();
    Task<> OpenByName();
};

// One row of the rank rewards, with its range of ranks as title and the fixed rewards ahead of the
// random ones.
class GangBossScoreRankItem : public UIGridItemBase {
public:
    using UIGridItemBase::ShowData;
    // `afterRank` is the start of the next row and counts only when `isLast` is false; `index` is
    // the row's place from 0.
    void ShowData(int afterRank, const RankReward& rankData, int index, bool isLast);

    Handle<UIGridCount> grid;
    Handle<UISelectGroup> select;
    Handle<Label> rankText;
};

class GangBossScoreRankWindow : public WindowBase {
public:
    // Takes the boss's modelId, under which the manager looks up the rewards.
    void ShowData(int id);
    void CloseBtn() { FinishWindow(); }

    Handle<UIGridCount> grid;
};

}  // namespace r47
