// Battles on the stand-in server: a live battle that a pushed SC_ReadyJoinBattle announced is
// made up when the client is ready for it, and its ticks are pushed in time, a few at a push, then
// its outcome; missing ticks are sent again, leaving withdraws, and records are given by name.
#include "net/wire/battle.h"

#include "config/table_lookups.h"
#include "config/tables/army.h"
#include "net/wire/player.h"
#include "sandbox/features/battle/battle.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/heroes/heroes.h"
#include "sandbox/features/player/player.h"

namespace r47::sandbox {
namespace {

constexpr float TickTime = 0.5F;
// Ticks in one push; a push goes out every so many ticks' time.
constexpr int TicksAPush = 2;
constexpr int RewardExp = 120;
constexpr int SampleSpoils = 500;
// How long after a lord's withdrawal his defeat is told.
constexpr double WithdrawSeconds = 2;
// The live battle of this id loses one tick on the way, as a poor network might, and has it sent
// again only when the client asks for it.
constexpr std::int64_t LossyBattleId = 13;
constexpr int LostTickOrder = 10;
constexpr int SampleBag = 9001;
constexpr int SampleEnemyBag = 9002;

struct LiveBattle {
    GeneratedBattle battle;
    int pushed = 0;  // Ticks sent so far, in order.
    int lost = 0;    // The order of a tick that was not sent after all.
    bool left = false;
    bool over = false;
    int challengeStar = 0;
    std::optional<Goods> spoils;
    Ref<Scheduled> next;
};

struct Battles {
    Dict<std::int64_t, Ref<LiveBattle>> live;
    // The battles that features have announced, by id.
    Dict<std::int64_t, BattleOutline> awaited;
};

// The battles fought on the map, by the record names that their reports give.
struct Records {
    Dict<std::string, BattleOutline> byName;
    int next = 1;
};

// Seeds tried for a battle that the first side wins.
constexpr unsigned SeedsTried = 32;

// The lord's own portrait over his side of a battle.
std::string LordHead(const wire::PlayerData& lord) {
    return lord.avatar.empty() ? "Head02" : lord.avatar;
}

BattleOutline OutlineFor(Session& session, std::int64_t id) {
    const Lord& lord = session.State<Lord>();
    BattleOutline outline;
    outline.seed = static_cast<unsigned>(id);
    outline.tickTime = TickTime;
    outline.totalTime = 60;
    outline.sides[0] = {.playerId = lord.profile.id,
                        .name = lord.profile.name,
                        .headImg = LordHead(lord.profile),
                        .power = lord.profile.power,
                        .heroes = {1003, 1004},
                        .soldiers = {101, 102},
                        .skillId = 0};
    outline.sides[1] = {.playerId = 0,
                        .name = "Yellow Turbans",
                        .headImg = "Head79",
                        .power = lord.profile.power * 4 / 5,
                        .heroes = {1005},
                        .soldiers = {103, 101},
                        .skillId = 0};
    return outline;
}

// The end tells the lord's level and experience from before the win, from which its bar counts
// the gain, and pays what it lists.
void PushFightEnd(Session& session, bool won, int challengeStar = 0,
                  const std::optional<Goods>& spoils = std::nullopt) {
    const Lord& lord = session.State<Lord>();
    wire::FightEnd end{.win = won ? 0 : 1,
                       .nowLevel = lord.profile.playerLevel,
                       .nowExp = lord.profile.experience,
                       .addExp = won ? RewardExp : 0,
                       .challengeStar = challengeStar};
    if (won) {
        Goods paid = spoils.value_or(Goods{{IdOf(wire::ItemResType::Food), SampleSpoils}});
        for (const IntPair& item : paid) {
            end.items.Add(Share(wire::ItemSturct{.itemid = item.x, .itemNum = item.y}));
        }
        paid.Add({IdOf(wire::ItemResType::PlayerExp), RewardExp});
        Grant(session, paid);
    }
    session.Push(wire::SC_FightEnd{.end = Share(std::move(end))});
}

void PushNext(Session& session, std::int64_t id) {
    const Ref<LiveBattle> live = session.State<Battles>().live.GetOr(id);
    if (!live || live->over) {
        return;
    }
    const List<Ref<wire::TickData>>& ticks = live->battle.ticks;
    wire::SC_BattleTick message;
    for (int i = 0; i < TicksAPush && live->pushed < ticks.Count(); ++i) {
        const Ref<wire::TickData>& tick = ticks[live->pushed++];
        if (tick->order != live->lost) {
            message.ticks.Add(tick);
        }
    }
    session.Push(message);
    if (live->pushed < ticks.Count()) {
        live->next = session.After(TickTime * TicksAPush,
                                   Unowned([id](Session& later) { PushNext(later, id); }));
        return;
    }
    live->over = true;
    // The outcome once the last tick has had time to play out.
    live->next = session.After(
        3, Unowned([id](Session& later) {
            if (const Ref<LiveBattle> done = later.State<Battles>().live.GetOr(id)) {
                PushFightEnd(later, done->battle.winner == 0, done->challengeStar, done->spoils);
            }
        }));
}

}  // namespace

R47_SANDBOX_ANSWER(CS_ReadyJoinBattle) {
    Battles& battles = session.State<Battles>();
    if (const Ref<LiveBattle> joined = battles.live.GetOr(request.id)) {
        if (!joined->over) {
            // Joined again, as after signing in anew: the battle as it stands, and it goes on.
            session.Push(wire::SC_BattleInitData{.initData = joined->battle.init});
            wire::SC_BattleTick sent;
            for (int i = 0; i < joined->pushed; ++i) {
                sent.ticks.Add(joined->battle.ticks[i]);
            }
            if (!sent.ticks.IsEmpty()) {
                session.Push(sent);
            }
            return;
        }
        // One that was fought out is fought anew.
        if (joined->next) {
            joined->next->Cancel();
        }
        battles.live.Remove(request.id);
    }
    const auto live = New<LiveBattle>();
    const BattleOutline* awaited = battles.awaited.Find(request.id);
    live->battle = GenerateBattle(awaited ? *awaited : OutlineFor(session, request.id));
    live->challengeStar = awaited ? awaited->challengeStar : 0;
    live->spoils = awaited ? awaited->spoils : std::nullopt;
    live->lost = request.id == LossyBattleId ? LostTickOrder : 0;
    // The lord goes in with a strategy bag, and the other side with one of its own.
    live->battle.init->jinNang = {SampleBag, SampleEnemyBag};
    battles.live.Add(request.id, live);
    session.Push(wire::SC_BattleInitData{.initData = live->battle.init});
    PushNext(session, request.id);
}

R47_SANDBOX_ANSWER(CS_PlayerFightState) {
    const Ref<LiveBattle> live = session.State<Battles>().live.GetOr(request.id);
    // 2: it goes on; 3: no such battle, or it is over.
    session.Push(wire::SC_PlayerFightState{.state = live && !live->over ? 2 : 3});
}

R47_SANDBOX_ANSWER(CS_TickRequest) {
    for (const auto& [id, live] : session.State<Battles>().live) {
        if (live->over && live->left) {
            continue;
        }
        wire::SC_BattleTick message;
        for (const int order : request.tickOrders) {
            // Only ticks that were sent before are sent again.
            if (order >= 1 && order <= live->pushed) {
                message.ticks.Add(live->battle.ticks[order - 1]);
                if (order == live->lost) {
                    live->lost = 0;
                }
            }
        }
        if (message.ticks.Count() > 0) {
            session.Push(message);
        }
    }
}

R47_SANDBOX_ANSWER(CS_LeaveFight) {
    session.Push(wire::SC_LeaveFight{});
    for (const auto& [id, live] : session.State<Battles>().live) {
        if (live->over) {
            continue;
        }
        if (live->next) {
            live->next->Cancel();
        }
        live->over = true;
        live->left = true;
        // The lord's side withdraws in the next tick.
        const int order = live->pushed + 1;
        auto tick = Share(wire::TickData{.order = order});
        tick->tickEvents.Add(
            Share(wire::TickEvent{.gameEnd = Share(wire::GameEndEvent{.winer = 1, .run = 1})}));
        session.Push(wire::SC_BattleTick{.ticks = {tick}});
        // The outcome once the withdrawal has had time to play out, as at a battle's own end.
        live->next = session.After(WithdrawSeconds,
                                   Unowned([](Session& later) { PushFightEnd(later, false); }));
    }
}

namespace {

// The outline with a seed under which the side `winner` wins.
BattleOutline WonBy(BattleOutline outline, int winner) {
    outline.winner = winner;
    const unsigned first = outline.seed;
    // A battle fought to its squares' figures ends as they say with any seed.
    for (unsigned seed = first; seed < first + SeedsTried && !outline.Scripted(); ++seed) {
        outline.seed = seed;
        if (GenerateBattle(outline).winner == winner) {
            break;
        }
    }
    return outline;
}

}  // namespace

void KeepRecord(Session& session, const std::string& name, BattleOutline outline, int winner) {
    session.State<Records>().byName.Set(name, WonBy(std::move(outline), winner));
}

void AwaitLiveBattle(Session& session, std::int64_t id, BattleOutline outline) {
    auto preview = New<wire::BattlePreview>();
    for (const BattleOutline::Square& square : outline.sides[0].squares) {
        preview->heroes.Add(square.hero);
        preview->soldiers.Add(square.soldier);
    }
    const int winner = outline.winner;
    session.State<Battles>().awaited.Set(id, WonBy(std::move(outline), winner));
    session.After(
        0.5, Unowned([id, preview](Session& later) {
            later.Push(wire::SC_ReadyJoinBattle{.id = id, .preview = preview, .battleType = 1});
        }));
}

BattleOutline::Side LordSide(Session& session, std::int64_t power) {
    const wire::PlayerData& lord = session.State<Lord>().profile;
    return {.playerId = lord.id, .name = lord.name, .headImg = LordHead(lord), .power = power};
}

BattleOutline ArmiesBattle(BattleOutline::Side first, const List<Ref<wire::GroupInfo>>& firstArmy,
                           BattleOutline::Side second, const List<Ref<wire::GroupInfo>>& secondArmy,
                           int winner) {
    BattleOutline outline{.seed = static_cast<unsigned>(first.playerId ^ second.playerId),
                          .totalTime = 60,
                          .winner = winner};
    outline.sides[0] = std::move(first);
    outline.sides[1] = std::move(second);
    for (int side = 0; side < 2; ++side) {
        for (const Ref<wire::GroupInfo>& group : side == 0 ? firstArmy : secondArmy) {
            const int troops = std::max(group->soldNum, 1);
            outline.sides[side].squares.Add({.hero = group->heroId,
                                             .soldier = group->soldId,
                                             .troops = troops,
                                             .left = side == winner ? troops * 3 / 4 : troops / 5});
        }
    }
    return outline;
}

std::int64_t ArmyStrength(Account& lord, const List<Ref<wire::GroupInfo>>& groups) {
    double sum = 0;
    for (const Ref<wire::GroupInfo>& group : groups) {
        if (const Ref<SoldierDefine> soldier =
                group->soldId ? TabtoyLoaderExtension::ToSoldierDefine.Find(group->soldId)
                              : nullptr) {
            sum += std::floor(soldier->power * static_cast<float>(group->soldNum));
        }
        if (const Ref<wire::HeroInfoOne> hero = lord.State<Heroes>().Find(group->heroId)) {
            for (const Ref<wire::Propertys>& prop : hero->props) {
                if (prop->key == static_cast<int>(wire::propKey::CombatPower)) {
                    sum += prop->value;
                }
            }
        }
    }
    return static_cast<std::int64_t>(sum);
}

namespace {

BattleOutline::Side ReplaySide(const wire::FightObjectInfo& info, std::int64_t playerId,
                               const List<Ref<wire::SquareFightInfo>>& squares) {
    BattleOutline::Side side{
        .playerId = playerId, .name = info.name, .headImg = info.head, .power = info.power};
    for (const Ref<wire::SquareFightInfo>& square : squares) {
        if (square->heroConfigId) {
            side.heroes.Add(square->heroConfigId);
        }
        if (square->sqoConfigId) {
            side.soldiers.Add(square->sqoConfigId);
        }
        if (square->allSold > 0) {
            side.squares.Add({.hero = square->heroConfigId,
                              .soldier = square->sqoConfigId,
                              .troops = square->allSold,
                              .left = square->soldNum});
        }
    }
    return side;
}

double LostShare(const List<Ref<wire::SquareFightInfo>>& squares) {
    int all = 0;
    int left = 0;
    for (const Ref<wire::SquareFightInfo>& square : squares) {
        all += square->allSold;
        left += square->soldNum;
    }
    return all == 0 ? 0 : 1 - static_cast<double>(left) / all;
}

}  // namespace

void KeepReplays(Session& session, const List<Ref<wire::FightObjectInfo>>& sides,
                 const List<Ref<wire::ArmyFightInfo>>& engagements) {
    const std::int64_t lordId = session.State<Lord>().profile.id;
    for (const Ref<wire::ArmyFightInfo>& engagement : engagements) {
        BattleOutline outline{
            .seed = static_cast<unsigned>(std::hash<std::string>()(engagement->fightLog))};
        outline.sides[0] = ReplaySide(*sides[0], lordId, engagement->squareInfoOne);
        outline.sides[1] = ReplaySide(*sides[1], 0, engagement->squareInfoTwo);
        const bool won =
            LostShare(engagement->squareInfoOne) <= LostShare(engagement->squareInfoTwo);
        KeepRecord(session, engagement->fightLog, std::move(outline), won ? 0 : 1);
    }
}

std::string KeepRecord(Session& session, BattleOutline outline, int winner) {
    std::string name = "fight_" + std::to_string(session.State<Records>().next++);
    KeepRecord(session, name, std::move(outline), winner);
    return name;
}

R47_SANDBOX_ANSWER(CS_GetBattleRecord) {
    wire::SC_GetBattleRecord answer;
    // Only the records that a report names are kept; other names are unknown.
    if (const BattleOutline* kept = session.State<Records>().byName.Find(request.recordName)) {
        GeneratedBattle battle = GenerateBattle(*kept);
        answer.record = Share(wire::BattleRecord{.initData = battle.init,
                                                 .ticks = battle.ticks,
                                                 .end = Share(wire::FightEnd{.win = battle.winner}),
                                                 .battleType = 1});
    }
    session.Push(answer);
}

R47_SANDBOX_ANSWER(CS_HeroSkillRequest) {
    for (const auto& [id, live] : session.State<Battles>().live) {
        const List<Ref<wire::TickData>>& ticks = live->battle.ticks;
        if (live->over || live->pushed >= ticks.Count()) {
            continue;
        }
        const Ref<wire::ActorData> actor =
            live->battle.init->actorDatas.Find([&](const Ref<wire::ActorData>& data) {
                return data->formationActorId == request.actorId;
            });
        if (!actor || !actor->heroConfigId) {
            continue;
        }
        // The hero casts in the tick that is sent next.
        ticks[live->pushed]->tickEvents.Add(
            Share(wire::TickEvent{.status = Share(wire::StatusChangeEvent{
                                      .actorId = request.actorId,
                                      .status = wire::StatusEnum::SSkill,
                                      .skillEventInfo = Share(wire::SkillEventInfo{
                                          .skillId = actor->squareSkillId, .skillTime = 1.5F})})}));
    }
}

}  // namespace r47::sandbox
