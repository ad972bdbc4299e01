/*
 * Runs the tutorial as coroutines on one controller that is kept across scene loads. The mandatory
 * run and the runs by type pick rows of the group table and hand them to RunGroups, which takes
 * them one at a time through conditions, execution and clean-up. The shared state is stop and
 * group: Stop sets the one and nulls the other, and a run that resumes from an await checks them
 * to learn whether it may go on. Errors reach whoever awaits a run, or the log where nobody does.
 */
#include "game/tutorial/guide_controller.h"

#include "app/app_settings.h"
#include "app/game_controller.h"
#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "engine/animation/animator.h"
#include "engine/scene/scenes.h"
#include "engine/scene/wait.h"
#include "game/common/faces/main_city.h"
#include "game/common/faces/tutorial.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/tutorial/global_event_dispatcher.h"
#include "game/tutorial/guide_event.h"
#include "game/tutorial/guide_group.h"
#include "game/tutorial/guide_log.h"
#include "game/tutorial/guide_map.h"
#include "game/tutorial/guide_mask.h"
#include "net/connect_processor.h"
#include "net/message_await_request.h"
#include "net/message_processor.h"
#include "net/server_connector.h"
#include "platform/login/login_manager.h"
#include "texts/tutorial.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/utils/edition.h"

namespace r47 {

R47_COMPONENT(GuideController, Component);

namespace {

constexpr int MandatoryType = 1;
constexpr int FollowUpType = 601;
constexpr int FollowUpSpecial = 3;
constexpr int PreConditionFrames = 3;

Task<> Frames(int count) {
    for (int i = 0; i < count; ++i) {
        co_await Wait::NextFrame();
    }
}

// Keeps the table's order, which is the order the groups run in and decides which row RunMandatory
// takes as last.
List<Ref<GuideGroupDefine>> RowsOfType(int type) {
    List<Ref<GuideGroupDefine>> rows;
    for (const Ref<GuideGroupDefine>& row : TabtoyLoader::Config().GuideGroup) {
        if (row->type == type) {
            rows.Add(row);
        }
    }
    return rows;
}

// For the runs that nobody awaits: their error goes to the log.
Task<> Guarded(Task<> run) {
    // The task is a by-value parameter, so this coroutine's frame owns it until the run ends. Only
    // errors derived from std::exception are caught.
    try {
        co_await run;
    } catch (const std::exception& error) {
        Log::Error("The tutorial's run ended in an error: {0}", error.what());
    }
}

// After the critical dialogue, which stops the game until it is closed.
Task<> BackToLogin() {
    if (const Handle<GameController> controller = GameController::Instance()) {
        co_await controller->ShowCriticalTips(LanguageManager::ToLanguage(Texts::GuideTimedOut));
    }
    co_await LoginManager::Logout();
}

// False until the manager exists and isMustStart is set, and false again once Logout clears that
// flag.
bool HasProgress() {
    const Handle<GuideManager> progress = FindManager<GuideManager>();
    return progress && progress->isMustStart;
}

}  // namespace

Handle<GuideController> GuideController::Instance() {
    Handle<GuideController>& instance = AppState<Handle<GuideController>>();
    if (!instance) {
        const Handle<Node> node = Node::Create("GuideController");
        instance = node->AddComponent<GuideController>();
    }
    return instance;
}

void GuideController::Awake() {
    Scenes::KeepAcrossLoads(node());
    TakeSceneParts();
    ServerConnector::GameSvrConnector().OnServerStateChanged.Add(this, [](ServerState state) {
        if (state == ServerState::Verified) {
            Log::Info("Connected");
        } else if (state == ServerState::Idle) {
            Log::Info("Disconnected");
        }
    });
    if (AppSettings::Value().BuildEventMsgIdRelationship) {
        ServerConnector::GameSvrMsgSender().OnMsgTimeout.Add(
            this, [this](const Ref<MessagePromise>& promise) {
                if (promise) {
                    MsgTimeoutCallback(*promise);
                }
            });
    }
    isGuide = false;
}

// Fills only the empty handles, so a repeated call keeps the parts already held. Without a view
// they may stay empty, which is why the methods here test them before calling into them.
void GuideController::TakeSceneParts() {
    const Handle<GuideView> view = GuideView::Instance();
    if (!view) {
        return;
    }
    if (!mask) {
        mask = view->mask;
    }
    if (!guideEvent) {
        guideEvent = view->guideEvent;
    }
    if (!guidePointDown) {
        guidePointDown = view->guidePointDown;
    }
}

// A missing group also counts as stopped, as does one without a row, so callers may read
// group->define once this is false.
bool GuideController::IsCurrentStop() const { return stop || !group || !group->define; }

// With true, the wait ends as soon as progress is there or stop is false; with false, only
// progress ends it.
Task<> GuideController::WaitForProgress(bool alsoWhileStopped) {
    while (!HasProgress() && (!alsoWhileStopped || stop)) {
        co_await Wait::NextFrame(node());
    }
}

void GuideController::StartGuide() { Guarded(RunMandatory()); }

Task<> GuideController::RunMandatory() {
    co_await WaitForProgress(true);
    group = nullptr;
    const int mustId = std::max(Manager<GuideManager>().mustId, 0);
    List<Ref<GuideGroupDefine>> rows = RowsOfType(MandatoryType);
    // Groups up to mustId count as done: with mustId 12 and ids 10, 12, 15 and 18, only 15 and 18
    // remain, and 18 is last. That row is read before the list is moved into the run.
    rows.RemoveAll([&](const Ref<GuideGroupDefine>& row) { return row->id <= mustId; });
    const Ref<GuideGroupDefine> last = rows.IsEmpty() ? nullptr : rows.Last();
    isGuide = true;
    co_await DoExcuteGroup(std::move(rows));
    SetMainCityWindowMask(false);
    // Reached whether the run finished or was stopped, as its result is not looked at; an
    // exception skips it.
    if (last) {
        DoSpecial(last);
    }
    isGuide = false;
}

Task<> GuideController::StartGuideByType(int type) { return RunByType(type, std::nullopt); }

Task<> GuideController::StartGuideByTypeAndStepId(int type, int startGuideGroupId) {
    return RunByType(type, startGuideGroupId);
}

// A group of the asked type still held in group ends the call without effect; one of another type
// is stopped first. A start id keeps the rows from that id on and leaves isMustGuide alone, while
// a start without one sets it when some row has forceGuide 1.
Task<> GuideController::RunByType(int type, std::optional<int> startGuideGroupId) {
    while (!HasProgress()) {
        co_await Wait::NextFrame(node());
    }
    if (group) {
        if (group->define && group->define->type == type) {
            co_return;
        }
        co_await Frames(1);
        Stop();
        // RunGroups sets stop back to false, so these frames give the older run a chance to wake
        // and see it set.
        co_await Frames(startGuideGroupId ? 1 : 2);
    }
    List<Ref<GuideGroupDefine>> rows = RowsOfType(type);
    if (startGuideGroupId) {
        rows.RemoveAll(
            [&](const Ref<GuideGroupDefine>& row) { return row->id < *startGuideGroupId; });
    }
    isGuide = true;
    if (!startGuideGroupId) {
        isMustGuide =
            rows.Exists([](const Ref<GuideGroupDefine>& row) { return row->forceGuide == 1; });
    }
    co_await DoExcuteGroup(std::move(rows));
    SetMainCityWindowMask(false);
    isGuide = false;
    if (!startGuideGroupId) {
        isMustGuide = false;
    }
}

Task<bool> GuideController::DoExcuteGroup(List<Ref<GuideGroupDefine>> groups) {
    try {
        co_return co_await RunGroups(std::move(groups));
    } catch (...) {
        // A step or a condition at fault: the run ends, and leaves nothing that swallows touches.
        ClearAfterRun();
        // Passed on so that Guarded can log it or the awaiting caller receives it.
        throw;
    }
}

// True when the list, even an empty one, is worked through or a lastGuide group ends it early;
// false when the run was stopped or replaced by a newer one.
Task<bool> GuideController::RunGroups(List<Ref<GuideGroupDefine>> groups) {
    stop = false;
    const Ref<GlobalConfigDefine> global = TabtoyLoader::GlobalConfig();
    for (const Ref<GuideGroupDefine>& row : groups) {
        // This local Ref stays set when Stop nulls group during an await, and it is this run's
        // mark in the comparisons below.
        const Ref<GuideGroup> current = New<GuideGroup>(row);
        group = current;
        if (global && row->id == global->guidStartId) {
            UIUtils::GameEvent("tutorial_start");
        } else if (global && row->id == global->guidEndId) {
            UIUtils::GameEvent("tutorial_end");
        }
        // Mandatory groups ignore stop conditions. For other types, one that holds ends the whole
        // run, not just this group.
        if (row->type != MandatoryType && current->IsStopConTrue()) {
            UIUtils::GuideLog(LogText(Texts::GuideGroupStopped, row->id, row->desc));
            Stop();
            co_return false;
        }
        const bool invalid = current->IsInvalidConTrue();
        if (guideEvent) {
            if (row->forceGuide == 1) {
                guideEvent->DoStart();
            } else {
                guideEvent->DoEnd();
            }
        }
        if (invalid) {
            UIUtils::GuideLog(LogText(Texts::GuideGroupSkipped, row->id, row->desc));
            // Saved without being executed, after which the loop goes on to the next group.
            co_await current->SaveGuideToServer();
        } else {
            UIUtils::GuideLog(LogText(Texts::GuideGroupConditions, row->id, row->desc));
            bool ready = false;
            bool skipped = false;
            // Tests every 3 frames. The pause follows a successful test too, so the check after
            // the loop also catches a stop made during it.
            while (!IsCurrentStop() && !ready) {
                if (row->type != MandatoryType && current->IsStopConTrue()) {
                    UIUtils::GuideLog(LogText(Texts::GuideGroupStopped, row->id, row->desc));
                    Stop();
                    co_return false;
                }
                if (current->IsInvalidConTrue()) {
                    UIUtils::GuideLog(LogText(Texts::GuideGroupBroken, row->id, row->desc));
                    co_await current->SaveGuideToServer();
                    skipped = true;
                    break;
                }
                ready = current->IsPreAndConTrue();
                co_await Frames(PreConditionFrames);
            }
            // Testing stop alone is not enough: a newer run sets it back to false but puts its own
            // group in the member, which tells this run that it was replaced.
            if (IsCurrentStop() || group != current) {
                co_return false;
            }
            (void)skipped;
            UIUtils::GuideLog("{0} {1}:Excute!", row->id, row->desc);
            co_await current->Excute(mask, guideEvent, guidePointDown);
        }
        if (guideEvent) {
            guideEvent->DoEnd();
        }
        if (mask) {
            mask->DoEnd();
        }
        if (IsCurrentStop() || group != current) {
            co_return false;
        }
        // Ends the run with success even if more rows follow in the list.
        if (current->define && current->define->lastGuide == 1) {
            UIUtils::GuideLog("{0} {1}:Finish all!", row->id, row->desc);
            current->Release();
            co_return true;
        }
        current->Release();
    }
    co_return true;
}

void GuideController::DoSpecial(const Ref<GuideGroupDefine>& row) {
    if (row && row->special == FollowUpSpecial) {
        Guarded(StartGuideByType(FollowUpType));
    }
}

// The group is told to stop before the member is nulled. The run's coroutine is not ended here; it
// returns when it next wakes and makes its checks.
void GuideController::Stop() {
    stop = true;
    if (mask) {
        mask->DoEnd();
    }
    if (guideEvent) {
        guideEvent->DoEnd();
    }
    if (group) {
        group->Stop();
    }
    group = nullptr;
}

// Stop ends the run, and ClearAfterRun then removes its click handlers and resets the flags. With
// isMustStart cleared, a run by type started later waits until the flag is set again.
void GuideController::Logout() {
    Stop();
    ClearAfterRun();
    // The clouds that the intro map's opening left up for its step to part cover no sign-in.
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    if (root && root->cloudAnimation && root->cloudAnimation->node()->ActiveSelf()) {
        root->CloseCloud();
    }
    if (const Handle<GuideManager> progress = FindManager<GuideManager>()) {
        progress->isMustStart = false;
    }
}

// Leaves stop and group as they are, so by itself it does not end a run.
void GuideController::ClearAfterRun() {
    if (guideEvent) {
        guideEvent->OnClickAction.Clear();
        guideEvent->DoEnd();
    }
    if (mask) {
        mask->ResetMask();
        mask->DoEnd();
    }
    if (guidePointDown) {
        guidePointDown->StopClick();
    }
    SetMainCityWindowMask(false);
    isGuide = false;
    isMustGuide = false;
}

void GuideController::JumpToLast() { Guarded(RunJumpToLast()); }

// Takes the highest id, not the last row: ids 3, 9 and 7 give 9. If mustId has reached it, nothing
// is done; otherwise MustGuide is awaited with that id, and a true result logs the message.
Task<> GuideController::RunJumpToLast() {
    while (!HasProgress()) {
        co_await Wait::NextFrame(node());
    }
    const List<Ref<GuideGroupDefine>> rows = RowsOfType(MandatoryType);
    if (rows.IsEmpty()) {
        Log::Error("The GuideGroup table has no group of the mandatory tutorial");
        co_return;
    }
    int last = 0;
    for (const Ref<GuideGroupDefine>& row : rows) {
        last = std::max(last, row->id);
    }
    if (Manager<GuideManager>().mustId >= last) {
        co_return;
    }
    if (co_await Manager<GuideManager>().MustGuide(last)) {
        UIUtils::GuideLogError("你没打开新手引导开关，你已永远跳过了新手引导！");
    }
}

void GuideController::SetMainCityWindowMask(bool enable) { UIUtils::ShowMainCityEventMask(enable); }

// Acts only when the current step's waitEvent is related to the message that timed out; text that
// names no event type is checked as None. Awake subscribes this only when
// BuildEventMsgIdRelationship is on.
void GuideController::MsgTimeoutCallback(const MessagePromise& promise) {
    if (!group || !group->currentStep || !group->currentStep->define) {
        return;
    }
    const std::string& waitText = group->currentStep->define->waitEvent;
    const GlobalEventType type =
        TryParseEnum<GlobalEventType>(waitText).value_or(GlobalEventType::None);
    if (!GlobalEventDispatcher::CheckMsgRelationship(type, promise.ExpectedMsgId)) {
        return;
    }
    UIUtils::GuideLog(LogText(Texts::GuideWaitTimedOut, waitText, promise.ExpectedMsgId));
    Guarded(BackToLogin());
}

}  // namespace r47

namespace r47 {

// The caller waits until the run ends and receives its errors, unlike with StartGuide, which
// returns at once and has them logged.
Task<> UIUtils::StartGuideByType(int type) {
    co_await GuideController::Instance()->StartGuideByType(type);
}

Task<> UIUtils::PlayIntroFirstScene() {
    const Handle<GuideMapCtrl> map = GuideMap::Instance().GuideMapCtrl;
    if (!map) {
        throw Error("The intro's map is not loaded");
    }
    co_await map->Play(GuideMapCtrl::PlayScene::Scene1);
    // The scene ends under closed clouds, which the tutorial's next step parts over the world map;
    // played alone, it has no next step, and they would stay over every screen.
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        root->CloseCloud();
    }
}

// Groups with an id below startGuideGroupId are left out: with 20, a group 19 is passed over and
// 20 runs.
Task<> UIUtils::StartGuideByTypeAndStepId(int type, int startGuideGroupId) {
    co_await GuideController::Instance()->StartGuideByTypeAndStepId(type, startGuideGroupId);
}

}  // namespace r47
