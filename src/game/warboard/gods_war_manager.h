// The war chapters as the server last told them: the lord's progress per chapter, and the mirror of
// the running board (its units and camps, its clock, the auto battle, the map buffs, the reports)
// with the queue of the server's actions still to be played. It makes every request of the
// feature and announces each change through its events. The server owns the board's rules.
#pragma once

#include "app/base_manager.h"
#include "config/tables/warboard.h"
#include "game/warboard/war_map_data.h"
#include "net/wire/warboard.h"

namespace r47 {

class GodsWarManager : public BaseManager {
public:
    GodsWarManager();

    void OnGameDocInit() override;

    // Whether a chapter that needs `chapterId` is open: 0 needs nothing, any other must have been
    // won.
    bool IsChapterUnLocked(int chapterId) const;
    // Whether any of the rows is open.
    bool IsChapterUnLocked(const List<Ref<GodsWarDefine>>& chapterIds) const;
    // The open chapter of the greatest id; 0 when none is open.
    int GetNewChapterId() const;
    int CurrentChapterId() const { return currentChapterId_; }
    void SetCurrentChapterId(int id) { currentChapterId_ = id; }
    // `id` when it is open, else the newest open chapter.
    void UpdateCurrentChapterId(int id);
    // Null before the server has told it.
    Ref<wire::GodsWarJindu> GetChapter(int chapterId) const;
    // A board is still running on the server, to be opened again.
    bool NeedReconnect() const;
    // A board window is open, or one is to be reopened.
    bool InGodsWar() const;
    bool IsNight() const;
    bool IsSelfRound() const;
    bool IsAutoBattle() const;
    // The side of the hero's area, living ones first; false when no area has him.
    bool IsSelf(int heroId) const;
    Ref<wire::GodsWarArea> GetWarAreaByTerrain(const Ref<WarTerrain>& warTerrain) const;
    // The first of the lord's units that can act now.
    Ref<wire::GodsWarArea> GetCanActionArea() const;
    // Alive, not held by a buff of type 15, and its round below the board's; true with no clock.
    bool CanAction(const Ref<wire::GodsWarArea>& warArea) const;
    // A buff of type 15 holds the area; a buff that no table knows does not.
    static bool IsBuffStopAction(const Ref<wire::GodsWarArea>& warArea);
    Ref<wire::GodsWarArea> GetAreaFromAllById(int serverId) const;
    Ref<wire::GodsWarArea> GetNormalAreaById(int serverId) const;
    Ref<wire::GodsWarArea> GetDiedAreaById(int serverId) const;
    Ref<wire::GodsWarRefBuff> GetMapBuffByTerrain(const Ref<WarTerrain>& terrain) const;
    bool IsActionComplete() const { return actionQueue.IsEmpty(); }

    // The oldest action not yet played; null when none waits.
    Ref<wire::GodsWarAction> GetNextAction();
    // Files the action's att, then its def.
    void UpdateAreaToDictionary(const Ref<wire::GodsWarAction>& data);
    // Forgets the board: the reconnect, the units, the clock and its followers, the queue and the
    // reports. The auto state, the last end of turn, the map buffs and the progress stay.
    void Release();
    void DoAfterMapReconnected() { ReconnectData = nullptr; }

    // Requests. Each gives false or null when no answer comes or the server refuses, and leaves
    // the mirror as it was.
    // Sets ChapterId once the wait is over, whatever the answer.
    Task<bool> JoinMap(int id, List<Ref<wire::HeroTeamInfo>> teams);
    // Names the map on the board, not the chapter. Sends nothing once the board has been released;
    // on a yes the mirror is released.
    Task<bool> QuitMap();
    Task<bool> Oper(int curId, Ref<wire::GodsWarPoint> point, int oper, int tarId);
    // Echoes the last end of turn.
    Task<bool> StartNewRound();
    Task<bool> SetAuto(bool autoBattle);
    Task<bool> QuestChapterProgress();
    Task<Ref<wire::SC_GodsWarClear>> ClearChapter(int chapterId, int count);
    Task<bool> WaitForEnd();
    // The count is the player's choice in the purchase window; the server is not told it.
    Task<bool> BuyTimes(int id, int count);

    // Whether a request of that kind is under way, so that a second press sends nothing.
    bool IsPending(MsgId request) const { return pending_.Contains(request); }

    Dict<int, Ref<wire::GodsWarJindu>> chapterDic;
    int ChapterId = 0;
    Dict<int, Ref<wire::GodsWarArea>> normalAreaDic;
    Dict<int, Ref<wire::GodsWarArea>> diedAreaDic;
    Ref<wire::SC_GodsWarInfo> warInfo;
    Ref<wire::SC_GodsWarAuto> warAuto;
    Ref<wire::SC_GodsWarRepeat> ReconnectData;
    // After a progress push.
    Event<> OnChapterChange;
    // On every push of the clock.
    Event<Ref<wire::SC_GodsWarInfo>> OnWarInfoChange;
    // When the clock pushed differs from the one held.
    Event<Ref<wire::SC_GodsWarInfo>> OnWarRoundChange;
    Event<Ref<wire::SC_GodsWarAddRound>> OnWarRoundEnd;
    Event<Ref<wire::SC_GodsWarEnd>> OnWarEnd;
    Event<Ref<wire::SC_GodsWarBuffs>> OnMapBuffs;
    List<Ref<wire::GodsWarAction>> actionQueue;
    Ref<wire::SC_GodsWarAddRound> roundData;
    // Every board map of the feature, read from the map file when first asked for.
    const WarMapDictionary& MapDictionary();
    List<Ref<wire::GodsWarRepot>> reports;
    Ref<wire::SC_GodsWarBuffs> godsWarBuffs;
    // Set at the start and by every push of the map buffs; the map-buff layer redraws only then.
    bool isWarBuffDirty = true;
    // The chapter list points its hand at the chapter that it was opened for.
    bool ShowChapterHand = false;

    // The end wait asks this many times at most.
    static constexpr int EndWaitTries = 5;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void AddAreaToDic(const Ref<wire::GodsWarArea>& area);
    Task<bool> NormalRequest(AnyMessage data);
    // Sends nothing while a request of the same kind waits for its answer.
    Task<bool> GuardedRequest(AnyMessage data);
    Task<> RunEndWait();

    void OnWarChapter(const Ref<wire::SC_GodsWarJindu>& message);
    void OnWarAction(const Ref<wire::SC_GodsWarAction>& message);
    void OnAreaInfos(const Ref<wire::SC_GodsWarAreas>& message);
    void OnWarInfo(const Ref<wire::SC_GodsWarInfo>& message);
    void OnRoundEnd(const Ref<wire::SC_GodsWarAddRound>& message);
    void OnAutoChange(const Ref<wire::SC_GodsWarAuto>& message);
    void OnEnd(const Ref<wire::SC_GodsWarEnd>& message);
    void OnReports(const Ref<wire::SC_GodsWarRepot>& message);
    void OnReconnected(const Ref<wire::SC_GodsWarRepeat>& message);
    void OnMapBuffsChange(const Ref<wire::SC_GodsWarBuffs>& message);
    void OnWarEndWait(const Ref<wire::SC_GodsEndWait>& message);

    int currentChapterId_ = 0;
    HashSet<MsgId> pending_;
    std::optional<WarMapDictionary> mapDictionary_;
};

}  // namespace r47
