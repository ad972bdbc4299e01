// The realm's standings: the arena, one ladder for every lord of the server, where the stronger
// army wins a challenge and a winner from below takes the place; the boards, paged by eight, of the
// realm's lords as they stand, the ladder, the sample lords' heroes and the guilds; the rank fight.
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

constexpr std::int64_t CoolDown = 90'000;
// The first live battle of the arena; each challenge takes the next.
constexpr std::int64_t FirstBattleId = 2101;
// Where the sample lord stands when he first comes, and the places that worship lists.
constexpr int DemoPlace = 6;
constexpr int Worshipped = 5;
// The log's entries, as the tip table has them.
enum Log { WonLog = 21101, LostLog, HeldLog, FellLog };

// The defences of the realm's first seven sample lords, in their order: a place is won in
// challenges, so a light defence may stand high. Each hero leads a thirtieth of its power.
constexpr int Defences[] = {64000, 8800, 46000, 39000, 33000, 24000, 21000};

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
        const auto ago = [](int hours) { return NowMilliseconds() - hours * 3'600'000LL; };
        logs = {Share(wire::PvpFightInfo{WonLog, {"Xu Gongming", "8", "7"}, ago(3)}),
                Share(wire::PvpFightInfo{HeldLog, {"Zhang Wenyuan", "7"}, ago(26)}),
                Share(wire::PvpFightInfo{LostLog, {"Guan Yunchang", "7"}, ago(50)})};
    }

    int pvpNum = 3, pvpNumAll = 5, canBuyNum = 2;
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
        for (int i = 0; i < static_cast<int>(std::size(Defences)); ++i) {
            places.Add(Place{.sample = i});
            worshipped.Set(SampleLord(i).id, i < Worshipped ? 40 - 7 * i : 0);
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

// A place's holder as the challenger sees him, in his own portrait, and what defends the place: a
// sample lord's heroes, a lord's defence army, or his city's guard of a hundred swordsmen.
struct Holder {
    Ref<wire::PvpTarget> target;
    List<Ref<wire::GroupInfo>> defence;
};

Holder HolderOf(const Place& place, int rank) {
    Holder holder{.target = Share(wire::PvpTarget{.head = "Head02", .rank = rank})};
    wire::PvpTarget& target = *holder.target;
    if (place.sample >= 0) {
        const Standing lord = SampleLord(place.sample);
        const int power = Defences[place.sample];
        std::tie(target.head, target.power, target.name, target.level, target.id) =
            std::tuple(lord.head, power, lord.name, lord.level, lord.id);
        for (const int hero : lord.heroes) {
            holder.defence.Add(
                Share(wire::GroupInfo{.heroId = hero, .soldId = 101, .soldNum = power / 30}));
        }
        return holder;
    }
    const Standing lord = StandingOf(place.lord);
    holder.defence = place.lord->State<Arena>().defence->armyInfo;
    if (holder.defence.IsEmpty()) {
        holder.defence = {Share(wire::GroupInfo{.soldId = 101, .soldNum = 100})};
    }
    std::tie(target.head, target.power, target.name, target.level, target.id) = std::tuple(
        lord.head, ArmyStrength(*place.lord, holder.defence), lord.name, lord.level, lord.id);
    return holder;
}

// The holder of a place from 1, or null past the last.
Ref<wire::PvpTarget> TargetAt(Session& session, int rank) {
    const List<Place>& places = LadderOf(session).places;
    return rank >= 1 && rank <= places.Count() ? HolderOf(places[rank - 1], rank).target : nullptr;
}

int StarsOf(int heroId) { return heroId == 1004 ? 5 : heroId == 1003 ? 3 : 1; }

List<Ref<wire::DefArmyInfo>> DefenceStars(const wire::ArmyInfoOne& army) {
    return army.armyInfo.Select([](const Ref<wire::GroupInfo>& group) {
        return Share(wire::DefArmyInfo{.heroId = group->heroId, .start = StarsOf(group->heroId)});
    });
}

wire::SC_OpenPvpPanel Panel(Session& session) {
    const int rank = RankOf(session);
    const Arena& arena = session.State<Arena>();
    // The four above him and the lord himself, or the first five.
    List<Ref<wire::PvpTarget>> targets;
    const int last = std::min(std::max(rank, 5), LadderOf(session).places.Count());
    for (int place = std::max(rank - 4, 1); place <= last; ++place) {
        targets.Add(TargetAt(session, place));
    }
    const int power = TargetAt(session, rank)->power;
    // Every field, in the order of the schema.
    return {DefenceStars(*arena.defence),
            power,
            rank,
            arena.pvpNum,
            arena.pvpNumAll,
            arena.nextPvpTime,
            targets,
            arena.canBuyNum,
            arena.defence};
}

Goods CostOf(const std::string& text) { return ParseExcelStringTool::GetIntVec2(text, ',', ':'); }

void Note(Account& account, int id, List<std::string> params) {
    account.State<Arena>().logs.Insert(0, Share(wire::PvpFightInfo{id, params, NowMilliseconds()}));
}

constexpr int PageSize = 8;
constexpr const char* HeroNames[] = {"Guan Yu", "Zhang Fei", "Zhao Yun", "Ma Chao", "Huang Zhong"};

// The rows of a board, in their columns' order, and the lord's place from 1, or -1.
List<List<std::string>> Rows(Session& session, int board, int& mine) {
    List<List<std::string>> rows;
    if (board == 14) {
        mine = RankOf(session);
        for (const Place& place : LadderOf(session).places) {
            const Ref<wire::PvpTarget> holder = HolderOf(place, rows.Count() + 1).target;
            rows.Add({holder->name,
                      place.lord ? place.lord->State<Lord>().profile.gangName
                                 : SampleLord(place.sample).guild,
                      std::to_string(holder->power)});
        }
        return rows;
    }
    List<Standing> lords = Realm(session);
    lords.SortBy([&](const Standing& lord) { return board == 2 ? -lord.level : -lord.power; });
    for (int i = 0; i < lords.Count(); ++i) {
        const Standing& lord = lords[i];
        const std::string level = std::to_string(lord.level);
        const std::string power = std::to_string(lord.power);
        if (board == 1 || board == 2) {
            rows.Add(board == 1 ? List<std::string>{lord.name, lord.guild, power, level}
                                : List<std::string>{lord.name, lord.guild, level});
            mine = lord.account == session.account ? i + 1 : mine;
        } else if (board == 3 && !lord.account) {
            // A sample lord's strongest hero has a sixth of his power.
            rows.Add(
                {HeroNames[i % std::size(HeroNames)], lord.name, std::to_string(lord.power / 6)});
        } else if (board == 4 && !lord.guild.empty()) {
            // A guild, led by its strongest lord, by the power and the number of all its lords.
            const int at = rows.FindIndex([&](const auto& row) { return row[0] == lord.guild; });
            List<std::string>& row =
                at >= 0 ? rows[at] : rows.Add({lord.guild, lord.name, "0", "0"});
            row[2] = std::to_string(std::stoll(row[2]) + lord.power);
            row[3] = std::to_string(std::stoi(row[3]) + 1);
        }
    }
    if (board == 4) {
        rows.SortBy([](const List<std::string>& row) { return -std::stoll(row[2]); });
    }
    return rows;
}

}  // namespace

R47_SANDBOX_ANSWER(CS_OpenPvpPanel) { session.Push(Panel(session)); }

R47_SANDBOX_ANSWER(CS_SetDefArmy) {
    Arena& arena = session.State<Arena>();
    if (request.armyInfo) {
        arena.defence = request.armyInfo;
    }
    session.Push(wire::SC_SetDefArmy{.defAmrys = DefenceStars(*arena.defence),
                                     .power = TargetAt(session, RankOf(session))->power});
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
        ladder.places.Insert(after - 1, ladder.places.RemoveAt(before - 1));
    }
    Note(*session.account, won ? WonLog : LostLog,
         won ? List<std::string>{target->name, std::to_string(before), std::to_string(after)}
             : List<std::string>{target->name, std::to_string(before)});
    if (held.lord) {
        const int theirs = RankOf(*session.server->SessionOf(held.lord));
        Note(*held.lord, won ? FellLog : HeldLog, {lord.profile.name, std::to_string(theirs)});
    }
    const BattleOutline::Side theirs{.playerId = target->id,
                                     .name = target->name,
                                     .headImg = target->head,
                                     .power = target->power};
    AwaitLiveBattle(session, arena.nextBattle++,
                    ArmiesBattle(LordSide(session, strength), army, theirs, defence, won ? 0 : 1));
    session.ReplyState(Accepted);
}

R47_SANDBOX_ANSWER(CS_GetMobaiPanel) {
    const int rank = RankOf(session);
    const Arena& arena = session.State<Arena>();
    const Ladder& ladder = LadderOf(session);
    wire::SC_GetMobaiPanel panel{.canMobaiNum = arena.canMobaiNum};
    for (int place = 1; place <= std::max(rank, Worshipped); ++place) {
        const Ref<wire::PvpTarget> other = TargetAt(session, place);
        if (!other || (place > Worshipped && place != rank)) {
            continue;
        }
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
    const int count = ++LadderOf(session).worshipped.GetOrAdd(other->id);
    if (const Ref<IntPair> reward =
            ParseExcelStringTool::ToVec2(TabtoyLoader::GlobalConfig()->mobaiReward, ':')) {
        Grant(session, {*reward});
    }
    session.Push(wire::SC_Mobai{.rank = request.rank, .num = count});
}

R47_SANDBOX_ANSWER(CS_Get_rank_info) {
    int mine = -1;
    const List<List<std::string>> rows = Rows(session, request.rankType, mine);
    // The boards are drawn anew every hour, and show the lord's own row as it is.
    wire::SC_Get_rank_info page{.rankType = request.rankType,
                                .index = request.index,
                                .time = NowSeconds() / 3600,
                                .maxCount = rows.Count(),
                                .myIndex = mine};
    for (int row = std::max(request.index * PageSize, 0);
         row < rows.Count() && row < (request.index + 1) * PageSize; ++row) {
        page.rankStructs.Add(Share(wire::RankStruct{.infos = rows[row]}));
    }
    session.Push(page);
}

R47_SANDBOX_ANSWER(CS_GetRankFightPanel) {
    const bool lords = request.rankType == 1;
    wire::SC_GetRankFightPanel panel{
        .rankType = request.rankType, .myIndex = lords ? 2 : -1, .time = lords ? 90 : 3 * 86400};
    // Last place first, as the server sends them; the lord holds the second place of the lords'.
    for (int place = lords ? 3 : 12; place >= 1; --place) {
        const Standing holder = lords && place == 2
                                    ? Realm(session).Find([&](const Standing& lord) {
                                          return lord.account == session.account;
                                      })
                                    : SampleLord(lords ? place / 2 : (place - 1) % SampleLords);
        panel.infos.Add(Share(wire::RankFightStruct{
            .index = place,
            .name = holder.name,
            .avatar = holder.head,
            .arg1 = std::to_string(lords ? 137500 - place * 9400 : 42000 - place * 1300),
            .arg2 = lords ? "" : std::to_string(holder.heroes[0])}));
    }
    session.Push(panel);
}

}  // namespace r47::sandbox
