// The one entry for running tutorials: the mandatory chain at game entry, one type on demand, and
// the skip. It takes the groups of the GuideGroup table in order and, for each, skips it when it is
// no longer needed, stops the run when its stop conditions hold, or waits for its pre-conditions
// and lets it run its steps. However a run ends, even by an error, it leaves no catcher, mask or
// flag behind.
#pragma once

#include "config/tables/tutorial.h"
#include "engine/scene/node.h"

namespace r47 {

class GuideEvent;
class GuideGroup;
class GuideMask;
class GuideOnPointDown;
struct MessagePromise;

class GuideController : public Component {
public:
    // Made on first use; it outlives the scenes.
    static Handle<GuideController> Instance();

    bool IsGuide() const { return isGuide; }
    bool IsMustGuide() const { return isMustGuide; }
    bool IsCurrentStop() const;

    // Returns at once.
    void StartGuide();
    Task<> StartGuideByType(int type);
    Task<> StartGuideByTypeAndStepId(int type, int startGuideGroupId);
    void JumpToLast();
    // True when the list ran out or a last group finished; false when the run was stopped.
    Task<bool> DoExcuteGroup(List<Ref<GuideGroupDefine>> groups);
    void DoSpecial(const Ref<GuideGroupDefine>& row);
    void Stop();
    void Logout();
    static void SetMainCityWindowMask(bool enable);

    Handle<GuideMask> mask;
    Handle<GuideEvent> guideEvent;
    Ref<GuideGroup> group;
    Handle<GuideOnPointDown> guidePointDown;
    bool stop = false;
    bool isGuide = false;
    bool isMustGuide = false;

protected:
    void Awake() override;

private:
    Task<bool> RunGroups(List<Ref<GuideGroupDefine>> groups);
    Task<> RunMandatory();
    Task<> RunByType(int type, std::optional<int> startGuideGroupId);
    Task<> RunJumpToLast();
    // Waits one update of the driver while the progress has not come.
    Task<> WaitForProgress(bool alsoWhileStopped);
    // Whatever a run leaves: the catcher, the mask, the touch catcher, the city's mask.
    void ClearAfterRun();
    void TakeSceneParts();
    void MsgTimeoutCallback(const MessagePromise& promise);
};

}  // namespace r47
