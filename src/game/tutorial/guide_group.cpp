/*
 * Turns a table row into steps and condition lists, then runs the steps in order from
 * currentIndex. Between two steps it asks whether the group must stop and whether it has become
 * unnecessary. A mandatory group that gets to the end reports its id to the progress manager, and
 * that answer becomes the result. Stopping releases the row, lists and steps, so whatever resumes
 * after an await must check them again. A separate component watches one group's invalid
 * conditions every frame.
 */
#include "game/tutorial/guide_group.h"

#include "config/table_lookups.h"
#include "engine/scene/scenes.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/tutorial/guide_log.h"

namespace r47 {

R47_COMPONENT(GuideUpdate, Component);

GuideGroup::GuideGroup(Ref<GuideGroupDefine> row) : define(std::move(row)) {
    InitSteps();
    InitCondition();
    InitDatas();
}

void GuideGroup::InitSteps() {
    List<Ref<GuideStep>> made;
    // Without a row the list is present but empty, so currentStep stays null and Excute gives
    // false before running anything.
    if (define) {
        for (const int id : define->step) {
            made.Add(New<GuideStep>(TabtoyLoaderExtension::ToGuideStepDefine.Find(id)));
        }
    }
    steps = std::move(made);
}

List<GuideCondition> GuideGroup::InitList(const List<int>& ids) {
    List<GuideCondition> list;
    for (const int id : ids) {
        // An id of 0 is an empty slot: {0, 0} gives an empty list, which holds, instead of two
        // conditions without a row.
        if (id != 0) {
            list.Add(GuideCondition(TabtoyLoaderExtension::ToGuideConditionDefine.Find(id)));
        }
    }
    return list;
}

void GuideGroup::InitCondition() {
    if (!define) {
        return;
    }
    preAndCon = InitList(define->andConditionPre);
    preOrCon = InitList(define->orConditionPre);
    triggerAndCon = InitList(define->andTrigger);
    triggerOrCon = InitList(define->orTrigger);
    invalidAndCon = InitList(define->andInvalid);
    invalidOrCon = InitList(define->orInvalid);
    stopAndCon = InitList(define->andStop);
    stopOrCon = InitList(define->orStop);
}

void GuideGroup::InitDatas() {
    currentIndex = 0;
    SetCurrentStep();
}

void GuideGroup::SetCurrentStep() {
    currentStep = steps && currentIndex < steps->Count() ? (*steps)[currentIndex] : nullptr;
}

bool GuideGroup::IsAndConTrue(const List<GuideCondition>& list) {
    return list.All([](const GuideCondition& condition) { return condition.IsActive(); });
}

bool GuideGroup::IsOrConTrue(const List<GuideCondition>& list) {
    // Exists finds nothing in an empty list, so without this test a set with no OR conditions
    // could not hold.
    return list.IsEmpty() ||
           list.Exists([](const GuideCondition& condition) { return condition.IsActive(); });
}

bool GuideGroup::IsInvalidConTrue() const {
    const bool invalid = IsInvalidAndConTrue() && IsInvalidOrConTrue();
    if (invalid && define) {
        UIUtils::GuideLog("GuideGroup InvalidCon:{0} ID:{1} Excute, and Invalid is {2} Start",
                          define->desc, define->id, UIUtils::GuideTruthText(true));
    }
    return invalid;
}

bool GuideGroup::IsStop() const { return (define && define->type != 1 && IsStopConTrue()) || stop; }

Task<bool> GuideGroup::Excute(Handle<GuideMask> mask, Handle<GuideEvent> guideEvent,
                              Handle<GuideOnPointDown> guidePointDown) {
    stop = false;
    bool invalid = IsInvalidConTrue();
    if (define) {
        UIUtils::GuideLog("GuideGroup:{0} ID:{1} Excute, and Invalid is {2} Start", define->desc,
                          define->id, UIUtils::GuideTruthText(invalid));
    }
    if (!steps || !currentStep) {
        co_return false;
    }
    while (steps && currentIndex < steps->Count() && !invalid) {
        // Stop clears currentStep while the step is still being awaited; this reference keeps the
        // step alive until it returns.
        const Ref<GuideStep> step = currentStep;
        co_await step->Excute(mask, guideEvent, guidePointDown, Handle<GuideGroup>(this));
        // The group may have been stopped or released during the await, and then there is no row
        // or step list left to go on with.
        if (!define || !steps) {
            co_return true;
        }
        if (IsStop()) {
            Stop();
            co_return false;
        }
        ++currentIndex;
        SetCurrentStep();
        invalid = IsInvalidConTrue();
    }
    if (stop || !define) {
        co_return false;
    }
    // Kept because a release during the save would clear define, which the log line below still
    // needs.
    const Ref<GuideGroupDefine> row = define;
    const bool saved = co_await SaveGuideToServer();
    UIUtils::GuideLog("GuideGroup:{0} ID:{1} End DDDDD", row->desc, row->id);
    co_return saved;
}

Task<bool> GuideGroup::SaveGuideToServer() {
    if (!define || define->saveToServer != 1 || define->type != 1) {
        co_return false;
    }
    const int id = define->id;
    const Handle<GuideManager> progress = FindManager<GuideManager>();
    if (!progress) {
        co_return false;
    }
    co_return co_await progress->MustGuide(id);
}

void GuideGroup::Release() {
    define = nullptr;
    preAndCon.Clear();
    preOrCon.Clear();
    triggerAndCon.Clear();
    triggerOrCon.Clear();
    invalidAndCon.Clear();
    invalidOrCon.Clear();
    stopAndCon.Clear();
    stopOrCon.Clear();
    steps.reset();
}

// The step is told first, while the group still has its row and lists. A stopped group cannot be
// run again: Release drops the steps, and Excute then returns false.
void GuideGroup::Stop() {
    stop = true;
    if (currentStep) {
        currentStep->Stop();
    }
    Release();
    currentStep = nullptr;
}

Handle<GuideUpdate> GuideUpdate::Instance() {
    Handle<GuideUpdate>& instance = AppState<Handle<GuideUpdate>>();
    if (!instance) {
        const Handle<Node> node = Node::Create("GuideUpdate");
        // The watch has to go on when a step leads into another scene.
        Scenes::KeepAcrossLoads(node);
        instance = node->AddComponent<GuideUpdate>();
    }
    return instance;
}

// There is one watch at a time: a second call replaces the group and the action of the first.
void GuideUpdate::StartUpdate(Handle<GuideGroup> watched, Action<> action) {
    group = std::move(watched);
    OnComplete = std::move(action);
    isStart = true;
}

void GuideUpdate::Update() {
    if (!isStart || !group) {
        return;
    }
    try {
        if (group->IsInvalidConTrue()) {
            if (group->define) {
                Log::Info("GuideUpdate:{0} ID:{1} Excute, and Invalid is {2} ,is Complete!",
                          group->define->desc, group->define->id, UIUtils::GuideTruthText(true));
            }
            // Lowered before the call, since lowering it afterwards would also cancel a watch that
            // the action starts.
            isStart = false;
            if (OnComplete) {
                OnComplete();
            }
        }
    } catch (const std::exception& error) {
        Log::Warning("{0}", error.what());
        // A condition that throws ends the watch, so the same warning is not written every frame.
        isStart = false;
    }
}

}  // namespace r47
