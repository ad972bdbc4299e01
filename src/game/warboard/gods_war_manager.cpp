/*
 * Keeps a local mirror of the running board and turns server pushes into changes of that mirror
 * and events for its listeners. Pushes enter through the handlers bound in AddListener; units go
 * through AddAreaToDic, which sorts them into the living or the dead dictionary, while actions
 * wait in a queue until a caller takes them with GetNextAction and files their units with
 * UpdateAreaToDictionary. Queries read this state alone, and most of them tolerate a board that
 * has not been told yet. Requests go out as coroutines, many of them guarded by the message ids in
 * pending_. Release empties the board part of the mirror after a confirmed quit or an end push.
 */
#include "game/warboard/gods_war_manager.h"

#include "app/manager_registry.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/scene/wait.h"
#include "game/common/facts.h"
#include "game/warboard/gods_war_instance.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(GodsWarManager);

namespace {

using namespace TabtoyLoaderExtension;

// A missing point or cell matches nothing, so an area without a position is passed over rather
// than found on some cell.
bool SameCell(const Ref<wire::GodsWarPoint>& point, const Ref<WarTerrain>& cell) {
    return point && cell && point->x == cell->x && point->y == cell->y;
}

}  // namespace

GodsWarManager::GodsWarManager() = default;

// The file is large, and the boards are far from the login: it is not read while the game starts.
const WarMapDictionary& GodsWarManager::MapDictionary() {
    // Loaded on the first call and kept; nothing here resets the optional, so the returned
    // reference stays good as long as the manager lives.
    if (!mapDictionary_) {
        mapDictionary_ = WarMapDictionary::Load();
    }
    return *mapDictionary_;
}

void GodsWarManager::OnGameDocInit() {
    // InGodsWar already includes NeedReconnect, so whenever the second fact is true the first is
    // true as well.
    facts::inWarBoard.Answer({this, &GodsWarManager::InGodsWar});
    facts::warBoardNeedsReconnect.Answer({this, &GodsWarManager::NeedReconnect});
}

bool GodsWarManager::IsChapterUnLocked(int chapterId) const {
    if (chapterId == 0) {
        return true;
    }
    // A chapter with no record counts as not won, so before progress arrives only rows that need 0
    // are open.
    const Ref<wire::GodsWarJindu> progress = GetChapter(chapterId);
    return progress && progress->bestScore > 0;
}

bool GodsWarManager::IsChapterUnLocked(const List<Ref<GodsWarDefine>>& chapterIds) const {
    // An empty list gives false, and null rows are skipped.
    return chapterIds.Exists(
        [this](const Ref<GodsWarDefine>& row) { return row && IsChapterUnLocked(row->needId); });
}

int GodsWarManager::GetNewChapterId() const {
    Ref<GodsWarDefine> kept;
    for (const Ref<GodsWarDefine>& row : TabtoyLoader::Config().GodsWar) {
        if (!row || !IsChapterUnLocked(row->needId)) {
            continue;
        }
        // Compares ids instead of trusting the table's order. With rows 1 (needs 0), 2 (needs 1)
        // and 3 (needs 2) and only chapter 1 won, rows 1 and 2 are open and 2 is kept.
        if (!kept || row->id > kept->id) {
            kept = row;
        }
    }
    return kept ? kept->id : 0;
}

void GodsWarManager::UpdateCurrentChapterId(int id) {
    // An id of 0 or below, an id without a row and a locked chapter all end in the same fallback,
    // which can itself be 0.
    const Ref<GodsWarDefine> row = id > 0 ? ToGodsWarDefine.Find(id) : nullptr;
    currentChapterId_ = row && IsChapterUnLocked(row->needId) ? id : GetNewChapterId();
}

Ref<wire::GodsWarJindu> GodsWarManager::GetChapter(int chapterId) const {
    return chapterDic.GetOr(chapterId);
}

bool GodsWarManager::NeedReconnect() const { return ReconnectData && ReconnectData->insId > 0; }

// The reconnect counts too, so this can be true before a board window exists.
bool GodsWarManager::InGodsWar() const {
    return UIManager::Instance().FindWindow("WarMapWindow") || NeedReconnect();
}

bool GodsWarManager::IsNight() const {
    return warInfo && warInfo->timeType == GodsWarUtil::WAR_TIME_NIGHT;
}

bool GodsWarManager::IsSelfRound() const {
    return warInfo && warInfo->armyType == GodsWarUtil::ARMY_SELF;
}

bool GodsWarManager::IsAutoBattle() const { return warAuto && warAuto->isAuto == 1; }

bool GodsWarManager::IsSelf(int heroId) const {
    // Areas are read without a null test because AddAreaToDic never files a null one. The
    // dictionaries are public, so any other writer must keep to that.
    const auto hasHero = [heroId](const Dict<int, Ref<wire::GodsWarArea>>& areas) {
        for (const auto& [id, area] : areas) {
            if (area->hero && area->hero->heroId == heroId) {
                return area;
            }
        }
        return Ref<wire::GodsWarArea>();
    };
    Ref<wire::GodsWarArea> area = hasHero(normalAreaDic);
    if (!area) {
        area = hasHero(diedAreaDic);
    }
    return area && area->armyType == GodsWarUtil::ARMY_SELF;
}

Ref<wire::GodsWarArea> GodsWarManager::GetWarAreaByTerrain(
    const Ref<WarTerrain>& warTerrain) const {
    // Searches living areas only: a dead unit no longer occupies its cell.
    for (const auto& [id, area] : normalAreaDic) {
        if (SameCell(area->currPoint, warTerrain)) {
            return area;
        }
    }
    return nullptr;
}

Ref<wire::GodsWarArea> GodsWarManager::GetCanActionArea() const {
    for (const auto& [id, area] : normalAreaDic) {
        // The first match follows the dictionary's own order. With no clock CanAction is true for
        // everything, so the first own unit is returned even if a buff holds it.
        if (area->armyType == GodsWarUtil::ARMY_SELF && CanAction(area)) {
            return area;
        }
    }
    return nullptr;
}

bool GodsWarManager::CanAction(const Ref<wire::GodsWarArea>& warArea) const {
    if (!warInfo) {
        return true;
    }
    // Must come before IsBuffStopAction, which reads the area without a null test.
    if (!warArea) {
        return false;
    }
    const bool stopped = IsBuffStopAction(warArea);
    if (GodsWarUtil::IsDied(warArea)) {
        return false;
    }
    // An area's round catches up with the board's once it has acted: in board round 3 a unit at
    // round 2 may still act, one at round 3 may not.
    return warArea->round < warInfo->round && !stopped;
}

bool GodsWarManager::IsBuffStopAction(const Ref<wire::GodsWarArea>& warArea) {
    return warArea->buffIds.Exists([](const Ref<wire::GodsWarBuffItem>& buff) {
        const Ref<GodsWarBuffDefine> row = buff ? ToGodsWarBuffDefine.Find(buff->id) : nullptr;
        return row && row->type == GodsWarUtil::WAR_BUFF_STUMP_DOWN;
    });
}

Ref<wire::GodsWarArea> GodsWarManager::GetAreaFromAllById(int serverId) const {
    // The living entry wins when an id is in both dictionaries, which can happen because filing a
    // living area leaves an older dead entry in place.
    if (const Ref<wire::GodsWarArea> area = GetNormalAreaById(serverId)) {
        return area;
    }
    return GetDiedAreaById(serverId);
}

Ref<wire::GodsWarArea> GodsWarManager::GetNormalAreaById(int serverId) const {
    return normalAreaDic.GetOr(serverId);
}

Ref<wire::GodsWarArea> GodsWarManager::GetDiedAreaById(int serverId) const {
    return diedAreaDic.GetOr(serverId);
}

Ref<wire::GodsWarRefBuff> GodsWarManager::GetMapBuffByTerrain(
    const Ref<WarTerrain>& terrain) const {
    // Release does not clear the buffs, so this is null only until the first push of them, or when
    // no buff lies on the cell.
    if (!godsWarBuffs) {
        return nullptr;
    }
    return godsWarBuffs->buffs.Find([&](const Ref<wire::GodsWarRefBuff>& buff) {
        return buff && SameCell(buff->currPoint, terrain);
    });
}

Ref<wire::GodsWarAction> GodsWarManager::GetNextAction() {
    // Taking an action removes it, so IsActionComplete turns true as soon as the last one is
    // handed out, not when its playing ends.
    return actionQueue.IsEmpty() ? nullptr : actionQueue.RemoveFirst();
}

void GodsWarManager::UpdateAreaToDictionary(const Ref<wire::GodsWarAction>& data) {
    if (!data) {
        return;
    }
    // Either side may be null or have an id below 1; AddAreaToDic skips it. If both carry the same
    // id, def is filed last and stays.
    AddAreaToDic(data->att);
    AddAreaToDic(data->def);
}

void GodsWarManager::AddAreaToDic(const Ref<wire::GodsWarArea>& area) {
    if (GodsWarUtil::IsNull(area)) {
        return;
    }
    if (area->isDie != GodsWarUtil::DIED_INDEX) {
        normalAreaDic.Set(area->id, area);
        return;
    }
    // Removing the living entry first keeps a dead unit from blocking its cell or being offered as
    // able to act.
    normalAreaDic.Remove(area->id);
    diedAreaDic.Set(area->id, area);
}

void GodsWarManager::Release() {
    ReconnectData = nullptr;
    normalAreaDic.Clear();
    warInfo = nullptr;
    // Drops the listeners of this event alone, so a follower of the clock has to subscribe again
    // for the next board.
    OnWarInfoChange.Clear();
    actionQueue.Clear();
    diedAreaDic.Clear();
    reports.Clear();
}

Task<bool> GodsWarManager::NormalRequest(AnyMessage data) {
    return UIUtils::NormalRequest(std::move(data));
}

Task<bool> GodsWarManager::GuardedRequest(AnyMessage data) {
    // The id is read before data is moved into the request, and serves as the key: two requests of
    // one kind exclude each other even when their contents differ.
    const MsgId id = data.Type().msgId;
    if (!pending_.Add(id)) {
        co_return false;
    }
    // Runs when the coroutine ends by any path, so a refused or failed request does not leave its
    // kind blocked.
    const ScopeExit done([this, id] { pending_.Remove(id); });
    co_return co_await UIUtils::NormalRequest(std::move(data));
}

Task<bool> GodsWarManager::JoinMap(int id, List<Ref<wire::HeroTeamInfo>> teams) {
    // GuardedRequest would refuse the second join as well, but ChapterId would still be
    // overwritten below. With a join of 3 waiting, a press on 4 would set ChapterId to 4 while the
    // server is being asked for 3.
    if (IsPending(wire::CS_GodsWarJoin::Id)) {
        co_return false;
    }
    const bool joined =
        co_await GuardedRequest(wire::CS_GodsWarJoin{.insId = id, .teams = std::move(teams)});
    ChapterId = id;
    co_return joined;
}

Task<bool> GodsWarManager::QuitMap() {
    const Handle<GodsWarInstance> instance = GodsWarInstance::Instance();
    // A board already let go of has nothing left to quit.
    if (!instance || instance->IsReleased()) {
        co_return false;
    }
    const int mapId = instance->DataManager->mapId();
    // The mirror is kept until the server agrees, so a refused quit leaves the board playable.
    if (!co_await GuardedRequest(wire::CS_GodsWarQuit{.insId = mapId})) {
        co_return false;
    }
    Release();
    co_return true;
}

Task<bool> GodsWarManager::Oper(int curId, Ref<wire::GodsWarPoint> point, int oper, int tarId) {
    return GuardedRequest(wire::CS_GodsWarOper{
        .id = curId, .tarPoint = std::move(point), .oper = oper, .operTar = tarId});
}

Task<bool> GodsWarManager::StartNewRound() {
    // Before any end of turn has been pushed, both fields go out as 0.
    return NormalRequest(wire::CS_GodsWarAddRound{.round = roundData ? roundData->round : 0,
                                                  .armyType = roundData ? roundData->armyType : 0});
}

Task<bool> GodsWarManager::SetAuto(bool autoBattle) {
    return GuardedRequest(wire::CS_GodsWarAuto{.isAuto = autoBattle ? 1 : 0});
}

Task<bool> GodsWarManager::QuestChapterProgress() {
    const Ref<wire::SC_GodsWarJindu> reply =
        co_await Request<wire::SC_GodsWarJindu>(wire::CS_GodsWarJindu{}, OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    // Merges by insId, so chapters that the reply does not name keep their records. This path does
    // not invoke OnChapterChange; the caller learns of the result by the returned true.
    for (const Ref<wire::GodsWarJindu>& record : reply->data) {
        if (record) {
            chapterDic.Set(record->insId, record);
        }
    }
    co_return true;
}

Task<Ref<wire::SC_GodsWarClear>> GodsWarManager::ClearChapter(int chapterId, int count) {
    // Repeats the guard of GuardedRequest because the caller needs the whole reply, not just a yes
    // or no. Null stands for both a clear already under way and a failed one.
    if (!pending_.Add(wire::CS_GodsWarClear::Id)) {
        co_return nullptr;
    }
    const ScopeExit done([this] { pending_.Remove(wire::CS_GodsWarClear::Id); });
    co_return co_await Request<wire::SC_GodsWarClear>(
        wire::CS_GodsWarClear{.insId = chapterId, .num = count}, OnFailure::GiveNull);
}

Task<bool> GodsWarManager::WaitForEnd() { return NormalRequest(wire::CS_GodsEndWait{}); }

Task<bool> GodsWarManager::BuyTimes(int id, int /*count*/) {
    return GuardedRequest(wire::CS_GodsWarBuy{.insId = id});
}

void GodsWarManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_GodsWarJindu.Add(this, &GodsWarManager::OnWarChapter);
    dispatcher.onSC_GodsWarAction.Add(this, &GodsWarManager::OnWarAction);
    dispatcher.onSC_GodsWarAreas.Add(this, &GodsWarManager::OnAreaInfos);
    dispatcher.onSC_GodsWarInfo.Add(this, &GodsWarManager::OnWarInfo);
    dispatcher.onSC_GodsWarAddRound.Add(this, &GodsWarManager::OnRoundEnd);
    dispatcher.onSC_GodsWarAuto.Add(this, &GodsWarManager::OnAutoChange);
    dispatcher.onSC_GodsWarEnd.Add(this, &GodsWarManager::OnEnd);
    dispatcher.onSC_GodsWarRepot.Add(this, &GodsWarManager::OnReports);
    dispatcher.onSC_GodsWarRepeat.Add(this, &GodsWarManager::OnReconnected);
    dispatcher.onSC_GodsWarBuffs.Add(this, &GodsWarManager::OnMapBuffsChange);
    dispatcher.onSC_GodsEndWait.Add(this, &GodsWarManager::OnWarEndWait);
}

void GodsWarManager::OnWarChapter(const Ref<wire::SC_GodsWarJindu>& message) {
    // An empty push changes nothing and raises no event.
    if (message->data.IsEmpty()) {
        return;
    }
    for (const Ref<wire::GodsWarJindu>& record : message->data) {
        if (record) {
            chapterDic.Set(record->insId, record);
        }
    }
    OnChapterChange.Invoke();
}

void GodsWarManager::OnWarAction(const Ref<wire::SC_GodsWarAction>& message) {
    // Only queues: the units in the dictionaries stay as they were until the action is passed to
    // UpdateAreaToDictionary, so the mirror follows what has been played.
    if (message->gwa) {
        actionQueue.Add(message->gwa);
    }
}

void GodsWarManager::OnAreaInfos(const Ref<wire::SC_GodsWarAreas>& message) {
    for (const Ref<wire::GodsWarArea>& area : message->gwas) {
        AddAreaToDic(area);
    }
}

void GodsWarManager::OnWarInfo(const Ref<wire::SC_GodsWarInfo>& message) {
    // Compared before warInfo is replaced, else the new clock would be compared with itself. It is
    // stored before the events, so listeners that ask IsNight or IsSelfRound get the new answer.
    // The first push after Release counts as a change, since nothing is held.
    const bool same = GodsWarUtil::IsWarInfoEqual(warInfo, message);
    warInfo = message;
    OnWarInfoChange.Invoke(message);
    if (!same) {
        OnWarRoundChange.Invoke(message);
    }
}

void GodsWarManager::OnRoundEnd(const Ref<wire::SC_GodsWarAddRound>& message) {
    roundData = message;
    OnWarRoundEnd.Invoke(message);
}

void GodsWarManager::OnAutoChange(const Ref<wire::SC_GodsWarAuto>& message) { warAuto = message; }

void GodsWarManager::OnEnd(const Ref<wire::SC_GodsWarEnd>& message) {
    // Released before the event, so listeners of OnWarEnd find the units, clock and reports gone
    // and must take the result from the message.
    Release();
    OnWarEnd.Invoke(message);
}

void GodsWarManager::OnReports(const Ref<wire::SC_GodsWarRepot>& message) {
    for (const Ref<wire::GodsWarRepot>& report : message->repots) {
        if (report) {
            reports.Add(report);
        }
    }
}

void GodsWarManager::OnReconnected(const Ref<wire::SC_GodsWarRepeat>& message) {
    ReconnectData = message;
    ChapterId = message ? message->insId : 0;
}

void GodsWarManager::OnMapBuffsChange(const Ref<wire::SC_GodsWarBuffs>& message) {
    godsWarBuffs = message;
    isWarBuffDirty = true;
}

void GodsWarManager::OnWarEndWait(const Ref<wire::SC_GodsEndWait>& /*message*/) { RunEndWait(); }

Task<> GodsWarManager::RunEndWait() {
    // The server's end wait is answered only after the queued actions have been taken, checked
    // once a frame.
    while (!IsActionComplete()) {
        co_await Wait::NextFrame();
    }
    // Stops at the first yes; after five tries without one it ends and sends nothing more.
    for (int attempt = 0; attempt < EndWaitTries; ++attempt) {
        const bool confirmed = co_await WaitForEnd();
        co_await Wait::NextFrame();
        if (confirmed) {
            co_return;
        }
    }
}

}  // namespace r47
