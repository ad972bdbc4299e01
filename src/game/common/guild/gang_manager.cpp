/*
 * Keeps the client's copy of the guild state and changes it along two paths. Server messages reach
 * the handlers registered in AddListener, which store the data or only pass it on, and raise
 * events. The request methods send a message and report the outcome; some patch the copy
 * themselves after a success, others rely on a handler having stored the reply already. Code that
 * changes state after a co_await looks the manager up again instead of using this. Badges and
 * facts read the same fields through the callbacks set in OnGameDocInit.
 */
#include "game/common/guild/gang_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "texts/guild.h"
#include "texts/world_ops.h"
#include "ui/badges/badge_facts.h"
#include "ui/badges/red_point_item.h"
#include "ui/badges/red_point_type_utils.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/edition.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/items.h"
#include "ui/utils/requests.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_MANAGER(GangManager);

namespace {

using namespace TabtoyLoaderExtension;

// The two duty numbers that LeaveGang writes into the local copy when the lead changes hands: the
// new leader gets 1 and the player drops to 8.
constexpr int LeaderDuty = 1;
constexpr int MemberDuty = 8;

// Null when no PlayerManager is registered or it has no player data yet, so each caller tests the
// result before reading it.
Ref<wire::PlayerData> Profile() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player ? player->mPlayerData() : nullptr;
}

}  // namespace

// The science table is grouped once here, by stage and then by id, which lets IsLock walk a whole
// stage directly. Rows 11 and 12 of stage 1 and row 21 of stage 2 become {1: {11, 12}, 2: {21}}.
// Init leaves scienceDefs alone because it comes from configuration and not from the guild.
GangManager::GangManager() {
    Init();
    for (const Ref<GangScienceDefine>& row : TabtoyLoader::Config().GangScience) {
        scienceDefs.GetOrAdd(row->stage).Set(row->id, row);
    }
}

void GangManager::OnGameDocInit() {
    // These callbacks read the fields at the time they are asked. No value, as opposed to 0, tells
    // the badge that the server has not sent the house yet; guildDuty does the same for the active
    // info.
    badges::guildSalary.Answer({this, [this]() -> std::optional<int> {
                                    return gangHouseData ? std::optional(gangHouseData->salary)
                                                         : std::nullopt;
                                }});
    badges::guildDuty.Answer({this, [this]() -> std::optional<int> {
                                  return activeInfo ? std::optional(activeInfo->duty)
                                                    : std::nullopt;
                              }});
    badges::guildScienceDonations.Answer(
        {this, [this] { return std::pair(scienceDonateCur, scienceDonateMax); }});
    badges::guildHelpCount.Answer({this, [this] { return gangHelpCount; }});
    // The fund is one entry among the house's resources, picked by its item id. A missing house
    // and a house without that entry both read as 0.
    facts::guildFund.Answer({this, [this] {
                                 const Ref<wire::GangRes> fund =
                                     gangHouseData ? gangHouseData->stone.Find([](const auto& res) {
                                         return res && res->itemId == UIUtils::GangFundId;
                                     })
                                                   : nullptr;
                                 return fund ? fund->itemNum : 0;
                             }});
    using namespace RedPointTypeUtils;
    // GangHelp needs its qualifier: inside this class the plain name finds the member function
    // GangHelp before the badge constant that the using directive brings in.
    const List<int> guildBadges = {GANG_SALRY, GANG_APPLY, GANG_KEJI, RedPointTypeUtils::GangHelp,
                                   GangMainBtn};
    // Each of the eight events below is tied to the same five badges, since one change can affect
    // several of them. A new field behind a guild badge needs its change announced by one of these
    // events.
    RedPointItem::Follow(this, OnGangHelpInfoChange, guildBadges);
    RedPointItem::Follow(this, OnScienceChange, guildBadges);
    RedPointItem::Follow(this, OnGangHouseChange, guildBadges);
    RedPointItem::Follow(this, OnGangMainDataChange, guildBadges);
    RedPointItem::Follow(this, OnGangHelpCountChange, guildBadges);
    RedPointItem::Follow(this, OnApplyListChange, guildBadges);
    RedPointItem::Follow(this, OnGangActiveInfoChange, guildBadges);
    RedPointItem::Follow(this, OnGangChange, guildBadges);
}

// Runs at construction and again from ResetGang when the player leaves a guild. It raises no
// event, so whoever resets later has to announce it. Dropping gangBossRewards loses nothing, as
// GetGangBossRewards parses the rows again on demand.
void GangManager::Init() {
    gangSideDic.Clear();
    historyList.Clear();
    applyList.Clear();
    memberList.Clear();
    gangScienceList.Clear();
    gangBossRewards.Clear();
    BossRecordList.Clear();
    scienceDonateCur = 0;
    scienceDonateMax = 0;
    helpInfo = nullptr;
    gangHouseData = nullptr;
    activeInfo = nullptr;
}

// The id decides and not the stored name, because OnSC_GangMain sets the id to 0 for a message
// without a guild but leaves the old name in the profile.
std::string GangManager::GangName() const {
    const Ref<wire::PlayerData> profile = Profile();
    if (!profile || profile->gangId < 1) {
        return Localized(Texts::OpsCardNoGuild);
    }
    return profile->gangName;
}

// False before the first page has come as well, so a false result does not prove that there is a
// page to continue from.
bool GangManager::listEnd() const { return GangAllJoin && GangAllJoin->end == 1; }

int GangManager::GetGangDuty() const { return activeInfo ? activeInfo->duty : 0; }

Ref<GangDutyDefine> GangManager::DutyRights(int duty) { return ToGangDutyDefine.Find(duty); }

// The active info wins; the main data's duty is used only while there is none, and with neither
// the lookup is made for duty 0.
Ref<GangDutyDefine> GangManager::MyRights() const {
    const int duty = activeInfo ? activeInfo->duty : (mainData ? mainData->duty : 0);
    return DutyRights(duty);
}

// Stage `kind` is locked while any science of stage kind - 1 is below its maximum. For kind 3 the
// rows of stage 2 are checked: a row with maxLevel 5 locks stage 3 at level 4 and no longer at
// level 5. A stage with nothing configured before it, such as the first, is open.
bool GangManager::IsLock(int kind) const {
    const Dict<int, Ref<GangScienceDefine>>* stage = scienceDefs.Find(kind - 1);
    if (!stage) {
        return false;
    }
    for (const auto& [id, row] : *stage) {
        const Ref<wire::GangScience>* science = gangScienceList.Find(id);
        // A science that the server has not listed counts as unfinished, the same as one below its
        // maximum.
        if (!science || (*science)->lv < row->maxLevel) {
            return true;
        }
    }
    return false;
}

// Raises the level in the shared record without asking the server, so level 3 becomes 4 and the
// end time is cleared. An unknown id changes nothing and raises no event. The next
// OnSC_GangScienceOne or GetGangScienceList replaces the record with the server's.
void GangManager::SetScienceData(int id) {
    if (const Ref<wire::GangScience>* science = gangScienceList.Find(id)) {
        ++(*science)->lv;
        (*science)->endTime = 0;
        OnScienceChange.Invoke();
    }
}

// The player is recognised by name, not by id, and names are also what the recipients carry.
List<Ref<wire::MailPlayerInfo>> GangManager::GetGangMailLists() const {
    const Ref<wire::PlayerData> profile = Profile();
    const std::string own = profile ? profile->name : std::string();
    List<Ref<wire::MailPlayerInfo>> recipients;
    for (const auto& [id, member] : memberList) {
        if (member && member->name != own) {
            recipients.Add(
                Share(wire::MailPlayerInfo{.playerName = member->name, .head = member->head}));
        }
    }
    return recipients;
}

// Parsed rewards are kept by boss id until Init clears them. An unknown boss is not cached, so it
// is looked up again on every call.
Ref<RankRewards> GangManager::GetGangBossRewards(int bossId) {
    if (const Ref<RankRewards>* cached = gangBossRewards.Find(bossId)) {
        return *cached;
    }
    const Ref<GangBossDefine> row = ToGangBossDefine.Find(bossId);
    if (!row) {
        return nullptr;
    }
    return gangBossRewards.Add(bossId, New<RankRewards>(row->awards));
}

// Besides unasked pushes, these registrations serve replies: GetApplyList, GetGangHouse, Donate
// and Learn do not store what they receive and count on the handler here to have done it. Removing
// a line would leave such a request successful with old data.
void GangManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_GangMain.Add(this, &GangManager::OnSC_GangMain);
    dispatcher.onSC_GangAllJoinOne.Add(this, &GangManager::OnSC_GangAllJoinOne);
    dispatcher.onSC_GangJoinSuccess.Add(this, &GangManager::OnSC_GangJoinSuccess);
    dispatcher.onSC_GangApplyList.Add(this, &GangManager::OnSC_GangApplyList);
    dispatcher.onSC_GangUnitInfo.Add(this, &GangManager::OnSC_GangUnitInfo);
    dispatcher.onSC_GangScienceOne.Add(this, &GangManager::OnSC_GangScienceOne);
    dispatcher.onSC_GangBeKick.Add(this, &GangManager::OnSC_GangBeKick);
    dispatcher.onSC_GangHouse.Add(this, &GangManager::OnSC_GangHouse);
    dispatcher.onSC_GangHelpInfo.Add(this, &GangManager::OnSC_GangHelpInfo);
    dispatcher.onSC_GangHelpSize.Add(this, &GangManager::OnSC_GangHelpSize);
    dispatcher.onSC_GangActiveInfo.Add(this, &GangManager::OnSC_GangActiveInfo);
    dispatcher.onSC_GangBossInfo.Add(this, &GangManager::OnSC_GangBossInfo);
    dispatcher.onSC_GangCastlePanel.Add(this, &GangManager::OnSC_GangCastlePanel);
    dispatcher.onSC_GangCastleArmys.Add(this, &GangManager::OnSC_GangCastleArmys);
}

// Spreads one message over three places: mainData, the player's profile and activeInfo. A message
// without a guild stands for guild id 0. All three are written before the events, so listeners
// find them in agreement.
void GangManager::OnSC_GangMain(const Ref<wire::SC_GangMain>& message) {
    mainData = message;
    const std::int64_t gangId = message->gang ? message->gang->gangId : 0;
    if (const Ref<wire::PlayerData> profile = Profile()) {
        profile->gangId = gangId;
        if (message->gang) {
            profile->gangName = message->gang->name;
        }
    }
    // Init drops activeInfo, so main data may come first and needs a blank one to write to. When
    // one exists only its guild id and duty are overwritten, and its other fields stay.
    if (!activeInfo) {
        activeInfo = Share(wire::SC_GangActiveInfo{});
    }
    activeInfo->gangId = gangId;
    activeInfo->duty = message->duty;
    OnGangMainDataChange.Invoke();
    OnGangChange.Invoke();
}

// Replaces the guild's entry or adds it, without touching the paging state that GetGangLists
// keeps. The event is raised even for a message without a guild.
void GangManager::OnSC_GangAllJoinOne(const Ref<wire::SC_GangAllJoinOne>& message) {
    if (message->gang) {
        gangSideDic.Set(message->gang->gangId, message->gang);
    }
    OnJoinListChange.Invoke();
}

void GangManager::OnSC_GangJoinSuccess(const Ref<wire::SC_GangJoinSuccess>&) {
    OnJoinSuccess.Invoke();
    UIUtils::UnlockAchievement(LeaderboardEventEnum::FirstJoinGang);
}

void GangManager::OnSC_GangApplyList(const Ref<wire::SC_GangApplyList>& message) {
    // The new list is built aside and moved in only when complete. With player ids 5, 7, 5 the
    // third entry ends the method, and applyList keeps its former content without an event.
    Dict<std::int64_t, Ref<wire::GangApplyList>> applications;
    for (const Ref<wire::GangApplyList>& application : message->infos) {
        if (!application) {
            continue;
        }
        // A player named twice refuses the whole list, said as the server's error.
        if (applications.ContainsKey(application->playerId)) {
            Log::Error("The server sent the guild's applications with a player twice: {0}",
                       application->playerId);
            return;
        }
        applications.Add(application->playerId, application);
    }
    applyList = std::move(applications);
    OnApplyListChange.Invoke();
}

// Updates or adds a single member. An entry without a positive player id is dropped, as it would
// otherwise sit in memberList under a key that no player has.
void GangManager::OnSC_GangUnitInfo(const Ref<wire::SC_GangUnitInfo>& message) {
    if (!message->usal || message->usal->playerId <= 0) {
        return;
    }
    memberList.Set(message->usal->playerId, message->usal);
    OnMemberChange.Invoke();
}

// The donation counters are taken even when the message carries no science, so they can change on
// their own.
void GangManager::OnSC_GangScienceOne(const Ref<wire::SC_GangScienceOne>& message) {
    scienceDonateCur = message->jxNum;
    scienceDonateMax = message->jxMax;
    if (message->science) {
        gangScienceList.Set(message->science->id, message->science);
    }
    OnScienceChange.Invoke();
}

// Clears the profile and the guild state but raises nothing; OnSC_GangBeKick and GangQuit announce
// the change afterwards, each in its own order.
void GangManager::ResetGang() {
    if (const Ref<wire::PlayerData> profile = Profile()) {
        profile->gangId = 0;
        profile->gangName.clear();
    }
    Init();
}

void GangManager::OnSC_GangBeKick(const Ref<wire::SC_GangBeKick>&) {
    // The reset comes before the tip and the events, so listeners already see the player without a
    // guild.
    ResetGang();
    UIUtils::SimpleTips(Localized(Texts::GangBeKicked), 0.6F, 1.2F);
    OnGangLeft.Invoke();
    OnBeKick.Invoke();
    OnGangChange.Invoke();
}

void GangManager::OnSC_GangHouse(const Ref<wire::SC_GangHouse>& message) {
    gangHouseData = message;
    OnGangHouseChange.Invoke();
}

// The count is taken from the other members' requests in the message, so it always matches the
// helpInfo stored beside it. It is set before both events because the help badge reads it through
// its callback.
void GangManager::OnSC_GangHelpInfo(const Ref<wire::SC_GangHelpInfo>& message) {
    helpInfo = message;
    gangHelpCount = message->otherInfo.Count();
    OnGangHelpCountChange.Invoke(gangHelpCount);
    OnGangHelpInfoChange.Invoke();
}

void GangManager::OnSC_GangHelpSize(const Ref<wire::SC_GangHelpSize>& message) {
    // Compared before the count is overwritten. With 3 stored and 5 received, the dirty event says
    // that the detailed list in helpInfo no longer fits; an equal number raises only the count
    // event. The message brings no details, so helpInfo stays as it is.
    if (message->num != gangHelpCount) {
        OnGangHelpInfoDirtyChange.Invoke();
    }
    gangHelpCount = message->num;
    OnGangHelpCountChange.Invoke(message->num);
}

// Replaces the whole record, including the one that OnSC_GangMain may have made or changed.
// Whichever of the two messages comes last decides the duty.
void GangManager::OnSC_GangActiveInfo(const Ref<wire::SC_GangActiveInfo>& message) {
    activeInfo = message;
    OnGangActiveInfoChange.Invoke();
}

// Only passed on to listeners; gangBossData is written by GetGangBoss from its own reply.
void GangManager::OnSC_GangBossInfo(const Ref<wire::SC_GangBossInfo>& message) {
    OnGangBossCalled.Invoke(message);
}

void GangManager::OnSC_GangCastlePanel(const Ref<wire::SC_GangCastlePanel>& message) {
    // A panel without its castle is passed on, and never kept as the player's own.
    if (activeInfo && message->base && message->base->gangId == activeInfo->gangId) {
        gangFlagData = message;
    }
    OnGangFlagPanelChange.Invoke(message);
}

void GangManager::OnSC_GangCastleArmys(const Ref<wire::SC_GangCastleArmys>& message) {
    OnGangCastleArmyChange.Invoke(message);
}

// Neither task is awaited, so this returns without waiting for the server, and the tasks
// themselves tell the player of a failure.
void GangManager::EnterGangWindow(bool joined) {
    if (joined) {
        ToGangMain();
    } else {
        ToGangJoin();
    }
}

Task<> GangManager::ToGangMain() {
    const Ref<wire::SC_GangMain> reply = co_await GangMain();
    if (!reply) {
        UIUtils::SimpleTips(Localized(Texts::GangMainFailed));
        co_return;
    }
    Jumps::Open("OpenGangWindow", {.record = reply});
}

Task<> GangManager::ToGangJoin() {
    // Forces a fresh list with these conditions. GetGangListsOther passes the same ones, which is
    // what lets it go on to the next page.
    if (!co_await GetGangLists(true, 2, 0, 0, 0, 0, "")) {
        UIUtils::SimpleTips(Localized(Texts::GangListFailed));
        co_return;
    }
    Jumps::Open("OpenGangJoinWindow");
}

// Requests

Task<Ref<wire::SC_GangMain>> GangManager::GangMain() {
    return Request<wire::SC_GangMain>(wire::CS_GangMain{}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_GangMain>> GangManager::GangLvUp() {
    return Request<wire::SC_GangMain>(wire::CS_GangLvUp{}, OnFailure::GiveNull);
}

Task<bool> GangManager::CreateGang(Ref<wire::FlagData> flag, std::string name,
                                   std::string shortName, std::string content) {
    return UIUtils::NormalRequest(wire::CS_GangCreate{.flag = std::move(flag),
                                                      .name = std::move(name),
                                                      .nameSimple = std::move(shortName),
                                                      .noticeSide = std::move(content)});
}

Task<bool> GangManager::ModifyName(std::string name, std::string shortName) {
    return UIUtils::NormalRequest(
        wire::CS_GangModifyName{.name = std::move(name), .nameSimple = std::move(shortName)});
}

Task<bool> GangManager::JoinGang(std::int64_t id, int oper) {
    return UIUtils::NormalRequest(wire::CS_GangApplyJoin{.gangId = id, .oper = oper});
}

Task<Ref<wire::SC_GangApplyFast>> GangManager::OneKeyJoinGang() {
    return Request<wire::SC_GangApplyFast>(wire::CS_GangApplyFast{}, OnFailure::GiveNull);
}

Task<bool> GangManager::GetJoinLimit(int level, int power, int autoJoin, std::string content) {
    // A reply is stored in joinLimit whether the call changed the conditions or only read them.
    const Ref<wire::SC_GangJoinLimit> reply = co_await Request<wire::SC_GangJoinLimit>(
        wire::CS_GangJoinLimit{
            .level = level, .power = power, .autoJion = autoJoin, .noticeSide = content},
        OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    Manager<GangManager>().joinLimit = reply;
    co_return true;
}

Task<bool> GangManager::GetApplyList() {
    const Ref<wire::SC_GangApplyList> reply =
        co_await Request<wire::SC_GangApplyList>(wire::CS_GangApplyList{}, OnFailure::GiveNull);
    // The push handler has already put the list in place.
    co_return reply != nullptr;
}

Task<bool> GangManager::ApplyOper(std::int64_t id, int oper) {
    if (!co_await UIUtils::NormalRequest(wire::CS_GangApplyOper{.playerId = id, .oper = oper})) {
        co_return false;
    }
    // The applicant leaves the list whether accepted or refused. No event is raised, so the caller
    // has to refresh its view from the result.
    Manager<GangManager>().applyList.Remove(id);
    co_return true;
}

Task<bool> GangManager::OneKetRefuse() { return UIUtils::NormalRequest(wire::CS_GangAgreeFast{}); }

Task<bool> GangManager::GetMemberList() {
    const Ref<wire::SC_GangUnits> reply =
        co_await Request<wire::SC_GangUnits>(wire::CS_GangUnits{}, OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    GangManager& self = Manager<GangManager>();
    // Built aside and moved in whole, so members who have left disappear. Unlike the application
    // list, a player named twice is accepted and the later entry wins.
    Dict<std::int64_t, Ref<wire::GangUnitMsg>> members;
    for (const Ref<wire::GangUnitMsg>& unit : reply->units) {
        if (!unit) {
            continue;
        }
        members.Set(unit->playerId, unit);
    }
    self.memberList = std::move(members);
    self.memberRefreshTime = reply->nextRefTime;
    co_return true;
}

Task<Ref<wire::SC_GangUnitInfo>> GangManager::GetMemberInfo(std::int64_t id) {
    return Request<wire::SC_GangUnitInfo>(wire::CS_GangUnitInfo{.playerId = id},
                                          OnFailure::GiveNull);
}

Task<bool> GangManager::GangMemberKick(std::int64_t id) {
    if (!co_await UIUtils::NormalRequest(wire::CS_GangKick{.playerId = id})) {
        co_return false;
    }
    // Removed locally so that the list is right without asking for it again; without this the
    // member would stay until the next GetMemberList.
    Manager<GangManager>().memberList.Remove(id);
    co_return true;
}

Task<bool> GangManager::GangSetDuty(std::int64_t id, int duty) {
    if (!co_await UIUtils::NormalRequest(wire::CS_GangDutyGive{.playerId = id, .duty = duty})) {
        co_return false;
    }
    // A member that the list lacks keeps the server's success all the same.
    if (const Ref<wire::GangUnitMsg>* member = Manager<GangManager>().memberList.Find(id)) {
        (*member)->duty = duty;
    }
    co_return true;
}

// The server's answer is a plain success, so the handover is copied by hand into the new leader's
// row, the player's own row and the main data. Either row may be missing from memberList, and the
// rest is still updated. `name` is taken by value because it is needed after the wait.
Task<bool> GangManager::LeaveGang(std::int64_t id, std::string name) {
    if (!co_await UIUtils::NormalRequest(wire::CS_GangLeaveWork{.playerId = id})) {
        co_return false;
    }
    GangManager& self = Manager<GangManager>();
    if (const Ref<wire::GangUnitMsg>* heir = self.memberList.Find(id)) {
        (*heir)->duty = LeaderDuty;
    }
    if (const Ref<wire::PlayerData> profile = Profile()) {
        if (const Ref<wire::GangUnitMsg>* own = self.memberList.Find(profile->id)) {
            (*own)->duty = MemberDuty;
        }
    }
    if (self.mainData) {
        self.mainData->duty = MemberDuty;
        if (self.mainData->gang) {
            self.mainData->gang->headId = id;
            self.mainData->gang->headName = name;
        }
    }
    self.OnGangMainDataChange.Invoke();
    co_return true;
}

Task<bool> GangManager::GangQuit() {
    if (!co_await UIUtils::NormalRequest(wire::CS_GangQuit{})) {
        co_return false;
    }
    // The state is cleared before the events, as for a kick, but here OnGangChange comes before
    // OnGangLeft. OnBeKick is not raised.
    GangManager& self = Manager<GangManager>();
    self.ResetGang();
    self.OnGangChange.Invoke();
    self.OnGangLeft.Invoke();
    co_return true;
}

Task<bool> GangManager::ModifyFlag(Ref<wire::FlagData> flag) {
    return UIUtils::NormalRequest(wire::CS_GangModifyFalg{.flag = std::move(flag)});
}

Task<bool> GangManager::ModifyNotice(std::string notice) {
    // The text is copied into the request and not moved, because it is written into the main data
    // once the server has agreed.
    if (!co_await UIUtils::NormalRequest(wire::CS_GangModifyNotice{.notice = notice})) {
        co_return false;
    }
    // The const reference still allows the write below: it protects the manager's own fields, not
    // the record that mainData points to.
    const GangManager& self = Manager<GangManager>();
    if (self.mainData && self.mainData->gang) {
        self.mainData->gang->notice = notice;
    }
    co_return true;
}

Task<bool> GangManager::GetHistory(int index) { return FollowRecord(false, index); }

Task<bool> GangManager::GetBossRecord(int index) { return FollowRecord(true, index); }

// Requests page after page, each time with the lastIdx of the page before, until a page has end
// equal to 1. The two kinds of record differ only in their message types and in the list they are
// appended to.
Task<bool> GangManager::FollowRecord(bool boss, int index) {
    HashSet<int> asked;
    for (int page = 0; page < MaxRecordPages; ++page) {
        // An index asked for twice would bring the same pages for ever. Starting at 0, a first
        // reply with lastIdx 20 leads to a request for 20; if that one answers 20 again, the third
        // pass stops here before sending anything.
        if (!asked.Add(index)) {
            Log::Warning("The server sent a record whose pages go round: {0}", index);
            co_return false;
        }
        List<Ref<wire::GangHistory>> entries;
        int end = 0;
        int lastIdx = 0;
        if (boss) {
            const Ref<wire::SC_GangBossRecord> reply = co_await Request<wire::SC_GangBossRecord>(
                wire::CS_GangBossRecord{.idx = index}, OnFailure::GiveNull);
            if (!reply) {
                co_return false;
            }
            entries = reply->history;
            end = reply->end;
            lastIdx = reply->lastIdx;
        } else {
            const Ref<wire::SC_GangHistory> reply = co_await Request<wire::SC_GangHistory>(
                wire::CS_GangHistory{.idx = index}, OnFailure::GiveNull);
            if (!reply) {
                co_return false;
            }
            entries = reply->history;
            end = reply->end;
            lastIdx = reply->lastIdx;
        }
        GangManager& self = Manager<GangManager>();
        (boss ? self.BossRecordList : self.historyList).AddRange(entries);
        if (end == 1) {
            co_return true;
        }
        index = lastIdx;
    }
    // Reached when 100 pages have come with distinct indexes and none was marked as the last.
    Log::Warning("The server sent a record of more than {0} pages", MaxRecordPages);
    co_return false;
}

Task<bool> GangManager::GetGangLists(bool regain, int apply, int minPower, int maxPower,
                                     int minLevel, int maxlevel, std::string name) {
    // Unchanged conditions, whatever the name, go on from the last page; the first load of the
    // list asks to start again itself.
    if (!regain) {
        // Any changed condition, the name included, makes the old page index meaningless, so the
        // list starts again. So does the absence of a loaded page.
        regain = apply != condition_apply || minPower != condition_minPower ||
                 maxPower != condition_maxPower || minLevel != condition_minLevel ||
                 maxlevel != condition_maxLevel || name != condition_Name || !GangAllJoin;
    }
    condition_apply = apply;
    condition_minPower = minPower;
    condition_maxPower = maxPower;
    condition_minLevel = minLevel;
    condition_maxLevel = maxlevel;
    condition_Name = name;
    // The last page is already here, so the request is spared and the call still counts as a
    // success.
    if (!regain && listEnd()) {
        co_return true;
    }
    if (regain) {
        gangSideDic.Clear();
    }
    // Reading lastIdx needs a loaded page, and there is one: the test above turns regain on
    // whenever GangAllJoin is null. A fresh start asks from index 0, a continuation from where the
    // last page ended.
    const Ref<wire::SC_GangAllJoin> reply = co_await Request<wire::SC_GangAllJoin>(
        wire::CS_GangAllJoin{.idx = regain ? 0 : GangAllJoin->lastIdx,
                             .apply = apply,
                             .minPower = minPower,
                             .maxPower = maxPower,
                             .minLevel = minLevel,
                             .maxlevel = maxlevel,
                             .name = name},
        OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    GangManager& self = Manager<GangManager>();
    self.GangAllJoin = reply;
    // Entries are set by guild id, so a guild that shows up on two pages keeps one entry with the
    // later data.
    for (const Ref<wire::GangBaseSideInfo>& gang : reply->gangs) {
        if (!gang) {
            continue;
        }
        self.gangSideDic.Set(gang->gangId, gang);
    }
    co_return true;
}

Task<bool> GangManager::GetGangListsOther() {
    // False covers three cases: no first page yet, no page left, or a failed request.
    // OnGangOtherLoad is raised only when the load succeeded.
    if (!GangAllJoin || GangAllJoin->end == 1) {
        co_return false;
    }
    if (!co_await GetGangLists(false, 2, 0, 0, 0, 0, "")) {
        co_return false;
    }
    Manager<GangManager>().OnGangOtherLoad.Invoke();
    co_return true;
}

Task<bool> GangManager::GetGangHouse() {
    const Ref<wire::SC_GangHouse> reply =
        co_await Request<wire::SC_GangHouse>(wire::CS_GangHouse{}, OnFailure::GiveNull);
    // True says only that a reply came; gangHouseData itself is written by OnSC_GangHouse.
    co_return reply != nullptr;
}

Task<bool> GangManager::GetSalary() {
    if (!co_await UIUtils::NormalRequest(wire::CS_GangSalary{})) {
        co_return false;
    }
    // The cached house is changed in place so that the salary badge's callback gives the new value
    // without another house request.
    const GangManager& self = Manager<GangManager>();
    if (self.gangHouseData) {
        self.gangHouseData->salary = 2;
    }
    co_return true;
}

Task<bool> GangManager::GetGangScienceList() {
    const Ref<wire::SC_GangScience> reply =
        co_await Request<wire::SC_GangScience>(wire::CS_GangScience{}, OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    GangManager& self = Manager<GangManager>();
    self.scienceDonateCur = reply->jxNum;
    self.scienceDonateMax = reply->jxMax;
    // The reply is the full list, so the old entries go first; OnSC_GangScienceOne, by contrast,
    // replaces a single one.
    self.gangScienceList.Clear();
    for (const Ref<wire::GangScience>& science : reply->sciences) {
        if (!science) {
            continue;
        }
        self.gangScienceList.Set(science->id, science);
    }
    co_return true;
}

Task<bool> GangManager::Donate(int id, int type) {
    const Ref<wire::SC_GangScienceOne> reply = co_await Request<wire::SC_GangScienceOne>(
        wire::CS_GangScienceJx{.id = id, .type = type}, OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    // The push handler has put the science in place; the window learns of it once more.
    Manager<GangManager>().OnScienceChange.Invoke();
    co_return true;
}

Task<bool> GangManager::Learn(int id) {
    const Ref<wire::SC_GangScienceOne> reply = co_await Request<wire::SC_GangScienceOne>(
        wire::CS_GangScienceLearn{.id = id}, OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    // As in Donate, the science was stored by OnSC_GangScienceOne, and this raises the event again
    // after the reply.
    Manager<GangManager>().OnScienceChange.Invoke();
    co_return true;
}

Task<bool> GangManager::GetHelpInfo() {
    const Ref<wire::SC_GangHelpInfo> reply =
        co_await Request<wire::SC_GangHelpInfo>(wire::CS_GangHelpInfo{}, OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    // OnSC_GangHelpInfo has set the count from the reply, and it is announced once more from the
    // stored value.
    GangManager& self = Manager<GangManager>();
    self.OnGangHelpCountChange.Invoke(self.gangHelpCount);
    co_return true;
}

Task<bool> GangManager::GangHelp(int oper, std::int64_t playerId, int type, int id) {
    return UIUtils::NormalRequest(
        wire::CS_GangHelp{.oper = oper, .playerId = playerId, .type = type, .id = id});
}

Task<bool> GangManager::BuyGangFund(int goodId) {
    return UIUtils::NormalRequest(wire::CS_GangBuyFund{.goodsId = goodId});
}

Task<Ref<wire::SC_GangBuyFundRecord>> GangManager::GetShoppingRecord() {
    return Request<wire::SC_GangBuyFundRecord>(wire::CS_GangBuyFundRecord{}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_GangBossInfo>> GangManager::GetGangBoss() {
    const Ref<wire::SC_GangBossInfo> reply =
        co_await Request<wire::SC_GangBossInfo>(wire::CS_GangBossInfo{}, OnFailure::GiveNull);
    // A failed request keeps the boss data of an earlier reply, while the caller receives null.
    if (reply) {
        Manager<GangManager>().gangBossData = reply;
    }
    co_return reply;
}

Task<bool> GangManager::CallBoss(int id) {
    return UIUtils::NormalRequest(wire::CS_GangCallBoss{.modelId = id});
}

Task<Ref<wire::SC_GangCastlePanel>> GangManager::GetGangFlagPanel(std::int64_t gangId) {
    // Guild id 0 is replaced by the id in the profile. Without a profile the request goes out with
    // 0.
    if (gangId == 0) {
        const Ref<wire::PlayerData> profile = Profile();
        gangId = profile ? profile->gangId : 0;
    }
    // The push handler keeps the player's own panel.
    return Request<wire::SC_GangCastlePanel>(wire::CS_GangCastlePanel{.gangId = gangId},
                                             OnFailure::GiveNull);
}

Task<bool> GangManager::AddFlagExp() { return UIUtils::NormalRequest(wire::CS_GangCastleAddExp{}); }

Task<bool> GangManager::OpenShield() {
    return UIUtils::NormalRequest(wire::CS_GangCastleOpenShield{});
}

Task<bool> GangManager::CreateCastle(int x, int y, int isBuild) {
    return UIUtils::NormalRequest(
        wire::CS_GangCastleBuild{.posx = x, .posy = y, .isBuild = isBuild});
}

Task<Ref<wire::SC_GangCastleArmys>> GangManager::GetCastleArmy() {
    return Request<wire::SC_GangCastleArmys>(wire::CS_GangCastleArmys{}, OnFailure::GiveNull);
}

}  // namespace r47
