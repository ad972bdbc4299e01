// The lord's own account as the server has pushed it: profile, resources, VIP state and buffs.
// Records are kept as they came, and features write into them until the next push replaces them.
#pragma once

#include "app/base_manager.h"
#include "game/common/player/resource_info_item.h"
#include "net/wire/battle.h"
#include "net/wire/player.h"
#include "platform/analytics/role_milestones.h"

namespace r47 {

namespace wire {
enum class KickoutEnum : int;
struct SC_BossNum;
struct SC_Dialog;
struct SC_Kickout;
struct SC_SoldInfo;
struct SC_DayDreamPanel;
struct SC_KillMonsterLv;
struct SC_MapFirstAward;
}  // namespace wire

class Soldier;

struct TypedSoldier {
    int SoldierId = 0;
    int Injured = 0;
    int Idle = 0;
    int Deployed = 0;
};

class PlayerManager : public BaseManager {
public:
    using Resources = Dict<wire::ItemResType, Ref<ResourceInfoItem>>;

    struct BuffTime {
        bool active = false;
        // Negative once the buff has run out, until the server sends a new list.
        double secondsLeft = 0;
    };

    // Where a gain of experience takes the level bar: from the start level and the share of it
    // that was filled, to the end level and its share.
    struct PlayerLevelCalculationOutput {
        std::string ToString() const;

        int StartLevel = 0;
        float StartPercent = 0;
        int EndLevel = 0;
        float EndPercent = 0;
    };

    PlayerManager();

    void OnGameDocInit() override;

    bool InitCompleted() override { return player_ && isServerDataInitComplete_; }
    // Whether the server has told its opening day.
    static bool IsServerDataInitComplete();
    static bool IsKorea() { return false; }

    // These two, and every record below, are null until the server has pushed them.
    Ref<wire::PlayerData> mPlayerData() const { return player_; }
    Ref<wire::Currency> mCurrency() const;

    // As of today, by UTC.
    std::int64_t GetOpenServerDays() const;
    BuffTime GetBuffLastTime(int buffId) const;

    // The lord's own changes: a new name or signature (none when no answer comes), his portrait,
    // and the VIP boxes, the one bought and the free one of the day, true on the server's yes.
    static Task<Ref<wire::SC_ChangeName>> ChangeName(std::string name);
    static Task<Ref<wire::SC_ChangeSign>> ChangeSign(std::string sign);
    static void ChangeAvatar(std::string avatar);
    static Task<bool> BuyVipBox(int level);
    static Task<bool> ClaimVipBox(int level);

    // The experience that a level takes to leave; -1 for a level that the table lacks.
    static int GetLevelExp(int level);
    // `startExp` is within the start level.
    static PlayerLevelCalculationOutput CalculatePlayerLevelOutput(int startLevel,
                                                                   std::int64_t startExp,
                                                                   std::int64_t addExp);

    // The VIP badges: an item that gives VIP points is at hand, or a free box can be claimed.
    bool IsVipItemUse() const;
    bool IsVipNew() const;
    // The levels whose free box can be claimed now, in the table's order.
    List<int> GetNewVipList() const;

    // Tells the channel of the role; the login calls it too, once a new role has its profile.
    void SubmitSDKData() const;
    // The city calls it for each building that it sets up or raises.
    void OnBuildLevelLevel(int buildId, int level);

    int GetBossFightNum() const;
    int GetBossFightBuyNum() const;
    // Whether the award for the first defeat of a monster, or capture of a city, is still to be
    // had.
    bool IsFirstAward(int id, bool monster) const;
    // The highest level killed. A type that the server has not named has no limit.
    int GetMonsterKillLevel(int bigType) const;
    bool CanAttackMonster(int bigType, int lv) const;

    // By soldier id, from the soldier manager's lists; a second soldier of an id in one list
    // replaces the count of the first.
    Dict<int, TypedSoldier> GetAllSoldier() const;
    // Idle and deployed; 0 for a soldier that the player lacks.
    int GetActiveSoldierNumById(int id) const;

    // For an amount by item id, ask ItemManager::GetItemNumByConfigId.
    Resources ResourceDataDic;
    Ref<wire::ResourceInfo> resource;
    // The idle and injured soldiers of the last soldier push.
    Ref<wire::SC_SoldInfo> _soldInfo;
    List<Ref<Soldier>> idleSoldier;
    List<Ref<Soldier>> injuredSoldier;
    Ref<wire::SC_VipInfo> VipInfo;
    Ref<wire::SC_BossNum> BossNumMes;
    Ref<wire::SC_DayDreamPanel> dayDreamMes;
    Ref<wire::SC_CommonBuffList> CommonBuffListMes;
    Dict<int, Ref<wire::CommonBuffData>> CommonBuffDataDic;
    // As they were at the push.
    int OpenServerTimeInDay = -1;
    int CreateRoleTimeInDay = -1;
    // The stamp of the last server merge.
    std::int64_t hefuTime = 0;

    // A profile push raises those of the first three whose part it carries, and then the fourth.
    Event<Ref<wire::PlayerData>> playerDataEvent;
    Event<Ref<wire::Currency>> currencyEvent;
    Event<Resources> resourceEvent;
    Event<> OnPlayerOrSourceChange;
    Event<List<Ref<Soldier>>> soldierInfoEvent;
    Event<List<Ref<Soldier>>> injuredSoldierEvent;
    Event<Ref<wire::SC_VipInfo>> OnVipInfoRefresh;
    Event<> OnCommonBuffDataChange;
    Event<> OnScBossNumChange;
    Event<wire::KickoutEnum> OnKickOut;

private:
    void AddListener(MessageDispatcher& dispatcher) override;

    void GetPlayerBaseInfo(const Ref<wire::SC_PlayerBaseInfo>& info);
    void KeepTheCityOnTheMap(wire::PlayerData& lord) const;
    void GetPlayerPower(const Ref<wire::SC_PlayerPower>& message);
    void OnVipInfo(const Ref<wire::SC_VipInfo>& message);
    void OnCommonBuffData(const Ref<wire::SC_CommonBuffList>& message);
    void OnFirstAward(const Ref<wire::SC_MapFirstAward>& message);
    void OnOpenServerTime(const Ref<wire::SC_OpenServerTime>& message);
    void OnMonsterKill(const Ref<wire::SC_KillMonsterLv>& message);
    void OnSC_BossNum(const Ref<wire::SC_BossNum>& message);
    void OnSC_DayDreamPanel(const Ref<wire::SC_DayDreamPanel>& message) { dayDreamMes = message; }
    void OnScKickout(const Ref<wire::SC_Kickout>& message);
    void OnPlayerLevelChange(const Ref<wire::SC_PlayerLevelChange>& message);
    void OnSCDialog(const Ref<wire::SC_Dialog>& message);
    void GetSoldInfo(const Ref<wire::SC_SoldInfo>& message);
    Task<> ShowDialog(Ref<wire::SC_Dialog> message);

    // Loaded at the first profile, for its player.
    RoleMilestones& Milestones();

    void SetResourceInfoItemDic(const Ref<wire::Currency>& currency);
    void SetResourceInfoItemDic(const Ref<wire::ResourceInfo>& resources);
    void CurrencyToResourceDataDic(wire::ItemResType type, int count);
    void AddToMonsterLvDic(int bigType, int level);

    Ref<wire::PlayerData> player_;
    Ref<wire::Currency> currency_;
    bool isServerDataInitComplete_ = false;
    // When the opening day and the buffs came, in seconds of the device's clock.
    double openTimeGetTime_ = 0;
    double lastBuffRefreshTime_ = 0;
    List<int> monsterIds;
    List<int> cityIds;
    Dict<int, int> killMonsterLv;
    std::optional<RoleMilestones> milestones_;
};

// What the player holds of one resource: 0 before the server has told it, or outside a login.
int PlayerResourceNum(wire::ItemResType type);

}  // namespace r47
