// One group of the tutorial, a row of the GuideGroup table: its steps, run one after another, and
// the four sets of conditions that say whether it may start, whether it is no longer needed, and
// whether the tutorial must stop. A set holds when its AND list holds and then its OR list; an
// empty list holds.
#pragma once

#include "config/tables/tutorial.h"
#include "game/tutorial/guide_condition.h"
#include "game/tutorial/guide_step.h"

namespace r47 {

class GuideGroup : public Object {
public:
    explicit GuideGroup(Ref<GuideGroupDefine> row);

    static bool IsAndConTrue(const List<GuideCondition>& list);
    static bool IsOrConTrue(const List<GuideCondition>& list);

    bool IsPreAndConTrue() const { return IsAndConTrue(preAndCon); }
    bool IsPreOrConTrue() const { return IsOrConTrue(preOrCon); }
    bool IsPreConTrue() const { return IsPreAndConTrue() && IsPreOrConTrue(); }
    bool IsTriggerAndConTrue() const { return IsAndConTrue(triggerAndCon); }
    bool IsTriggerOrConTrue() const { return IsOrConTrue(triggerOrCon); }
    bool IsTriggerConTrue() const { return IsTriggerAndConTrue() && IsTriggerOrConTrue(); }
    bool IsInvalidAndConTrue() const { return IsAndConTrue(invalidAndCon); }
    bool IsInvalidOrConTrue() const { return IsOrConTrue(invalidOrCon); }
    bool IsInvalidConTrue() const;
    bool IsStopAndConTrue() const { return IsAndConTrue(stopAndCon); }
    bool IsStopOrConTrue() const { return IsOrConTrue(stopOrCon); }
    bool IsStopConTrue() const { return IsStopAndConTrue() && IsStopOrConTrue(); }
    // A group of the mandatory chain stops only when it is told to.
    bool IsStop() const;

    // True when it was stopped or released while a step ran; otherwise what the save gave.
    Task<bool> Excute(Handle<GuideMask> mask, Handle<GuideEvent> guideEvent,
                      Handle<GuideOnPointDown> guidePointDown);
    Task<bool> SaveGuideToServer();
    void Release();
    void Stop();

    Ref<GuideGroupDefine> define;
    List<GuideCondition> preAndCon;
    List<GuideCondition> preOrCon;
    List<GuideCondition> triggerAndCon;
    List<GuideCondition> triggerOrCon;
    List<GuideCondition> invalidAndCon;
    List<GuideCondition> invalidOrCon;
    List<GuideCondition> stopAndCon;
    List<GuideCondition> stopOrCon;
    std::optional<List<Ref<GuideStep>>> steps;
    bool stop = false;
    Ref<GuideStep> currentStep;
    int currentIndex = 0;

private:
    void InitSteps();
    void InitCondition();
    static List<GuideCondition> InitList(const List<int>& ids);
    void InitDatas();
    void SetCurrentStep();
};

// Calls its action as soon as the group's invalid conditions hold, once.
class GuideUpdate : public Component {
public:
    static Handle<GuideUpdate> Instance();

    void StartUpdate(Handle<GuideGroup> watched, Action<> action);
    void StopUpdate() { isStart = false; }

    Handle<GuideGroup> group;
    bool isStart = false;
    Action<> OnComplete;

private:
    void Update() override;
};

}  // namespace r47
