// Marches on the stand-in server's clock: an army goes out to its target at a cell a second,
// fights a monster for five seconds and walks home; at a resource spot it stays and gathers until
// it is called back. An army at least as strong as the monster kills it; a weaker one is beaten
// and the monster stands. The fight sends its report with its replay, which tell the same battle;
// a kill gives the monster's drop (its first-kill reward the first time), and the army comes home
// without its dead.
#include "config/table_lookups.h"
#include "config/tables/army.h"
#include "config/tables/items.h"
#include "config/tables/scenario.h"
#include "config/tables/worldmap.h"
#include "net/wire/army.h"
#include "net/wire/common.h"
#include "net/wire/mail.h"
#include "net/wire/map_operations.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/army/army.h"
#include "sandbox/features/battle/battle.h"
#include "sandbox/features/city/city.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/escort/escort.h"
#include "sandbox/features/mail/mail.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"
#include "sandbox/server_clock.h"

namespace r47::sandbox {
namespace {

using wire::ArmyState;

// Milliseconds a cell, and the least a march takes.
constexpr int CellMilliseconds = 1000;
constexpr int ShortestMarch = 3000;
constexpr double FightSeconds = 5;

struct March {
    Ref<wire::SC_PushArmyOne> push;
    Ref<Scheduled> next;
    // What the march went for.
    Ref<wire::SC_ViewMoveOne> target;
    // When its present leg began, on the server's clock.
    std::int64_t started = 0;

    // The leg's time gone by, as the pushes tell it.
    int Elapsed() const {
        return static_cast<int>(std::min<std::int64_t>(NowMilliseconds() - started, push->allTime));
    }
};

struct Marches {
    Dict<int, March> byArmy;
    // The armies that gather at home for the lord's rallies, as their rows of the city's queues.
    Dict<int, Ref<wire::Queue>> rallying;
};

// The march and, as the server does, the city's queues with its army slot.
void Show(Session& session, const March& march) {
    session.Push(*march.push);
    PushQueues(session);
}

void Home(Session& session, int armyId);

// Turns the march round where it stands and walks it home.
void GoBack(Session& session, int armyId) {
    March* march = session.State<Marches>().byArmy.Find(armyId);
    if (!march) {
        return;
    }
    const Lord& lord = session.State<Lord>();
    wire::SC_PushArmyOne& push = *march->push;
    const int time = MarchMilliseconds(push.endx, push.endy, lord.profile.x, lord.profile.y);
    push.startx = push.endx;
    push.starty = push.endy;
    push.startType = push.endType;
    push.endx = lord.profile.x;
    push.endy = lord.profile.y;
    push.endType = 10;
    push.percent = 0;
    push.allTime = time;
    push.state = static_cast<int>(ArmyState::GoBack);
    march->started = NowMilliseconds();
    if (march->next) {
        march->next->Cancel();
    }
    march->next =
        session.After(time / 1000.0, Unowned([armyId](Session& later) { Home(later, armyId); }));
    Show(session, *march);
}

void Home(Session& session, int armyId) {
    Marches& marches = session.State<Marches>();
    if (const March* march = marches.byArmy.Find(armyId)) {
        session.Push(wire::SC_PushArmyDel{.armyId = armyId, .roleId = march->push->roleId});
        marches.byArmy.Remove(armyId);
        PushQueues(session);
    }
}

// The monsters whose first-kill reward the lord has had.
struct FirstKills {
    List<int> monsters;
};

// A kill gives the monster's drop; its first kill gives the first-kill reward instead, once.
Goods KillReward(Session& session, const MonsterModelDefine& monster) {
    List<int>& had = session.State<FirstKills>().monsters;
    if (monster.firstAward == 0 || had.Contains(monster.id)) {
        return DropItems(monster.awards);
    }
    had.Add(monster.id);
    session.Push(wire::SC_MapFirstAward{.mons = had});
    return DropItems(monster.firstAward);
}

// A monster's kind as the reports name it.
std::string KindName(int kind) {
    switch (kind) {
    case 12001:
        return "Wolf pack";
    case 12002:
        return "Wild boars";
    case 12003:
        return "Bandits";
    case 12004:
        return "Tiger";
    default:
        return "Dragon";
    }
}

// A monster takes a twentieth of each square of an army that kills it, as dead; its own squares
// all fall. An army that is beaten loses half of each square, and the monster half of the share
// of its strength that the army had.
constexpr int LossShare = 20;
constexpr int BeatenShare = 2;
constexpr int ExpAKill = 60;

// The monster's troops as its army teams field them: a square for each hero slot of a team, of the
// slot's hero (none, for the beasts) and its first soldier type, as strong as the middle of the
// type's soldier rates at the slot's ability, which grows by the monster's step from team to team.
List<BattleOutline::Square> MonsterSquares(const MonsterModelDefine& monster) {
    List<BattleOutline::Square> squares;
    for (int i = 0; i < monster.armys.Count(); ++i) {
        const Ref<ArmyDefine> army = TabtoyLoaderExtension::ToArmyDefine.Find(monster.armys[i]);
        if (!army) {
            continue;
        }
        for (const auto& [type, able] :
             List<std::pair<int, int>>{{army->heroType1, army->heroAble1},
                                       {army->heroType2, army->heroAble2},
                                       {army->heroType3, army->heroAble3},
                                       {army->heroType4, army->heroAble4},
                                       {army->heroType5, army->heroAble5}}) {
            if (type <= 0) {
                continue;
            }
            const List<Ref<ArmyHeroTypeDefine>> rows =
                TabtoyLoaderExtension::ToArmyHeroTypeDefine(type);
            const Ref<ArmyHeroAbleDefine> ability =
                TabtoyLoaderExtension::ToArmyHeroAbleDefine.Find(able + monster.armyAble * i);
            if (rows.IsEmpty() || rows[0]->soldId.IsEmpty() || !ability) {
                continue;
            }
            const int troops =
                static_cast<int>(static_cast<float>(rows[0]->soldMin + rows[0]->soldMax) / 20000 *
                                 static_cast<float>(ability->sold));
            if (troops > 0) {
                squares.Add(
                    {.hero = rows[0]->heroId, .soldier = rows[0]->soldId[0], .troops = troops});
            }
        }
    }
    return squares;
}

// The fight's outcome for the lord: the army's dead taken from its team, the reward of a kill
// given, and the report with its replays mailed, in that order: a rally's is the rally's. His
// party's armies fight beside his, each in an engagement and a replay of its own. A city that is
// not a monster's is held by a garrison of swordsmen as strong as its power, and gives `spoils`
// when it falls. Whether they won.
bool ReportFight(Session& session, int armyId, const wire::SC_ViewMoveOne& monster,
                 const Party& party, const Goods& spoils = {}) {
    const Ref<MonsterModelDefine> define =
        TabtoyLoaderExtension::ToMonsterDefine.Find(monster.modelId);
    const Lord& lord = session.State<Lord>();
    const bool beast = monster.sceneType == 12 || monster.sceneType == 19;
    const std::string name = beast ? MonsterName(monster) : monster.name;
    // A garrison or a guard has the common enemy's portrait.
    const std::string portrait = define ? define->icon : std::string("Head06");
    const Ref<wire::ArmyInfoOne> team = Team(session, armyId);
    // Each army that fights, the lord's first, under the lord who commands it; an ally's groups
    // are copies, for his losses to be his own.
    List<AlliedArmy> armies = {{.playerId = lord.profile.id,
                                .name = lord.profile.name,
                                .head = LordSide(session, 0).headImg,
                                .groups = team ? team->armyInfo : List<Ref<wire::GroupInfo>>{}}};
    armies[0].power = ArmyStrength(*session.account, armies[0].groups);
    std::int64_t strength = armies[0].power;
    for (const AlliedArmy& ally : party.allies) {
        strength += ally.power;
        if (ally.groups.IsEmpty()) {
            continue;
        }
        AlliedArmy& army = armies.Add(ally);
        army.groups.Clear();
        for (const Ref<wire::GroupInfo>& group : ally.groups) {
            army.groups.Add(Share(wire::GroupInfo(*group)));
        }
    }
    const std::int64_t theirs =
        define && beast ? define->needCP : std::max<std::int64_t>(monster.power, 1);
    const bool won = strength >= theirs;
    wire::FightMailInfo fight{.scType = monster.sceneTypeSub,
                              .posx = monster.x,
                              .posy = monster.y,
                              .infos = {Share(wire::FightObjectInfo{.win = won,
                                                                    .attOrdef = 0,
                                                                    .head = lord.profile.avatar,
                                                                    .name = lord.profile.name,
                                                                    .x = lord.profile.x,
                                                                    .y = lord.profile.y,
                                                                    .power = strength}),
                                        Share(wire::FightObjectInfo{.win = !won,
                                                                    .attOrdef = 1,
                                                                    .head = portrait,
                                                                    .name = name,
                                                                    .x = monster.x,
                                                                    .y = monster.y,
                                                                    .power = theirs})}};
    // The report's troops are the replay's strength: a kill fells all the monster's.
    const double felled = won || theirs <= 0 ? 1.0
                                             : static_cast<double>(strength) /
                                                   static_cast<double>(theirs) / BeatenShare;
    const Ref<SoldierDefine> guard = TabtoyLoaderExtension::ToSoldierDefine.Find(101);
    const int guards = static_cast<int>(theirs / std::max(guard ? guard->power : 1.0F, 1.0F));
    // The defenders, each square with the soldiers that the whole fight fells of it.
    BattleOutline::Side defenders{.name = name, .headImg = portrait, .power = theirs};
    defenders.squares =
        define && beast
            ? MonsterSquares(*define)
            : List<BattleOutline::Square>{{.soldier = 101, .troops = std::max(guards, 1)}};
    for (BattleOutline::Square& square : defenders.squares) {
        const int dead =
            std::min(square.troops, static_cast<int>(std::ceil(square.troops * felled)));
        square.left = square.troops - dead;
        fight.otherAllSold += square.troops;
        fight.otherDieSold += dead;
    }
    FightInTurn(session, armies, defenders, won ? LossShare : BeatenShare, won ? ExpAKill : 0,
                {.seed = static_cast<unsigned>(monster.id), .winner = won ? 0 : 1}, fight);
    fight.soldNum = fight.allSold - fight.dieSold;
    if (team) {
        session.Push(wire::SC_ArmyInfoOne{.armyInfoOne = team});
    }
    const Goods reward = !won ? Goods() : define && beast ? KillReward(session, *define) : spoils;
    Grant(session, reward);
    std::string items;
    for (const IntPair& item : reward) {
        items += (items.empty() ? "" : ";") + std::to_string(item.x) + "#" + std::to_string(item.y);
    }
    // The title names the fight alone: the report's sides tell its outcome, which the city's
    // banner adds after the title.
    MailBattle(session, "Attack on " + name, std::move(fight), std::move(items), party);
    return won;
}

// The fight is over: a monster that falls is gone for the lord, and the army turns home.
void Fought(Session& session, int armyId) {
    March* march = session.State<Marches>().byArmy.Find(armyId);
    if (!march) {
        return;
    }
    if (march->target) {
        // The lord's own rally marches as his army alone, led by him.
        FightAt(session, armyId, march->target->x, march->target->y,
                {.rally = march->push->troopType == static_cast<int>(wire::TroopType::ToMass)
                              ? std::optional(RallyHead{})
                              : std::nullopt});
    }
    GoBack(session, armyId);
}

// What the army at a spot will carry home, and how fast it gathers.
constexpr int Carried = 6000;
constexpr int GatheredAnHour = 3600;

// The server tells the lord of his gathering as it begins.
void TellGathering(Session& session, const wire::SC_ViewMoveOne& spot, int armyId) {
    const int target = std::min(Carried, spot.gather->resSurplus);
    session.Push(wire::SC_CheckGatherInfo{
        .modelId = spot.modelId,
        .store = spot.gather->resSurplus,
        .syTime = static_cast<std::int64_t>(target) * 3'600'000 / GatheredAnHour,
        .speed = GatheredAnHour,
        .tarGather = target,
        .sold = TeamGroups(session, armyId),
        .x = spot.x,
        .y = spot.y,
        .myArmyId = armyId});
}

void Arrive(Session& session, int armyId) {
    March* march = session.State<Marches>().byArmy.Find(armyId);
    if (!march) {
        return;
    }
    wire::SC_PushArmyOne& push = *march->push;
    push.percent = push.allTime;
    const Ref<wire::SC_ViewMoveOne>& target = march->target;
    // A monster or a boss is fought; so is the city on which a rally marches.
    if (target && (target->sceneType == 12 || target->sceneType == 19 ||
                   (push.troopType == static_cast<int>(wire::TroopType::ToMass) &&
                    (target->sceneType == 10 || target->sceneType == 11)))) {
        push.state = static_cast<int>(ArmyState::UsualFight);
        march->next = session.After(FightSeconds,
                                    Unowned([armyId](Session& later) { Fought(later, armyId); }));
        Show(session, *march);
        return;
    }
    if (target && target->sceneType == 13 && target->gather) {
        // It gathers here until it is called back.
        push.state = static_cast<int>(ArmyState::GatherOccupy);
        const Lord& lord = session.State<Lord>();
        target->gather->playerId = lord.profile.id;
        target->gather->armyId = armyId;
        target->gather->playerName = lord.profile.name;
        Show(session, *march);
        session.Push(*target);
        TellGathering(session, *target, armyId);
        return;
    }
    GoBack(session, armyId);
}

}  // namespace

bool FightAt(Session& session, int armyId, int x, int y, const Party& party) {
    const Ref<wire::SC_ViewMoveOne> target = WorldObjects::At(*session.server, x, y);
    if (!target || WorldObjects::Slain(session, *target) ||
        !ReportFight(session, armyId, *target, party)) {
        return false;
    }
    if (target->sceneType == 12 || target->sceneType == 19) {
        WorldObjects::Slay(session, *target);
        WorldObjects::PushRemoval(
            session,
            {.sceneType = target->sceneType, .id = target->id, .x = target->x, .y = target->y});
        WorldObjects::Killed(session, *target);
    }
    return true;
}

bool FightWith(Session& session, int armyId, const wire::SC_ViewMoveOne& target,
               const List<IntPair>& spoils) {
    return ReportFight(session, armyId, target, {}, spoils);
}

std::string MonsterName(const wire::SC_ViewMoveOne& monster) {
    return KindName(monster.sceneTypeSub) + " Lv." + std::to_string(monster.level);
}

void StartMarch(Session& session, int armyId, int x, int y, int troopType, int milliseconds) {
    Marches& marches = session.State<Marches>();
    if (marches.byArmy.ContainsKey(armyId)) {
        return;
    }
    marches.rallying.Remove(armyId);
    const Lord& lord = session.State<Lord>();
    // A journey of its own time meets nothing where it ends.
    const Ref<wire::SC_ViewMoveOne> target =
        milliseconds > 0 ? nullptr : WorldObjects::At(*session.server, x, y);
    const int time =
        milliseconds > 0 ? milliseconds : MarchMilliseconds(lord.profile.x, lord.profile.y, x, y);
    March march{
        .push = Share(wire::SC_PushArmyOne{
            .armyId = armyId,
            .roleId = lord.profile.id,
            .startx = lord.profile.x,
            .starty = lord.profile.y,
            .startType = 10,
            .endx = x,
            .endy = y,
            .endType =
                target ? (target->sceneType == 11 ? target->sceneTypeSub : target->sceneType) : 0,
            .allTime = time,
            .state = static_cast<int>(ArmyState::GoOut),
            .colour = 0,
            .roleName = lord.profile.name,
            .troopType = troopType,
            .curHpPer = 100}),
        .target = target,
        .started = NowMilliseconds()};
    march.next =
        session.After(time / 1000.0, Unowned([armyId](Session& later) { Arrive(later, armyId); }));
    marches.byArmy.Add(armyId, std::move(march));
    Show(session, marches.byArmy[armyId]);
}

R47_SANDBOX_ANSWER(CS_GotoBattle) {
    const Ref<wire::SC_ViewMoveOne> target =
        WorldObjects::At(*session.server, request.posx, request.posy);
    const int troop = !target ? 10 : target->sceneType == 12 ? 1 : target->sceneType == 13 ? 9 : 10;
    StartMarch(session, request.armyId, request.posx, request.posy, troop);
}

R47_SANDBOX_ANSWER(CS_ArmyRecall) {
    March* march = session.State<Marches>().byArmy.Find(request.armyId);
    if (!march) {
        return;
    }
    // A gatherer leaves its spot free.
    if (march->target && march->target->gather && march->target->gather->armyId == request.armyId) {
        march->target->gather->playerId = 0;
        march->target->gather->armyId = 0;
        march->target->gather->playerName.clear();
        session.Push(*march->target);
    }
    GoBack(session, request.armyId);
}

// Haste items cut what is left of a walking march by their seconds each; its new times come with
// its push and the city's queues.
R47_SANDBOX_ANSWER(CS_ArmySpeedUp) {
    March* march = session.State<Marches>().byArmy.Find(request.armyId);
    if (!march) {
        // A march that a journey or a test pushed by itself is hurried in name only.
        session.ReplyState(request.num > 0 ? Accepted : 0);
        return;
    }
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(request.itemId);
    const List<std::string> data = item ? Split(item->data, ',') : List<std::string>();
    const int seconds = data.Count() >= 2 ? TryParseInt(data[1]).value_or(0) : 0;
    if (request.num < 1 || seconds < 1 ||
        (march->push->state != static_cast<int>(ArmyState::GoOut) &&
         march->push->state != static_cast<int>(ArmyState::GoBack)) ||
        !Spend(session, {{request.itemId, request.num}})) {
        session.ReplyState(0);
        return;
    }
    wire::SC_PushArmyOne& push = *march->push;
    const int elapsed = march->Elapsed();
    const int left = std::max(0, push.allTime - elapsed - seconds * request.num * 1000);
    push.percent = elapsed;
    push.allTime = elapsed + left;
    const int armyId = request.armyId;
    const bool out = push.state == static_cast<int>(ArmyState::GoOut);
    if (march->next) {
        march->next->Cancel();
    }
    march->next = session.After(left / 1000.0, Unowned([armyId, out](Session& later) {
                                    if (out) {
                                        Arrive(later, armyId);
                                    } else {
                                        Home(later, armyId);
                                    }
                                }));
    Show(session, *march);
    session.ReplyState();
}

// Where one of the lord's marches is, as far as it has walked.
R47_SANDBOX_ANSWER(CS_GotoWorldArmy) {
    const March* march = session.State<Marches>().byArmy.Find(request.armyId);
    if (!march) {
        session.Push(wire::SC_GotoWorldArmy{.armyId = request.armyId, .state = 2});
        return;
    }
    wire::SC_PushArmyOne& push = *march->push;
    if (push.state == static_cast<int>(ArmyState::GoOut) ||
        push.state == static_cast<int>(ArmyState::GoBack)) {
        push.percent = march->Elapsed();
    }
    const double share =
        push.allTime > 0 ? std::clamp(static_cast<double>(push.percent) / push.allTime, 0.0, 1.0)
                         : 1.0;
    session.Push(wire::SC_GotoWorldArmy{
        .playerId = push.roleId,
        .armyId = push.armyId,
        .posX = push.startx + static_cast<int>((push.endx - push.startx) * share),
        .posY = push.starty + static_cast<int>((push.endy - push.starty) * share),
        .state = 1,
        .army = march->push});
}

void GatherForRally(Session& session, int armyId, std::int64_t massId, std::int64_t end,
                    int seconds) {
    Marches& marches = session.State<Marches>();
    if (marches.byArmy.ContainsKey(armyId)) {
        return;
    }
    marches.rallying.Set(armyId,
                         Share(wire::Queue{.state = wire::QueueState::QsMass,
                                           .typeId = armyId,
                                           .time = end,
                                           .type = wire::QueueType::QtArmy,
                                           .totalTime = seconds,
                                           .armyQueueData = Share(wire::ArmyQueueData{
                                               .armyId = armyId,
                                               .massPlayerId = session.State<Lord>().profile.id,
                                               .massArmy = armyId,
                                               .massId = massId})}));
    PushQueues(session);
}

void ReleaseArmy(Session& session, int armyId) {
    if (session.State<Marches>().rallying.Remove(armyId)) {
        PushQueues(session);
    }
}

List<Ref<wire::Queue>> ArmyQueues(Session& session) {
    List<Ref<wire::Queue>> slots = session.State<Marches>().rallying.Values();
    for (const auto& [armyId, march] : session.State<Marches>().byArmy) {
        const wire::SC_PushArmyOne& push = *march.push;
        const bool back = push.state == static_cast<int>(ArmyState::GoBack);
        const bool moving = back || push.state == static_cast<int>(ArmyState::GoOut);
        const bool gathering = push.state == static_cast<int>(ArmyState::GatherOccupy);
        slots.Add(Share(wire::Queue{.state = back        ? wire::QueueState::QsBack
                                             : gathering ? wire::QueueState::QsSearch
                                             : moving    ? wire::QueueState::QsMarch
                                                         : wire::QueueState::QsAttMon,
                                    .typeId = armyId,
                                    .time = moving ? march.started + push.allTime : 0,
                                    .type = wire::QueueType::QtArmy,
                                    .totalTime = push.allTime / 1000,
                                    .armyQueueData = Share(wire::ArmyQueueData{
                                        .armyId = armyId,
                                        .startx = push.startx,
                                        .starty = push.starty,
                                        .startType = push.startType,
                                        .endx = push.endx,
                                        .endy = push.endy,
                                        .endType = push.endType,
                                        .percent = march.Elapsed(),
                                        .allTime = push.allTime,
                                        .state = push.state,
                                        .type = push.endType,
                                        .id = march.target ? march.target->id : 0})}));
    }
    return slots;
}

int MarchMilliseconds(int fromX, int fromY, int toX, int toY) {
    const double cells = std::hypot(toX - fromX, toY - fromY);
    return std::max(ShortestMarch, static_cast<int>(cells * CellMilliseconds));
}

// The marches that are out when the lord looks at the map again.
void PushMarches(Session& session) {
    wire::SC_PushArmy all;
    for (const auto& [armyId, march] : session.State<Marches>().byArmy) {
        if (march.push->state == static_cast<int>(ArmyState::GoOut) ||
            march.push->state == static_cast<int>(ArmyState::GoBack)) {
            march.push->percent = march.Elapsed();
        }
        all.armys.Add(march.push);
    }
    if (const Ref<wire::SC_PushArmyOne> relic = RelicMarch(session)) {
        all.armys.Add(relic);
    }
    all.armys.AddRange(ConvoyMarches(session));
    session.Push(all);
}

}  // namespace r47::sandbox
