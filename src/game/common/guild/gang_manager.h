// The player's guild as the server last told it: main data, duty, members, applications,
// sciences, house, help requests, the castle panel and the list of guilds to join. It takes the
// guild's pushes, makes every guild request and announces each change through its events. The
// server owns the rules; windows apply the duty rights from this state.
#pragma once

#include "app/base_manager.h"
#include "config/tables/guild.h"
#include "game/common/items/rank_rewards.h"
#include "net/wire/guild.h"
#include "net/wire/mail.h"

namespace r47 {

class GangManager : public BaseManager {
public:
    GangManager();

    void OnGameDocInit() override;

    // The player's guild name; "None" outside a guild.
    std::string GangName() const;
    // True once the last page of the join list has come.
    bool listEnd() const;
    // The player's duty by the active info; 0 without one.
    int GetGangDuty() const;
    // The rights of a duty; null for a duty that the table lacks.
    static Ref<GangDutyDefine> DutyRights(int duty);
    // The rights of the player's own duty; null outside a guild.
    Ref<GangDutyDefine> MyRights() const;

    // Opens the guild panel, or the list of guilds to join outside one, once the server answers.
    void EnterGangWindow(bool joined);
    // Whether a science stage waits for the stage before it to be finished.
    bool IsLock(int kind) const;
    // The research of a science ended on the client's clock.
    void SetScienceData(int id);
    // The members other than the player, as mail recipients.
    List<Ref<wire::MailPlayerInfo>> GetGangMailLists() const;
    // Null for a boss that the table lacks; parsed once.
    Ref<RankRewards> GetGangBossRewards(int bossId);

    // Requests. Each gives false or null when no answer comes or the server refuses, and leaves
    // the mirror as it was.
    Task<Ref<wire::SC_GangMain>> GangMain();
    Task<Ref<wire::SC_GangMain>> GangLvUp();
    Task<bool> CreateGang(Ref<wire::FlagData> flag, std::string name, std::string shortName,
                          std::string content);
    Task<bool> ModifyName(std::string name, std::string shortName);
    // 1 applies, 2 withdraws.
    Task<bool> JoinGang(std::int64_t id, int oper);
    Task<Ref<wire::SC_GangApplyFast>> OneKeyJoinGang();
    // A level of -1 only reads the conditions.
    Task<bool> GetJoinLimit(int level, int power, int autoJoin, std::string content);
    Task<bool> GetApplyList();
    // 2 accepts, 1 refuses.
    Task<bool> ApplyOper(std::int64_t id, int oper);
    Task<bool> OneKetRefuse();
    Task<bool> GetMemberList();
    Task<Ref<wire::SC_GangUnitInfo>> GetMemberInfo(std::int64_t id);
    Task<bool> GangMemberKick(std::int64_t id);
    Task<bool> GangSetDuty(std::int64_t id, int duty);
    // Hands the lead over to member `id`.
    Task<bool> LeaveGang(std::int64_t id, std::string name);
    Task<bool> GangQuit();
    Task<bool> ModifyFlag(Ref<wire::FlagData> flag);
    Task<bool> ModifyNotice(std::string notice);
    // Follows the record from `index` to its end, appending to historyList.
    Task<bool> GetHistory(int index);
    // A page of the join list. Unchanged conditions with an unchanged name that is not empty go
    // on to the next page; anything else starts again from the first.
    Task<bool> GetGangLists(bool regain, int apply, int minPower, int maxPower, int minLevel,
                            int maxlevel, std::string name);
    Task<bool> GetGangListsOther();
    Task<bool> GetGangHouse();
    Task<bool> GetSalary();
    Task<bool> GetGangScienceList();
    // 1 normal, 2 gold.
    Task<bool> Donate(int id, int type);
    Task<bool> Learn(int id);
    Task<bool> GetHelpInfo();
    // 1 all from the city, 2 all from the help window, 3 one request.
    Task<bool> GangHelp(int oper, std::int64_t playerId, int type, int id);
    Task<bool> BuyGangFund(int goodId);
    Task<Ref<wire::SC_GangBuyFundRecord>> GetShoppingRecord();
    Task<Ref<wire::SC_GangBossInfo>> GetGangBoss();
    Task<bool> CallBoss(int id);
    // Follows the record from `index` to its end, appending to BossRecordList.
    Task<bool> GetBossRecord(int index);
    // 0 asks for the player's own guild.
    Task<Ref<wire::SC_GangCastlePanel>> GetGangFlagPanel(std::int64_t gangId);
    Task<bool> AddFlagExp();
    Task<bool> OpenShield();
    // 0 builds or places the castle, 1 moves it.
    Task<bool> CreateCastle(int x, int y, int isBuild);
    Task<Ref<wire::SC_GangCastleArmys>> GetCastleArmy();

    Ref<wire::SC_GangMain> mainData;
    Ref<wire::SC_GangActiveInfo> activeInfo;
    Dict<std::int64_t, Ref<wire::GangUnitMsg>> memberList;
    Dict<std::int64_t, Ref<wire::GangApplyList>> applyList;
    Dict<int, Ref<wire::GangScience>> gangScienceList;
    int scienceDonateCur = 0;
    int scienceDonateMax = 0;
    // The science table by stage, then by id.
    Dict<int, Dict<int, Ref<GangScienceDefine>>> scienceDefs;
    Ref<wire::SC_GangHouse> gangHouseData;
    Ref<wire::SC_GangHelpInfo> helpInfo;
    int gangHelpCount = 0;
    // The join list, by guild id, in the order of the pages.
    Dict<std::int64_t, Ref<wire::GangBaseSideInfo>> gangSideDic;
    List<Ref<wire::GangHistory>> historyList;
    List<Ref<wire::GangHistory>> BossRecordList;
    Ref<wire::SC_GangJoinLimit> joinLimit;
    std::int64_t memberRefreshTime = 0;
    Ref<wire::SC_GangBossInfo> gangBossData;
    // The player's own castle.
    Ref<wire::SC_GangCastlePanel> gangFlagData;

    Event<> OnJoinSuccess;
    Event<> OnJoinListChange;
    Event<> OnGangOtherLoad;
    Event<> OnMemberChange;
    Event<> OnScienceChange;
    Event<> OnBeKick;
    // The lord is out of his guild, kicked out or gone of his own will.
    Event<> OnGangLeft;
    Event<> OnGangHouseChange;
    Event<> OnGangChange;
    Event<> OnGangActiveInfoChange;
    Event<Ref<wire::SC_GangBossInfo>> OnGangBossCalled;
    Event<Ref<wire::SC_GangCastleArmys>> OnGangCastleArmyChange;
    Event<> OnGangMainDataChange;
    Event<int> OnGangHelpCountChange;
    Event<> OnGangHelpInfoChange;
    Event<> OnGangHelpInfoDirtyChange;
    Event<> OnApplyListChange;
    Event<Ref<wire::SC_GangCastlePanel>> OnGangFlagPanelChange;

    // A server that repeats pages is not followed past this many.
    static constexpr int MaxRecordPages = 100;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void Init();
    void ResetGang();
    Task<> ToGangMain();
    Task<> ToGangJoin();
    Task<bool> FollowRecord(bool boss, int index);

    void OnSC_GangMain(const Ref<wire::SC_GangMain>& message);
    void OnSC_GangAllJoinOne(const Ref<wire::SC_GangAllJoinOne>& message);
    void OnSC_GangJoinSuccess(const Ref<wire::SC_GangJoinSuccess>& message);
    void OnSC_GangApplyList(const Ref<wire::SC_GangApplyList>& message);
    void OnSC_GangUnitInfo(const Ref<wire::SC_GangUnitInfo>& message);
    void OnSC_GangScienceOne(const Ref<wire::SC_GangScienceOne>& message);
    void OnSC_GangBeKick(const Ref<wire::SC_GangBeKick>& message);
    void OnSC_GangHouse(const Ref<wire::SC_GangHouse>& message);
    void OnSC_GangHelpInfo(const Ref<wire::SC_GangHelpInfo>& message);
    void OnSC_GangHelpSize(const Ref<wire::SC_GangHelpSize>& message);
    void OnSC_GangActiveInfo(const Ref<wire::SC_GangActiveInfo>& message);
    void OnSC_GangBossInfo(const Ref<wire::SC_GangBossInfo>& message);
    void OnSC_GangCastlePanel(const Ref<wire::SC_GangCastlePanel>& message);
    void OnSC_GangCastleArmys(const Ref<wire::SC_GangCastleArmys>& message);

    Ref<wire::SC_GangAllJoin> GangAllJoin;
    int condition_apply = 2;
    int condition_minPower = 0;
    int condition_maxPower = 0;
    int condition_minLevel = 0;
    int condition_maxLevel = 0;
    std::string condition_Name;
    Dict<int, Ref<RankRewards>> gangBossRewards;
};

}  // namespace r47
