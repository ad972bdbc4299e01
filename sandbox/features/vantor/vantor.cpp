// The three-camp war of the stand-in server. The sample account is in a season open to enter, in
// the first camp with its home in the west; a new account finds the sign-up open. Entering pushes
// the season's whole state and closes it with the end of the burst; marches walk the links at a
// second a unit of length, take a city of no camp or of another camp when they arrive, supplies and
// boxes run out on the server's clock, two armies of the other camps march to and fro, and the
// match ends with the war's stage of the season's schedule; when a season is over the next begins.
#include <algorithm>

#include "config/parse_excel_string_tool.h"
#include "config/tables/tripartite.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/common.h"
#include "net/wire/tripartite.h"
#include "sandbox/features/player/player.h"
#include "sandbox/game_server.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

using namespace TabtoyLoaderExtension;

// Also what CampOf returns for a city it does not know; the three camps are 0, 1 and 2.
constexpr int NoCamp = 9;
constexpr int OwnCamp = 0;
// SignUp, OpenToEnter and Over are stages of the season and index StageSeconds, whose entry 0 is
// not a stage and stays zero.
constexpr int SignUp = 1;
constexpr int SampleSignedUp = 27;
constexpr int OpenToEnter = 3;
constexpr int Over = 5;
// States of an army. To march, gather or resupply it must be Stationed, and each task's timer puts
// it back to that.
constexpr int Stationed = 1;
constexpr int Gathering = 2;
constexpr int Marching = 3;
constexpr int Resupplying = 5;
constexpr std::int64_t MatchSeconds = 3600;
// How long each stage of a season lasts, by stage: the sign-up, the wait for the war, the war, the
// settling, and the season over until the next one begins at its own first stage.
constexpr std::int64_t StageSeconds[] = {0, 2 * 3600, 600, MatchSeconds, 600, 600};
constexpr std::int64_t OwnerBoxSeconds = 300;
constexpr double SupplySeconds = 5;
constexpr double ForeignRestSeconds = 4;

// Who holds each city as the match begins: the camps' homes and a town or two beside each.
constexpr IntPair Holders[] = {{1, 0},  {31, 0}, {41, 0}, {2, 1}, {42, 1},
                               {22, 1}, {3, 2},  {34, 2}, {45, 2}};
// The marches of other players that go to and fro: their ids, camps, names and roads.
struct Foreign {
    // The key of the march in Season's views, where the lord's own marches count up from 100, so
    // it must not meet theirs.
    std::int64_t id;
    std::int64_t playerId;
    int camp;
    const char* name;
    // The two cities need a link in each direction, because Length counts a missing link as
    // nothing and the march would then arrive at once.
    int from;
    int to;
};
constexpr Foreign Foreigners[] = {{9001, 70001, 1, "Zhang Fei", 2, 22},
                                  {9002, 70002, 2, "Lu Meng", 3, 34},
                                  {9003, 70003, 0, "Zhao Yun", 41, 1}};

using City = Ref<wire::HeroesWarCityInfo>;
using View = Ref<wire::HeroesWarViewInfo>;

// One lord's whole war. StageNow replaces all of it when a new season begins, so a field that has
// to outlive a season must be copied there, as opened and foreignersMarching are.
struct Season {
    // The sample account's season runs from stage 3, 3600 + 600 + 600 = 4800 seconds; another
    // lord's runs from stage 1, 12,600 seconds.
    explicit Season(const Account& account) : first(account.IsDemo() ? OpenToEnter : SignUp) {}

    // The stage each season stands in when it begins, when the lord first looked at the first
    // season, and which season of the schedule this state is of.
    int first;
    std::int64_t opened = 0;
    int turn = 0;
    // The other camps' marches go to and fro from the first match on, season after season.
    bool foreignersMarching = false;
    List<int> heroIds;
    List<int> soldIds;
    bool started = false;
    std::int64_t endTime = 0;
    Dict<int, City> cities;
    List<Ref<wire::HeroesWarArmyInfo>> armies;
    List<Ref<wire::HeroesWarHeroInfo>> heroes;
    Dict<std::int64_t, View> views;
    List<Ref<wire::HeroesWarOwnerBox>> boxes;
    List<Ref<wire::HWStrategyCity>> live;
    List<Ref<wire::HWStrategy>> cooldowns;
    int gold = 500;
    int supplies = 120;
    int warOrders = 3;
    Ref<wire::HeroesWarQuestInfo> task;
    int tasksTaken = 0;
    std::int64_t nextViewId = 100;
    Dict<int, Ref<Scheduled>> arrivals;
    // Soldiers by type: wounded, under the running cure, and healthy with no hero.
    Dict<int, int> wounded{{101, 120}, {201, 80}};
    Dict<int, int> curing;
    Dict<int, int> healthy{{101, 300}, {301, 150}};
    // Zero while no cure runs. A cure's timer also compares it with the end it was set for, to
    // know whether its cure is still the running one.
    std::int64_t cureEnds = 0;

    // The army found is shared with the list, so a change made through it is a change to the
    // season. Null when no army has the id.
    Ref<wire::HeroesWarArmyInfo> Army(int armyId) const {
        return armies.Find(
            [armyId](const Ref<wire::HeroesWarArmyInfo>& army) { return army->armyId == armyId; });
    }
    int CampOf(int cityId) const {
        const City city = cities.GetOr(cityId);
        return city ? city->campId : NoCamp;
    }
};

// In milliseconds, while After and At take seconds; hence the factors of 1000 where an end time
// and its timer are set together.
std::int64_t Now(Session& session) { return session.server->clock.NowMilliseconds(); }

struct SeasonStage {
    int stage;
    std::int64_t end;
};

// The stage that the season's schedule has come to and the time it ends. The first season begins
// when the lord first looks at it; its stages follow one another from the first, and when it is
// over the next season begins at the same first stage and runs the same course. The state of a
// season that is over (its line-up and its match) gives way to a new one.
SeasonStage StageNow(Session& session) {
    Season& season = session.State<Season>();
    const std::int64_t now = Now(session);
    // Zero marks a season never looked at, so the first call starts the schedule and later calls
    // measure from the same moment.
    if (season.opened == 0) {
        season.opened = now;
    }
    std::int64_t turnSeconds = 0;
    for (int stage = season.first; stage <= Over; ++stage) {
        turnSeconds += StageSeconds[stage];
    }
    // A clock set back before the opening counts as the opening itself, which keeps the turn from
    // going negative.
    const std::int64_t since = std::max<std::int64_t>(now - season.opened, 0);
    // Whole seasons gone by. With 4800 seconds a season and 10,000 seconds passed, the turn is 2,
    // and that season began at 9600.
    const int turn = static_cast<int>(since / (turnSeconds * 1000));
    if (turn != season.turn) {
        // The new state is moved into the same object, so a Season reference that a caller took
        // before this call stays valid but then shows the emptied season.
        Season next(*session.account);
        next.opened = season.opened;
        next.turn = turn;
        next.foreignersMarching = season.foreignersMarching;
        season = std::move(next);
    }
    SeasonStage at{
        .stage = season.first,
        .end = season.opened + turn * turnSeconds * 1000 + StageSeconds[season.first] * 1000};
    // The moment of an end time belongs to the next stage already. In the example above stage 3
    // ends at 13,200 seconds, so 10,000 is still in it. Over stops the loop, which keeps the index
    // inside StageSeconds.
    while (at.stage < Over && now >= at.end) {
        ++at.stage;
        at.end += StageSeconds[at.stage] * 1000;
    }
    return at;
}

// What the server does later and never calls off: the clock keeps it until it has run.
void Later(const Ref<Scheduled>& /*scheduled*/) {}

Ref<wire::KeyValue> Pair(int key, int vue) { return Share(wire::KeyValue{.key = key, .vue = vue}); }

// The season's state as the client mirrors it.
List<Ref<wire::KeyValue>> Pairs(const Dict<int, int>& counts) {
    List<Ref<wire::KeyValue>> pairs;
    for (const auto& [key, count] : counts) {
        // A type whose soldiers have all moved on stays in the dictionary with zero and is not
        // sent.
        if (count > 0) {
            pairs.Add(Pair(key, count));
        }
    }
    return pairs;
}

void PushMain(Session& session) {
    const Season& season = session.State<Season>();
    session.Push(wire::KC_HeroesWarMain{.campId = OwnCamp,
                                        .campCityId = 1,
                                        .endTime = season.endTime,
                                        .junzi = 40,
                                        .gold = season.gold,
                                        .soldsShang = Pairs(season.wounded),
                                        .soldsShi = Pairs(season.healthy),
                                        .sbendtime = season.cureEnds,
                                        .soldsShangInCure = Pairs(season.curing)});
}

// The soldiers under the cure stand healthy again.
void EndCure(Season& season) {
    // Added to those already healthy: 50 cured of a type with 300 healthy make 350. The caller
    // pushes the result.
    for (const auto& [key, count] : season.curing) {
        season.healthy.Set(key, season.healthy.GetOr(key) + count);
    }
    season.curing.Clear();
    season.cureEnds = 0;
}

void PushArmies(Session& session) {
    session.Push(wire::KC_HeroesWarArmyInfo{.army = session.State<Season>().armies});
}

void PushBag(Session& session) {
    const Season& season = session.State<Season>();
    session.Push(
        wire::KC_HeroesWarBag{.inside = {Pair(45, season.supplies), Pair(4601, season.warOrders)}});
}

void PushCity(Session& session, int cityId) {
    if (const City city = session.State<Season>().cities.GetOr(cityId)) {
        session.Push(wire::KC_HeroesWarCity{.city = city});
    }
}

void PushQuests(Session& session) {
    const Season& season = session.State<Season>();
    wire::KC_HeroesWarQuests quests{.completeVal = season.tasksTaken};
    if (season.task) {
        quests.infos.Add(season.task);
    }
    session.Push(quests);
}

void PushStrategies(Session& session) {
    const Season& season = session.State<Season>();
    session.Push(wire::KC_HeroesWarStrategy{.cd = season.cooldowns, .liveTime = season.live});
}

// The cities of a road that the camp may take from one city to another: through its own cities
// alone, the two ends excepted, the shortest by the links' lengths.
List<int> Road(const Season& season, int camp, int from, int to) {
    // Dijkstra's search. Here best holds the shortest length found so far, before the city it came
    // from, open the cities still to be looked at, and settled those whose length is final. It
    // needs links of no negative length.
    Dict<int, float> best{{from, 0.0F}};
    Dict<int, int> before;
    List<int> open{from};
    HashSet<int> settled;
    while (!open.IsEmpty()) {
        // The nearest open city comes next. The list is not sorted, so it is searched whole; on
        // equal lengths the one found earlier is kept.
        int at = open[0];
        for (const int city : open) {
            at = best[city] < best[at] ? city : at;
        }
        open.Remove(at);
        settled.Add(at);
        // Tested before the camp, so a city of another camp can be the end of a road.
        if (at == to) {
            break;
        }
        // A city of another camp is settled but not left again, so no road leads through it. The
        // start is let through whatever camp holds it.
        if (at != from && season.CampOf(at) != camp) {
            continue;
        }
        for (const Ref<HeroesWarCityRelDefine>& link : TabtoyLoader::Config().HeroesWarCityRel) {
            // Links are followed from cityIdOne to cityIdTwo alone; a road open both ways needs a
            // row for each way.
            if (link->cityIdOne != at || settled.Contains(link->cityIdTwo)) {
                continue;
            }
            const float length = best[at] + link->dis;
            // The key is checked first because a city not yet reached has no length to compare. A
            // shorter way replaces both the length and the city before.
            if (!best.ContainsKey(link->cityIdTwo) || length < best[link->cityIdTwo]) {
                best.Set(link->cityIdTwo, length);
                before.Set(link->cityIdTwo, at);
                if (!open.Contains(link->cityIdTwo)) {
                    open.Add(link->cityIdTwo);
                }
            }
        }
    }
    // An empty list stands for no road, whether the city cannot be reached or the army is there
    // already.
    if (!settled.Contains(to) || from == to) {
        return {};
    }
    List<int> road{to};
    // Followed back from the end: if 7 was reached from 5 and 5 from 1, the list grows from 7 to
    // 5, 7 and then 1, 5, 7.
    for (int at = to; at != from;) {
        at = before[at];
        road.Insert(0, at);
    }
    return road;
}

std::int64_t Length(const List<int>& road) {
    float length = 0;
    for (int i = 0; i + 1 < road.Count(); ++i) {
        if (const Ref<HeroesWarCityRelDefine> link =
                ToHeroesWarCityRelDefine.Find(road[i], road[i + 1])) {
            length += link->dis;
        }
    }
    // In milliseconds: a length of 2.5 gives 2500. A fraction of a millisecond is cut off.
    return static_cast<std::int64_t>(length * 1000);
}

// A city that an army of the camp reaches: held already, or taken over its capture time.
void Arrive(Session& session, int camp, int cityId) {
    Season& season = session.State<Season>();
    const City city = season.cities.GetOr(cityId);
    // An army that reaches its own camp's city, or one not in the dictionary, starts no capture.
    if (!city || city->campId == camp) {
        return;
    }
    const Ref<HeroesWarCityDefine> row = ToHeroesWarCityDefine.Find(cityId);
    const int seconds = row ? row->captureTime : 60;
    city->zlcampId = camp;
    city->zlarmyNum = 1;
    city->zlendTime = Now(session) + seconds * 1000LL;
    PushCity(session, cityId);
    Later(session.After(seconds, Unowned([cityId, camp](Session& player) {
                            const City taken = player.State<Season>().cities.GetOr(cityId);
                            // The city is looked up again rather than captured with the timer,
                            // since the season may have been replaced meanwhile. A city gone, or
                            // one that a different camp is now taking, is left alone.
                            if (!taken || taken->zlcampId != camp) {
                                return;
                            }
                            taken->campId = camp;
                            taken->zlcampId = 0;
                            taken->zlarmyNum = 0;
                            taken->zlendTime = 0;
                            PushCity(player, cityId);
                        })));
}

// A march of another player, which rests and turns back when it arrives.
void MarchForeign(Session& session, int index, bool back) {
    const Foreign& who = Foreigners[index];
    Season& season = session.State<Season>();
    // Only the two ends are walked, without Road: the first of Foreigners goes from 2 to 22, then
    // from 22 to 2.
    const List<int> road = back ? List<int>{who.to, who.from} : List<int>{who.from, who.to};
    const View view = Share(wire::HeroesWarViewInfo{.id = who.id,
                                                    .playerId = who.playerId,
                                                    .armyId = 1,
                                                    .cityIdStart = road[0],
                                                    .cityIdEnd = road[1],
                                                    .allTime = Length(road),
                                                    .state = Marching,
                                                    .colour = who.camp,
                                                    .name = who.name,
                                                    .pathCityId = road});
    season.views.Set(who.id, view);
    session.Push(wire::KC_HeroesWarViewOne{.view = view});
    // Each arrival schedules the next march the other way, without end, so a march must be started
    // once for a lord; a second start would run beside the first under the same id.
    Later(session.After(static_cast<double>(view->allTime) / 1000,
                        Unowned([index, back, id = who.id](Session& player) {
                            player.State<Season>().views.Remove(id);
                            player.Push(wire::KC_HeroesWarViewDel{.dels = {id}});
                            Later(player.After(ForeignRestSeconds,
                                               Unowned([index, back](Session& again) {
                                                   MarchForeign(again, index, !back);
                                               })));
                        })));
}

// The match as it stands when the player first enters it.
void StartMatch(Session& session) {
    Season& season = session.State<Season>();
    season.started = true;
    const std::int64_t now = Now(session);
    // Right only while the stage is OpenToEnter, which the answer to CS_HeroesWarBattle checks
    // first; the end of that stage is the end of the match.
    season.endTime = StageNow(session).end;
    for (const Ref<HeroesWarCityDefine>& row : TabtoyLoader::Config().HeroesWarCity) {
        season.cities.Set(
            row->cityId,
            Share(wire::HeroesWarCityInfo{
                .cityId = row->cityId, .campId = NoCamp, .resNum = row->resNum, .defArmyNum = 2}));
    }
    // The cities must all be in place by now: the holders here and cities 11 and 22 below are
    // looked up by id and written through without a test.
    for (const IntPair& holder : Holders) {
        season.cities[holder.x]->campId = holder.y;
    }
    season.cities[11]->pubBoxNum = 3;
    season.cities[11]->pubBoxEndTime = now + 300 * 1000LL;
    season.cities[22]->fighting = 1;
    season.armies = {Share(wire::HeroesWarArmyInfo{.armyId = 1, .state = Stationed, .cityId = 1}),
                     Share(wire::HeroesWarArmyInfo{.armyId = 2, .state = Stationed, .cityId = 31})};
    season.heroes = {Share(wire::HeroesWarHeroInfo{.heroId = 1003,
                                                   .power = 5200,
                                                   .armyId = 1,
                                                   .soldId = 101,
                                                   .soldNum = 400,
                                                   .pos = 1002,
                                                   .troopNum = 500}),
                     Share(wire::HeroesWarHeroInfo{.heroId = 1004,
                                                   .power = 4100,
                                                   .armyId = 1,
                                                   .soldId = 201,
                                                   .soldNum = 300,
                                                   .pos = 3002,
                                                   .troopNum = 400}),
                     Share(wire::HeroesWarHeroInfo{.heroId = 1001,
                                                   .power = 3900,
                                                   .armyId = 2,
                                                   .soldId = 301,
                                                   .soldNum = 350,
                                                   .pos = 2003,
                                                   .troopNum = 400})};
    season.boxes = {Share(
        wire::HeroesWarOwnerBox{.cityId = 31, .type = 1, .endTime = now + OwnerBoxSeconds * 1000})};
    season.live = {Share(wire::HWStrategyCity{
                       .cityId = 42, .endTime = now + 120 * 1000LL, .id = 3, .campId = 0}),
                   Share(wire::HWStrategyCity{
                       .cityId = 41, .endTime = now + 300 * 1000LL, .id = 5, .campId = 0})};
    // At takes a moment in seconds, so the end time is divided; the panel is pushed whether or not
    // the lord has quit the match.
    Later(session.At(static_cast<double>(season.endTime) / 1000, Unowned([](Session& player) {
                         player.Push(
                             wire::KC_HeroesWarEndPanel{.isWin = 1, .isView = 1, .time = 10});
                     })));
    // The same length as the box's endTime, so the box goes when its countdown reaches zero. The
    // message pushed then carries no box.
    Later(session.After(OwnerBoxSeconds, Unowned([](Session& player) {
                            player.State<Season>().boxes.Clear();
                            player.Push(wire::KC_HeroesWarOwnerBox{});
                        })));
}

// Everything that the client mirrors, closed by the end of the burst.
void PushBurst(Session& session) {
    Season& season = session.State<Season>();
    PushMain(session);
    session.Push(wire::KC_HeroesWarScience{
        .science = {Share(wire::HeroesWarScienceOne{.id = 1, .lv = 1, .xh = {Pair(45, 600)}}),
                    Share(wire::HeroesWarScienceOne{.id = 3, .lv = 2, .xh = {Pair(45, 900)}})},
        .res = {Pair(45, 800), Pair(10, season.gold)}});
    // The burst sends every city at once; later changes go out one city at a time through
    // PushCity.
    session.Push(wire::KC_HeroesWarCitys{.citys = season.cities.Values()});
    session.Push(wire::KC_HeroesWarHeros{.heros = season.heroes});
    PushArmies(session);
    PushBag(session);
    session.Push(wire::KC_HeroesWarView{.views = season.views.Values()});
    session.Push(
        wire::KC_HeroesWarOwnerBox{.box = season.boxes, .ownerBoxRefTime = season.endTime});
    PushStrategies(session);
    PushQuests(session);
    // The same standings are written out again in the answer to CK_HeroesWarRank, and the two have
    // to agree.
    session.Push(wire::KC_HeroesWarRank{
        .camp = {Share(wire::HeroesWarRankCamp{.mc = 2, .campId = 0, .jifen = 1800}),
                 Share(wire::HeroesWarRankCamp{.mc = 1, .campId = 1, .jifen = 2100}),
                 Share(wire::HeroesWarRankCamp{.mc = 3, .campId = 2, .jifen = 1500})},
        .mc = 14,
        .jifen = 230});
    session.Push(wire::KC_HeroesWarChat{
        .type = 2, .name = "War", .campId = 9, .text = "The three camps take the field."});
    session.Push(wire::KC_HeroesWarChat{.type = 1,
                                        .playerId = 70001,
                                        .name = "Zhang Fei",
                                        .campId = 1,
                                        .text = "Luoyang will be ours."});
    session.Push(wire::KC_HeroesWarChat{.type = 0,
                                        .playerId = 70003,
                                        .name = "Zhao Yun",
                                        .campId = 0,
                                        .text = "Hold the west road."});
    session.Push(wire::KC_HeroesWarJionFinish{});
}

// The lords of the server signed up for the season: the sample's, the sample lord among them, and
// every other lord who has signed up.
int SignedUp(Session& session) {
    int count = SampleSignedUp;
    for (const Ref<Account>& account : session.server->Accounts()) {
        // The sample lord is in the 27 already and would be counted twice. Two other lords with a
        // line-up make 29.
        if (!account->IsDemo() && !account->State<Season>().heroIds.IsEmpty()) {
            ++count;
        }
    }
    return count;
}

void PushPanel(Session& session) {
    const Season& season = session.State<Season>();
    // Asked before the line-up is read, since a new season empties heroIds and soldIds.
    const SeasonStage at = StageNow(session);
    session.Push(wire::SC_HeroesWarPanel{.stage = at.stage,
                                         .stageEndTime = at.end,
                                         .canBattle = at.stage == OpenToEnter ? 1 : 0,
                                         .heroIds = season.heroIds,
                                         .soldIds = season.soldIds,
                                         .jionNum = SignedUp(session)});
}

R47_SANDBOX_ANSWER(CS_HeroesWarPanel) { PushPanel(session); }

// A line-up is taken while the sign-up is open; after it the panel comes back as it stands.
R47_SANDBOX_ANSWER(CS_HeroesWarJion) {
    Season& season = session.State<Season>();
    // The stage is asked before the line-up is stored; in the other order the start of a new
    // season would wipe it.
    if (StageNow(session).stage == SignUp) {
        season.heroIds = request.heroIds;
        season.soldIds = request.soldIds;
    }
    PushPanel(session);
}

R47_SANDBOX_ANSWER(CS_HeroesWarBattle) {
    Season& season = session.State<Season>();
    if (StageNow(session).stage != OpenToEnter) {
        session.ReplyState(Refused);
        return;
    }
    // Read before StartMatch sets it. A lord who comes back gets the burst of the running match
    // and nothing is set up again.
    const bool first = !season.started;
    if (first) {
        StartMatch(session);
    }
    PushBurst(session);
    session.ReplyState();
    // The marches begin after the burst, so the client has been sent the whole state before they
    // are pushed. The flag is carried over seasons, because those started in the first match are
    // still running in the next.
    if (first && !season.foreignersMarching) {
        season.foreignersMarching = true;
        for (int i = 0; i < static_cast<int>(std::size(Foreigners)); ++i) {
            MarchForeign(session, i, false);
        }
    }
}

// Quitting changes no state, so the match runs on and can be entered again.
R47_SANDBOX_ANSWER(CS_HeroesWarQuit) { session.ReplyState(); }

R47_SANDBOX_ANSWER(CK_HeroesWarCityManual) {
    if (const City city = session.State<Season>().cities.GetOr(request.cityId)) {
        session.Push(wire::KC_HeroesWarCity{.city = city});
    } else {
        // An unknown city is still answered, with an empty message, where PushCity would say
        // nothing.
        session.Push(wire::KC_HeroesWarCity{});
    }
}

R47_SANDBOX_ANSWER(CK_HeroesWarGoto) {
    Season& season = session.State<Season>();
    const Ref<wire::HeroesWarArmyInfo> army = season.Army(request.armyId);
    // An army that is missing or busy is given an empty road, so one test below covers it and a
    // city out of reach.
    const List<int> road = army && army->state == Stationed
                               ? Road(season, OwnCamp, army->cityId, request.cityId)
                               : List<int>();
    if (road.IsEmpty()) {
        session.ReplyState(Refused);
        return;
    }
    const std::int64_t id = season.nextViewId++;
    const View view = Share(wire::HeroesWarViewInfo{.id = id,
                                                    .playerId = session.State<Lord>().profile.id,
                                                    .armyId = army->armyId,
                                                    .cityIdStart = road[0],
                                                    .cityIdEnd = road.Last(),
                                                    .allTime = Length(road),
                                                    .state = Marching,
                                                    .colour = OwnCamp,
                                                    .name = session.State<Lord>().profile.name,
                                                    .pathCityId = road});
    season.views.Set(id, view);
    army->state = Marching;
    // Until it arrives the army is still listed at the city it left.
    army->cityId = road[0];
    PushArmies(session);
    session.Push(wire::KC_HeroesWarViewOne{.view = view});
    session.ReplyState();
    // The timer carries ids rather than objects and looks the army up when it runs. A road of
    // length 7.5 brings it there after 7.5 seconds.
    season.arrivals.Set(
        army->armyId,
        session.After(static_cast<double>(view->allTime) / 1000,
                      Unowned([id, armyId = army->armyId, to = request.cityId](Session& player) {
                          Season& state = player.State<Season>();
                          state.views.Remove(id);
                          player.Push(wire::KC_HeroesWarViewDel{.dels = {id}});
                          if (const auto arrived = state.Army(armyId)) {
                              arrived->state = Stationed;
                              arrived->cityId = to;
                          }
                          PushArmies(player);
                          // After the army is stationed, so the client has it in the city before a
                          // capture shows.
                          Arrive(player, OwnCamp, to);
                      })));
}

R47_SANDBOX_ANSWER(CK_HeroesWarGather) {
    Season& season = session.State<Season>();
    const Ref<wire::HeroesWarArmyInfo> army = season.Army(request.armyId);
    const Ref<HeroesWarCityDefine> row = ToHeroesWarCityDefine.Find(request.cityId);
    // The army must stand in the very city asked for. The row is tested before its type is read,
    // and types from 100 up yield nothing to gather.
    if (!army || army->state != Stationed || army->cityId != request.cityId || !row ||
        row->type >= 100) {
        session.ReplyState(Refused);
        return;
    }
    army->state = Gathering;
    PushArmies(session);
    session.ReplyState();
    // Supplies are paid at the end, and only if the army is still gathering: 120 become 140.
    Later(session.After(row->resTime, Unowned([armyId = request.armyId](Session& player) {
                            Season& state = player.State<Season>();
                            if (const auto done = state.Army(armyId);
                                done && done->state == Gathering) {
                                done->state = Stationed;
                                state.supplies += 20;
                                PushArmies(player);
                                PushBag(player);
                            }
                        })));
}

R47_SANDBOX_ANSWER(CK_HeroesWarRepairArmy) {
    Season& season = session.State<Season>();
    // The request names a city, so the first stationed army found there is taken, in the order of
    // the list.
    const Ref<wire::HeroesWarArmyInfo> army =
        season.armies.Find([&](const Ref<wire::HeroesWarArmyInfo>& held) {
            return held->state == Stationed && held->cityId == request.cityId;
        });
    if (!army || season.supplies < 10) {
        session.ReplyState(Refused);
        return;
    }
    // The 10 supplies are paid at the start. The army cannot march, gather or resupply again until
    // the timer frees it, 5 seconds later.
    season.supplies -= 10;
    army->state = Resupplying;
    PushArmies(session);
    PushBag(session);
    session.ReplyState();
    Later(session.After(SupplySeconds, Unowned([armyId = army->armyId](Session& player) {
                            if (const auto done = player.State<Season>().Army(armyId);
                                done && done->state == Resupplying) {
                                done->state = Stationed;
                                PushArmies(player);
                            }
                        })));
}

R47_SANDBOX_ANSWER(CK_HeroesWarHelp) {
    session.Push(wire::KC_HeroesWarChat{
        .type = 0,
        .playerId = session.State<Lord>().profile.id,
        .name = session.State<Lord>().profile.name,
        .campId = OwnCamp,
        .text = "Help us at {a href=kfPos|" + std::to_string(request.cityId) + "}_the city_{/a}!"});
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CK_HeroesWarTroopOper) {
    Season& season = session.State<Season>();
    const Ref<wire::HeroesWarArmyInfo> army = season.Army(request.armyId);
    // Only oper 2 costs gold, the same 10 that CK_HeroesWarSpeedGold quotes; with 9 it is refused.
    if (!army || army->state != Marching || (request.oper == 2 && season.gold < 10)) {
        session.ReplyState(Refused);
        return;
    }
    if (request.oper == 2) {
        season.gold -= 10;
        PushMain(session);
    }
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CK_HeroesWarSpeedGold) {
    const Ref<wire::HeroesWarArmyInfo> army = session.State<Season>().Army(request.armyId);
    session.Push(wire::KC_HeroesWarSpeedGold{
        .armyId = army && army->state == Marching ? army->armyId : 0, .gold = 10});
}

R47_SANDBOX_ANSWER(CK_HeroesWarStrategy) {
    Season& season = session.State<Season>();
    if (season.warOrders < 1) {
        session.ReplyState(Refused);
        return;
    }
    --season.warOrders;
    const std::int64_t now = Now(session);
    // Without a city only the cooldown is added. With one the strategy is live there for 120
    // seconds, inside a cooldown of 300.
    if (request.cityId != 0) {
        season.live.Add(Share(wire::HWStrategyCity{.cityId = request.cityId,
                                                   .endTime = now + 120 * 1000LL,
                                                   .id = request.id,
                                                   .campId = OwnCamp}));
    }
    season.cooldowns.Add(Share(wire::HWStrategy{.id = request.id, .endTime = now + 300 * 1000LL}));
    PushStrategies(session);
    PushBag(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CK_HeroesWarChat) {
    session.Push(wire::KC_HeroesWarChat{.type = request.type,
                                        .playerId = session.State<Lord>().profile.id,
                                        .name = session.State<Lord>().profile.name,
                                        .campId = OwnCamp,
                                        .text = request.text});
}

R47_SANDBOX_ANSWER(CK_HeroesWarRank) {
    // The leaders of the match, of every camp, the lord himself 14th among them.
    static constexpr std::array<std::pair<const char*, int>, 8> leaders{{{"Guan Yu", 880},
                                                                         {"Cao Ren", 760},
                                                                         {"Lu Xun", 705},
                                                                         {"Zhang Liao", 640},
                                                                         {"Huang Zhong", 590},
                                                                         {"Gan Ning", 520},
                                                                         {"Xu Huang", 470},
                                                                         {"Ma Chao", 430}}};
    wire::KC_HeroesWarRank rank{
        .camp = {Share(wire::HeroesWarRankCamp{.mc = 1, .campId = 1, .jifen = 2100}),
                 Share(wire::HeroesWarRankCamp{.mc = 2, .campId = 0, .jifen = 1800}),
                 Share(wire::HeroesWarRankCamp{.mc = 3, .campId = 2, .jifen = 1500})},
        .mc = 14,
        .jifen = 230};
    for (std::size_t i = 0; i < leaders.size(); ++i) {
        rank.playerId.Add(Share(wire::HeroesWarRankPlayer{.mc = static_cast<int>(i) + 1,
                                                          .playerId = 7100 + static_cast<int>(i),
                                                          .name = leaders[i].first,
                                                          .jifen = leaders[i].second}));
    }
    rank.playerId.Add(Share(wire::HeroesWarRankPlayer{.mc = 14,
                                                      .playerId = session.State<Lord>().profile.id,
                                                      .name = session.State<Lord>().profile.name,
                                                      .jifen = 230}));
    session.Push(rank);
}

R47_SANDBOX_ANSWER(CK_HeroesWarQuests) { PushQuests(session); }

R47_SANDBOX_ANSWER(CK_HeroesWarQuestGet) {
    Season& season = session.State<Season>();
    if (!season.task) {
        // The ids go round from 1 to 5: with none taken it is 1, after four it is 5, after five 1
        // again.
        const int id = season.tasksTaken % 5 + 1;
        season.task = Share(wire::HeroesWarQuestInfo{.questsId = id,
                                                     .state = 1,
                                                     .currVal = 0,
                                                     .maxVal = 1,
                                                     .endTime = Now(session) + 900 * 1000LL,
                                                     .reward = {Pair(45, 30), Pair(4601, 2)}});
        ++season.tasksTaken;
    }
    PushQuests(session);
}

R47_SANDBOX_ANSWER(CK_HeroesWarQuestsAward) {
    Season& season = session.State<Season>();
    // The held task must be the one asked for. It is cleared at once, so a repeated request pays
    // nothing and merely gets the quests again.
    if (season.task && season.task->questsId == request.id) {
        season.task = nullptr;
        season.supplies += 30;
        PushBag(session);
        session.Push(wire::KC_HeroesWarItemPanle{.items = {Pair(45, 30)}});
    }
    PushQuests(session);
}

// The report of a city: the camps' tallies there and the lines of its last battles, newest first,
// each a tip of the report's lines with the lords and camps that it names.
R47_SANDBOX_ANSWER(CK_HeroesWarReport) {
    constexpr int FirstReportTip = 207201;
    constexpr const char* Camps[] = {"Wei", "Shu", "Wu"};
    const std::int64_t now = Now(session);
    List<Ref<wire::HeroesWarReport>> reports;
    // The lines are 4, 17, 30, 43, 56 and 69 minutes old and go round three tips and three lords
    // twice.
    for (int i = 0; i < 6; ++i) {
        const Foreign& who = Foreigners[i % std::size(Foreigners)];
        // The camp named depends on the city: for camp 1 and city 1, (1 + 1 + 1) % 3 is 0, Wei;
        // for city 2 it is 1, Shu.
        reports.Add(Share(
            wire::HeroesWarReport{.tcode = FirstReportTip + i % 3,
                                  .time = now - (i * 13 + 4) * 60000LL,
                                  .arg = {who.name, Camps[(who.camp + 1 + request.cityId) % 3]}}));
    }
    session.Push(wire::KC_HeroesWarReport{
        .winfail = {Share(wire::HeroesWarFail{.campId = 0, .winNum = 3, .failNum = 1}),
                    Share(wire::HeroesWarFail{.campId = 1, .winNum = 1, .failNum = 2})},
        .reports = reports});
}

R47_SANDBOX_ANSWER(CK_HeroesWarArmy) {
    Season& season = session.State<Season>();
    // The army's old heroes go first, so the request replaces the line-up; an empty request leaves
    // the army with none.
    season.heroes.RemoveAll(
        [&](const Ref<wire::HeroesWarHeroInfo>& hero) { return hero->armyId == request.armyId; });
    for (const Ref<wire::HeroesWarHeroInfo>& hero : request.heros) {
        // Set from the request as a whole, whatever army the hero's own entry names.
        hero->armyId = request.armyId;
        season.heroes.Add(hero);
    }
    session.Push(wire::KC_HeroesWarHeros{.heros = season.heroes});
    PushArmies(session);
    PushMain(session);
    session.ReplyState();
}

// A cure takes the chosen wounded for the season's time, or at once for gold; a running one may be
// finished for gold.
R47_SANDBOX_ANSWER(CK_HeroesWarSoldHealth) {
    Season& season = session.State<Season>();
    const Ref<HeroesWarConfDefine> conf = TabtoyLoader::Config().HeroesWarConf.GetOr(0);
    // Without the configuration row the gold cost is 0 and, below, a cure takes 60 seconds.
    const int fastGold = conf ? conf->healthSoldFast : 0;
    const bool running = !season.curing.IsEmpty();
    const List<IntPair> price =
        ParseExcelStringTool::GetIntVec2(conf ? conf->healthSoldRes : std::string());
    int chosen = 0;
    for (const Ref<wire::KeyValue>& pair : request.solds) {
        // Each wish is cut to the wounded there are: with 120 wounded, 200 counts as 120 and -5 as
        // 0.
        chosen += pair ? std::clamp(pair->vue, 0, season.wounded.GetOr(pair->key)) : 0;
    }
    // Only the slow cure costs supplies, the first price's y for each soldier: at 2 each, 30
    // soldiers cost 60. The product is taken in 64 bits so that a large number cannot overflow.
    const std::int64_t supplies =
        request.isfast == 0 && !price.IsEmpty() ? std::int64_t{price[0].y} * chosen : 0;
    // An isfast of 0 starts a timed cure, 1 cures at once and 2 finishes the running one. So 2
    // needs a running cure, and the others need none and at least one soldier; 1 and 2 need the
    // gold, 0 the supplies. All is tested before anything is taken.
    if ((request.isfast == 2) != running || (request.isfast != 0 && season.gold < fastGold) ||
        (request.isfast != 2 && (running || chosen == 0)) || supplies > season.supplies) {
        session.ReplyState(Refused);
        return;
    }
    season.supplies -= static_cast<int>(supplies);
    if (request.isfast != 2) {
        for (const Ref<wire::KeyValue>& pair : request.solds) {
            // Cut again, since an earlier entry of the same type has lowered the wounded: of 120,
            // two entries of 100 take 100 and then 20.
            const int count = pair ? std::clamp(pair->vue, 0, season.wounded.GetOr(pair->key)) : 0;
            if (count > 0) {
                season.wounded.Set(pair->key, season.wounded.GetOr(pair->key) - count);
                season.curing.Set(pair->key, season.curing.GetOr(pair->key) + count);
            }
        }
    }
    // Both quick ways end here: for 1 the soldiers just moved to curing go straight on to healthy,
    // for 2 those of the running cure do.
    if (request.isfast != 0) {
        season.gold -= fastGold;
        EndCure(season);
    } else if (!season.curing.IsEmpty()) {
        const int seconds = conf ? conf->healthSoldTime : 60;
        season.cureEnds = Now(session) + seconds * 1000LL;
        // The end time tells the cures apart. If gold finished this one, cureEnds is 0 or belongs
        // to a later cure, and the timer leaves that alone.
        Later(session.After(seconds, Unowned([ends = season.cureEnds](Session& player) {
                                Season& state = player.State<Season>();
                                if (state.cureEnds == ends) {
                                    EndCure(state);
                                    PushMain(player);
                                }
                            })));
    }
    PushBag(session);
    PushMain(session);
    session.ReplyState();
}

}  // namespace
}  // namespace r47::sandbox
