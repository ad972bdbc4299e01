// The queue side bar of the main city: a row for each of the player's work slots of one kind, with
// its state, its count-down and the actions that fit.
#pragma once

#include "config/table_lists.h"
#include "engine/scene/node.h"
#include "net/wire/city.h"

namespace r47 {

namespace wire {
struct SC_GotoWorldArmy;
}  // namespace wire

class FunctionQueue;
class Image;
class Label;
class SceneObjectPool;
class Scroller;
class Slider;

class QueueOptionItem : public Component {
public:
    Handle<Node> btn_zhaohui;
    Handle<Node> btn_find;
    Handle<Node> btn_speedUp;
    Handle<Node> go_lockBtn;
    Handle<Node> go_lock;
    Handle<Node> go_idle;
    Handle<Node> go_work;
    Handle<Image> funcImg;
    Handle<Slider> mSlider;
    Handle<Label> timeTxt;
    Handle<Label> lockTxt;
    Handle<Label> idleTxt;
    Handle<Label> workTxt;
    Handle<Label> speedUpText;
    Handle<Node> idleJumpBtn;
    Handle<Node> commonShowObj;
    Handle<Node> tempShowObj;
    Handle<Node> tempFlagObj;
    Handle<Label> activityTime;

    void Set(const Ref<FunctionQueue>& queue);
    void Refresh();
    bool IsEqualId(int type, int id) const;
    float GetTime();
    bool GetActivityStatus();
    void SetLock();
    void SetIdle();
    void SetWork();

    void SpeedUpClick();
    void OpentionClick();
    void LockBtnClick();
    void IdleJumpBtnClick();
    void OnClick_ActivityTemp();

    Ref<FunctionQueue> data;
    int currTime = 0;
    bool showCountDown = false;
    wire::QueueType upgradQueueType = wire::QueueType::QtNull;
    Ref<QueueItemConfigDefine> define;

private:
    void Update() override;
    // The count-down to the end of a temporary slot, under the slot's words.
    void ShowTemporaryCountDown(bool shown);
    Task<> SpeedUp();
    Task<> Opention();
    // A march's button: recall, find its target, hurry it, or find its rally.
    Task<> ArmyAction();
    // To the march's place on the world map; its state as the server tells it, or null.
    Task<Ref<wire::SC_GotoWorldArmy>> Send_GotoWorldArmy(int type);
    Task<> Unlock();
    Task<> IdleJump();
    Task<> ActivateTemp();
    void ToSoldierCampWindow();
};

// Four tabs, one for each kind of slot that builds, researches, marches or trains, each with how
// many of its slots are busy; the rows of the chosen kind; and a glow on a tab whose kind has a
// slot free.
class QueueContent : public Component {
public:
    static constexpr int TabCount = 4;

    // The marker of each tab that shows it chosen, and its glow.
    List<Handle<Node>> tabBtns;
    List<Handle<Node>> tabEffects;
    // The busy and all slots of building, research, armies and training.
    Handle<Label> buidlingCountTxt;
    Handle<Label> kejiCountTxt;
    Handle<Label> xingjunTxt;
    Handle<Label> zhenchaTxt;
    Handle<QueueOptionItem> queueItemTemplate;
    // The rows scroll inside it; each refresh of the bar brings them back to the top.
    Handle<Scroller> scrollRect;
    Handle<Node> queuePoolParent;
    std::string poolName = "QueueContentUIPool";
    Handle<SceneObjectPool> pool;
    // The building tab's banner of automatic building.
    Handle<Node> autoToolBaner;
    // Its arrow points up while the rows are out, down while they are folded away.
    Handle<Node> openBtn;
    // Slots of kind currTabIndex + 1.
    int currTabIndex = 0;
    // True while the rows are folded away, which is how the bar starts. Folded, the rows stay, out
    // of sight, so that the tutorial still finds them.
    bool isOut = true;
    List<Handle<QueueOptionItem>> queueOptionItemsList;

    // A tab chooses its kind and unfolds the rows; a negative index folds or unfolds them.
    void TabBtnClick(int index);
    void QueueRefresh();
    // The rows of the chosen tab, and the four counts.
    void Refresh();
    void DataListener(const List<Ref<FunctionQueue>>& data);
    Handle<QueueOptionItem> GetQueueItem(int type, int id) const;
    // Folds the rows away when they are out.
    void HideQueueContent();
    bool IsOut() const { return isOut; }

    // The slots of a kind, and those of them at work.
    void GetTypeCount(int type, int& currNum, int& sum) const;
    // Whether a kind has an open slot free, and not run out.
    bool GetTypeUseCount(int type) const;
    bool GetEffectActive(int index) const;
    void SetEffectOn();
    // The chosen kind's rows: lasting slots first, open before locked, busy before idle, by id.
    static List<Ref<FunctionQueue>> SortedSlots(List<Ref<FunctionQueue>> slots);
    // Once, when the bar first appears: unfolds the kind of the first busy slot.
    void AutoShowQueue();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    List<Ref<FunctionQueue>> Slots() const;
};

}  // namespace r47
