// What happens on a scenario's map, on the server's clock: an army sent to a city marches there
// along the roads, a city held by another side is fought for in ticks until the lord's army takes
// it, which counts to the side goals, an army halts, advances or retreats out of a battle, and an
// event of those that the scenario's overview tells of meets its arrival, whose choice does what
// the event's row says. The scenario, its start, its time limit and its end are the scenario's
// own.
#include "config/parse_excel_string_tool.h"
#include "config/tables/scenario.h"
#include "config/tabtoy_loader.h"
#include "net/wire/common.h"
#include "sandbox/features/battle/battle.h"
#include "sandbox/features/campaign/campaign.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/game_server.h"

namespace r47::sandbox {
namespace {

// A road takes this long to march, and a city's battle this many ticks of this many seconds.
constexpr double SecondsPerRoad = 12;
constexpr int BattleTicks = 3;
constexpr double SecondsPerTick = 5;
// The garrison that a held city puts up.
constexpr int GarrisonSoldiers = 900;
constexpr int GarrisonHero = 1009;
constexpr int GarrisonSoldier = 101;
constexpr int GarrisonLevel = 20;
constexpr int Marching = 1, Fighting = 3, Waiting = 4, Idle = 0;
// The kinds of side goal: cities taken, and armies broken.
constexpr int TargetCities = 1, TargetArmies = 2;

using Army = Ref<wire::PlotFightArmyInfo>;

// The cities that a road leads to from a city.
List<int> Neighbours(int cityId) {
    List<int> next;
    for (const Ref<PlotFightCityRoadDefine>& road : TabtoyLoader::Config().PlotFightCityRoad) {
        if (road->cityIdOne == cityId) {
            next.Add(road->cityIdTwo);
        }
    }
    return next;
}

// The fewest roads from one city to another, both named; empty where none leads there.
List<int> Route(int from, int to) {
    if (from == to) {
        return {};
    }
    Dict<int, int> cameFrom;
    List<int> frontier = {from};
    cameFrom.Add(from, from);
    while (!frontier.IsEmpty() && !cameFrom.ContainsKey(to)) {
        List<int> next;
        for (const int city : frontier) {
            for (const int neighbour : Neighbours(city)) {
                if (cameFrom.TryAdd(neighbour, city)) {
                    next.Add(neighbour);
                }
            }
        }
        frontier = std::move(next);
    }
    if (!cameFrom.ContainsKey(to)) {
        return {};
    }
    List<int> route = {to};
    while (route.Last() != from) {
        route.Add(cameFrom[route.Last()]);
    }
    route.Reverse();
    return route;
}

Army LordsArmy(RunningScenario& running, int index) {
    const Army* army = running.armies.Find({LordNpcId, index});
    return army ? *army : nullptr;
}

void PushArmy(Session& session, const Army& army) {
    session.Push(wire::SC_PlotFightArmyInfoOne{.info = army});
}

void PushCity(Session& session, const Ref<wire::PlotFightCityInfo>& city) {
    session.Push(wire::SC_PlotFightCityInfoOne{.info = city});
}

// The timeline of a fight's strength from `from` soldiers down to `to`, over its ticks.
List<Ref<wire::PlotFightCityFightBlood>> Timeline(int from, int to) {
    List<Ref<wire::PlotFightCityFightBlood>> samples;
    for (int tick = 0; tick <= BattleTicks; ++tick) {
        samples.Add(Share(wire::PlotFightCityFightBlood{
            .time = static_cast<std::int64_t>(tick * SecondsPerTick * 1000),
            .blood = from - (from - to) * tick / BattleTicks}));
    }
    return samples;
}

void Tick(Session& session, int cityId, int tick, int attacker, int defenderSide);

// The side of a city's garrison in its battle: its force's leader's head and name, and the
// strength of its soldiers.
BattleOutline::Side GarrisonSide(Session& session, int npcId) {
    BattleOutline::Side side{
        .power = ArmyStrength(
            *session.account,
            {Share(wire::GroupInfo{.soldId = GarrisonSoldier, .soldNum = GarrisonSoldiers})}),
        .squares = {{.hero = GarrisonHero,
                     .soldier = GarrisonSoldier,
                     .troops = GarrisonSoldiers,
                     .level = GarrisonLevel}}};
    const Ref<PlotFightNPCDefine> force = TabtoyLoader::Config().PlotFightNPC.Find(
        [npcId](const Ref<PlotFightNPCDefine>& each) { return each->id == npcId; });
    const List<int> leader =
        force ? ParseExcelStringTool::ToIntList(force->armyId, ':') : List<int>();
    if (const Ref<PlotFightArmyDefine> army = leader.IsEmpty()
                                                  ? nullptr
                                                  : TabtoyLoader::Config().PlotFightArmy.Find(
                                                        [&](const Ref<PlotFightArmyDefine>& each) {
                                                            return each->id == leader[0];
                                                        })) {
        side.headImg = army->heroIcon;
        side.nameId = army->nameID;
    }
    return side;
}

// The city becomes the lord's, won or given: his armies that fought there stand, its garrison
// leaves, it counts to the goals, and holding every city wins the scenario.
void TakeCity(Session& session, int cityId) {
    RunningScenario* running = Running(session);
    const Ref<wire::PlotFightCityInfo>* city = running ? running->cities.Find(cityId) : nullptr;
    if (!city || (*city)->group == LordGroup) {
        return;
    }
    for (const auto& [key, army] : Dict<std::pair<int, int>, Army>(running->armies)) {
        if (army->cityId != cityId || (army->state != Fighting && army->state != Waiting)) {
            continue;
        }
        if (army->npcId == LordNpcId) {
            army->state = Idle;
            army->fight = nullptr;
            PushArmy(session, army);
        } else {
            running->armies.Remove(key);
            session.Push(
                wire::SC_RemoveArmyInfoOne{.npcId = army->npcId, .armyIndex = army->armyIndex});
        }
    }
    const bool fought = (*city)->fight != 0;
    (*city)->group = LordGroup;
    (*city)->master = LordNpcId;
    (*city)->fight = 0;
    PushCity(session, *city);
    if (fought) {
        session.Push(wire::SC_PlotFightCityBattleEnd{.cityId = cityId, .state = 2});
    }
    // The last city ends the scenario there and then: a goal that it meets wins no more seconds,
    // so the stars are those that the lord's clock showed.
    if (running->cities.Values().All(
            [](const Ref<wire::PlotFightCityInfo>& held) { return held->group == LordGroup; })) {
        EndScenario(session, true);
        return;
    }
    AdvanceTargets(session, TargetCities, 1);
    SealTaken(session, cityId);
}

// The events that the scenario's overview tells of, in its order: the first number of each group.
List<int> OverviewEvents(const RunningScenario& running) {
    const Ref<PlotFightDefine> row =
        TabtoyLoader::Config().PlotFight.Find([&](const Ref<PlotFightDefine>& each) {
            return each->plotId == running.plotId && each->level == running.level;
        });
    List<int> events;
    const std::string_view text = row ? std::string_view(row->overviewEvents) : "";
    for (std::size_t at = text.find('('); at != std::string_view::npos;
         at = text.find('(', at + 1)) {
        const std::string_view rest = text.substr(at + 1);
        const std::size_t start = rest.find_first_not_of(' ');
        const std::string_view id = start == std::string_view::npos ? "" : rest.substr(start);
        if (const std::optional<int> parsed = TryParseInt(id.substr(0, id.find(' ')))) {
            events.Add(*parsed);
        }
    }
    return events;
}

// The lord's army reaches the city: its own stands idle there; another side's is fought for.
void Arrive(Session& session, int index, int cityId) {
    RunningScenario* running = Running(session);
    const Army army = running ? LordsArmy(*running, index) : nullptr;
    const Ref<wire::PlotFightCityInfo>* city = running ? running->cities.Find(cityId) : nullptr;
    if (!army || !city) {
        return;
    }
    army->cityLine.Clear();
    army->cityId = cityId;
    army->endTime = 0;
    if ((*city)->group == LordGroup) {
        army->state = Idle;
        PushArmy(session, army);
    } else if ((*city)->fight != 0) {
        // The city's battle is under way: the army waits in its line, behind those already there,
        // and stands in the city once it is taken.
        int place = 1;
        for (const auto& [key, each] : running->armies) {
            if (each->cityId == cityId && each->fight) {
                place = std::max(place, each->fight->id + 1);
            }
        }
        army->state = Waiting;
        army->fight = Share(wire::PlotFightArmyFightInfo{
            .id = place, .type = 3, .startTime = session.server->clock.NowMilliseconds()});
        PushArmy(session, army);
    } else {
        const std::int64_t now = session.server->clock.NowMilliseconds();
        const std::int64_t end =
            now + static_cast<std::int64_t>(BattleTicks * SecondsPerTick * 1000);
        const int defenderSide = (*city)->master;
        const std::string record = Format("scenario_{0}_{1}_{2}", cityId, index, now);
        // The battle can be watched as it is fought, over the whole of its time: the lord's army,
        // which keeps four fifths of its soldiers, against the garrison, which falls at its end; a
        // city that no side holds puts up none, and the lord's army loses no one there.
        const int kept = defenderSide != 0 ? army->soldNum * 4 / 5 : army->soldNum;
        const int hero = army->heroInfo ? army->heroInfo->heroId : 0;
        const int soldier = army->heroInfo ? army->heroInfo->soldId : 0;
        BattleOutline outline{.totalTime = static_cast<int>(BattleTicks * SecondsPerTick),
                              .toItsEnd = true};
        outline.sides[0] = LordSide(
            session,
            ArmyStrength(*session.account,
                         {Share(wire::GroupInfo{
                             .heroId = hero, .soldId = soldier, .soldNum = army->soldNum})}));
        outline.sides[0].squares = {{.hero = hero,
                                     .soldier = soldier,
                                     .troops = army->soldNum,
                                     .left = kept,
                                     .level = army->heroInfo ? army->heroInfo->level : 0}};
        if (defenderSide != 0) {
            outline.sides[1] = GarrisonSide(session, defenderSide);
        } else if (const Ref<PlotFightCityDefine> row = TabtoyLoader::Config().PlotFightCity.Find(
                       [cityId](const Ref<PlotFightCityDefine>& each) {
                           return each->id == cityId;
                       })) {
            // No one's city stands in its own name.
            outline.sides[1].nameId = row->cityName;
        }
        KeepRecord(session, record, std::move(outline), 0);
        army->state = Fighting;
        army->fight = Share(wire::PlotFightArmyFightInfo{.type = 1,
                                                         .blood = Timeline(army->soldNum, kept),
                                                         .fightLogUrl = record,
                                                         .startTime = now,
                                                         .endTime = end});
        PushArmy(session, army);
        if (defenderSide != 0) {
            const int group = (*city)->group;
            const Army garrison = Share(wire::PlotFightArmyInfo{
                .heroInfo = Share(wire::PlotFightHeroInfo{
                    .heroId = GarrisonHero, .soldId = GarrisonSoldier, .level = GarrisonLevel}),
                .soldNum = GarrisonSoldiers,
                .state = Fighting,
                .npcId = defenderSide,
                .group = group,
                .cityId = cityId,
                .armyIndex = cityId,
                .soldNumMax = GarrisonSoldiers,
                .fight = Share(wire::PlotFightArmyFightInfo{.type = 1,
                                                            .blood = Timeline(GarrisonSoldiers, 0),
                                                            .fightLogUrl = record,
                                                            .startTime = now,
                                                            .endTime = end})});
            running->armies.Set({defenderSide, cityId}, garrison);
            PushArmy(session, garrison);
        }
        (*city)->fight = 1;
        PushCity(session, *city);
        session.After(SecondsPerTick, Unowned([index, cityId, defenderSide](Session& player) {
                          Tick(player, cityId, 1, index, defenderSide);
                      }));
    }
    // The next event of the scenario waits in the city.
    for (const int id : OverviewEvents(*running)) {
        if (!running->events.ContainsKey(id)) {
            const auto info = Share(
                wire::PlotFightEventInfo{.eventId = id, .type = 1, .cityId = cityId, .state = 1});
            running->events.Add(id, info);
            session.Push(wire::SC_PlotFightEventOne{.info = info});
            break;
        }
    }
}

// A tick of a city's battle; at its last the lord's army takes the city.
void Tick(Session& session, int cityId, int tick, int attacker, int defenderSide) {
    RunningScenario* running = Running(session);
    const Ref<wire::PlotFightCityInfo>* city = running ? running->cities.Find(cityId) : nullptr;
    const Army army = running ? LordsArmy(*running, attacker) : nullptr;
    if (!city || !army || army->state != Fighting || army->cityId != cityId || !army->fight) {
        return;
    }
    if (tick < BattleTicks) {
        session.Push(wire::SC_PlotFightCityBattleEnd{.cityId = cityId, .state = 1});
        session.After(SecondsPerTick, Unowned([=](Session& player) {
                          Tick(player, cityId, tick + 1, attacker, defenderSide);
                      }));
        return;
    }
    bool broken = false;
    if (const Army* garrison = running->armies.Find({defenderSide, cityId})) {
        const int side = (*garrison)->npcId;
        const int index = (*garrison)->armyIndex;
        running->armies.Remove({defenderSide, cityId});
        session.Push(wire::SC_RemoveArmyInfoOne{.npcId = side, .armyIndex = index});
        broken = true;
    }
    // The army is left with what its timeline ends at.
    army->soldNum = army->fight->blood.Last()->blood;
    TakeCity(session, cityId);
    if (broken) {
        AdvanceTargets(session, TargetArmies, 1);
    }
}

void March(Session& session, const Army& army, List<int> route) {
    const std::int64_t now = session.server->clock.NowMilliseconds();
    const double seconds = SecondsPerRoad * (route.Count() - 1);
    army->state = Marching;
    army->fight = nullptr;
    army->cityLine = route;
    army->endTime = now + static_cast<std::int64_t>(seconds * 1000);
    PushArmy(session, army);
    session.After(seconds, Unowned([index = army->armyIndex, to = route.Last(),
                                    end = army->endTime](Session& player) {
                      // A march that was halted or sent elsewhere since arrives nowhere.
                      RunningScenario* running = Running(player);
                      const Army now = running ? LordsArmy(*running, index) : nullptr;
                      if (now && now->state == Marching && now->endTime == end) {
                          Arrive(player, index, to);
                      }
                  }));
}

// The hero chosen leads an army of his own in the city, as large as the one that met him; one who
// leads an army already brings it as many more soldiers.
void JoinHero(Session& session, RunningScenario& running, int heroId, int cityId) {
    const List<Army> lords =
        running.armies.Values().Where([](const Army& army) { return army->npcId == LordNpcId; });
    const Army met = lords.Find([&](const Army& army) { return army->cityId == cityId; });
    const Army like = met ? met : lords.GetOr(0, nullptr);
    const int soldiers = like ? like->soldNumMax : 0;
    if (const Army led = lords.Find(
            [&](const Army& army) { return army->heroInfo && army->heroInfo->heroId == heroId; })) {
        led->soldNum += soldiers;
        led->soldNumMax += soldiers;
        PushArmy(session, led);
        return;
    }
    int index = 1;
    for (const Army& army : lords) {
        index = std::max(index, army->armyIndex + 1);
    }
    const Army joined = Share(
        wire::PlotFightArmyInfo{.heroInfo = Share(wire::PlotFightHeroInfo{
                                    .heroId = heroId,
                                    .soldId = like && like->heroInfo ? like->heroInfo->soldId : 0,
                                    .level = 1}),
                                .soldNum = soldiers,
                                .npcId = LordNpcId,
                                .group = LordGroup,
                                .cityId = cityId,
                                .armyIndex = index,
                                .soldNumMax = soldiers});
    running.armies.Set({LordNpcId, index}, joined);
    PushArmy(session, joined);
}

// No duels are fought here: a waiting army's challenge is refused, and it keeps its place.
R47_SANDBOX_ANSWER(CS_PlotFightBattleOne) { session.ReplyState(Refused); }

R47_SANDBOX_ANSWER(CS_PlotFightMove) {
    RunningScenario* running = Running(session);
    if (!running || request.armyId.IsEmpty()) {
        session.ReplyState(Refused);
        return;
    }
    bool moved = false;
    for (const int index : request.armyId) {
        const Army army = LordsArmy(*running, index);
        if (!army) {
            continue;
        }
        if (request.type == 3) {
            // A halt stops the march in the city it set out from.
            if (army->state == Marching) {
                army->state = Idle;
                army->cityLine.Clear();
                army->endTime = 0;
                PushArmy(session, army);
                moved = true;
            }
            continue;
        }
        // Only an army waiting in a battle's line advances or retreats out of it: the one that
        // fights the battle stays in it to its end.
        const bool outOfBattle = request.type == 1 || request.type == 2;
        if ((outOfBattle && army->state != Waiting) || (!outOfBattle && army->state != Idle)) {
            continue;
        }
        List<int> route = outOfBattle && Neighbours(army->cityId).Contains(request.tarCityId)
                              ? List<int>{army->cityId, request.tarCityId}
                              : Route(army->cityId, request.tarCityId);
        if (route.Count() < 2 || !running->cities.ContainsKey(request.tarCityId)) {
            continue;
        }
        March(session, army, std::move(route));
        moved = true;
    }
    session.ReplyState(moved ? Accepted : Refused);
}

R47_SANDBOX_ANSWER(CS_PlotFightChoice) {
    RunningScenario* running = Running(session);
    const Ref<wire::PlotFightEventInfo>* event =
        running ? running->events.Find(request.eventId) : nullptr;
    if (!event || (*event)->state != 1 || request.pos < 1) {
        session.ReplyState(Refused);
        return;
    }
    const Ref<PlotFightEventDefine> row = TabtoyLoader::Config().PlotFightEvent.Find(
        [&](const Ref<PlotFightEventDefine>& each) { return each->id == request.eventId; });
    // The row's server column says what each choice does: effects joined by ",", choices by ";".
    const List<std::string> choices = Split(row ? row->data : "", ';');
    if (!row || request.pos > choices.Count()) {
        session.ReplyState(Refused);
        return;
    }
    const List<List<std::string>> effects =
        Split(choices[request.pos - 1], ',').Select([](const std::string& effect) {
            return Split(effect, ':');
        });
    const auto number = [](const List<std::string>& effect, int at) {
        return TryParseInt(effect.GetOr(at, "")).value_or(0);
    };
    Goods cost;
    for (const List<std::string>& effect : effects) {
        if (effect[0] == "item" && number(effect, 2) < 0) {
            cost.Add({number(effect, 1), -number(effect, 2)});
        }
    }
    if (!Spend(session, cost)) {
        session.ReplyState(Refused);
        return;
    }
    const Ref<wire::PlotFightEventInfo> info = *event;
    const int cityId = info->cityId;
    for (const List<std::string>& effect : effects) {
        // A city given may win the scenario, which ends what is left of the choice.
        if (!(running = Running(session))) {
            break;
        }
        if (effect[0] == "item" && number(effect, 2) > 0) {
            Grant(session, {{number(effect, 1), number(effect, 2)}});
        } else if (effect[0] == "join") {
            TakeCity(session, cityId);
        } else if (effect[0] == "city") {
            // The city of the map at that place.
            const int pos = number(effect, 1);
            const Ref<PlotFightCityDefine> city = TabtoyLoader::Config().PlotFightCity.Find(
                [&](const Ref<PlotFightCityDefine>& each) {
                    return each->pos == pos && running->cities.ContainsKey(each->id);
                });
            if (city) {
                TakeCity(session, city->id);
            }
        } else if (effect[0] == "soldiers") {
            for (const Army& army : running->armies.Values()) {
                if (army->npcId == LordNpcId) {
                    army->soldNum += number(effect, 1);
                    army->soldNumMax += number(effect, 1);
                    PushArmy(session, army);
                }
            }
        } else if (effect[0] == "hero") {
            JoinHero(session, *running,
                     ParseExcelStringTool::ToIntList(row->eventdata, ';').GetOr(request.pos - 1, 0),
                     cityId);
        }
    }
    if (Running(session)) {
        info->state = 2;
        session.Push(wire::SC_PlotFightEventOne{.info = info});
    }
    session.ReplyState();
}

}  // namespace
}  // namespace r47::sandbox
