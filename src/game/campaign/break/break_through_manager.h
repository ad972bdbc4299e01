// The break-through stages: a ladder of numbered stages in several difficulties, each fought
// against a preset army. The server owns the stages, their stars and boxes; the manager keeps the
// progress it pushes for each difficulty, the army that the player fights with (which only the
// device keeps, as JSON in the stored settings), the stages whose opening dialog has played, and
// what outlives the window: the difficulty last chosen, the stage last looked at, and whether the
// window reopens when the player comes back from a challenge. It makes the feature's requests.
#pragma once

#include "app/base_manager.h"
#include "net/wire/common.h"
#include "net/wire/scenario.h"

namespace r47 {

// A stage's id is its difficulty * 1000 + its number, numbers from 1.
constexpr int StageDifficulty(int stageId) { return stageId / 1000; }
constexpr int StageNumber(int stageId) { return stageId % 1000; }

class BreakThroughManager : public BaseManager {
public:
    BreakThroughManager() = default;

    // Answers whether a stage is passed, and forgets the window's reopening when the player
    // leaves a battle's end through one of its links.
    void OnGameDocInit() override;

    // The highest stage number passed in a difficulty; 0 for one that the server never named.
    int GetChallengeProgress(int nandu) const;
    // True for a stage whose number is at most its difficulty's progress; stage 0 always is.
    bool IsChallengeComplete(int id) const;
    void OnChallengeProgress(const Ref<wire::SC_ChallengeProgress>& data);
    void AddToChallengeProgress(const Ref<wire::ChallengeProgress>& data);

    // The army as it was stored for this player. A text that is no JSON of the army's shape is
    // taken as none, and groups whose hero or soldiers no table knows, or whose place lies off the
    // formation grid, are dropped.
    void Load();
    void Save() const;
    // "BreakThrough_" and the player's id.
    static std::string GetBreakThroughSaveKey();
    // "BreackThrough_passDialog_" and the player's id.
    static std::string GetDialogPassedSaveKey();
    // The army as JSON, and back; null for a text that is not one.
    static std::string ArmyToJson(const wire::ArmyInfoOne& army);
    static Ref<wire::ArmyInfoOne> ArmyFromJson(std::string_view text);

    // The stages whose dialog has played, read from the stored settings on first use.
    List<int>& DialogPassed();
    // Writes the list, when it was read in this login.
    void SaveDialogPassed() const;

    // The requests. The stages of a difficulty; null when no answer came.
    Task<Ref<wire::SC_GetAllChallengeInfo>> GetAllChallengeInfo(int difficult);
    // Asks for a stage's data, which the server pushes as SC_RefreshChallengeInfo.
    Task<bool> GetChallengeInfo(int id);
    // A challenge with the stored army. True when the server granted it; the battle follows, and
    // the window reopens after it. A second press while one waits sends nothing and gives false.
    Task<bool> Challenge(int id);
    Task<bool> BuyChallengeTime(int id);
    Task<bool> Inspire(int id);
    Task<bool> BuyJinNang(int id);
    Task<bool> OpenChallengeBox(int boxId);
    // A sweep of a stage cleared with three stars: once, or `all` the challenges left. Null when
    // refused, and for a second press while one waits.
    Task<Ref<wire::SC_QuickChallenge>> QuickChallenge(int id, bool all);

    // On the way back from a battle: reopens the window on its stage when a challenge started it.
    // With `clearOpenState` it only forgets that one did.
    Task<> OnSceneIn(bool clearOpenState);

    // The stage data that the server pushes, for the open window.
    Event<Ref<wire::SC_RefreshChallengeInfo>> OnStageData;

    int lastSecectedDiff = 0;
    // A granted challenge asks the window to reopen after its battle.
    bool shouldOpen = false;
    // The stage that the window shows or showed last; -1 asks it for the newest.
    int InChallengStageId = 0;
    Ref<wire::ArmyInfoOne> Army;
    int lastStartChallengeStage = -1;
    Dict<int, int> ChallengeProgress;

private:
    void AddListener(MessageDispatcher& dispatcher) override;

    std::optional<List<int>> dialogPassed_;
    bool challengeSent_ = false;
    bool sweepSent_ = false;
};

}  // namespace r47
