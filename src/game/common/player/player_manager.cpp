/*
 * Keeps what the server says about the player: profile, currencies, resources, VIP state, timed
 * bonuses, soldiers and kill records. AddListener ties each kind of push to a handler, which
 * stores the message and in many cases raises an event for the windows. Other features read the
 * stored state through the getters or through the facts answered in OnGameDocInit. Much of it is
 * null until its first push, so the readers have fallbacks. Some pushes also start something
 * visible, such as the kick-out notice, a dialogue or the level-up window.
 */
#include "game/common/player/player_manager.h"

#include <algorithm>
#include <limits>

#include "app/app_settings.h"
#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "app/scene_director.h"
#include "base/error.h"
#include "base/log.h"
#include "config/map_bounds.h"
#include "config/tables/player.h"
#include "config/tables/tutorial.h"
#include "config/tabtoy_loader_extension.h"
#include "core/date_time_utils.h"
#include "core/property_str.h"
#include "engine/scene/application.h"
#include "engine/scene/wait.h"
#include "game/common/jumps.h"
#include "game/common/player/game_setting_manager.h"
#include "game/common/soldier.h"
#include "game/common/tutorial/guide_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/army.h"
#include "net/wire/common.h"
#include "net/wire/login.h"
#include "net/wire/tutorial.h"
#include "net/wire/worldmap.h"
#include "platform/account/platform_interface.h"
#include "platform/channels/account_info.h"
#include "platform/channels/sdk_manager.h"
#include "platform/login/login_manager.h"
#include "texts/player.h"
#include "ui/badges/badge_facts.h"
#include "ui/badges/red_point_item.h"
#include "ui/badges/red_point_manager.h"
#include "ui/badges/red_point_type_utils.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/messages.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(PlayerManager);

namespace {

// Counts whole days of 86400 seconds: 86399 is still day 0 and 86400 is day 1. GetOpenServerDays
// subtracts two such counts.
std::int64_t DayOf(double unixSeconds) {
    constexpr int SecondsPerDay = 86400;
    return static_cast<std::int64_t>(unixSeconds) / SecondsPerDay;
}

// A notice opens once the scene being loaded is in. Signing out meanwhile throws the managers
// away, and with them the notice of the game that was left: at the sign-in, confirming it would
// sign out again, which there quits the application.
Task<> NoticeOnceLoaded(Handle<Object> owner, std::string text, Action<> confirm) {
    co_await Wait::Until({owner, [] { return !SceneDirector::Instance().IsLoading(); }});
    co_await UIUtils::MsgWindowConfirm(std::move(text), std::move(confirm));
}

}  // namespace

PlayerManager::PlayerManager() {
    // Loading the settings does not reach the audio channels, so the stored volumes are handed
    // over here.
    GameSettingManager::GetInstance().SetSoundAndMusic();
    RedPointItem::Follow(this, OnVipInfoRefresh,
                         {RedPointTypeUtils::VipMainBtn, RedPointTypeUtils::ActivityOutBtn});
}

void PlayerManager::OnGameDocInit() {
    // Level and guild answer with nothing before the first profile, so an asker can tell "not
    // known yet" from 0. The facts below fall back to 0 or an empty text instead.
    facts::playerLevel.Answer({this, [this]() -> std::optional<int> {
                                   return player_ ? std::optional(player_->playerLevel)
                                                  : std::nullopt;
                               }});
    facts::guildId.Answer({this, [this]() -> std::optional<int> {
                               return player_ ? std::optional(static_cast<int>(player_->gangId))
                                              : std::nullopt;
                           }});
    facts::playerId.Answer({this, [this] { return player_ ? player_->id : std::int64_t{0}; }});
    facts::avatar.Answer({this, [this] { return player_ ? player_->avatar : std::string(); }});
    facts::officialRank.Answer({this, [this] { return player_ ? player_->trueGuanzhi : 0; }});
    facts::vipLevel.Answer(
        {this, [this] { return VipInfo && VipInfo->vipInfo ? VipInfo->vipInfo->level : 0; }});
    facts::visitingHeroType.Answer(
        {this, [this] { return player_ ? player_->tiggerVisitType : 0; }});
    badges::isVipNew.Answer({this, &PlayerManager::IsVipNew});
}

std::string PlayerManager::PlayerLevelCalculationOutput::ToString() const {
    return PropertyStr("StartLevel", StartLevel)
        .And("StartPercent", StartPercent)
        .And("EndLevel", EndLevel)
        .And("EndPercent", EndPercent)
        .ToString();
}

// Gives -1 for a level without a row, since 0 could be a row's real value.
// CalculatePlayerLevelOutput uses the -1 to find the end of the table.
int PlayerManager::GetLevelExp(int level) {
    const Ref<PlayerLevelDefine> row = TabtoyLoaderExtension::ToPlayerLevelDefine(level);
    return row ? row->exp : -1;
}

// Works out where an experience bar starts and ends by paying for one level after another. If
// level 1 needs 100 and level 2 needs 150, starting at level 1 with 50 and adding 120 gives a
// start of 0.5. The total of 170 pays 100 for level 1, and the 70 left put the end at level 2 with
// 70 / 150, about 0.47.
PlayerManager::PlayerLevelCalculationOutput PlayerManager::CalculatePlayerLevelOutput(
    int startLevel, std::int64_t startExp, std::int64_t addExp) {
    PlayerLevelCalculationOutput output{.StartLevel = startLevel, .EndLevel = startLevel};
    const int first = GetLevelExp(startLevel);
    // From a level that the table lacks the bar moves nothing; experience below zero or past the
    // start level's, as a server may send, is taken as none or as the level's whole.
    if (first == -1) {
        return output;
    }
    startExp = std::clamp<std::int64_t>(startExp, 0, first);
    // The upper bound keeps the sum below from overflowing: `startExp` is at most `first`, so both
    // together stay within 64 bits.
    addExp = std::clamp<std::int64_t>(addExp, 0, std::numeric_limits<std::int64_t>::max() - first);
    output.StartPercent =
        first > 0 ? static_cast<float>(startExp) / static_cast<float>(first) : 0.0F;
    std::int64_t remaining = startExp + addExp;
    int level = startLevel;
    while (remaining > 0) {
        const int needed = GetLevelExp(level);
        if (needed == -1) {
            // The top of the table is passed.
            output.EndLevel = level - 1;
            output.EndPercent = 1;
            return output;
        }
        // An exact match is not less, so the level counts as completed: 100 gained against a need
        // of 100 moves on to the next level with nothing left.
        if (remaining < needed) {
            output.EndLevel = level;
            output.EndPercent = static_cast<float>(remaining) / static_cast<float>(needed);
            return output;
        }
        remaining -= needed;
        ++level;
    }
    output.EndLevel = level;
    output.EndPercent = 0;
    return output;
}

bool PlayerManager::IsVipItemUse() const { return badges::isVipItemUse(); }

// Either reason is enough: an item that can be used, as the badge fact reports it, or a level
// listed by GetNewVipList.
bool PlayerManager::IsVipNew() const { return IsVipItemUse() || !GetNewVipList().IsEmpty(); }

List<int> PlayerManager::GetNewVipList() const {
    List<int> levels;
    if (!VipInfo || !VipInfo->vipInfo) {
        return levels;
    }
    const auto& rows = TabtoyLoader::Config().Vip;
    for (int i = 0; i < rows.Count(); ++i) {
        // `dailyTime` is a set of bits, one for each table row by position and not by VIP level. A
        // value of 5 has bits 0 and 2 set and yields the levels of rows 0 and 2. The remainder
        // keeps the shift below 32, beyond which shifting a 32-bit value is undefined.
        if ((static_cast<std::uint32_t>(VipInfo->vipInfo->dailyTime) >> (i % 32) & 1U) != 0) {
            levels.Add(rows[i]->level);
        }
    }
    return levels;
}

void PlayerManager::SubmitSDKData() const {
    const bool submit = AppSettings::Value().SubmitSDKData;
    Log::Info("SubmitSDKData  {0}", submit);
    if (!submit || !player_) {
        return;
    }
    const Ref<AccountInfo> account = SDKManager::accountInfo();
    const Handle<LoginManager> login = FindManager<LoginManager>();
    const Ref<LoginManager::ServerInfo> server = login ? login->server() : nullptr;
    // A missing login, server or account leaves its fields empty and does not stop the submission;
    // only the switch and a missing profile do.
    const CommonSDKSubmitData data{.ServerId = server ? server->serverIndex : "",
                                   .ServerName = server ? server->serverName : "",
                                   .UserId = account ? account->UserId : "",
                                   .PlayerName = player_->name,
                                   .PlayerLevel = player_->playerLevel,
                                   .PlayerCreateTimestampInMilli = player_->createTime};
    Log::Info("SDKManager  SubmitSDKData");
    SDKManager::SubmitSDKData(data);
}

// Created at first use with the player's id and then kept, so a call before the first profile
// would tie the milestones to id 0 for the rest of this manager's life. Both callers make sure
// that `player_` is set.
RoleMilestones& PlayerManager::Milestones() {
    if (!milestones_) {
        milestones_.emplace(player_ ? player_->id : 0);
    }
    return *milestones_;
}

void PlayerManager::OnBuildLevelLevel(int buildId, int level) {
    // Before the first profile there is no player to keep them for.
    if (player_) {
        Milestones().OnBuildingLevel(buildId, level);
    }
}

// Also false while no PlayerManager exists. The flag goes up with the push of the server's opening
// time.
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

std::int64_t PlayerManager::GetOpenServerDays() const {
    // The server's count is moved on by the day boundaries passed since it arrived. A count of 3
    // received ten minutes before a boundary reads 4 ten minutes after it.
    const double now = DateTimeUtils::NowDateTimestampInSec();
    return OpenServerTimeInDay + DayOf(now) - DayOf(openTimeGetTime_);
}

// The first member says that the bonus is in the last list, not that it still runs.
PlayerManager::BuffTime PlayerManager::GetBuffLastTime(int buffId) const {
    const Ref<wire::CommonBuffData> buff = CommonBuffDataDic.GetOr(buffId);
    if (!buff) {
        return {};
    }
    // The server sends seconds left, counted from the arrival of the list. With 300 received at
    // 1000, the answer at 1100 is 200. It goes below zero once the time is over, because entries
    // stay until the next list.
    return {true, lastBuffRefreshTime_ + buff->time - DateTimeUtils::NowDateTimestampInSec()};
}

int PlayerManager::GetBossFightNum() const { return BossNumMes ? BossNumMes->num : 0; }

int PlayerManager::GetBossFightBuyNum() const { return BossNumMes ? BossNumMes->buynum : 0; }

// The lists hold the ids the server has named, so an id that is absent gives true, and so does any
// id before the first push.
bool PlayerManager::IsFirstAward(int id, bool monster) const {
    return !(monster ? monsterIds : cityIds).Contains(id);
}

int PlayerManager::GetMonsterKillLevel(int bigType) const {
    // A type without a record counts as killed at the highest level, which makes CanAttackMonster
    // allow any level of it.
    return killMonsterLv.GetOr(bigType, std::numeric_limits<int>::max());
}

bool PlayerManager::CanAttackMonster(int bigType, int lv) const {
    // One level above the best kill is open: after a kill at level 4, level 5 passes and level 6
    // does not.
    return GetMonsterKillLevel(bigType) >= lv - 1;
}

void PlayerManager::AddListener(MessageDispatcher& dispatcher) {
    // The handlers named Get... receive pushes and return nothing; they are not getters.
    dispatcher.onSC_PlayerBaseInfo.Add(this, &PlayerManager::GetPlayerBaseInfo);
    dispatcher.onSC_PlayerPower.Add(this, &PlayerManager::GetPlayerPower);
    dispatcher.onSC_VipInfo.Add(this, &PlayerManager::OnVipInfo);
    dispatcher.onSC_CommonBuffList.Add(this, &PlayerManager::OnCommonBuffData);
    dispatcher.onSC_MapFirstAward.Add(this, &PlayerManager::OnFirstAward);
    dispatcher.onSC_OpenServerTime.Add(this, &PlayerManager::OnOpenServerTime);
    dispatcher.onSC_KillMonsterLv.Add(this, &PlayerManager::OnMonsterKill);
    dispatcher.onSC_BossNum.Add(this, &PlayerManager::OnSC_BossNum);
    dispatcher.onSC_DayDreamPanel.Add(this, &PlayerManager::OnSC_DayDreamPanel);
    dispatcher.onSC_SoldInfo.Add(this, &PlayerManager::GetSoldInfo);
    dispatcher.onSC_Kickout.Add(this, &PlayerManager::OnScKickout);
    dispatcher.onSC_PlayerLevelChange.Add(this, &PlayerManager::OnPlayerLevelChange);
    dispatcher.onSC_Dialog.Add(this, &PlayerManager::OnSCDialog);
}

// The three parts are optional, and a part that is absent leaves the stored one as it was.
// OnPlayerOrSourceChange is raised whatever the message held.
void PlayerManager::GetPlayerBaseInfo(const Ref<wire::SC_PlayerBaseInfo>& info) {
    if (info->playerData) {
        // An empty portrait and a level of 0 are not looked up. The result of a lookup is not
        // used, so the profile is taken in even when a table lacks the row.
        if (!info->playerData->avatar.empty()) {
            TabtoyLoaderExtension::ToPlayerShowDefine.FromServer("a portrait",
                                                                 info->playerData->avatar);
        }
        if (info->playerData->playerLevel != 0) {
            TabtoyLoaderExtension::ToPlayerLevelDefine.FromServer("a lord's level",
                                                                  info->playerData->playerLevel);
        }
        // Must come before `player_` is replaced, because the correction takes the old position
        // from it.
        KeepTheCityOnTheMap(*info->playerData);
        player_ = info->playerData;
        playerDataEvent.Invoke(player_);
        // Follows the assignment, since Milestones() reads the id from `player_` when it is first
        // built.
        Milestones().OnPlayerLevel(player_->playerLevel);
    }
    if (info->currency) {
        currency_ = info->currency;
        SetResourceInfoItemDic(currency_);
        currencyEvent.Invoke(currency_);
    }
    if (info->resource) {
        resource = info->resource;
        SetResourceInfoItemDic(resource);
        // Hands over the whole dictionary, currencies included. A message with currencies alone
        // raises `currencyEvent` and not this one.
        resourceEvent.Invoke(ResourceDataDic);
    }
    OnPlayerOrSourceChange.Invoke();
}

// A lord's city that the server puts off every map is refused where it comes in, with an error
// that says where it was put: the city stays where it stood, so that every sum of the map on it
// keeps to the map's integers.
void PlayerManager::KeepTheCityOnTheMap(wire::PlayerData& lord) const {
    if (MapBounds::OnAnyMap(lord.x, lord.y)) {
        return;
    }
    Log::Error(Format("The server put the lord's city off the map: ({0},{1})", lord.x, lord.y));
    // Changes the received record itself, which then becomes the profile. Without an earlier
    // profile the city goes to (0,0).
    lord.x = player_ ? player_->x : 0;
    lord.y = player_ ? player_->y : 0;
}

// Currencies are filed beside the resources, so PlayerResourceNum finds gold the same way as food.
void PlayerManager::SetResourceInfoItemDic(const Ref<wire::Currency>& currency) {
    CurrencyToResourceDataDic(wire::ItemResType::Gold, currency->gold);
    CurrencyToResourceDataDic(wire::ItemResType::Silver, currency->silver);
    CurrencyToResourceDataDic(wire::ItemResType::Copper, currency->copper);
}

void PlayerManager::SetResourceInfoItemDic(const Ref<wire::ResourceInfo>& resources) {
    for (const Ref<wire::ResourceData>& record : resources->resData) {
        if (const Ref<ResourceInfoItem> entry = ResourceDataDic.GetOr(record->resType)) {
            // The entry stays and just its record is swapped, so whoever holds the entry sees the
            // new amount. Types that the message leaves out keep their last amount.
            entry->data = record;
        } else {
            ResourceDataDic.Add(record->resType, New<ResourceInfoItem>(record));
        }
    }
}

// An entry made from a server record keeps its count in that record, one made from a bare count
// keeps it itself. The number has to be written where the entry has it.
void PlayerManager::CurrencyToResourceDataDic(wire::ItemResType type, int count) {
    const Ref<ResourceInfoItem> entry = ResourceDataDic.GetOr(type);
    if (!entry) {
        ResourceDataDic.Add(type, New<ResourceInfoItem>(type, count));
    } else if (entry->data) {
        entry->data->num = count;
    } else {
        entry->SetNum(count);
    }
}

void PlayerManager::GetPlayerPower(const Ref<wire::SC_PlayerPower>& message) {
    // A power that arrives before the first profile is dropped, as there is no record to hold it.
    if (player_) {
        player_->power = message->power;
    }
}

void PlayerManager::OnVipInfo(const Ref<wire::SC_VipInfo>& message) {
    // Stored before the event, because the badges that follow it work out their state from
    // `VipInfo`.
    VipInfo = message;
    OnVipInfoRefresh.Invoke(message);
}

void PlayerManager::OnCommonBuffData(const Ref<wire::SC_CommonBuffList>& message) {
    // The moment of arrival is the zero point for GetBuffLastTime, so it has to be renewed with
    // every list.
    lastBuffRefreshTime_ = DateTimeUtils::NowDateTimestampInSec();
    CommonBuffListMes = message;
    CommonBuffDataDic.Clear();
    for (const Ref<wire::CommonBuffData>& buff : message->buffData) {
        TabtoyLoaderExtension::ToCommonBuffDefines.FromServer("a bonus", buff->buffId);
        // When a bonus is listed twice, the later entry wins.
        CommonBuffDataDic.Set(buff->buffId, buff);
    }
    OnCommonBuffDataChange.Invoke();
}

void PlayerManager::OnFirstAward(const Ref<wire::SC_MapFirstAward>& message) {
    monsterIds = message->mons;
    cityIds = message->citys;
}

void PlayerManager::OnOpenServerTime(const Ref<wire::SC_OpenServerTime>& message) {
    OpenServerTimeInDay = message->day;
    CreateRoleTimeInDay = message->createDay;
    hefuTime = message->hefuTime;
    // Taken together with `day`: GetOpenServerDays adds the days since this moment to that count,
    // so the two must change together.
    openTimeGetTime_ = DateTimeUtils::NowDateTimestampInSec();
    // Set before the badges are asked, so that whatever checks IsServerDataInitComplete during
    // AskForAll finds it true.
    isServerDataInitComplete_ = true;
    if (const Handle<RedPointManager> badges = FindManager<RedPointManager>()) {
        badges->AskForAll();
    }
}

// Listeners hear the reason while the connection is still open; then it is closed and the notice
// is queued. Confirming leads to a logout, except when the server has closed, where it quits the
// application. An unknown reason gets the general text and the logout.
void PlayerManager::OnScKickout(const Ref<wire::SC_Kickout>& message) {
    OnKickOut.Invoke(message->reason);
    ServerConnector::Close();
    int text = Texts::KickedOut;
    Action<> confirm = &LoginManager::Logout;
    switch (message->reason) {
    case wire::KickoutEnum::KoeCloseServer:
        text = Texts::KickedServerClosed;
        confirm = {this, [] { Application::Quit(); }};
        break;
    case wire::KickoutEnum::KoeLoginOther:
        text = Texts::KickedLoginElsewhere;
        break;
    case wire::KickoutEnum::KoeFangChenMi:
        text = Texts::KickedPlayTime;
        break;
    default:
        break;
    }
    NoticeOnceLoaded(this, Localized(text), std::move(confirm));
}

void PlayerManager::GetSoldInfo(const Ref<wire::SC_SoldInfo>& message) {
    _soldInfo = message;
    const auto soldiers = [](const List<Ref<wire::SoldBean>>& beans) {
        List<Ref<Soldier>> list;
        for (const Ref<wire::SoldBean>& bean : beans) {
            list.Add(New<Soldier>(bean->soldId, bean->soldNum));
        }
        return list;
    };
    // Both lists are replaced before either event is raised, so a listener of one also reads the
    // other in its new state.
    idleSoldier = soldiers(message->soldInfo);
    injuredSoldier = soldiers(message->soldInjured);
    soldierInfoEvent.Invoke(idleSoldier);
    injuredSoldierEvent.Invoke(injuredSoldier);
}

// Merges three lists into one entry per soldier id. `take` is told through a member pointer which
// count to fill. It assigns and does not add, so an id that appears twice in one list keeps the
// later number.
Dict<int, TypedSoldier> PlayerManager::GetAllSoldier() const {
    Dict<int, TypedSoldier> all;
    const facts::SoldierLists soldiers = facts::soldierLists();
    const auto take = [&](const List<Ref<Soldier>>& list, int TypedSoldier::* count) {
        for (const Ref<Soldier>& soldier : list) {
            TypedSoldier& entry = all.GetOrAdd(soldier->soldierId);
            entry.SoldierId = soldier->soldierId;
            entry.*count = soldier->num;
        }
    };
    take(soldiers.injured, &TypedSoldier::Injured);
    take(soldiers.idle, &TypedSoldier::Idle);
    take(soldiers.deployed, &TypedSoldier::Deployed);
    return all;
}

// Leaves the injured out. The merged dictionary is built anew at each call, so code that needs
// many ids does better to call GetAllSoldier once.
int PlayerManager::GetActiveSoldierNumById(int id) const {
    const TypedSoldier soldier = GetAllSoldier().GetOr(id);
    return soldier.Idle + soldier.Deployed;
}

void PlayerManager::OnSCDialog(const Ref<wire::SC_Dialog>& message) { ShowDialog(message); }

Task<> PlayerManager::ShowDialog(Ref<wire::SC_Dialog> message) {
    // Waits out a running battle, checking once a frame, so the dialogue does not open over it.
    // The message is held by value to outlast the wait.
    while (facts::isBattleFighting()) {
        co_await Wait::NextFrame(UICanvasRoot::Instance());
    }
    constexpr int DefaultHero = 10086;
    // Type 1 without a hero gets the default speaker. Any other type without one keeps 0 and
    // reaches the last branch, which names no speaker.
    const int hero = message->type == 1 && message->heroId == 0 ? DefaultHero : message->heroId;
    const int beauty = message->beautyModelId;
    int answer = -1;
    // A dialogue that no table has, or one whose speaker the server named and no table knows, is
    // the server's error, said once, and goes unanswered.
    if (!TabtoyLoaderExtension::ToDialogDefine.FromServer("a dialogue", message->dialogId)) {
        co_return;
    }
    bool shown = true;
    try {
        // A beauty takes precedence: when the message names both, the hero is not shown.
        if (beauty >= 1) {
            answer = co_await UIUtils::ShowDialog(message->dialogId, 0, {ToString(beauty)});
        } else if (hero >= 1) {
            answer = co_await UIUtils::ShowDialog(message->dialogId, 3, {ToString(hero)});
        } else {
            answer = co_await UIUtils::ShowDialog(message->dialogId, 3);
        }
    } catch (const FormatError& error) {
        Log::Error("The server sent a dialogue that cannot be shown: {0}", error.what());
        shown = false;
    }
    if (!shown) {
        co_return;
    }
    ServerConnector::GameSvrMsgSender().Send(
        wire::CS_Dialog{.answerIndex = answer, .type = message->dialogId}, true);
}

void PlayerManager::OnPlayerLevelChange(const Ref<wire::SC_PlayerLevelChange>& message) {
    // A level of 0 is taken as a field that was not sent, and nothing below runs for it.
    if (message->level == 0) {
        Log::Error("mes receive a 'PlayerLevelChange' message without 'Level' field.");
        return;
    }
    TabtoyLoaderExtension::ToPlayerLevelDefine.FromServer("a lord's level", message->level);
    SubmitSDKData();
    const SceneDirector::SceneId scene = SceneDirector::Instance().CurrentScene();
    // The level-up window opens over the city or the world map and in no other scene.
    if (SceneDirector::IsCityScene(scene) || SceneDirector::IsWorldMapScene(scene)) {
        const Handle<GuideManager> guide = FindManager<GuideManager>();
        if (guide && !guide->IsGuideEnd()) {
            return;
        }
        Jumps::Open("OpenPlayerLevelUpWindow", {.texts = {ToString(message->level)}});
    }
    const Ref<AccountInfo> account = SDKManager::accountInfo();
    PlatformInterface::ReportLevel(account ? PlatformInterface::OptionalText(account->UserId)
                                           : PlatformInterface::OptionalText(),
                                   message->level, 0);
}

void PlayerManager::OnMonsterKill(const Ref<wire::SC_KillMonsterLv>& message) {
    // Adds to the records already held, unlike OnFirstAward, which replaces its lists. In these
    // pairs `itemId` is the monster's type and `itemNum` the level.
    for (const Ref<wire::Xiaohao>& kill : message->xiaohao) {
        AddToMonsterLvDic(kill->itemId, kill->itemNum);
    }
}

// Overwrites without comparing, so the server's latest level stands even when it is lower.
void PlayerManager::AddToMonsterLvDic(int bigType, int level) { killMonsterLv.Set(bigType, level); }

void PlayerManager::OnSC_BossNum(const Ref<wire::SC_BossNum>& message) {
    BossNumMes = message;
    OnScBossNumChange.Invoke();
}

int PlayerResourceNum(wire::ItemResType type) {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<ResourceInfoItem> entry = player ? player->ResourceDataDic.GetOr(type) : nullptr;
    // Gives 0 without a manager and for a type not yet received, so callers cannot tell "none"
    // from "not known".
    return entry ? entry->Num() : 0;
}

// Failure comes back as a null reply, which the caller has to check. The stored name is not
// touched here.
Task<Ref<wire::SC_ChangeName>> PlayerManager::ChangeName(std::string name) {
    return Request<wire::SC_ChangeName>(wire::CS_ChangeName{.newName = std::move(name)},
                                        OnFailure::GiveNull);
}

Task<Ref<wire::SC_ChangeSign>> PlayerManager::ChangeSign(std::string sign) {
    return Request<wire::SC_ChangeSign>(wire::CS_ChangeSign{.sign = std::move(sign)},
                                        OnFailure::GiveNull);
}

void PlayerManager::ChangeAvatar(std::string avatar) {
    // The new portrait comes with the profile's push; the reply says nothing more.
    ServerConnector::SendToGameSvr(wire::CS_ChangeAvatar{.avatar = std::move(avatar)})
        .WithPromise(wire::SC_ChangeAvatar::Type.msgId);
}

// BuyVipBox and ClaimVipBox differ just in the message they send, and each gives back the bool of
// NormalRequest.
Task<bool> PlayerManager::BuyVipBox(int level) {
    return UIUtils::NormalRequest(wire::CS_BuyReward{.level = level});
}

Task<bool> PlayerManager::ClaimVipBox(int level) {
    return UIUtils::NormalRequest(wire::CS_DailyReward{.level = level});
}

}  // namespace r47
