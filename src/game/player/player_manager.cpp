/*
 * Keeps the client's copy of the lord's state as the server pushes it, and answers questions from
 * that copy without asking the server again. The handlers bound in AddListener store each push,
 * and several then raise an event for the windows and badges. Day counts and buff times are stored
 * together with the local moment they arrived, so the getters can work out today's value from the
 * clock.
 */
#include "game/player/player_manager.h"

#include "core/date_time_utils.h"
#include "game/player/game_setting_manager.h"
#include "net/message_dispatcher.h"
#include "net/wire/common.h"
#include "net/wire/worldmap.h"
#include "ui/badges/red_point_item.h"
#include "ui/badges/red_point_manager.h"
#include "ui/badges/red_point_type_utils.h"

namespace r47 {
namespace {

// The fraction is dropped before the division, so the day turns at exact multiples of 86400:
// 86399.9 gives 0 and 86400 gives 1.
std::int64_t DayOf(double unixSeconds) {
    constexpr int SecondsPerDay = 86400;
    return static_cast<std::int64_t>(unixSeconds) / SecondsPerDay;
}

}  // namespace

PlayerManager::PlayerManager() {
    GameSettingManager::GetInstance().SetSoundAndMusic();
    RedPointItem::Follow(this, OnVipInfoRefresh,
                         {RedPointTypeUtils::VipMainBtn, RedPointTypeUtils::ActivityOutBtn});
}

// False while no manager is found, and until OnOpenServerTime has run.
bool PlayerManager::IsServerDataInitComplete() {
    const Handle<PlayerManager> manager = FindManager<PlayerManager>();
    return manager && manager->isServerDataInitComplete_;
}

Ref<wire::Currency> PlayerManager::mCurrency() const {
    if (!currency_) {
        Log::Info("Currency is null");
    }
    return currency_;
}

// Counts the day boundaries crossed since the push, not full spans of 24 hours. If the server said
// 10 on day 20000 and it is now day 20002, the result is 12.
std::int64_t PlayerManager::GetOpenServerDays() const {
    const double now = DateTimeUtils::NowDateTimestampInSec();
    return OpenServerTimeInDay + DayOf(now) - DayOf(openTimeGetTime_);
}

// A buff that is not in the last push gives the empty result. Otherwise the time left is counted
// from the push: one that came at 1000 with 300 left gives 200 at 1100. The value is not clamped,
// so it goes below zero once the buff has run out.
PlayerManager::BuffTime PlayerManager::GetBuffLastTime(int buffId) const {
    const Ref<wire::CommonBuffData> buff = CommonBuffDataDic.GetOr(buffId);
    if (!buff) {
        return {};
    }
    return {true, lastBuffRefreshTime_ + buff->time - DateTimeUtils::NowDateTimestampInSec()};
}

int PlayerManager::GetBossFightNum() const { return BossNumMes ? BossNumMes->num : 0; }

int PlayerManager::GetBossFightBuyNum() const { return BossNumMes ? BossNumMes->buynum : 0; }

// The lists hold what was already awarded, so an id that is missing still has its first award to
// come.
bool PlayerManager::IsFirstAward(int id, bool monster) const {
    return !(monster ? awardedMonsterIds_ : awardedCityIds_).Contains(id);
}

// A type that no push has named gets the largest int, which lets CanAttackMonster pass every level
// of it.
int PlayerManager::GetMonsterKillLevel(int bigType) const {
    return killMonsterLv_.GetOr(bigType, std::numeric_limits<int>::max());
}

// A kill at level 5 opens level 6 but not 7. The 1 is taken from `lv` because adding it to the
// largest int would overflow.
bool PlayerManager::CanAttackMonster(int bigType, int lv) const {
    return GetMonsterKillLevel(bigType) >= lv - 1;
}

void PlayerManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_PlayerBaseInfo.Add(this, &PlayerManager::GetPlayerBaseInfo);
    dispatcher.onSC_PlayerPower.Add(this, &PlayerManager::GetPlayerPower);
    dispatcher.onSC_VipInfo.Add(this, &PlayerManager::OnVipInfo);
    dispatcher.onSC_CommonBuffList.Add(this, &PlayerManager::OnCommonBuffData);
    dispatcher.onSC_MapFirstAward.Add(this, &PlayerManager::OnFirstAward);
    dispatcher.onSC_OpenServerTime.Add(this, &PlayerManager::OnOpenServerTime);
    dispatcher.onSC_KillMonsterLv.Add(this, &PlayerManager::OnMonsterKill);
    dispatcher.onSC_BossNum.Add(this, &PlayerManager::OnBossNum);
    dispatcher.onSC_DayDreamPanel.Add(this, &PlayerManager::OnDayDreamPanel);
    // TODO(player): act on SC_Kickout and SC_PlayerLevelChange.
    // TODO(guide): show an SC_Dialog, and answer it.
    // TODO(battle): play an SC_LookBattleRecord, and join an SC_ReadyJoinBattle.
    // TODO(world): open the other lord's card for an SC_CheckPlayerInfo.
}

// Each part of the push may be null, and a null part leaves the stored one as it was. Events fire
// only after their part is stored, and the last one fires whatever came.
void PlayerManager::GetPlayerBaseInfo(const Ref<wire::SC_PlayerBaseInfo>& info) {
    if (info->playerData) {
        player_ = info->playerData;
        playerDataEvent.Invoke(player_);
        // TODO(player): report the milestones of the lord's level.
    }
    if (info->currency) {
        currency_ = info->currency;
        // The three currencies are copied into ResourceDataDic too, so they can be looked up there
        // beside the other resources.
        TakeCurrency(wire::ItemResType::Gold, currency_->gold);
        TakeCurrency(wire::ItemResType::Silver, currency_->silver);
        TakeCurrency(wire::ItemResType::Copper, currency_->copper);
        currencyEvent.Invoke(currency_);
    }
    if (info->resource) {
        resource = info->resource;
        for (const Ref<wire::ResourceData>& record : resource->resData) {
            TakeResource(record);
        }
        resourceEvent.Invoke(ResourceDataDic);
    }
    OnPlayerOrSourceChange.Invoke();
}

// An entry that holds a server record is changed through that record; one made from a bare count
// has no record and takes the number itself.
void PlayerManager::TakeCurrency(wire::ItemResType type, int count) {
    const Ref<ResourceInfoItem> entry = ResourceDataDic.GetOr(type);
    if (!entry) {
        ResourceDataDic.Add(type, New<ResourceInfoItem>(type, count));
    } else if (entry->data) {
        entry->data->num = count;
    } else {
        entry->SetNum(count);
    }
}

void PlayerManager::TakeResource(const Ref<wire::ResourceData>& record) {
    if (const Ref<ResourceInfoItem> entry = ResourceDataDic.GetOr(record->resType)) {
        // The entry stays and only its record is replaced, so whoever holds the entry sees the new
        // amount.
        entry->data = record;
    } else {
        ResourceDataDic.Add(record->resType, New<ResourceInfoItem>(record));
    }
}

void PlayerManager::GetPlayerPower(const Ref<wire::SC_PlayerPower>& message) {
    // A power push that comes before the first player data has nowhere to go and is dropped.
    if (player_) {
        player_->power = message->power;
    }
}

void PlayerManager::OnVipInfo(const Ref<wire::SC_VipInfo>& message) {
    VipInfo = message;
    OnVipInfoRefresh.Invoke(message);
}

void PlayerManager::OnCommonBuffData(const Ref<wire::SC_CommonBuffList>& message) {
    // GetBuffLastTime counts from this moment, so it must be renewed with every list.
    lastBuffRefreshTime_ = DateTimeUtils::NowDateTimestampInSec();
    CommonBuffListMes = message;
    // The push is the full list: a buff it leaves out is gone.
    CommonBuffDataDic.Clear();
    for (const Ref<wire::CommonBuffData>& buff : message->buffData) {
        CommonBuffDataDic.Set(buff->buffId, buff);
    }
    OnCommonBuffDataChange.Invoke();
}

void PlayerManager::OnFirstAward(const Ref<wire::SC_MapFirstAward>& message) {
    awardedMonsterIds_ = message->mons;
    awardedCityIds_ = message->citys;
}

void PlayerManager::OnOpenServerTime(const Ref<wire::SC_OpenServerTime>& message) {
    OpenServerTimeInDay = message->day;
    CreateRoleTimeInDay = message->createDay;
    hefuTime = message->hefuTime;
    openTimeGetTime_ = DateTimeUtils::NowDateTimestampInSec();
    // Set before the badges ask, so that code run by AskForAll already finds
    // IsServerDataInitComplete true.
    isServerDataInitComplete_ = true;
    if (const Handle<RedPointManager> badges = FindManager<RedPointManager>()) {
        badges->AskForAll();
    }
}

void PlayerManager::OnMonsterKill(const Ref<wire::SC_KillMonsterLv>& message) {
    // Merged into what is known, unlike the buff list: a type that this push omits keeps its
    // level. Here `itemId` carries the monster type and `itemNum` the level.
    for (const Ref<wire::Xiaohao>& kill : message->xiaohao) {
        killMonsterLv_.Set(kill->itemId, kill->itemNum);
    }
}

void PlayerManager::OnBossNum(const Ref<wire::SC_BossNum>& message) {
    BossNumMes = message;
    OnScBossNumChange.Invoke();
}

}  // namespace r47
