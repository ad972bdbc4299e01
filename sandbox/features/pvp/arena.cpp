// The arena: the sample lord sixth on the ladder with a defence of three heroes, a new lord last
// with none. A challenge is a battle of the two armies that the stronger wins, a winner from below
// taking the place. The worship list holds the first five and the lord, who worships once a day.
#include "config/parse_excel_string_tool.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "net/wire/battle.h"
#include "net/wire/common.h"
#include "net/wire/rally.h"
#include "sandbox/features/battle/battle.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/player/player.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

constexpr std::int64_t Second = 1000;
constexpr std::int64_t CoolDown = 90 * Second;
// The first live battle of the arena; each challenge takes the next.
constexpr std::int64_t FirstBattleId = 2101;

struct Opponent {
    std::int64_t id;
    const char* name;
    const char* head;
    int power;
    int level;
    // Its defence: each leads swordsmen as many as a thirtieth of its power.
    int heroes[3];
};

// The ladder above and around the lord, from the first place down: its places are won in
// challenges, so a light defence may stand high.
constexpr Opponent Ladder[] = {
    {9101, "Lü Fengxian", "Head79", 64000, 60, {1006, 1008, 1009}},
    {9102, "Zhao Zilong", "Head06", 8800, 58, {1009, 1011, 1012}},
    {9103, "Ma Mengqi", "Head01", 46000, 55, {1006, 1009, 1010}},
    {9104, "Huang Hansheng", "Head202", 39000, 52, {1007, 1008, 1012}},
    {9105, "Guan Yunchang", "Head06", 33000, 50, {1005, 1007, 1010}},
    {9106, "Xu Gongming", "Head01", 24000, 41, {1009, 1011, 1012}},
    {9107, "Zhang Wenyuan", "Head202", 21000, 39, {1008, 1010, 1011}},
};
constexpr int Places = static_cast<int>(std::size(Ladder)) + 1;

struct Arena {
    explicit Arena(const Account& account)
        : rank(account.IsDemo() ? 6 : Places),
          nextPvpTime(account.IsDemo() ? NowMilliseconds() + CoolDown : 0) {
        defence = Share(wire::ArmyInfoOne{.teamId = 1});
        if (!account.IsDemo()) {
            return;
        }
        for (const auto& [hero, cell] : {std::pair(1003, 1001), {1004, 1004}, {1006, 3002}}) {
            defence->armyInfo.Add(
                Share(wire::GroupInfo{.pos = cell, .heroId = hero, .soldId = 101, .soldNum = 400}));
        }
        const std::int64_t now = NowMilliseconds();
        logs = {
            Share(wire::PvpFightInfo{
                .id = 21101, .params = {"Xu Gongming", "8", "7"}, .time = now - 3 * 3600 * Second}),
            Share(wire::PvpFightInfo{
                .id = 21103, .params = {"Zhang Wenyuan", "7"}, .time = now - 26 * 3600 * Second}),
            Share(wire::PvpFightInfo{
                .id = 21102, .params = {"Guan Yunchang", "7"}, .time = now - 50 * 3600 * Second})};
    }

    int rank;
    int pvpNum = 3;
    int pvpNumAll = 5;
    int canBuyNum = 2;
    std::int64_t nextPvpTime;
    Ref<wire::ArmyInfoOne> defence;
    List<Ref<wire::PvpFightInfo>> logs;
    std::int64_t nextBattle = FirstBattleId;
    List<int> worshipped = {40, 33, 26, 19, 12};
    int canMobaiNum = 1;
};

int StarsOf(int heroId) { return heroId == 1004 ? 5 : heroId == 1003 ? 3 : 1; }

List<Ref<wire::DefArmyInfo>> DefenceStars(const wire::ArmyInfoOne& army) {
    List<Ref<wire::DefArmyInfo>> stars;
    for (const Ref<wire::GroupInfo>& group : army.armyInfo) {
        stars.Add(
            Share(wire::DefArmyInfo{.heroId = group->heroId, .start = StarsOf(group->heroId)}));
    }
    return stars;
}

int PowerOf(Session& session, const wire::ArmyInfoOne& army) {
    return static_cast<int>(ArmyStrength(*session.account, army.armyInfo));
}

const Opponent& OpponentAt(const Arena& arena, int rank) {
    const int index = rank < arena.rank ? rank - 1 : rank - 2;
    return Ladder[std::clamp(index, 0, Places - 2)];
}

// The lord stands at his rank among the ladder's others.
Ref<wire::PvpTarget> TargetAt(Session& session, int rank) {
    const Arena& arena = session.State<Arena>();
    if (rank == arena.rank) {
        const Lord& lord = session.State<Lord>();
        return Share(wire::PvpTarget{.head = "Head02",
                                     .power = PowerOf(session, *arena.defence),
                                     .rank = rank,
                                     .name = lord.profile.name,
                                     .level = lord.profile.playerLevel,
                                     .id = lord.profile.id});
    }
    const Opponent& other = OpponentAt(arena, rank);
    return Share(wire::PvpTarget{.head = other.head,
                                 .power = other.power,
                                 .rank = rank,
                                 .name = other.name,
                                 .level = other.level,
                                 .id = other.id});
}

wire::SC_OpenPvpPanel Panel(Session& session) {
    const Arena& arena = session.State<Arena>();
    wire::SC_OpenPvpPanel panel{.defAmrys = DefenceStars(*arena.defence),
                                .power = PowerOf(session, *arena.defence),
                                .rank = arena.rank,
                                .pvpNum = arena.pvpNum,
                                .pvpNumAll = arena.pvpNumAll,
                                .nextPvpTime = arena.nextPvpTime,
                                .canBuyNum = arena.canBuyNum,
                                .armyInfo = arena.defence};
    // The four above him and the lord himself.
    for (int rank = std::max(arena.rank - 4, 1); rank <= std::max(arena.rank, 5); ++rank) {
        panel.targets.Add(TargetAt(session, rank));
    }
    return panel;
}

Goods CostOf(const std::string& text) { return ParseExcelStringTool::GetIntVec2(text, ',', ':'); }

}  // namespace

R47_SANDBOX_ANSWER(CS_OpenPvpPanel) { session.Push(Panel(session)); }

R47_SANDBOX_ANSWER(CS_SetDefArmy) {
    Arena& arena = session.State<Arena>();
    if (request.armyInfo) {
        arena.defence = request.armyInfo;
    }
    session.Push(wire::SC_SetDefArmy{.defAmrys = DefenceStars(*arena.defence),
                                     .power = PowerOf(session, *arena.defence)});
}

R47_SANDBOX_ANSWER(CS_buyPvpNum) {
    Arena& arena = session.State<Arena>();
    if (arena.canBuyNum > 0 && arena.pvpNum < arena.pvpNumAll &&
        Spend(session, CostOf(TabtoyLoader::GlobalConfig()->pvpBuyTimesCost))) {
        arena.pvpNum += 1;
        arena.canBuyNum -= 1;
    }
    session.Push(wire::SC_buyPvpNum{.num = arena.pvpNum, .buyNum = arena.canBuyNum});
}

R47_SANDBOX_ANSWER(CS_ResetPvpTime) {
    Arena& arena = session.State<Arena>();
    if (arena.nextPvpTime > NowMilliseconds() &&
        Spend(session, CostOf(TabtoyLoader::GlobalConfig()->pvpResetTimeCost))) {
        arena.nextPvpTime = NowMilliseconds();
    }
    session.Push(wire::SC_ResetPvpTime{.time = arena.nextPvpTime});
}

R47_SANDBOX_ANSWER(CS_PvpFightLog) {
    session.Push(wire::SC_PvpFightLog{.logs = session.State<Arena>().logs});
}

R47_SANDBOX_ANSWER(CS_PvpStart) {
    Arena& arena = session.State<Arena>();
    const Lord& lord = session.State<Lord>();
    const bool ready = arena.pvpNum > 0 && arena.nextPvpTime <= NowMilliseconds() &&
                       request.armyInfo && !request.armyInfo->armyInfo.IsEmpty() &&
                       request.id != lord.profile.id && request.rank >= 1 &&
                       request.rank < arena.rank + 5 && request.rank <= Places;
    if (!ready) {
        session.ReplyState(Refused);
        return;
    }
    const Ref<wire::PvpTarget> target = TargetAt(session, request.rank);
    const List<Ref<wire::GroupInfo>>& army = request.armyInfo->armyInfo;
    const std::int64_t strength = ArmyStrength(*session.account, army);
    const bool won = strength >= target->power;
    List<Ref<wire::GroupInfo>> defence;
    for (const int hero : OpponentAt(arena, request.rank).heroes) {
        defence.Add(
            Share(wire::GroupInfo{.heroId = hero, .soldId = 101, .soldNum = target->power / 30}));
    }
    const int before = arena.rank;
    arena.pvpNum -= 1;
    arena.nextPvpTime = NowMilliseconds() + CoolDown;
    // A winner from below takes the place.
    arena.rank = won ? std::min(arena.rank, request.rank) : arena.rank;
    arena.logs.Insert(0, Share(wire::PvpFightInfo{.id = won ? 21101 : 21102,
                                                  .params = {target->name, std::to_string(before),
                                                             std::to_string(arena.rank)},
                                                  .time = NowMilliseconds()}));
    const std::int64_t battle = arena.nextBattle++;
    const BattleOutline::Side mine{.playerId = lord.profile.id,
                                   .name = lord.profile.name,
                                   .headImg = "Head02",
                                   .power = strength};
    const BattleOutline::Side theirs{.playerId = target->id,
                                     .name = target->name,
                                     .headImg = target->head,
                                     .power = target->power};
    const wire::BattlePreview preview =
        AwaitLiveBattle(session, battle, ArmiesBattle(mine, army, theirs, defence, won ? 0 : 1));
    session.ReplyState(Accepted);
    session.After(0.5, Unowned([battle, preview](Session& later) {
                      later.Push(wire::SC_ReadyJoinBattle{
                          .id = battle, .preview = Share(preview), .battleType = 1});
                  }));
}

// Worship

R47_SANDBOX_ANSWER(CS_GetMobaiPanel) {
    const Arena& arena = session.State<Arena>();
    const Lord& lord = session.State<Lord>();
    wire::SC_GetMobaiPanel panel{.canMobaiNum = arena.canMobaiNum};
    for (int place = 0; place < arena.worshipped.Count(); ++place) {
        const Ref<wire::PvpTarget> other = TargetAt(session, place + 1);
        panel.infos.Add(Share(wire::MobaiInfo{.id = other->id,
                                              .name = other->name,
                                              .head = other->head,
                                              .power = other->power,
                                              .level = other->level,
                                              .num = arena.worshipped[place]}));
    }
    if (arena.rank > arena.worshipped.Count()) {
        panel.infos.Add(Share(wire::MobaiInfo{.id = lord.profile.id,
                                              .name = lord.profile.name,
                                              .head = "Head02",
                                              .power = PowerOf(session, *arena.defence),
                                              .level = lord.profile.playerLevel}));
    }
    session.Push(panel);
}

R47_SANDBOX_ANSWER(CS_Mobai) {
    Arena& arena = session.State<Arena>();
    const int place = request.rank - 1;
    if (arena.canMobaiNum < 1 || place < 0 || place >= arena.worshipped.Count() ||
        request.id != TargetAt(session, request.rank)->id || place + 1 == arena.rank) {
        session.Push(wire::SC_Mobai{});
        return;
    }
    arena.canMobaiNum -= 1;
    arena.worshipped[place] += 1;
    if (const Ref<IntPair> reward =
            ParseExcelStringTool::ToVec2(TabtoyLoader::GlobalConfig()->mobaiReward, ':')) {
        Grant(session, {*reward});
    }
    session.Push(wire::SC_Mobai{.rank = request.rank, .num = arena.worshipped[place]});
}

}  // namespace r47::sandbox
