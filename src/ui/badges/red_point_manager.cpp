/*
 * Decides whether each badge is on, from the states that the server reported, the facts that
 * features answer and the script slots. A report is stored in points_ and raised through
 * OnPointChange; a listening item then calls GetOrCreatePointData, which works the type out
 * through GetRedPointEnable and stores the result. The group badges read the stored points of
 * their members, so a member counts only once it has been reported or looked up.
 */
#include "ui/badges/red_point_manager.h"

#include "app/manager_registry.h"
#include "config/tables/activities.h"
#include "config/tables/guild.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/script/script_slots.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/ui.h"
#include "ui/badges/badge_facts.h"
#include "ui/badges/red_point_type_utils.h"
#include "ui/unlock/ui_btn_unlock_utils.h"
#include "ui/utils/activities.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_MANAGER(RedPointManager);

namespace {

using namespace RedPointTypeUtils;

// The city functions that some badges wait for: a locked button shows no badge.
constexpr int MailUnlockId = 3;
constexpr int WorldTrendUnlockId = 8;
constexpr int WishPoolUnlockId = 26;
constexpr int FreeFundUnlockId = 28;

// The quest types and achievement kinds that badges count.
enum QuestType { MainQuest = 1, DailyQuest, RandomQuest, GuildTeamQuest, GuildCityQuest };
// The values of both enums go to the facts as plain numbers, which start at 1 in this order.
// Reordering the names would make a badge count another type.
enum HonorType { ArmyHonor = 1, DevelopHonor, AssistantHonor };
constexpr int GuildAchievementKind = 4;

// The activity centre's badges and the Activity rows that open them.
constexpr std::pair<int, int> ActivityBadges[] = {
    {FAMOUS_NUM, 1}, {ESCORT_NUM, 2}, {ESCORT_GANG, 4}, {WAIDI_EVENT, 20}, {CITY_ZF, 9}};

// Compared with the panelType of the Activity rows, so the numbers must match the table.
enum PanelType { DailyPanel = 1, TimeLimitPanel };

// The types that group others, in the order in which a report raises them.
List<int> ParentsOf(int type) {
    List<int> parents;
    const auto among = [type](std::initializer_list<int> types) {
        return std::find(types.begin(), types.end(), type) != types.end();
    };
    if (type >= FAMOUS_NUM && type <= CITY_ZF) {
        parents.Add(ActivityMainBtn);
    }
    if (type >= GANG_QUESTS && type <= GANG_KEJI) {
        parents.Add(GangMainBtn);
    }
    if (among({WORLDTREND_REWARD, WORLDTREND_ACTIVE})) {
        parents.AddRange({WorldTrend, ActivityOutBtn});
    }
    if (among({EVERY_SGIN, DIAL_DARM, BANDIT, PRAY, YUE_KA, ZCJB})) {
        parents.Add(DailyActivity);
    }
    if (among({QIUXIANRUOKE, LEIJI_CHONGZHI, XIAOFEI_YOULI, SEVEN_TAR, WELLBEING, FUND})) {
        parents.Add(TimeLimitActivity);
    }
    if (among({GUANZHI_FL, GUANZHI_UP})) {
        parents.Add(GUANZHI_BTN);
    }
    if (among({WORLDTREND_ACTIVE, Achieve})) {
        parents.Add(Playing);
    }
    if (type == Military) {
        parents.Add(FreeFund);
    }
    return parents;
}

bool ActivityRowPasses(int id) {
    // An id that the table lacks does not pass, so its badge stays off.
    const Ref<ActivityDefine> row = TabtoyLoaderExtension::ToActivityDefine.Find(id);
    return row && RedPointManager::GetActivityActive(row);
}

}  // namespace

void RedPointManager::AskFor(int type) { AskFor(List<int>{type}); }

void RedPointManager::AskFor(const List<int>& types) {
    ServerConnector::SendToGameSvr(wire::CS_getRedPointState{.redPointType = types}, true);
}

Task<> RedPointManager::AskForAll() {
    co_await badges::askPrayInfo();
    co_await badges::askTitlePanel();
    // One request with None stands for all badges. It goes out only after both facts have
    // finished.
    AskFor(None);
}

void RedPointManager::SetPoint(int type, int state, bool click) {
    // An existing point is changed in place, so whoever holds its Ref sees the new state, and its
    // clickDisapear is kept. No event is raised here; that is left to the caller.
    if (const Ref<RedPointData> point = GetPointData(type)) {
        point->state = state;
        point->clicked = click;
    } else {
        points_.Add(type, Share(RedPointData{.Type = type, .state = state, .clicked = click}));
    }
}

void RedPointManager::SetPointState(int type, int state) {
    const Ref<RedPointData> old = GetPointData(type);
    // A click survives a new look while the badge stays on, but not a spell of being off. A
    // clicked point at state 1 that is worked out as 1 remains clicked; worked out as 0 and later
    // as 1, it finds the old state 0 and starts unclicked.
    SetPoint(type, state, old && old->state != 0 && old->clicked);
}

// The click is stored whether or not the badge hides on one; the item decides that when it shows
// itself. For a type without a stored point nothing is recorded and no event is raised.
void RedPointManager::SetPointClick(int type, bool click, bool /*clickDisapear*/) {
    if (const Ref<RedPointData> point = GetPointData(type)) {
        point->clicked = click;
        OnPointChange.Invoke(type);
    }
}

bool RedPointManager::GetBoolByType(int type) const {
    const Ref<RedPointData> point = GetPointData(type);
    return point && point->state == 1;
}

// The group badges read their members through this one, so a clicked member no longer lights its
// group.
bool RedPointManager::GetBoolByTypeWithClick(int type) const {
    const Ref<RedPointData> point = GetPointData(type);
    return point && point->state == 1 && !point->clicked;
}

Task<Ref<RedPointData>> RedPointManager::GetOrCreatePointData(int type) {
    const bool enable = co_await GetRedPointEnable(type);
    // The result replaces the reported state. A check that reads its own point, such as
    // GetWorldReward, therefore stays false after a first false until the point is set again, as
    // the next report does.
    SetPointState(type, enable ? 1 : 0);
    co_return GetPointData(type);
}

void RedPointManager::OnRedPoints(const Ref<wire::SC_getRedPointState>& message) {
    if (!message) {
        return;
    }
    for (const Ref<wire::RedPointState>& entry : message->states) {
        const int type = entry->redPointType;
        // Stored before the events go out, because the listeners look the type up again. A report
        // also clears the click, so a badge that the player had dismissed can show anew.
        SetPoint(type, entry->state, false);
        OnPointChange.Invoke(type);
        // Parents come after their member, since their state is worked out from its stored point.
        for (const int parent : ParentsOf(type)) {
            OnPointChange.Invoke(parent);
        }
        OnRedPoints_HotFix(type);
    }
}

void RedPointManager::OnRedPoints_HotFix(int type) {
    // Without a script the type is raised once more, after its parents.
    if (!ScriptSlots::Run("RedPointManager.OnRedPoints_HotFix", type)) {
        OnPointChange.Invoke(type);
    }
}

// Serves the types that have no case in GetRedPointEnable: the script's answer if there is one,
// else the stored state. Clicks are left out here, because the item applies them itself.
bool RedPointManager::GetRedPointEnable_HotFix(int type) const {
    return ScriptSlots::Ask<bool>("RedPointManager.GetRedPointEnable_HotFix", type)
        .value_or(GetBoolByType(type));
}

bool RedPointManager::HotFix_Activity() const {
    return ScriptSlots::Ask<bool>("RedPointManager.HotFix_Activity").value_or(false);
}

bool RedPointManager::HotFix_DailyActivity() const {
    return ScriptSlots::Ask<bool>("RedPointManager.HotFix_DailyActivity").value_or(false);
}

bool RedPointManager::HotFix_TimeLimitActivity() const {
    return ScriptSlots::Ask<bool>("RedPointManager.HotFix_TimeLimitActivity").value_or(false);
}

void RedPointManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_getRedPointState.Add(this, &RedPointManager::OnRedPoints);
}

Task<bool> RedPointManager::GetRedPointEnable(int type) {
    switch (type) {
    case WORLDTREND_REWARD:
        co_return GetWorldReward();
    case ESCORT_NUM:
        co_return EscortNum();
    case GANG_QUESTS:
        co_return GetGangQuest();
    case GANG_SALRY:
        co_return GetGangSalary();
    case GANG_APPLY:
        co_return GetGangApply();
    case GANG_KEJI:
        co_return GetGangKJ();
    case GangHelp:
        co_return GetGangHelp();
    case PRAY:
        co_return GetPray();
    case YUE_KA:
        co_return GetMonthCard();
    case Military:
        co_return GetMilitary();
    case GUANZHI_BTN:
        co_return GetOfficialBtn();
    case ActivityMainBtn:
        co_return GetActivity();
    case HeroMainBtn:
        co_return badges::newHero();
    case ItemMainBtn:
        co_return badges::newItem();
    case GangMainBtn:
        co_return GetGang();
    case MailMainBtn:
        co_return UIBtnUnlockUtils::IsUnlockId(MailUnlockId) && badges::mailCount(0) > 0;
    case QuestMainBtn:
        co_return badges::newMainQuestCount() > 0;
    case QuestMain:
        co_return badges::newQuestCount(MainQuest) > 0;
    case QuestRandom:
        co_return badges::newQuestCount(RandomQuest) > 0;
    case QuestDaily:
        co_return badges::newQuestCount(DailyQuest) > 0;
    case AchieveArmy:
        co_return badges::honorsReceivable(ArmyHonor);
    case AchieveDevelop:
        co_return badges::honorsReceivable(DevelopHonor);
    case AchieveAssistant:
        co_return badges::honorsReceivable(AssistantHonor);
    case Achieve:
        co_return badges::allHonorsReceivable();
    case QuestTeam:
        co_return badges::newQuestCount(GuildTeamQuest) > 0;
    case QuestCity:
        co_return badges::newQuestCount(GuildCityQuest) > 0;
    case QuestGang:
        co_return badges::achievementCount(GuildAchievementKind) > 0;
    case VipMainBtn:
        co_return badges::isVipNew();
    case TalkBtn:
        co_return GetChat();
    case WorldTrend:
        co_return GetWorld();
    case ActivityOutBtn:
        co_return GetActivityOutBtn();
    case DailyActivity:
        co_return GetDailyActivity();
    case TimeLimitActivity:
        co_return GetTimeLimitActivity();
    case WishPool:
        co_return GetWishPool();
    case Playing:
        co_return GetPlaying();
    case FreeFund:
        co_return GetFreeFund();
    case TimeLimitEnerge:
        co_return co_await GetTimeLimitEnerge();
    case VipItemBtn:
        co_return badges::isVipItemUse();
    default:
        // The seven types have to be numbered without gaps, as the day is taken from the distance:
        // SevenDay_1 gives day 1 and the next number day 2.
        if (type >= SevenDay_1 && type <= SevenDay_7) {
            co_return GetSevenTar(type - SevenDay_1 + 1);
        }
        co_return GetRedPointEnable_HotFix(type);
    }
}

bool RedPointManager::GetWorldReward() const {
    return GetBoolByTypeWithClick(WORLDTREND_REWARD) &&
           UIBtnUnlockUtils::IsUnlockId(WorldTrendUnlockId);
}

bool RedPointManager::EscortNum() const {
    return ActivityRowPasses(ActivityEscortNum) && GetBoolByType(ESCORT_NUM);
}

bool RedPointManager::GetGangQuest() const {
    return badges::newGuildQuestCount() + badges::achievementCount(GuildAchievementKind) > 0;
}

bool RedPointManager::GetGangSalary() const {
    const std::optional<int> salary = badges::guildSalary();
    // Once the guild's data is there it alone decides, and only 1 lights the badge: a salary of 0
    // gives false even if the server reported the point as on. The stored state serves only while
    // the data is missing.
    return salary ? *salary == 1 : GetBoolByType(GANG_SALRY);
}

bool RedPointManager::GetGangApply() const {
    // An unknown guild id counts as no guild here, whereas GetGang lets it pass.
    if (facts::guildId().value_or(0) <= 0) {
        return false;
    }
    const std::optional<int> duty = badges::guildDuty();
    const Ref<GangDutyDefine> row =
        duty ? TabtoyLoaderExtension::ToGangDutyDefine.Find(*duty) : nullptr;
    // The player's duty must have a row with a join other than 0. While the duty is unknown, the
    // badge stays off whatever the server reported.
    return row && row->join != 0 && GetBoolByType(GANG_APPLY);
}

bool RedPointManager::GetGangKJ() const {
    const auto [made, allowed] = badges::guildScienceDonations();
    // Two zeros are read as having no data yet, so the stored state answers. Otherwise the badge
    // is on while donations are left: 2 made of 5 allowed gives true, 5 of 5 gives false.
    return made == 0 && allowed == 0 ? GetBoolByType(GANG_KEJI) : made < allowed;
}

bool RedPointManager::GetGangHelp() const { return badges::guildHelpCount() > 0; }

// The stored state stands in only when the fact has nothing to say. A false from the fact wins
// over a reported 1; the month card works the same way.
bool RedPointManager::GetPray() const { return badges::prayDue().value_or(GetBoolByType(PRAY)); }

bool RedPointManager::GetMonthCard() const {
    return badges::monthCardDue().value_or(GetBoolByType(YUE_KA));
}

bool RedPointManager::GetMilitary() const {
    return UIBtnUnlockUtils::IsUnlockId(FreeFundUnlockId) && GetBoolByTypeWithClick(Military);
}

bool RedPointManager::GetOfficialBtn() const {
    return GetBoolByTypeWithClick(GUANZHI_FL) || GetBoolByTypeWithClick(GUANZHI_UP);
}

bool RedPointManager::GetActivity() const {
    for (const auto& [badge, row] : ActivityBadges) {
        // A member lights the group only if it is on, unclicked and its Activity row passes too.
        // The script is asked when none of the listed pairs does.
        if (GetBoolByTypeWithClick(badge) && ActivityRowPasses(row)) {
            return true;
        }
    }
    return HotFix_Activity();
}

bool RedPointManager::GetGang() const {
    // An id that is not known yet becomes 1 and passes, so the members' points decide; only a
    // known id of 0 or less turns the badge off.
    if (facts::guildId().value_or(1) <= 0) {
        return false;
    }
    return List<int>{GANG_CANUP, GANG_KEJI, GANG_QUESTS, GANG_BOSS,
                     GANG_SALRY, GangHelp,  GANG_APPLY}
        .Exists([this](int type) { return GetBoolByTypeWithClick(type); });
}

bool RedPointManager::GetChat() const { return badges::hasUnreadChat(); }

bool RedPointManager::GetWorld() const {
    return GetBoolByTypeWithClick(WORLDTREND_ACTIVE) || GetBoolByTypeWithClick(WORLDTREND_REWARD);
}

bool RedPointManager::GetActivityOutBtn() const {
    return GetBoolByTypeWithClick(VipMainBtn) || GetWorld();
}

bool RedPointManager::GetDailyActivity() const {
    return GetActivityByType(DailyPanel) || GetBoolByTypeWithClick(DIAL_DARM) ||
           GetBoolByTypeWithClick(WORLDTREND_ACTIVE) || HotFix_DailyActivity();
}

bool RedPointManager::GetTimeLimitActivity() const {
    return GetActivityByType(TimeLimitPanel) || HotFix_TimeLimitActivity();
}

bool RedPointManager::GetSevenTar(int day) const { return badges::weeklyGoalDue(day); }

bool RedPointManager::GetWishPool() const {
    const std::optional<badges::Wish> wish = badges::wish();
    if (!wish || !UIBtnUnlockUtils::IsUnlockId(WishPoolUnlockId)) {
        return false;
    }
    // The free wish is due from the very millisecond of freeTime: at 5000 it is off when the clock
    // reads 4999 and on at 5000. A reward to claim lights the badge regardless of the time.
    return wish->freeTime <= UIUtils::ClientTimeMillisecond() || wish->hasRewardToClaim;
}

bool RedPointManager::GetPlaying() const {
    return GetBoolByTypeWithClick(WORLDTREND_ACTIVE) || GetBoolByTypeWithClick(Achieve);
}

bool RedPointManager::GetFreeFund() const { return GetBoolByTypeWithClick(Military); }

// The one check that has to be waited for, which makes GetRedPointEnable, and with it each look-up
// of a point, a task.
Task<bool> RedPointManager::GetTimeLimitEnerge() { return badges::onlineLimitDue(); }

bool RedPointManager::GetActivityActive(const Ref<ActivityDefine>& activityDefine) {
    return UIUtils::AnalysisAllUnlockLevel(activityDefine);
}

bool RedPointManager::GetActivityByType(int panelType) const {
    for (const Ref<ActivityDefine>& row : TabtoyLoader::Config().Activity) {
        // The table links a panel to its badges: a row counts when it belongs to the panel, its
        // redpoint type is on and unclicked, and its activity is open. The opening is tested last,
        // so only for rows whose badge is lit.
        if (row->panelType == panelType && GetBoolByTypeWithClick(row->redpoint) &&
            UIUtils::CheckActivityIsOpen(row->id)) {
            return true;
        }
    }
    return false;
}

}  // namespace r47
