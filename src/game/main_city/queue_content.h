// The queue side bar of the main city: a row for each of the player's work slots of one kind, with
// its state, its count-down and the actions that fit.
#pragma once

#include "config/table_lists.h"
#include "engine/scene/node.h"
#include "net/wire/city.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class FunctionQueue;
class Image;
class Label;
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
    Task<> SpeedUp();
    Task<> Opention();
    Task<> Unlock();
    Task<> IdleJump();
    Task<> ActivateTemp();
    void ToSoldierCampWindow();
};

class QueueContent : public Component {
public:
    Handle<QueueOptionItem> itemTemplate;
    // Slots of kind index + 1.
    int tabIndex = 0;

    // Its arrow points up while the rows are out, down while they are folded away.
    Handle<Node> openBtn;
    // True while the rows are folded away, which is how the bar starts.
    bool isOut = true;

    void RefreshQueues();
    // A tab chooses its kind and unfolds the rows; a negative index folds or unfolds them.
    void OnTab(int index);
    Handle<QueueOptionItem> GetQueueItem(int type, int id) const;
    // Folds the rows away when they are out.
    void HideQueueContent();
    bool IsOut() const { return isOut; }

protected:
    void OnEnable() override;

private:
    // Once, when the bar first appears: unfolds the kind of the first busy slot.
    void AutoShowQueue();

    bool autoShown_ = false;
    std::optional<GamePool<QueueOptionItem>> pool_;
    List<Handle<QueueOptionItem>> rows_;
};

}  // namespace r47
