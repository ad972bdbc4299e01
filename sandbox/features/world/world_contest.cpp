// The server's side of the map cities: who holds them, the guilds' contests for three of them, and
// the cities that the demo lord and his guild hold with their rewards. Ye and Xiapi are up for
// bids; Luoyang is being fought for by three guilds, and the lord has taken no side yet.
#include "sandbox/features/world/world_contest.h"

#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/items.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"
#include "net/wire/guild.h"
#include "net/wire/map_operations.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/common/wording.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"

namespace r47::sandbox {
namespace {

// Keeps two seeded stores in the session's state, the contests and the held cities, and answers
// the lord's requests about map cities from them. ContestsOf and HeldOf fill their store on first
// use, with times counted from that moment, so code reaches the stores through these two. Bids and
// a chosen side are written into the stored contest, and InfoFor, the later answers and AsSeenBy
// read them back from there. Held cities follow a second path: TributeAt marks a reward as due,
// Collect pays it, and HeldCitiesOf lists the result. The map's own objects are shared by the
// server's lords, so AsSeenBy changes copies of them.
constexpr std::int64_t Minute = 60'000;
// The guild whose members have held cities here. No rival carries this id, so its lord starts
// without a bid in any contest.
constexpr std::int64_t DemoGangId = 501;
// The county town and the small city that the demo lord's guild and the lord himself hold.
constexpr int HeldCounty = 3001;
constexpr int HeldSmallCity = 4001;
// Reward ids that Collect matches against the teamId of the drop group rows.
constexpr int CityRewardDrop = 23401;
constexpr int SmallCityRewardDrop = 23402;
// The gold that the guild may bid, and the least first bid.
constexpr int GuildGold = 60'000;
// Binds a guild's first bid alone; a later one need only exceed the guild's standing bid.
constexpr int LeastBid = 5'000;

struct Rival {
    std::int64_t gangId;
    const char* name;
    int colour;
    int picture;
    int style;
};

// Their flags are a colour, a pattern and a style of the guilds' flag table.
constexpr Rival Rivals[] = {{601, "Tigers of Jiangdong", 1002, 2002, 3001},
                            {602, "Wei Vanguard", 1003, 2003, 3002},
                            {609, "Luoyang Guard", 1004, 2001, 3002},
                            {604, "Red Cliff", 1001, 2002, 3001}};

// Makes a new object at each call, so one guild's gold differs from city to city: guild 601 has
// 18'000 at 2001 and 32'000 at 1001, and a change to one leaves the other alone.
Ref<wire::GangVieInfo> Guild(const Rival& rival, int gold) {
    return Share(wire::GangVieInfo{
        .gangName = rival.name,
        .gold = gold,
        .flag = Share(
            wire::FlagData{.colour = rival.colour, .picture = rival.picture, .style = rival.style}),
        .gangId = rival.gangId});
}

// One city's contest. With info's type 0 it is a bidding and fills `bids`, oldest first; with type
// 1 it is a fight and fills `scores`. The guilds in info stand highest gold first, since InfoFor
// reads a guild's rank from its place. In a fight, info's gangId is the side that the lord has
// taken, 0 for none.
struct Contest {
    Ref<wire::SC_CityVieInfo> info;
    List<Ref<wire::CityVieJL>> bids;
    List<Ref<wire::CityScoreJL>> scores;
};

// `order` keeps the sequence in which the cities are listed to the lord. Every id in it must have
// an entry in `byCity`, because InfoFor looks each one up without a check.
struct Contests {
    Dict<int, Contest> byCity;
    List<int> order;
    bool seeded = false;
};

// The values are shared references: an answer built from them points to the same objects that
// Collect and TributeAt change.
struct HeldCities {
    Dict<int, Ref<wire::ViewCityInfo>> byCity;
    bool seeded = false;
};

// Gives the session's contests, seeding them on the first call. Later calls return the same store,
// so bids and the chosen side last as long as that state does.
Contests& ContestsOf(Session& session) {
    Contests& contests = session.State<Contests>();
    if (contests.seeded) {
        return contests;
    }
    contests.seeded = true;
    const std::int64_t now = NowMilliseconds();
    // Adds a city that is up for bids, to the order and the dictionary together. `endsIn` is in
    // milliseconds from now.
    const auto bidding = [&](int cityId, std::int64_t endsIn, List<Ref<wire::GangVieInfo>> gangs,
                             List<Ref<wire::CityVieJL>> bids) {
        contests.order.Add(cityId);
        contests.byCity.Set(cityId, {.info = Share(wire::SC_CityVieInfo{.type = 0,
                                                                        .cityId = cityId,
                                                                        .effects = {860001, 860002},
                                                                        .endTime = now + endsIn,
                                                                        .gangs = std::move(gangs),
                                                                        .openState = 1}),
                                     .bids = std::move(bids)});
    };
    // Ends in 134 minutes, which is 8'040'000 ms. The guilds go highest first and the bids oldest
    // first, and each guild's gold equals its bid in the record.
    bidding(2001, 2 * 60 * Minute + 14 * Minute,
            {Guild(Rivals[0], 18'000), Guild(Rivals[1], 12'500)},
            {Share(wire::CityVieJL{
                 .gangName = Rivals[1].name, .time = now - 95 * Minute, .gold = 12'500}),
             Share(wire::CityVieJL{
                 .gangName = Rivals[0].name, .time = now - 40 * Minute, .gold = 18'000})});
    bidding(2002, 5 * 60 * Minute, {Guild(Rivals[3], 9'000)},
            {Share(wire::CityVieJL{
                .gangName = Rivals[3].name, .time = now - 3 * Minute, .gold = 9'000})});
    // The fought city is entered by hand because it has type 1 and scores in place of bids. Its
    // garrison has the id -1, which CS_CitySupportGang refuses as a side.
    contests.order.Add(1001);
    contests.byCity.Set(
        1001,
        {.info = Share(wire::SC_CityVieInfo{
             .type = 1,
             .cityId = 1001,
             .effects = {860003, 860004},
             .endTime = now + 50 * Minute,
             .gangs = {Guild(Rivals[2], 40'000), Guild(Rivals[0], 32'000), Guild(Rivals[1], 25'000),
                       Share(wire::GangVieInfo{.gangName = "Garrison", .gold = -1, .gangId = -1})},
             .openState = 1}),
         .scores = {
             Share(wire::CityScoreJL{
                 .name = "Dong Cheng", .gangName = Rivals[2].name, .score = 4200}),
             Share(wire::CityScoreJL{.name = "Sun Ce", .gangName = Rivals[0].name, .score = 3800}),
             Share(wire::CityScoreJL{
                 .name = "Xiahou Dun", .gangName = Rivals[1].name, .score = 3100}),
             Share(
                 wire::CityScoreJL{.name = "Gan Ning", .gangName = Rivals[0].name, .score = 1900}),
             Share(wire::CityScoreJL{
                 .name = "Zhang Liao", .gangName = Rivals[1].name, .score = 1200})}});
    return contests;
}

// What the lord sees of a contest: the cities' list and his own part in it.
Ref<wire::SC_CityVieInfo> InfoFor(Session& session, int cityId) {
    Contests& contests = ContestsOf(session);
    const Contest* contest = contests.byCity.Find(cityId);
    // A city without a contest is answered as not open, with no list of the others.
    if (!contest) {
        return Share(wire::SC_CityVieInfo{.cityId = cityId, .openState = 0});
    }
    // Works on a copy, so that the list and the lord's own part are not written into the stored
    // contest.
    const Ref<wire::SC_CityVieInfo> info = Share(wire::SC_CityVieInfo(*contest->info));
    info->cityIds = contests.order;
    info->infos.Clear();
    const std::int64_t ownGang = session.State<Lord>().profile.gangId;
    for (const int each : contests.order) {
        const Contest& other = contests.byCity[each];
        const List<Ref<wire::GangVieInfo>>& gangs = other.info->gangs;
        // The place is -1 when the lord's guild is not among them, which gives rank 0. With
        // 18'000, 15'000 and 12'500 in the list, a guild that bid 15'000 is at place 1 and has
        // rank 2.
        const int place =
            gangs.FindIndex([&](const auto& gang) { return gang->gangId == ownGang; });
        // In a bidding, isVie tells whether the lord's guild has bid; for a fought city it is 1
        // whatever his guild.
        info->infos.Add(
            Share(wire::CityVieAllInfo{.cityId = each,
                                       .isVie = other.info->type == 0 ? (place >= 0 ? 1 : 0) : 1,
                                       .rank = place >= 0 ? place + 1 : 0}));
    }
    return info;
}

void PushInfo(Session& session, int cityId) { session.Push(*InfoFor(session, cityId)); }

// Declared ahead because the two need each other: HeldOf schedules the tribute, and the scheduled
// call reads the city through HeldOf.
void TributeAt(Session& session, int cityId, std::int64_t due);

// Gives the held cities, seeding them on the first call. It does not look at the lord's guild;
// HeldCitiesOf, AsSeenBy and CS_CityAward test that themselves.
HeldCities& HeldOf(Session& session) {
    HeldCities& held = session.State<HeldCities>();
    if (!held.seeded) {
        held.seeded = true;
        const std::int64_t now = NowMilliseconds();
        const auto hold = [&](int cityId, int awardId, std::int64_t due, int canGet,
                              List<int> effects) {
            // The cell comes from the server's map; a city that the map lacks is still held, at
            // (0,0).
            const Ref<wire::SC_ViewMoveOne> city = WorldObjects::City(*session.server, cityId);
            held.byCity.Set(cityId, Share(wire::ViewCityInfo{.cityId = cityId,
                                                             .x = city ? city->x : 0,
                                                             .y = city ? city->y : 0,
                                                             .effects = std::move(effects),
                                                             .refTime = due,
                                                             .canGet = canGet,
                                                             .awardId = awardId}));
        };
        // The county town starts with a reward ready to collect. The small city starts without
        // one, so it needs the scheduled call at the same moment as its refTime, 52 minutes on.
        hold(HeldCounty, CityRewardDrop, now + 24 * Minute, 1, {860001, 860002});
        hold(HeldSmallCity, SmallCityRewardDrop, now + 52 * Minute, 0, {860002});
        TributeAt(session, HeldSmallCity, now + 52 * Minute);
    }
    return held;
}

wire::SC_ViewCity HeldCitiesOf(Session& session) {
    wire::SC_ViewCity answer;
    // A lord of another guild, or of none, gets an empty list, and nothing is seeded for him.
    if (session.State<Lord>().profile.gangId == DemoGangId) {
        answer.citys = HeldOf(session).byCity.Values();
    }
    return answer;
}

// When a city's tribute falls due, the server tells the lord, who may collect it.
void TributeAt(Session& session, int cityId, std::int64_t due) {
    // The clock takes seconds, while `due` is in milliseconds. The call keeps the city's id and
    // looks the city up again when it runs.
    session.At(static_cast<double>(due) / 1000.0, Unowned([cityId](Session& later) {
                   const Ref<wire::ViewCityInfo>* city = HeldOf(later).byCity.Find(cityId);
                   // A reward that is already waiting is left as it is, and no second notice goes
                   // out.
                   if (city && (*city)->canGet == 0) {
                       (*city)->canGet = 1;
                       // The whole list is sent, and the guild is tested again: a lord who has
                       // left it by then gets an empty one.
                       later.Push(HeldCitiesOf(later));
                   }
               }));
}

// Collects a city's reward, and starts its next one.
void Collect(Session& session, wire::ViewCityInfo& city) {
    // A reward that is not ready gives nothing, so a repeated request cannot pay twice.
    if (city.canGet != 1) {
        return;
    }
    // Several rows may share one teamId; each that matches is granted, so the search does not stop
    // at the first.
    for (const Ref<DropGroupDefine>& row : TabtoyLoader::Config().DropGroup) {
        if (row->teamId == city.awardId) {
            Grant(session, ParseExcelStringTool::GetIntVec2(row->items));
        }
    }
    city.canGet = 0;
    const Ref<MapCityDefine> define = TabtoyLoaderExtension::ToMapCityDefine.Find(city.cityId);
    // awardTime counts minutes: 30 puts refTime 1'800'000 ms ahead. A missing row, or a time of
    // zero or less, counts as 60.
    city.refTime =
        NowMilliseconds() + (define && define->awardTime > 0 ? define->awardTime : 60) * Minute;
}

// A city without a table row counts as not small, so GuildHeldCities keeps it.
bool IsSmallCity(int cityId) {
    const Ref<MapCityDefine> define = TabtoyLoaderExtension::ToMapCityDefine.Find(cityId);
    return define && define->type == 11004;
}

}  // namespace

List<Ref<wire::ViewCityInfo>> GuildHeldCities(Session& session) {
    return HeldCitiesOf(session).citys.Where(
        [](const Ref<wire::ViewCityInfo>& city) { return city && !IsSmallCity(city->cityId); });
}

Ref<wire::SC_ViewMoveOne> AsSeenBy(Session& session, const Ref<wire::SC_ViewMoveOne>& seen) {
    // Anything but a map city with its city data passes through untouched, null included.
    if (!seen || seen->sceneType != 11 || !seen->city) {
        return seen;
    }
    // A map city goes by its name in the lord's language.
    const Ref<MapCityDefine> row =
        TabtoyLoaderExtension::ToMapCityDefine.Find(static_cast<int>(seen->id));
    const std::string name = row ? Wording(session, row->nameId) : std::string();
    Ref<wire::SC_ViewMoveOne> object = seen;
    // `object` is still the map's own here, so a copy takes the new name. An empty wording keeps
    // the old name.
    if (!name.empty() && name != seen->name) {
        object = Share(wire::SC_ViewMoveOne(*seen));
        object->name = name;
    }
    const Lord& lord = session.State<Lord>();
    const int cityId = static_cast<int>(object->id);
    const bool ownGuild = lord.profile.gangId == DemoGangId;
    const bool held = ownGuild && (cityId == HeldCounty || cityId == HeldSmallCity);
    const Contest* contest = ContestsOf(session).byCity.Find(cityId);
    // With neither a holder nor a contest to show, no further copy is needed.
    if (!held && !contest) {
        return object;
    }
    const Ref<wire::SC_ViewMoveOne> city = Share(wire::SC_ViewMoveOne(*object));
    // The copy above still shares its inner city data with the map's object, so that is copied too
    // before its holder and armies are changed.
    city->city = Share(wire::ViewCity(*object->city));
    if (contest) {
        // A contested city can be fought for; Luoyang's guard holds the capital meanwhile.
        city->city->isAtt = 1;
        // For a contested city this returns before the held part, so a contest takes precedence
        // over holding.
        if (cityId == 1001) {
            city->city->holdGangId = Rivals[2].gangId;
            city->city->gangName = Rivals[2].name;
        }
        return city;
    }
    city->city->holdId = lord.profile.id;
    city->city->holdGangId = DemoGangId;
    city->city->gangName = lord.profile.gangName;
    // The list is rebuilt from the armies that the lord has stationed there, so one that he has
    // recalled drops out at the next view.
    city->city->armys.Clear();
    for (const Ref<wire::DispatchArmyInfo>& army : CountyDispatches(session, cityId)) {
        city->city->armys.Add(Share(wire::ViewCityArmys{
            .playerId = lord.profile.id, .armyId = army->armyId, .playerName = lord.profile.name}));
    }
    return city;
}

R47_SANDBOX_ANSWER(CS_CityVieInfo) { PushInfo(session, request.cityId); }

R47_SANDBOX_ANSWER(CS_CityVieJL) {
    const Contest* contest = ContestsOf(session).byCity.Find(request.cityId);
    session.Push(
        wire::SC_CityVieJL{.jilu = contest ? contest->bids : List<Ref<wire::CityVieJL>>()});
}

R47_SANDBOX_ANSWER(CS_CityScoreJL) {
    const Contest* contest = ContestsOf(session).byCity.Find(request.cityId);
    // A score and a place are shown once CS_CitySupportGang has recorded a side. Both are fixed
    // figures, not worked out from the listed scores.
    const bool sided = contest && contest->info->gangId != 0;
    session.Push(
        wire::SC_CityScoreJL{.myScore = sided ? 260 : 0,
                             .mySort = sided ? 14 : 0,
                             .jilu = contest ? contest->scores : List<Ref<wire::CityScoreJL>>()});
}

R47_SANDBOX_ANSWER(CS_CityVieReady) {
    const Contest* contest = ContestsOf(session).byCity.Find(request.cityId);
    const std::int64_t ownGang = session.State<Lord>().profile.gangId;
    // A city that is not up for bids, or a lord without a guild, gets the city's id alone, with
    // the other fields at their defaults.
    if (!contest || contest->info->type != 0 || ownGang == 0) {
        session.Push(wire::SC_CityVieReady{.cityId = request.cityId});
        return;
    }
    const Ref<wire::GangVieInfo> own = contest->info->gangs.Find(
        [&](const Ref<wire::GangVieInfo>& gang) { return gang->gangId == ownGang; });
    // lastVie is the guild's standing bid, 0 before its first; haveVie and minVie are the same
    // bounds that CS_CityVie checks.
    session.Push(wire::SC_CityVieReady{.cityId = request.cityId,
                                       .lastVie = own ? own->gold : 0,
                                       .haveVie = GuildGold,
                                       .minVie = LeastBid});
}

// A bid raises the guild's total; the guilds stand by their bids, the highest first.
R47_SANDBOX_ANSWER(CS_CityVie) {
    Contest* contest = ContestsOf(session).byCity.Find(request.cityId);
    const Lord& lord = session.State<Lord>();
    // These tests come before anything is changed, so a refused bid leaves the guilds and the
    // record as they were.
    if (!contest || contest->info->type != 0 || lord.profile.gangId == 0 ||
        request.gold > GuildGold) {
        session.ReplyState(0);
        return;
    }
    List<Ref<wire::GangVieInfo>>& gangs = contest->info->gangs;
    Ref<wire::GangVieInfo> own = gangs.Find(
        [&](const Ref<wire::GangVieInfo>& gang) { return gang->gangId == lord.profile.gangId; });
    const int before = own ? own->gold : 0;
    // The request names the new total, not an increase. A first bid of 4'999 is refused and 5'000
    // accepted; after that 5'000 again is refused, and 5'001 passes.
    if (request.gold <= before || (before < 1 && request.gold < LeastBid)) {
        session.ReplyState(0);
        return;
    }
    if (!own) {
        own = gangs.Add(Share(wire::GangVieInfo{
            .gangName = lord.profile.gangName,
            .flag = Share(wire::FlagData{.colour = 1001, .picture = 2001, .style = 3001}),
            .gangId = lord.profile.gangId}));
    }
    own->gold = request.gold;
    // Negated gold sorts the highest first, and must follow the change of gold because ranks are
    // read from this order. `own` is a reference of its own to the guild, so moving the list's
    // entries does not disturb it.
    gangs.SortBy([](const Ref<wire::GangVieInfo>& gang) { return -gang->gold; });
    contest->bids.Add(Share(wire::CityVieJL{
        .gangName = lord.profile.gangName, .time = NowMilliseconds(), .gold = request.gold}));
    // The pushed contest already holds the new bid and order, and goes out before the reply.
    PushInfo(session, request.cityId);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_CitySupportGang) {
    Contest* contest = ContestsOf(session).byCity.Find(request.cityID);
    // The side must be one of the guilds in this fight; the test for an id above 0 keeps the
    // garrison out.
    const bool fights = contest && contest->info->type != 0 &&
                        contest->info->gangs.Exists([&](const Ref<wire::GangVieInfo>& gang) {
                            return gang->gangId == request.gangId && gang->gangId > 0;
                        });
    // The choice is made once: a second request is refused, even for the same guild.
    if (!fights || contest->info->gangId != 0) {
        session.ReplyState(0);
        return;
    }
    contest->info->gangId = request.gangId;
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GotoBattleCity) {
    const Contest* contest = ContestsOf(session).byCity.Find(request.id);
    // Accepted for a fought city after a side has been taken there, so CS_CitySupportGang has to
    // come first. Nothing is changed here.
    session.ReplyState(contest && contest->info->type != 0 && contest->info->gangId != 0 ? Accepted
                                                                                         : 0);
}

// Every member of the side hears the call, the caller too.
R47_SANDBOX_ANSWER(CS_CityCallBattle) {
    if (const Ref<wire::SC_ViewMoveOne> city =
            WorldObjects::City(*session.server, request.cityId)) {
        session.Push(wire::SC_CityCallBattle{.cityId = request.cityId, .x = city->x, .y = city->y});
    }
}

R47_SANDBOX_ANSWER(CS_SeeCity) {
    const Ref<wire::SC_ViewMoveOne> city = WorldObjects::City(*session.server, request.cityId);
    // The holder is read from the lord's own view of the city, so this answer agrees with what
    // AsSeenBy shows him on the map.
    const Ref<wire::SC_ViewMoveOne> seen = city ? AsSeenBy(session, city) : nullptr;
    const Ref<MapCityDefine> define = TabtoyLoaderExtension::ToMapCityDefine.Find(request.cityId);
    // Power grows with the table's level: level 3 gives 60'000. Without a table row, power is 0
    // and the effects are empty.
    session.Push(
        wire::SC_SeeCity{.cityId = request.cityId,
                         .holdId = seen && seen->city ? seen->city->holdGangId : 0,
                         .holdName = seen && seen->city ? seen->city->gangName : std::string(),
                         .power = define ? 20'000LL * define->level : 0,
                         .effects = define ? define->effects : List<int>(),
                         .x = city ? city->x : 0,
                         .y = city ? city->y : 0});
}

R47_SANDBOX_ANSWER(CS_ViewCity) { session.Push(HeldCitiesOf(session)); }

R47_SANDBOX_ANSWER(CS_CityAward) {
    if (session.State<Lord>().profile.gangId == DemoGangId) {
        for (const auto& [cityId, city] : HeldOf(session).byCity) {
            // An oper of 2 collects from the one named city, 0 from the small cities, and any
            // other value from those that are not small.
            const bool wanted = request.oper == 2 ? cityId == request.cityId
                                                  : (request.oper == 0) == IsSmallCity(cityId);
            if (wanted) {
                Collect(session, *city);
            }
        }
    }
    // The list goes out even when nothing was collected, so the lord sees the present state either
    // way.
    session.Push(HeldCitiesOf(session));
}

}  // namespace r47::sandbox
