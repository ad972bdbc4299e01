/*
 * Keeps the two sets of bounty rows that the windows show and fills them from the server's
 * answers. The list to accept from grows page by page: GetPanelLB asks from rewardLastIdx,
 * SaveAccept appends the answer, and rewardInfos joins the lord's own tasks and the open bounties
 * into a cached list. The targets to post on sit in releaseInfos and are sorted when they are next
 * read. Requests answer with nothing or false on failure and leave the held rows as they were.
 * After each wait that changes rows, the manager is looked up anew instead of being reached
 * through `this`.
 */
#include "game/quests/bounty/offer_reward_manager.h"

#include "app/manager_registry.h"
#include "game/common/player/player_manager.h"
#include "net/server_connector.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_MANAGER(OfferRewardManager);

namespace {

// Gives 0 while there is no player manager or no player data yet.
std::int64_t OwnId() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player && player->mPlayerData() ? player->mPlayerData()->id : 0;
}

}  // namespace

OfferRewardManager::OfferRewardManager() = default;

// Joins the two lists on the first call and keeps the result until rewardinfos_ is reset. Code
// that changes rewardMylist or rewardAlllist must reset it, or the windows go on showing old rows.
// The reference given out ends with that reset.
const List<Ref<wire::TaskOne>>& OfferRewardManager::rewardInfos() {
    if (!rewardinfos_) {
        List<Ref<wire::TaskOne>> rows = rewardMylist;
        rows.AddRange(rewardAlllist);
        rewardinfos_ = std::move(rows);
    }
    return *rewardinfos_;
}

// Sorts by isxs, so targets with 0 come before those with 1 and 2, and does so only after a change
// has set releasesort.
const List<Ref<wire::ReleaseInfo>>& OfferRewardManager::releaseinfos() {
    if (releasesort) {
        releaseInfos.SortBy([](const Ref<wire::ReleaseInfo>& info) { return info->isxs; });
        releasesort = false;
    }
    return releaseInfos;
}

// The list.

void OfferRewardManager::SaveAccept(const wire::SC_XSTaskList& page) {
    rewardNum_ = page.num;
    for (const Ref<wire::TaskOne>& row : page.mylist) {
        // Empty entries are left out here because the filters below and in DeleteTimeOut read
        // through every row unchecked.
        if (row) {
            rewardMylist.Add(row);
        }
    }
    for (const Ref<wire::TaskOne>& row : page.alllist) {
        if (row) {
            rewardAlllist.Add(row);
        }
    }
    rewardLastIdx = page.lastIdx;
    rewardEnd_ = page.end == 1;
    const std::int64_t own = OwnId();
    // Drops open rows that are already taken, that the lord posted himself or that are aimed at
    // him. It runs after the page is appended, so it covers rows of earlier pages as well.
    rewardAlllist.RemoveAll([&](const Ref<wire::TaskOne>& row) {
        return row->state != 0 || row->playerId == own || row->tarPlayerId == own;
    });
    rewardinfos_.reset();
}

void OfferRewardManager::DeleteTimeOut(std::int64_t xsId) {
    // The sweep raises no event, since GetPanelLB runs it just before it adds a page and its
    // caller then redraws. The lord's own tasks run out by endTimeExe, open bounties by endTime.
    if (xsId == -1) {
        const std::int64_t now = UIUtils::ClientTimeMillisecond();
        const int removed = rewardMylist.RemoveAll([&](const Ref<wire::TaskOne>& row) {
            return row->endTimeExe < now;
        }) + rewardAlllist.RemoveAll([&](const Ref<wire::TaskOne>& row) {
            return row->endTime < now;
        });
        if (removed > 0) {
            rewardinfos_.reset();
        }
        return;
    }
    const auto first = [&](const Ref<wire::TaskOne>& row) { return row->xsId == xsId; };
    if (const int at = rewardMylist.FindIndex(first); at >= 0) {
        rewardMylist.RemoveAt(at);
    }
    if (const int at = rewardAlllist.FindIndex(first); at >= 0) {
        rewardAlllist.RemoveAt(at);
    }
    // The cache goes before the event, because the window reads rewardInfos again while it handles
    // it. False keeps the list where the player has scrolled it.
    rewardinfos_.reset();
    RewardDataRefresh.Invoke(false);
}

void OfferRewardManager::ClearCache() {
    ClearRelease();
    ClearAccept();
}

void OfferRewardManager::ClearRelease() {
    releaseInfos.Clear();
    freeNum_ = 0;
}

void OfferRewardManager::ClearAccept() {
    rewardNum_ = 0;
    rewardMylist.Clear();
    rewardAlllist.Clear();
    // With the index at 0 and the end mark off, the next GetPanelLB starts again from the first
    // page.
    rewardLastIdx = 0;
    rewardEnd_ = false;
    rewardinfos_.reset();
}

void OfferRewardManager::AddSearchPlayer(const wire::SC_SearchNamePlayer& player) {
    releaseInfos.Add(Share(wire::ReleaseInfo{.playerId = player.playerId,
                                             .name = player.name,
                                             .isxs = 0,
                                             .power = player.power,
                                             .posx = player.posx,
                                             .posy = player.posy,
                                             .head = player.head}));
    // Set before the event, whose listener reads releaseinfos at once.
    releasesort = true;
    SearchAddPlayer.Invoke();
}

void OfferRewardManager::SetReleases(const wire::SC_XSReleaseInfo& answer, bool replace) {
    freeNum_ = answer.freeNum;
    if (replace) {
        releaseInfos.Clear();
    }
    for (const Ref<wire::ReleaseInfo>& info : answer.infos) {
        if (info) {
            releaseInfos.Add(info);
        }
    }
    releasesort = true;
}

// Requests.

Task<int> OfferRewardManager::GetPanelLB() {
    if (rewardEnd_) {
        co_return AllPagesHeld;
    }
    const Ref<wire::SC_XSTaskList> page = co_await Request<wire::SC_XSTaskList>(
        wire::CS_XSPanelLB{.idx = rewardLastIdx}, OnFailure::GiveNull);
    if (!page) {
        co_return NoPage;
    }
    OfferRewardManager& self = Manager<OfferRewardManager>();
    // Old rows are pruned before the new page joins them. SaveAccept also stores lastIdx, so the
    // next call asks for the page after this one; a failed call leaves it, and the same page is
    // asked for again.
    self.DeleteTimeOut(-1);
    self.SaveAccept(*page);
    co_return PageCame;
}

Task<bool> OfferRewardManager::GetPanelFB() {
    // Held rows are taken as the answer; ClearRelease must come first for a fresh one.
    if (!releaseInfos.IsEmpty()) {
        co_return true;
    }
    const Ref<wire::SC_XSReleaseInfo> answer =
        co_await Request<wire::SC_XSReleaseInfo>(wire::CS_XSPanelFB{}, OnFailure::GiveNull);
    if (!answer) {
        co_return false;
    }
    // Appends, so a player added by search while the answer was on its way keeps his row.
    Manager<OfferRewardManager>().SetReleases(*answer, false);
    co_return true;
}

Task<bool> OfferRewardManager::Send_CS_XSRelease(std::int64_t tarPlayerId, int taskId,
                                                 int awardRate) {
    const Ref<wire::SC_XSReleaseInfo> answer = co_await Request<wire::SC_XSReleaseInfo>(
        wire::CS_XSRelease{.tarPlayerId = tarPlayerId, .taskId = taskId, .awardRate = awardRate},
        OnFailure::GiveNull);
    if (!answer) {
        co_return false;
    }
    OfferRewardManager& self = Manager<OfferRewardManager>();
    self.SetReleases(*answer, true);
    // The list to accept from is dropped too, and is asked for from its first page when it is next
    // shown.
    self.ClearAccept();
    co_return true;
}

Task<bool> OfferRewardManager::Send_CS_XSCancel(std::int64_t tarPlayerId) {
    const Ref<wire::SC_XSReleaseInfo> answer = co_await Request<wire::SC_XSReleaseInfo>(
        wire::CS_XSCancel{.tarPlayerId = tarPlayerId}, OnFailure::GiveNull);
    if (!answer) {
        co_return false;
    }
    Manager<OfferRewardManager>().SetReleases(*answer, true);
    co_return true;
}

// A task's answer is the list as it stands: it starts the list again.
Task<bool> OfferRewardManager::AskForTasks(AnyMessage message) {
    const Ref<wire::SC_XSTaskList> page =
        co_await Request<wire::SC_XSTaskList>(std::move(message), OnFailure::GiveNull);
    if (!page) {
        co_return false;
    }
    OfferRewardManager& self = Manager<OfferRewardManager>();
    // Cleared only once the answer is there, so a failed request leaves the rows and the page
    // index as they were.
    self.ClearAccept();
    self.SaveAccept(*page);
    co_return true;
}

Task<bool> OfferRewardManager::Send_CS_XSReceive(std::int64_t xsId) {
    return AskForTasks(wire::CS_XSReceive{.xsId = xsId});
}

Task<bool> OfferRewardManager::Send_CS_XSGiveUp(std::int64_t xsId) {
    return AskForTasks(wire::CS_XSGiveUp{.xsId = xsId});
}

Task<bool> OfferRewardManager::Send_CS_XSAward(std::int64_t xsId) {
    return AskForTasks(wire::CS_XSAward{.xsId = xsId});
}

Task<Ref<wire::SC_SearchNamePlayer>> OfferRewardManager::Send_CS_SearchNamePlayer(
    std::string searchName) {
    const Ref<wire::SC_SearchNamePlayer> found = co_await Request<wire::SC_SearchNamePlayer>(
        wire::CS_SearchNamePlayer{.name = std::move(searchName)}, OnFailure::GiveNull);
    // A player id of 0 means that nobody has the name, and becomes an empty answer like a failed
    // request.
    co_return found && found->playerId != 0 ? found : nullptr;
}

}  // namespace r47
