/*
 * Fills a task activity's page from the server's list and slides its cells in. OnAddPage has to
 * run first, since it reads the activity id that the requests and the countdown use. WaitForShow
 * and SendData both await the list, pass it to SetData and then point push_task there, so replies
 * and pushes alike redraw the whole page through Init. Each cell keeps its own task and table row,
 * and sends its claim through the same manager.
 */
#include "game/activity/windows/common_activity_page.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "game/activity/common_activity_manager.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/drop_manager.h"
#include "game/common/jumps.h"
#include "ui/utils/time_texts.h"
#include "ui/widgets/help_panels.h"

namespace r47 {

using CommonActivityListItemUI = CommonActivityListItem::UI;
using CommonActivityPageUI = CommonActivityPage::UI;
R47_RECORD(CommonActivityListItemUI,
           Fields(content, progress, rewards, gotoState, getState, completeState));
R47_RECORD(CommonActivityPageUI, Fields(icon, hint, countdown, helpBtn, taskList));
R47_COMPONENT(CommonActivityListItem, BaseListViewItem, Fields(ui),
              Methods(OnClick_GotoTask, OnClick_GetReward));
R47_COMPONENT(CommonActivityPage, Component, Fields(ui),
              Optional(animationWaitTime, animationTime));

namespace {

CommonActivityManager& ActivityTasks() { return Manager<CommonActivityManager>(); }

// Where a cell starts its slide, to the right of the list.
constexpr int SlideFrom = 730;

}  // namespace

// An entry of another type stops after the base class has taken it, leaving the task shown before.
// The row is looked up before the refreshes because the text and the reward come from it; without
// one the text is empty and the reward list has no items.
void CommonActivityListItem::SetData(const Any& entry, Handle<ListView> view) {
    BaseListViewItem::SetData(entry, view);
    if (!entry.Is<Ref<wire::TaskOneInfo>>()) {
        return;
    }
    data = entry.As<Ref<wire::TaskOneInfo>>();
    define = TabtoyLoaderExtension::ToTaskDefine(data->taskId);
    RefreshTask();
    RefreshReward();
    RefreshButton();
}

void CommonActivityListItem::RefreshTask() {
    ui.content->SetText(define ? Localized(define->nameId) : "");
    // The count is red while short of the goal and green once it is reached: 3 of 5 is red, 5 of 5
    // green.
    ui.progress->SetText(Format("(<color={0}>{1}</color> / {2})",
                                data->currVal < data->maxVal ? "#ff3b3b" : "#00ff00", data->currVal,
                                data->maxVal));
}

void CommonActivityListItem::RefreshReward() {
    ui.rewards->UpdateList(define ? Manager<DropManager>().GetFixedtems(define->reward)
                                  : List<IntPair>());
}

void CommonActivityListItem::RefreshButton() {
    // Two different states count as unfinished, and both show the go control.
    ui.gotoState->SetActive(data->state == CommonActivityManager::Unfinished ||
                            data->state == CommonActivityManager::UnfinishedLast);
    ui.getState->SetActive(data->state == CommonActivityManager::Claimable);
    ui.completeState->SetActive(data->state == CommonActivityManager::Claimed);
}

void CommonActivityListItem::OnClick_GotoTask() {
    if (define) {
        Jumps::Open("QuestsQuickOpen", {.texts = define->quickOpen});
    }
}

void CommonActivityListItem::OnClick_GetReward() {
    if (data) {
        ActivityTasks().Send_GetRewardItem(data->id, data->taskId);
    }
}

// The id arrives as text: "12" gives 12, while text that is no number, or a parameter of another
// type, gives 0. The old list is dropped too, so a page used again does not start from another
// activity's tasks.
void CommonActivityPage::OnAddPage(int, const Any& param) {
    activityId = 0;
    data = nullptr;
    if (param.Is<std::string>()) {
        activityId = TryParseInt(Trim(param.As<std::string>())).value_or(0);
    }
    if (activityId != 0) {
        define = TabtoyLoaderExtension::ToActivityDefine(activityId);
    }
}

Task<bool> CommonActivityPage::WaitForShow() {
    const Ref<wire::SC_TaskActivityInfo> list =
        co_await ActivityTasks().Send_GetTaskActivityInfo(activityId);
    if (!list) {
        Log::Error("返回数据为空");
        co_return false;
    }
    SetData(list);
    // Set only after a list has arrived and been drawn; a failed request leaves push_task as it
    // was.
    ActivityTasks().push_task = {this, &CommonActivityPage::SetData};
    co_return true;
}

// Asks again when the page comes back, through OnReactive. Unlike WaitForShow it has no result to
// give, so on a failed request the page keeps what it showed.
Task<> CommonActivityPage::SendData() {
    const Ref<wire::SC_TaskActivityInfo> list =
        co_await ActivityTasks().Send_GetTaskActivityInfo(activityId);
    if (!list) {
        Log::Error("返回数据为空,刷新失败");
        co_return;
    }
    SetData(list);
    ActivityTasks().push_task = {this, &CommonActivityPage::SetData};
}

void CommonActivityPage::SetData(Ref<wire::SC_TaskActivityInfo> list) {
    data = std::move(list);
    Init();
}

void CommonActivityPage::Init() {
    // The icon and the hint read the table row unchecked, so they are skipped without one; the
    // other steps cope with its absence.
    if (define) {
        RefreshIcon();
        RefreshHint();
    }
    RefreshTime();
    RefreshList();
    RefreshHelpButton();
    // Not awaited: Init returns while the cells are still sliding. Since pushes come through here
    // as well, each one starts the slide again.
    PlayAnimation();
}

void CommonActivityPage::RefreshIcon() {
    ui.icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(define->icon));
}

// The picture for the current language is tried first; if the catalogue lacks it or it does not
// load, the one named in the table is used.
void CommonActivityPage::RefreshHint() {
    const std::string localized = LanguageManager::ToLanguageAssetName(define->descIcon);
    Ref<Sprite> sprite =
        AC_UI::IsIn_AC_UI(localized) ? AC_UI::GetAssetFromUI<Sprite>(localized) : nullptr;
    if (!sprite) {
        sprite = AC_UI::GetAssetFromUI<Sprite>(define->descIcon);
    }
    ui.hint->SetSprite(sprite);
    // Has to follow SetSprite, as the size is taken from the sprite just set.
    ui.hint->SetNativeSize();
}

void CommonActivityPage::RefreshTime() {
    const Ref<ActivityInstance> instance = Manager<ActivityManager>().Find(activityId);
    if (!instance) {
        return;
    }
    UIUtils::SetCountDownTimeWithEnd(ui.countdown, instance->infoData->closeTime);
    // A close time of 0 means no end to count down to, so the label's parent is hidden along with
    // it.
    ui.countdown->node()->Parent()->SetActive(instance->infoData->closeTime != 0);
}

List<Ref<wire::TaskOneInfo>> CommonActivityPage::Sorted(const List<Ref<wire::TaskOneInfo>>& tasks) {
    List<Ref<wire::TaskOneInfo>> sorted(tasks);
    // Claimable tasks get the key -1 whatever their state's own number, which puts them ahead of
    // states numbered from 0 up.
    sorted.SortBy([](const Ref<wire::TaskOneInfo>& task) {
        return task->state == CommonActivityManager::Claimable ? -1 : task->state;
    });
    return sorted;
}

void CommonActivityPage::RefreshList() {
    ui.taskList->UpdateList(data ? Sorted(data->infos) : List<Ref<wire::TaskOneInfo>>());
}

void CommonActivityPage::RefreshHelpButton() {
    const int helpId = define ? define->helpId : 0;
    ui.helpBtn->TipMssgId = helpId;
    ui.helpBtn->node()->SetActive(helpId != 0);
}

// The page may not be active yet when it fills: the waits run on the frames themselves. Each cell
// slides in from the right to where the list put it, the further down the later.
Task<> CommonActivityPage::PlayAnimation() {
    // The frame's wait comes before the positions are read, as they are taken to be the cells'
    // resting places.
    co_await Wait::NextFrame();
    for (const Ref<Node>& child : ui.taskList->content->Children()) {
        // Matched by exact name: a cell whose node is called anything else stays put and does not
        // slide.
        if (child->name == "TaskItem(Clone)") {
            // The resting x is kept before the cell is moved aside; afterwards its own position no
            // longer tells where to stop.
            const Vector3 at = child->LocalPosition();
            child->SetLocalPosition(Vector3(at.x + SlideFrom, at.y, 0));
            TaskItemAnimation(child, at.x);
        }
    }
}

Task<> CommonActivityPage::TaskItemAnimation(Handle<Node> cell, float restX) {
    // Rows lower down have a more negative y and so wait longer. With animationWaitTime at 0.07, y
    // = 0 waits 0.1 s, y = -150 waits 0.17 s and y = -300 waits 0.24 s.
    co_await Wait::Seconds(animationWaitTime * cell->LocalPosition().y / -150 + 0.1F);
    // The cell may have been destroyed during the wait.
    if (!cell) {
        co_return;
    }
    Timer::Tween(animationTime,
                 {cell, [cell, restX](float progress) {
                      // The offset shrinks to nothing: 730 at progress 0, 365 at 0.5 and 0 at 1,
                      // which lands the cell exactly on restX. The y is read afresh at each step,
                      // so a vertical move by the list during the slide is kept.
                      const int offset = static_cast<int>(SlideFrom * (1 - progress));
                      cell->SetLocalPosition(
                          Vector3(restX + static_cast<float>(offset), cell->LocalPosition().y, 0));
                  }});
}

}  // namespace r47
