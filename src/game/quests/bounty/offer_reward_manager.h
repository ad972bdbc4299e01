// The bounties: the list that the lord accepts from, his own tasks first and then the open
// bounties of others page by page, and the targets of the posting page. Everything comes as the
// answers to its own requests; the windows check what the lord may do before they ask.
#pragma once

#include "app/base_manager.h"
#include "net/wire/quests.h"
#include "net/wire/social.h"

namespace r47 {

class OfferRewardManager : public BaseManager {
public:
    // What GetPanelLB gives.
    static constexpr int NoPage = 0;
    static constexpr int PageCame = 1;
    static constexpr int AllPagesHeld = 2;

    OfferRewardManager();

    // The lord's own tasks, then the open bounties, in the order the pages gave them.
    const List<Ref<wire::TaskOne>>& rewardInfos();
    // The targets, those without a bounty first.
    const List<Ref<wire::ReleaseInfo>>& releaseinfos();
    int freeNum() const { return freeNum_; }
    int rewardNum() const { return rewardNum_; }
    bool rewardEnd() const { return rewardEnd_; }

    Task<int> GetPanelLB();
    Task<bool> GetPanelFB();
    Task<bool> Send_CS_XSRelease(std::int64_t tarPlayerId, int taskId, int awardRate);
    Task<bool> Send_CS_XSCancel(std::int64_t tarPlayerId);
    Task<bool> Send_CS_XSReceive(std::int64_t xsId);
    Task<bool> Send_CS_XSGiveUp(std::int64_t xsId);
    Task<bool> Send_CS_XSAward(std::int64_t xsId);
    // The player of that name; nothing when nobody has it.
    Task<Ref<wire::SC_SearchNamePlayer>> Send_CS_SearchNamePlayer(std::string searchName);

    void AddSearchPlayer(const wire::SC_SearchNamePlayer& player);
    void SaveAccept(const wire::SC_XSTaskList& page);
    // -1 prunes every row whose time has passed; a bounty's id takes that bounty away and tells.
    void DeleteTimeOut(std::int64_t xsId);
    void ClearCache();
    void ClearRelease();
    void ClearAccept();

    // With whether the list returns to its first row.
    Event<bool> RewardDataRefresh;
    Event<> SearchAddPlayer;

    List<Ref<wire::ReleaseInfo>> releaseInfos;
    bool releasesort = true;
    List<Ref<wire::TaskOne>> rewardMylist;
    List<Ref<wire::TaskOne>> rewardAlllist;
    int rewardLastIdx = 0;

private:
    Task<bool> AskForTasks(AnyMessage message);
    void SetReleases(const wire::SC_XSReleaseInfo& answer, bool replace);

    int freeNum_ = 0;
    int rewardNum_ = 0;
    bool rewardEnd_ = false;
    std::optional<List<Ref<wire::TaskOne>>> rewardinfos_;
};

}  // namespace r47
