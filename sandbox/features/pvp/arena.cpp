// The arena: one ladder for every lord of the server, the sample lords on it from the start, the
// sample lord sixth with a defence of three heroes, and each other lord last when he first comes,
// with none. A challenge is a battle of the two armies that the stronger wins, a winner from below
// taking the place and the others between moving down one. The worship list holds the first five
// and the lord, who worships once a day.
#include "sandbox/features/pvp/arena.h"

#include "config/parse_excel_string_tool.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "net/wire/battle.h"
#include "net/wire/common.h"
#include "net/wire/rally.h"
#include "sandbox/features/battle/battle.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/common/realm.h"
#include "sandbox/features/player/player.h"
#include "sandbox/game_server.h"

namespace r47::sandbox {
namespace {

constexpr std::int64_t Second = 1000;
constexpr std::int64_t CoolDown = 90 * Second;
// The first live battle of the arena; each challenge takes the next.
constexpr std::int64_t FirstBattleId = 2101;
// Where the sample lord stands when he first comes, and the places that worship lists.
constexpr int DemoPlace = 6;
constexpr int Worshipped = 5;
// The log's entries, as the tip table has them.
enum Log { WonLog = 21101, LostLog, HeldLog, FellLog };

// The realm's first seven sample lords, in their order: a place is won in challenges, so a light
// defence may stand high. Each of its heroes leads swordsmen as many as a thirtieth of its power.
struct Opponent {
    std::int64_t id;
    const char* head;
    int power;
    int heroes[3];
    int worshipped;
};
constexpr Opponent Samples[] = {{9101, "Head79", 64000, {1006, 1008, 1009}, 40},
                                {9102, "Head06", 8800, {1009, 1011, 1012}, 33},
                                {9103, "Head01", 46000, {1006, 1009, 1010}, 26},
                                {9104, "Head202", 39000, {1007, 1008, 1012}, 19},
                                {9105, "Head06", 33000, {1005, 1007, 1010}, 12},
                                {9106, "Head01", 24000, {1009, 1011, 1012}, 0},
                                {9107, "Head202", 21000, {1008, 1010, 1011}, 0}};

// What each lord keeps of the arena.
struct Arena {
    explicit Arena(const Account& account)
        : nextPvpTime(account.IsDemo() ? NowMilliseconds() + CoolDown : 0) {
        defence = Share(wire::ArmyInfoOne{.teamId = 1});
        if (!account.IsDemo()) {
            return;
        }
        for (const auto& [hero, cell] : {std::pair(1003, 1001), {1004, 1004}, {1006, 3002}}) {
            defence->armyInfo.Add(
                Share(wire::GroupInfo{.pos = cell, .heroId = hero, .soldId = 101, .soldNum = 400}));
        }
        const std::int64_t hour = 3600 * Second;
        logs = {Share(wire::PvpFightInfo{
                    WonLog, {"Xu Gongming", "8", "7"}, NowMilliseconds() - 3 * hour}),
                Share(wire::PvpFightInfo{
                    HeldLog, {"Zhang Wenyuan", "7"}, NowMilliseconds() - 26 * hour}),
                Share(wire::PvpFightInfo{
                    LostLog, {"Guan Yunchang", "7"}, NowMilliseconds() - 50 * hour})};
    }

    int pvpNum = 3;
    int pvpNumAll = 5;
    int canBuyNum = 2;
    std::int64_t nextPvpTime;
    Ref<wire::ArmyInfoOne> defence;
    List<Ref<wire::PvpFightInfo>> logs;
    std::int64_t nextBattle = FirstBattleId;
    int canMobaiNum = 1;
};

// One place of the ladder: a sample lord's, or an account's.
struct Place {
    int sample = -1;
    Ref<Account> lord;
};

// The server's ladder, from the first place down, and how often each holder has been worshipped.
struct Ladder {
    explicit Ladder(const Account&) {
        for (int i = 0; i < static_cast<int>(std::size(Samples)); ++i) {
            places.Add(Place{.sample = i});
            worshipped.Set(Samples[i].id, Samples[i].worshipped);
        }
    }

    List<Place> places;
    Dict<std::int64_t, int> worshipped;
};

Ladder& LadderOf(Session& session) { return session.server->Shared<Ladder>(); }

// The lord's place from 1; a lord who comes for the first time stands last, the sample lord sixth.
int RankOf(Session& session) {
    Ladder& ladder = LadderOf(session);
    const int index =
        ladder.places.FindIndex([&](const Place& place) { return place.lord == session.account; });
    if (index >= 0) {
        return index + 1;
    }
    const int at = session.account->IsDemo() ? std::min(DemoPlace - 1, ladder.places.Count())
                                             : ladder.places.Count();
    ladder.places.Insert(at, Place{.lord = session.account});
    return at + 1;
}

// A place's holder as the challenger sees him, his guild and what defends the place: a sample
// lord's heroes, a lord's defence army, or his city's guard of a hundred swordsmen.
struct Holder {
    Ref<wire::PvpTarget> target;
    std::string guild;
    List<Ref<wire::GroupInfo>> defence;
};

Holder HolderOf(const Place& place, int rank) {
    Holder holder{.target = Share(wire::PvpTarget{.head = "Head02", .rank = rank})};
    wire::PvpTarget& target = *holder.target;
    if (place.sample >= 0) {
        const Opponent& other = Samples[place.sample];
        const Standing lord = SampleLord(place.sample);
        std::tie(target.head, target.power, target.name, target.level, target.id) =
            std::tuple(other.head, other.power, lord.name, lord.level, other.id);
        holder.guild = lord.guild;
        for (const int hero : other.heroes) {
            holder.defence.Add(
                Share(wire::GroupInfo{.heroId = hero, .soldId = 101, .soldNum = other.power / 30}));
        }
        return holder;
    }
    const wire::PlayerData& lord = place.lord->State<Lord>().profile;
    holder.defence = place.lord->State<Arena>().defence->armyInfo;
    if (holder.defence.IsEmpty()) {
        holder.defence = {Share(wire::GroupInfo{.soldId = 101, .soldNum = 100})};
    }
    std::tie(target.power, target.name, target.level, target.id) =
        std::tuple(ArmyStrength(*place.lord, holder.defence), lord.name, lord.playerLevel, lord.id);
    holder.guild = lord.gangName;
    return holder;
}

// The holder of a place from 1, or null past the last.
Ref<wire::PvpTarget> TargetAt(Session& session, int rank) {
    const List<Place>& places = LadderOf(session).places;
    return rank >= 1 && rank <= places.Count() ? HolderOf(places[rank - 1], rank).target : nullptr;
}

int PowerOf(Session& session) { return TargetAt(session, RankOf(session))->power; }

int StarsOf(int heroId) { return heroId == 1004 ? 5 : heroId == 1003 ? 3 : 1; }

List<Ref<wire::DefArmyInfo>> DefenceStars(const wire::ArmyInfoOne& army) {
    List<Ref<wire::DefArmyInfo>> stars;
    for (const Ref<wire::GroupInfo>& group : army.armyInfo) {
        stars.Add(
            Share(wire::DefArmyInfo{.heroId = group->heroId, .start = StarsOf(group->heroId)}));
    }
    return stars;
}

wire::SC_OpenPvpPanel Panel(Session& session) {
    const int rank = RankOf(session);
    const Arena& arena = session.State<Arena>();
    wire::SC_OpenPvpPanel panel{.defAmrys = DefenceStars(*arena.defence),
                                .power = PowerOf(session),
                                .rank = rank,
                                .pvpNum = arena.pvpNum,
                                .pvpNumAll = arena.pvpNumAll,
                                .nextPvpTime = arena.nextPvpTime,
                                .canBuyNum = arena.canBuyNum,
                                .armyInfo = arena.defence};
    // The four above him and the lord himself, or the first five.
    for (int place = std::max(rank - 4, 1); place <= std::max(rank, 5); ++place) {
        if (const Ref<wire::PvpTarget> target = TargetAt(session, place)) {
            panel.targets.Add(target);
        }
    }
    return panel;
}

Goods CostOf(const std::string& text) { return ParseExcelStringTool::GetIntVec2(text, ',', ':'); }

void Note(Account& account, int id, List<std::string> params) {
    account.State<Arena>().logs.Insert(
        0, Share(wire::PvpFightInfo{
               .id = id, .params = std::move(params), .time = NowMilliseconds()}));
}

}  // namespace

List<List<std::string>> ArenaLadder(Session& session, int& mine) {
    mine = RankOf(session);
    List<List<std::string>> rows;
    for (const Place& place : LadderOf(session).places) {
        const Holder holder = HolderOf(place, rows.Count() + 1);
        rows.Add({holder.target->name, holder.guild, std::to_string(holder.target->power)});
    }
    return rows;
}

R47_SANDBOX_ANSWER(CS_OpenPvpPanel) { session.Push(Panel(session)); }

R47_SANDBOX_ANSWER(CS_SetDefArmy) {
    Arena& arena = session.State<Arena>();
    if (request.armyInfo) {
        arena.defence = request.armyInfo;
    }
    session.Push(
        wire::SC_SetDefArmy{.defAmrys = DefenceStars(*arena.defence), .power = PowerOf(session)});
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
    const int before = RankOf(session);
    const Ref<wire::PvpTarget> target = TargetAt(session, request.rank);
    // The target is the holder of the place that the lord saw, and not himself.
    const bool ready = arena.pvpNum > 0 && arena.nextPvpTime <= NowMilliseconds() &&
                       request.armyInfo && !request.armyInfo->armyInfo.IsEmpty() && target &&
                       target->id == request.id && request.id != lord.profile.id &&
                       request.rank < before + 5;
    if (!ready) {
        session.ReplyState(Refused);
        return;
    }
    Ladder& ladder = LadderOf(session);
    const Place held = ladder.places[request.rank - 1];
    const List<Ref<wire::GroupInfo>> defence = HolderOf(held, request.rank).defence;
    const List<Ref<wire::GroupInfo>>& army = request.armyInfo->armyInfo;
    const std::int64_t strength = ArmyStrength(*session.account, army);
    const bool won = strength >= target->power;
    arena.pvpNum -= 1;
    arena.nextPvpTime = NowMilliseconds() + CoolDown;
    // A winner from below takes the place, and those between move down one.
    const int after = won ? std::min(before, request.rank) : before;
    if (after != before) {
        const Place mine = ladder.places[before - 1];
        ladder.places.RemoveRange(before - 1, 1);
        ladder.places.Insert(after - 1, mine);
    }
    Note(*session.account, won ? WonLog : LostLog,
         won ? List<std::string>{target->name, std::to_string(before), std::to_string(after)}
             : List<std::string>{target->name, std::to_string(before)});
    if (held.lord) {
        const int theirs = RankOf(*session.server->SessionOf(held.lord));
        Note(*held.lord, won ? FellLog : HeldLog, {lord.profile.name, std::to_string(theirs)});
    }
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

// Worship: the first five of the ladder, and the lord below them.

R47_SANDBOX_ANSWER(CS_GetMobaiPanel) {
    const int rank = RankOf(session);
    const Arena& arena = session.State<Arena>();
    const Ladder& ladder = LadderOf(session);
    wire::SC_GetMobaiPanel panel{.canMobaiNum = arena.canMobaiNum};
    const int shown = std::max(rank, Worshipped);
    for (int place = 1; place <= std::min(shown, ladder.places.Count()); ++place) {
        if (place > Worshipped && place != rank) {
            continue;
        }
        const Ref<wire::PvpTarget> other = TargetAt(session, place);
        panel.infos.Add(Share(wire::MobaiInfo{other->id, other->name, other->head, other->power,
                                              other->level, ladder.worshipped.GetOr(other->id)}));
    }
    session.Push(panel);
}

R47_SANDBOX_ANSWER(CS_Mobai) {
    Arena& arena = session.State<Arena>();
    const Ref<wire::PvpTarget> other = TargetAt(session, request.rank);
    if (arena.canMobaiNum < 1 || !other || request.rank > Worshipped || other->id != request.id ||
        request.rank == RankOf(session)) {
        session.Push(wire::SC_Mobai{});
        return;
    }
    arena.canMobaiNum -= 1;
    int& count = LadderOf(session).worshipped.GetOrAdd(other->id);
    count += 1;
    if (const Ref<IntPair> reward =
            ParseExcelStringTool::ToVec2(TabtoyLoader::GlobalConfig()->mobaiReward, ':')) {
        Grant(session, {*reward});
    }
    session.Push(wire::SC_Mobai{.rank = request.rank, .num = count});
}

}  // namespace r47::sandbox
