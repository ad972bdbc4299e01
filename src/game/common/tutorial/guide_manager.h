// How far the player has come in the tutorials. The server owns the progress; this mirrors it.
#pragma once

#include "app/base_manager.h"
#include "net/wire/tutorial.h"

namespace r47 {

// The groups of the mandatory tutorial with whose end something changes.
namespace GuideMilestone {
constexpr int FirstBattle = 10901;
constexpr int IntroMap = 10903;
constexpr int MonsterHidden = 20107;
constexpr int BuildingsUnlocked = 20108;
constexpr int Reported = 20109;
constexpr int End = 20111;
}  // namespace GuideMilestone

class GuideManager : public BaseManager {
public:
    bool InitCompleted() override { return isMustStart; }
    // Answers the unlock rules' questions about the progress.
    void OnGameDocInit() override;

    // Where entering the game leads before the city does.
    bool ToBattleScence() const { return mustId < GuideMilestone::FirstBattle; }
    bool ToGuideScence() const { return mustId < GuideMilestone::IntroMap; }

    bool IsGuideMonsterHide() const { return mustId >= GuideMilestone::MonsterHidden; }
    bool IsGuideBuildUnlock() const { return mustId >= GuideMilestone::BuildingsUnlocked; }
    bool IsGuideEnd() const { return mustId >= GuideMilestone::End; }
    bool IsFirstSearch() const { return !IsGuideEnd(); }
    // The opposite of IsGuideEnd, for callers that may come before the managers.
    static bool IsRunning();

    bool IsInUnlockData(int id) const { return funcData && funcData->ids.Contains(id); }
    // Whether a one-off tutorial is done, or a function unlocked.
    bool CompleteEvent(int id) const;

    // Saves a group as the last finished one; false without an answer.
    Task<bool> MustGuide(int id);
    // Marks an id as unlocked. It gives true even without an answer, so that a tutorial goes on.
    Task<bool> EventGuide(int id);
    Task<bool> GetGuideReward();
    Task<bool> GetHaremReward();

    // The last finished group of the mandatory tutorial.
    int mustId = 0;
    // A bit for each finished one-off tutorial.
    std::int64_t eventId = 0;
    // Whether the server has sent each of the two.
    bool isMustStart = false;
    bool isEventStart = false;
    Ref<wire::SC_FunctionUnlock> funcData;

    Event<int> OnMustGuideChange;
    Event<> OnGuideChange;
    // Raised with the new mask while `eventId` still holds the old one.
    Event<std::int64_t> OnEventGuideChange;

private:
    void AddListener(MessageDispatcher& dispatcher) override;

    void OnMustGuide(const Ref<wire::SC_SaveMustNewPlayer>& message);
    void OnEventGuide(const Ref<wire::SC_SaveEventNewPlayer>& message);
    void OnUnlockData(const Ref<wire::SC_FunctionUnlock>& message) { funcData = message; }
    // Tells the channel and the platform, each time the server says that the tutorial is over.
    void OnGuideComplete() const;
};

}  // namespace r47
