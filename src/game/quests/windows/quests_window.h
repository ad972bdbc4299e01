// The quests: the main quests, the daily quests under the bar of the daily points and its chests,
// and the random quests with their refresh. A row claims a finished quest, goes to the place of
// one under way, or shows its reward; the lists follow the quests' manager.
#pragma once

#include "engine/widgets/recycling_list.h"
#include "game/common/claim_guard.h"
#include "game/common/quests/quests_manager.h"
#include "game/quests/windows/ui_reward_item_base.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class EasyGrid;
class Image;
class Label;
class UISelectGroup;
class UIToggleGroup;

// The masks of a row's button switch.
enum QuestsButtonMask { ClaimMask = 1, GoMask = 2, GoingMask = 4, ClaimedMask = 8 };

// Claims a quest's reward and shows what it gave, or the tip of a refusal; nothing while a claim of
// the same guard waits.
Task<bool> ClaimQuest(ClaimGuard guard, const Ref<QuestsData>& quest);

// Whether a quest offers a jump, and the jump.
bool HasQuickOpen(const QuestsData& quest);
void GoToQuest(const QuestsData& quest);
// The reward's preview, which claims nothing.
void ShowQuestReward(const QuestsData& quest);

// What a main, random or daily row shares: its quest, texts, rewards and buttons, and the claim
// that it sends but once while the first waits.
class QuestsListItemBase : public Component {
public:
    static constexpr float maxWidth = 376;

    Ref<QuestsData> questsData;
    Handle<Label> titleLbl;
    Handle<Label> descLbl;
    Handle<Label> progresLbl;
    Handle<EasyGrid> gridCount;
    Handle<UISelectGroup> btnSelect;
    Handle<Button> recieveBtn;
    Handle<Button> goBtn;

    // Shows the quest, or hides the row when there is none.
    void SetData(const Ref<QuestsData>& data, int index);
    void GoBtn();
    Task<> RecieveBtn();
    void ShowReward();

protected:
    // Draws `questsData`, which is set.
    virtual void InitData() {}

private:
    ClaimGuard claim_;
};

class QuestsMainListItem : public QuestsListItemBase {
public:
    bool isRandom = false;
    Handle<UISelectGroup> stateSelect;

    void InitButtons();
    void InitItems();

protected:
    void InitData() override;
};

class QuestsDailyListItem : public QuestsListItemBase {
public:
    Handle<Image> iconImg;
    Handle<Node> recievedObj;

    void InitButtons();
    void InitItems();

protected:
    void InitData() override;
};

// The list of a quest tab, or of one of the guild's.
class QuestsMainListView : public RecyclingList {
public:
    List<Ref<QuestsData>> lists;
    int currentType = 0;
    Handle<Node> topObj;
    Handle<Node> bottomObj;
    Handle<Node> noObj;

    void SetData(int type);

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
    void OnTop(bool reached) override;
    void OnBottom(bool reached) override;
};

class QuestsDailyListView : public QuestsMainListView {
protected:
    void SetItemData(Handle<ListRow> row, int index) override;
};

// A chest of the daily points, placed along the bar by its score.
class QuestsDailyItem : public UIRewardItemBase {
public:
    float width = 850;
    Ref<wire::QuestsDaily> daily;
    Handle<Node> line;

    void SetData(const Ref<wire::QuestsDaily>& data, int current, int max);
    void GotBtn() override { ShowChest(true); }
    void UnCompleteBtn() override { ShowChest(false); }

private:
    void ShowChest(bool canGot);
};

// The three views. Each is enabled once as the window loads, before the tabs choose one: that
// first time it neither draws nor listens.
class QuestsMainView : public Component {
public:
    Handle<QuestsMainListView> listView;
    bool init = false;

    void UpdateData();

protected:
    void OnEnable() override;
};

class QuestsDailyView : public Component {
public:
    struct TransformData {
        Handle<Label> dailyCurrent;
        Handle<Label> freshTime;
        Handle<Image> progress;
        Handle<Node> grid;
    };

    Handle<QuestsDailyListView> grid;
    TransformData data;
    Handle<Node> chestTemplate;
    float timeInterval = 1;
    double currentTime = 0;
    bool startCountTime = false;
    bool init = false;

    void UpdateData();
    void UpdateTimes();

protected:
    void OnEnable() override;
    void Update() override;

private:
    List<Handle<QuestsDailyItem>> chests_;
};

class QuestsRandomView : public Component {
public:
    struct TransformData {
        Handle<Button> warningBtn;
        Handle<Label> completeTimes;
        Handle<Label> refreshLbl;
        Handle<Label> refreshCount;
        Handle<Button> refreshBtn;
    };

    Handle<QuestsMainListView> listView;
    TransformData data;
    bool init = false;

    void UpdateData();
    void UpdateCountData();
    Task<> RefreshBtn();
    void WarningBtn();

protected:
    void OnEnable() override;

private:
    Task<> Refresh();
    bool refreshing_ = false;
};

class QuestsWindow : public WindowBase {
public:
    // The frame's cross calls CloseBtn.
    struct TransformData {
        Handle<UIToggleGroup> toggleGroup;
        List<Handle<Node>> views;
        Handle<Node> randomBtnObj;
    };

    TransformData data;
    int score = 0;

    // The first tab, as every opening shows.
    void ShowData();
    void DynamicCall(const List<std::string>& parameters) override;
    void ToggleGroup(std::string index);
    void CloseBtn() { FinishWindow(); }
    void ShowReward(int dropId, int score, bool canGot);
    Task<> Recieve(List<IntPair> items);

protected:
    void DoEnable() override;

private:
    ClaimGuard chestClaim_;
};

}  // namespace r47
