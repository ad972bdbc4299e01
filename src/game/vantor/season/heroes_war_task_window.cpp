/*
 * Shows the war's task and sends the player's choices about it to VantorManager. OpenWindow asks
 * for the record of the tasks and hands it to ShowData, which picks either the view of a held task
 * or the view that offers one. Later records come to the same method through the manager's change
 * event. The buttons do not redraw anything themselves: they send a request and leave the rest to
 * that event. They read warTask and warDefine as the last drawing left them, so a click concerns
 * the task then on screen.
 */
#include "game/vantor/season/heroes_war_task_window.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "base/strings.h"
#include "config/tabtoy_loader_extension.h"
#include "core/common_utils.h"
#include "engine/canvas/label.h"
#include "game/common/items/reward_row.h"
#include "game/common/quests/task_row.h"
#include "game/vantor/season/season_conf.h"
#include "game/vantor/vantor_manager.h"
#include "game/vantor/war_map_manager.h"
#include "texts/vantor_season.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

using HeroesWarTaskWindowData = HeroesWarTaskWindow::TransformData;
R47_RECORD(HeroesWarTaskWindowData,
           Fields(TaskView, RecieveView, descGrid, recieveTimes, taskRequire, rewardGrid, LostObj,
                  RecieveObj, DoingObj, lastTime, goldNeed, completeObj, recieveTimesLost, progress,
                  goBtn));
R47_COMPONENT(HeroesWarTaskWindow, WindowBase, Fields(data),
              Methods(Click_GetTask, Click_Recieve, Click_QuickRecieve, ClickQuickGo, OnClose));

namespace {

constexpr float CellScale = 0.7F;

}  // namespace

Task<> HeroesWarTaskWindow::OpenWindow() {
    const Ref<wire::KC_HeroesWarQuests> answer =
        co_await Manager<VantorManager>().HeroesWarQuests();
    // The record is fetched before the window exists, so a request without an answer opens
    // nothing.
    if (!answer) {
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<HeroesWarTaskWindow>(PopUp)) {
        window->ShowData(answer);
    }
}

void HeroesWarTaskWindow::DoEnable() {
    Listen(Manager<VantorManager>().OnHeroesWarQuestsChange, &HeroesWarTaskWindow::ShowData);
}

void HeroesWarTaskWindow::ShowData(const Ref<wire::KC_HeroesWarQuests>& warData) {
    // A null record becomes an empty one, so the methods below read infos and completeVal
    // unguarded; the offer of a task is then shown.
    warTask = warData ? warData : Share(wire::KC_HeroesWarQuests{});
    // Whether a task is held is the manager's word, which the records that reach it keep.
    const bool held = Manager<VantorManager>().IsTaskGot() && !warTask->infos.IsEmpty();
    data.TaskView->SetActive(held);
    data.RecieveView->SetActive(!held);
    if (held) {
        SetTask();
    } else {
        SetRecieve();
    }
}

// Needs a non-empty infos, which ShowData has checked: the first entry is read directly, and it is
// the one task drawn.
void HeroesWarTaskWindow::SetTask() {
    const Ref<wire::HeroesWarQuestInfo>& info = warTask->infos[0];
    // The row may be null: the requirement is then blank, the go button hides and both claims do
    // nothing.
    warDefine = TabtoyLoaderExtension::ToHeroesWarTaskDefine.Find(info->questsId);
    const Ref<HeroesWarConfDefine> conf = SeasonConf();
    data.lastTime->node()->SetActive(false);
    // Each branch sets all three blocks, because the window is redrawn in place and would
    // otherwise keep a block of the previous state.
    switch (info->state) {
    case Running:
        data.DoingObj->SetActive(true);
        data.LostObj->SetActive(false);
        data.RecieveObj->SetActive(false);
        data.lastTime->node()->SetActive(true);
        UIUtils::SetCountDownTimeWithEnd(data.lastTime, info->endTime,
                                         Action<>(this, [this, end = info->endTime] {
                                             // A server that has not ended the task yet gives
                                             // the same end again: it is asked once.
                                             if (end != refetchedFor_) {
                                                 // Marked before the request, so that a countdown
                                                 // started by its answer finds the mark. With an end
                                                 // of 5000 the field goes from -1 to 5000; a second
                                                 // end of 5000 asks nothing, while a task ending at
                                                 // 9000 asks again.
                                                 refetchedFor_ = end;
                                                 UpdateRemoteData();
                                             }
                                         }));
        data.goldNeed->SetText(Format("{0}", conf->taskCompleteGoldNeed));
        break;
    case Claimable:
        data.RecieveObj->SetActive(true);
        data.LostObj->SetActive(false);
        data.DoingObj->SetActive(false);
        break;
    case Failed:
        data.LostObj->SetActive(true);
        data.RecieveObj->SetActive(false);
        data.DoingObj->SetActive(false);
        data.recieveTimesLost->SetText(
            Format("{0}/{1}", warTask->completeVal, conf->taskRecieveMaxTimes));
        break;
    default:
        // A claimed task offers neither its claim nor its running block again.
        data.RecieveObj->SetActive(false);
        data.LostObj->SetActive(false);
        data.DoingObj->SetActive(false);
        break;
    }
    // Null entries are dropped first, since the next step reads key and vue straight from each
    // one.
    const List<IntPair> rewards =
        info->reward.Where([](const Ref<wire::KeyValue>& reward) { return reward != nullptr; })
            .Select([](const Ref<wire::KeyValue>& reward) {
                return IntPair{reward->key, reward->vue};
            });
    RewardRow::Fill(*data.rewardGrid, rewards, CellScale);
    data.taskRequire->SetText(warDefine ? Localized(warDefine->descId) : "");
    data.goBtn->SetActive(warDefine && !warDefine->quickOpen.IsEmpty() &&
                          !CommonUtils::IsNullOrAllSpace(warDefine->quickOpen[0]));
    data.progress->SetText(TaskRow::Progress(info->currVal, info->maxVal));
    // Covers Done as well as Claimable: for a claimed task the switch has hidden all three blocks.
    data.completeObj->SetActive(info->state == Claimable || info->state == Done);
}

void HeroesWarTaskWindow::SetRecieve() {
    const Ref<HeroesWarConfDefine> conf = SeasonConf();
    data.recieveTimes->SetText(Format("{0}/{1}", warTask->completeVal, conf->taskRecieveMaxTimes));
    // One text holds all the rules, cut at each bar: "A|B|C" fills three cells.
    const List<std::string> lines = Split(Localized(conf->taskDesc), '|');
    data.descGrid->SetCount(lines.Count());
    for (int i = 0; i < lines.Count() && i < data.descGrid->ItemUsed.Count(); ++i) {
        if (const Handle<Label> line =
                data.descGrid->ItemUsed[i]->GetComponentInChildren<Label>()) {
            line->SetText(lines[i]);
        }
    }
}

Task<> HeroesWarTaskWindow::Click_GetTask() {
    // The limit is checked before asking: 3 taken of 3 gives the tip and sends nothing, 2 of 3
    // goes on. A missing record counts as no tasks left.
    if (!warTask || warTask->completeVal >= SeasonConf()->taskRecieveMaxTimes) {
        UIUtils::SimpleTips(Localized(Texts::NoTasksLeft), 0.6F, 1.2F);
        co_return;
    }
    co_await Manager<VantorManager>().HeroesWarQuestGet();
}

Task<> HeroesWarTaskWindow::Click_Recieve() {
    if (warDefine) {
        co_await Award(warDefine->id, false);
    }
}

// The window shows nothing of an award itself: the record that its answer brings redraws it.
Task<bool> HeroesWarTaskWindow::Award(int id, bool isQuick) {
    return TaskRow::Claim(claim_, Unowned([id, isQuick] {
                              return Manager<VantorManager>().HeroesWarQuestsAward(id, isQuick);
                          }),
                          {}, 0);
}

Task<> HeroesWarTaskWindow::Click_QuickRecieve() {
    if (!warDefine) {
        co_return;
    }
    // Copied before the question, as a new record may replace warDefine while the player decides;
    // the gold then still goes to the task that was asked about.
    const int id = warDefine->id;
    if (co_await UIUtils::MsgWindowAskAwait(
            Format(Localized(Texts::TaskForGold), SeasonConf()->taskCompleteGoldNeed))) {
        co_await Award(id, true);
    }
}

void HeroesWarTaskWindow::ClickQuickGo() {
    // Worked out before the window is finished, since it comes from warDefine. An entry of "12"
    // gives city 12; a missing or unreadable one gives 0.
    const int cityId = warDefine && !warDefine->quickOpen.IsEmpty()
                           ? TryParseInt(warDefine->quickOpen[0]).value_or(0)
                           : 0;
    FinishWindow();
    WarMapManager::Instance().CameraGotoCity(cityId);
    WarMapManager::Instance().ArmyPositionShow(cityId);
}

Task<> HeroesWarTaskWindow::UpdateRemoteData() {
    co_await Manager<VantorManager>().HeroesWarQuests();
}

}  // namespace r47
