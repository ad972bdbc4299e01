// The lord's quests as the server last told them: main, daily, random, guild and chapter quests
// with their states and progress, the daily points and their chests, the random quests' counters
// and the current chapter of the chapter quests. Everything comes as pushes; the requests claim
// rewards and chests, refresh the random quests and run the guild's two quest actions.
#pragma once

#include "app/base_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/quests.h"
#include "net/wire/quests.h"

namespace r47 {

// The states of a quest, as the server gives them: Finished can be claimed, Delivered is claimed.
using QuestsState = wire::QuestsState;

// The kinds of quest, as QuestsDefine.type gives them.
enum class QuestsType { None = 0, Main = 1, Daily = 2, Random = 3, GangTeam = 4, GangCity = 5 };

// One quest that the lord holds.
class QuestsData : public Object {
public:
    explicit QuestsData(const wire::SC_QuestsOne& info);

    // Keeps the row, and takes the level row and the four values anew.
    void Refresh(const wire::SC_QuestsOne& info);
    int Id() const { return id; }
    int Type() const { return questsDefine ? questsDefine->type : 0; }
    bool IsRandom() const { return Type() == static_cast<int>(QuestsType::Random); }
    // The title's, the description's and the reward's: a random quest's come from its level row.
    int NameId() const { return questsDefine ? questsDefine->nameId : 0; }
    int DescId() const;
    int RewardId() const;
    // The smaller of the progress and the target, which is what the views show.
    int ShownValue() const { return std::min(currentValue, maxValue); }
    bool IsDone() const {
        return state == QuestsState::Finished || state == QuestsState::Delivered;
    }

    int id = 0;
    Ref<QuestsDefine> questsDefine;
    Ref<QuestsLvDefine> questsLvDefine;
    QuestsState state = QuestsState::Unreceived;
    int level = 0;
    int maxValue = 0;
    int currentValue = 0;

private:
    void Copy(const wire::SC_QuestsOne& info);
};

class QuestsManager : public BaseManager {
public:
    // The chapter whose analytics event tells that the lord reached the ninth mission.
    static constexpr int NinthMissionChapter = 60045;
    // The random quests are offered once this chapter is complete.
    static constexpr int RandomQuestsChapter = 7;

    QuestsManager();

    void OnGameDocInit() override;

    int currentDailyValue() const { return _currentDailyValue; }
    void SetCurrentDailyValue(int value);
    // The fill of the points bar: 0 while no chest is known.
    float progress() const;
    bool IsChapterEnd() const { return chapterId < 0; }

    Ref<QuestsData> GetQuestsById(int id) const { return dics.GetOr(id); }
    // A held quest's state and progress: nothing and 0 for a quest not held.
    std::optional<int> StateOf(int questId) const;
    int ValueOf(int questId) const;
    List<Ref<QuestsData>> GetListsByType(int type) const;
    // What a quest tab or the guild's view lists, in its order.
    List<Ref<QuestsData>> AnalysisQuests(int type) const;
    Ref<QuestsData> GetFirstMainData() const;
    int NewMainCount() const;
    int NewCount(int type) const;
    int NewGangCount() const;
    // Chests reached and not claimed.
    int ClaimableChests() const;
    bool IsChestClaimable(const wire::QuestsDaily& chest) const;

    bool IsChapterComplete(int id) const { return chapterId < 0 || id < chapterId; }
    bool IsChapterQuestsInState(int questId, int state) const;
    bool IsChapterQuestsComplete(int questId) const;
    int GetChapterIdByQuestsId(int id) const;
    Ref<QuestsData> GetCurrentGuideQuest() const;
    IntPair GetCurrentCompleteGuideQuest() const { return GetCompleteGuideQuest(chapterId); }
    // The chapter's quests done, and all of them; (0, 0) for a chapter without quests.
    IntPair GetCompleteGuideQuest(int chapterId) const;
    static bool IsChapterGuideEnable(const QuestsDefine& define, std::string_view type,
                                     std::string_view data);
    // The row of the first running quest of the chapter whose guide fits; prunes the done ones.
    Ref<QuestsDefine> GetCurrentChapterByGuideInfo(std::string_view type, std::string_view data);
    // A chapter's quest ids in its order; what is no number is left out.
    static List<int> ChapterQuestIds(const QuestsChapterDefine& chapter);

    // True once the server has answered with the quest of that id, claimed.
    Task<bool> QuestsAward(int id);
    Task<bool> QuestsAward(List<int> ids);
    Task<bool> QuestRandomRefresh();
    Task<bool> QuestDailyAward(int score);
    Task<bool> GangDonateRecource(int questId);
    Task<bool> GangHeroHelp(int questId, int HeroId);
    Task<bool> GetChapterReward(int chapterId);

    Dict<int, Ref<QuestsData>> dics;
    Dict<int, Ref<wire::QuestsDaily>> dailys;
    List<int> finishQuests;
    Event<> OnChange;
    Event<> OnDailyValueChange;
    Event<> OnRandomChange;
    int completeCount = 0;
    int refreshCount = 0;
    int refreshGold = 0;
    int maxDailyValue = 0;
    std::int64_t dailyRefreshTime = 0;
    int chapterId = 0;
    List<int> chapterQuestIds;
    Event<> OnChapterChange;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void OnSC_QuestsList(const Ref<wire::SC_QuestsList>& message);
    void OnSC_QuestsOne(const Ref<wire::SC_QuestsOne>& message);
    void OnSC_QuestsDel(const Ref<wire::SC_QuestsDel>& message);
    void OnSC_QuestsDaily(const Ref<wire::SC_QuestsDaily>& message);
    void OnSC_QuestsSuiji(const Ref<wire::SC_QuestsSuiji>& message);
    void OnSC_QuestsFinish(const Ref<wire::SC_QuestMainFinish>& message);
    void OnSC_QuestsFinishOne(const Ref<wire::SC_QuestMainFinishOne>& message);
    void OnChapterId(const Ref<wire::SC_QuestChapterInfo>& message);

    void AddToDics(const Ref<wire::SC_QuestsOne>& info);
    void RemoveFromDics(int id) { dics.Remove(id); }
    void SetChapterQuestIds();
    int CountFinished(FunctionRef<bool(int type)> counts) const;
    static Task<bool> NormalRequest(AnyMessage message);

    int _currentDailyValue = 0;
};

}  // namespace r47
