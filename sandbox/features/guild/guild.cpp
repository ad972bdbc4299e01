// The guilds of the sample server. The demo lord leads the Oath of the Peach Garden, a guild of a
// dozen members; a new lord is in none and finds fourteen guilds to join, five to a page. The
// server's rules are only as deep as believable answers need.
#include "sandbox/features/guild/guild.h"

#include "config/tables/guild.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/common.h"
#include "net/wire/guild.h"
#include "net/wire/player.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/common/named_lords.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"
#include "sandbox/features/world/world_contest.h"
#include "sandbox/game_server.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

// Answers a client's guild requests out of a per-session record holding the lord's guild, if he
// has one, and the guilds he could join. Handlers mostly fetch the guild through Own, which fills
// in the demo lord's guild on first use, then check the request, change the record and push a
// message or a reply state. Founding or joining replaces the guild, and quitting clears it; each
// must also rewrite the guild fields of the lord's profile before pushing that profile. The castle
// and the boss are different, as they stand on the server's map, outside the session. Costs and
// limits come from the config tables.
constexpr std::int64_t Minute = 60'000;
// Times are in milliseconds, so table values given in seconds are multiplied by 1000 before they
// are added to a clock reading.
constexpr std::int64_t Hour = 60 * Minute;
constexpr int PageSize = 5;
// Duty 1 is the leader's and 8 a plain member's; the sample data also uses 2 and 3 for those
// between. A guild's leader is recognised by this number in the handlers for kicking, duties,
// quitting and purchases.
constexpr int LeaderDuty = 1;
constexpr int MemberDuty = 8;
// The guild ids must not collide: the demo guild has 501, a founded one 900, and the joinable ones
// run from 601 to 614. The ids of castles and bosses on the map are derived from them too.
constexpr std::int64_t DemoGangId = 501;
constexpr std::int64_t FoundedGangId = 900;
// The item id under which the guild's fund is listed among its resources. The amount itself is
// kept in the guild's record, not among the lord's goods.
constexpr int Fund = 21;

Ref<wire::FlagData> Flag(int colour, int picture, int style) {
    return Share(wire::FlagData{.colour = colour, .picture = picture, .style = style});
}

// Builds the joinable guilds afresh on each call, so a caller may change its list without touching
// another's. The table gives only name, leader, slogan, level, size and entry rules; the rest is
// computed. The first entry, at level 5 with 38 members, gets id 601, leader id 30601, a power of
// 400000 * 38 = 15200000 and room for 15 + 5 * 5 = 40.
List<Ref<wire::GangBaseSideInfo>> OtherGuilds() {
    struct Sample {
        const char* name;
        const char* head;
        const char* slogan;
        int level;
        int members;
        int limitLv;
        int autoJoin;
    };
    const Sample samples[] = {
        {"Tigers of Jiangdong", "Sun Ce", "Strong and loyal lords wanted.", 5, 38, 10, 0},
        {"Wei Vanguard", "Xiahou Dun", "We march at dawn.", 4, 30, 8, 1},
        {"Yellow Sky", "Zhang Jiao", "The blue sky is dead!", 3, 22, 0, 1},
        {"Red Cliff", "Zhou Yu", "Fire and wind.", 3, 18, 5, 0},
        {"Nanman Host", "Meng Huo", "Seven times caught, never tamed.", 2, 15, 0, 1},
        {"Xiliang Riders", "Ma Chao", "Cavalry first.", 2, 12, 6, 0},
        {"Jing Scholars", "Sima Hui", "Good, good.", 1, 9, 0, 1},
        {"Twin Swords", "Liu Chen", "Friends for life.", 1, 7, 0, 1},
        {"Luoyang Guard", "Dong Zhuo", "The capital is ours.", 4, 40, 12, 0},
        {"Hanzhong Faith", "Zhang Lu", "Five pecks of rice.", 2, 14, 0, 1},
        {"Ba Shu Archers", "Yan Yan", "Old but steady.", 1, 5, 0, 1},
        {"Wuhuan Wolves", "Tadun", "From beyond the wall.", 3, 25, 9, 0},
        {"Youzhou White Horse", "Gongsun Zan", "White horses, swift.", 2, 16, 4, 1},
        {"Shouchun Court", "Yuan Shu", "Honey water, please.", 1, 3, 0, 1},
    };
    List<Ref<wire::GangBaseSideInfo>> guilds;
    std::int64_t id = 601;
    for (const Sample& sample : samples) {
        const int level = sample.level;
        guilds.Add(Share(wire::GangBaseSideInfo{
            .gangId = id,
            .level = level,
            .flag = Flag(1001 + static_cast<int>(id % 6), 2001 + static_cast<int>(id % 3),
                         3001 + static_cast<int>(id % 2)),
            .name = sample.name,
            .nameSimple = GuildShortName(sample.name),
            .limitLv = sample.limitLv,
            .limitPower = sample.limitLv * 10000,
            .allPower = 400000LL * sample.members,
            .unitCurr = sample.members,
            .unitMax = 15 + 5 * level,
            .headId = 30000 + id,
            .headName = sample.head,
            .noticeSide = sample.slogan,
            .autoJoin = sample.autoJoin}));
        ++id;
    }
    return guilds;
}

// The demo lord's guild: he leads it, and its other members are the lords of the realm in it.
// Their week's figures, duties and last times are the guild's own.
List<Ref<wire::GangUnitMsg>> DemoMembers(const wire::PlayerData& lord, const std::string& guild) {
    struct Sample {
        const char* name;
        int duty;
        int honor;
        int feats;
        int hoursAway;
    };
    const Sample samples[] = {
        {"Guan Yunchang", 2, 920, 410, 0},  {"Zhang Yide", 3, 860, 520, 1},
        {"Zhao Zilong", 3, 780, 470, 0},    {"Zhuge Kongming", 8, 1200, 90, 2},
        {"Huang Hansheng", 8, 300, 260, 5}, {"Ma Mengqi", 8, 240, 310, 26},
        {"Wei Wenchang", 8, 180, 200, 3},   {"Jiang Boyue", 8, 150, 120, 50},
        {"Pang Shiyuan", 8, 420, 60, 8},    {"Fa Xiaozhi", 8, 90, 40, 100},
        {"Mi Zizhong", 8, 60, 10, 200},
    };
    // The lord himself comes first. The seeded history relies on this, as it skips index 0 to name
    // only the others.
    List<Ref<wire::GangUnitMsg>> members = {Share(wire::GangUnitMsg{.playerId = lord.id,
                                                                    .name = lord.name,
                                                                    .weekHonor = 1500,
                                                                    .weekFeats = 640,
                                                                    .power = lord.power,
                                                                    .lastTime = NowMilliseconds(),
                                                                    .duty = LeaderDuty,
                                                                    .head = lord.avatar})};
    List<const NamedLord*> inGuild =
        RealmLords().Where([&](const NamedLord* member) { return member->guild == guild; });
    // In the order of their figures here, any other after them.
    const auto place = [&](const NamedLord* member) {
        return std::find_if(std::begin(samples), std::end(samples),
                            [&](const Sample& each) { return each.name == member->name; });
    };
    // The sort key is the index in the samples. A name that is not there yields the end position,
    // 11, which is greater than any real index and so puts that member last.
    inGuild.SortBy([&](const NamedLord* member) { return place(member) - std::begin(samples); });
    for (const NamedLord* member : inGuild) {
        // A member of the realm's guild without figures here still gets a record: a plain member
        // with no honour or feats, last seen now.
        const Sample sample =
            place(member) != std::end(samples) ? *place(member) : Sample{"", MemberDuty, 0, 0, 0};
        members.Add(Share(wire::GangUnitMsg{.playerId = member->id,
                                            .name = member->name,
                                            .weekHonor = sample.honor,
                                            .weekFeats = sample.feats,
                                            .power = static_cast<int>(member->power),
                                            .lastTime = NowMilliseconds() - sample.hoursAway * Hour,
                                            .duty = sample.duty,
                                            .head = member->head}));
    }
    return members;
}

// The player's guild, or none.
struct Guild {
    // The unitCurr and allPower in this copy are not kept up to date. BaseOf counts them from the
    // members when the data is sent, so read them from there.
    wire::GangBaseInfo base;
    // The defaults from here on are the demo guild's figures. Code that makes another guild must
    // overwrite those that should differ, as founding and joining do for experience, honour,
    // feats, cities and castle level.
    int currExp = 12600;
    int honor = 1500;
    int feats = 640;
    // The lord's own duty. It is also held in his record among the members, so handing over the
    // leadership has to change both.
    int duty = LeaderDuty;
    int cityNum = 1;
    // Repeats the level inside castle for the main message and must change along with it. It is -1
    // for a guild that has not built one, whose castle.level is 0.
    int castleLv = 1;
    List<Ref<wire::GangUnitMsg>> members;
    List<Ref<wire::GangApplyList>> applications;
    // Newest first: new entries are inserted at the front, and pages are cut from the front.
    List<Ref<wire::GangHistory>> history;
    wire::SC_GangJoinLimit limit;
    Dict<int, Ref<wire::GangScience>> sciences;
    int donations = 2;
    int donationMax = 10;
    // 1 while the salary can be collected, 2 once it has been.
    int salary = 1;
    int fund = 8200;
    List<Ref<wire::GangHelpBeInfo>> helps;
    List<Ref<wire::GangBuyFundRecord>> purchases;
    wire::GangCantleBase castle;
    // When the castle may be given experience again, and its shield's end and cooldown's end.
    std::int64_t castleDonatedAt = 0;
    std::int64_t shieldEnd = 0;
    std::int64_t shieldCoolEnd = 0;
    // The boss called onto the map, or null.
    Ref<wire::SC_ViewMoveOne> boss;
};

// The session's guild state. The demo guild is only allocated here and stays blank until Own seeds
// it, because seeding needs the session and the lord's profile. A null guild means that the lord
// is in none.
struct Guilds {
    explicit Guilds(const Account& account) : others(OtherGuilds()) {
        if (account.IsDemo()) {
            guild = New<Guild>();
        }
    }

    Ref<Guild> guild;
    // This session's own list. Applying marks an entry's state in it, and joining a guild at once
    // removes the entry.
    List<Ref<wire::GangBaseSideInfo>> others;
    // Set once the guild holds its real data. Founding and joining set it too, as Own would
    // otherwise write the demo's data over the new guild.
    bool seeded = false;
};

// The guild's castle stands on the map where every lord sees it, once, at the free cell nearest to
// its place, which is then its place; one moved leaves its old place.
void StandCastle(Session& session, Guild& guild, bool moved = false) {
    wire::GangCantleBase& castle = guild.castle;
    // The map id follows from the guild's id, for instance 970501 for guild 501, so a later
    // session on the same server finds the castle already standing instead of placing a second
    // one. Bosses use the range from 960000.
    const std::int64_t id = 970000 + castle.gangId % 10000;
    Ref<wire::SC_ViewMoveOne> standing = WorldObjects::Find(*session.server, id);
    if (standing && moved && (standing->x != castle.posX || standing->y != castle.posY)) {
        // The exchange empties the local reference while handing the old object over for removal,
        // so the next check finds none standing and places the castle at its new position.
        WorldObjects::Remove(*session.server, std::exchange(standing, nullptr));
    }
    if (!standing) {
        standing = Share(wire::SC_ViewMoveOne{.sceneType = 18,
                                              .id = id,
                                              .x = castle.posX,
                                              .y = castle.posY,
                                              .level = castle.level,
                                              .name = castle.name});
        standing->castle = Share(
            wire::ViewGangCastle{.gangId = castle.gangId, .gangNameSimple = castle.nameSimple});
        WorldObjects::Place(*session.server, standing, 2);
    }
    // The position is copied back from the map object, since the castle may stand on another cell
    // than the one asked for. The boss is later placed relative to these coordinates, so they must
    // be the real ones.
    std::tie(castle.posX, castle.posY) = std::tuple(standing->x, standing->y);
}

// Fills the blank demo guild. The order matters: the base comes before the members, who are chosen
// by its name, and the members before the history, which quotes their names. The castle's position
// must be set before it is stood on the map.
void SeedDemo(Session& session, Guild& guild) {
    const Lord& lord = session.State<Lord>();
    guild.base = {.gangId = DemoGangId,
                  .level = 3,
                  .flag = Flag(1001, 2001, 3001),
                  .name = "Peach Garden",
                  .nameSimple = GuildShortName("Peach Garden"),
                  .notice = "Brothers in arms: gather at the castle at eight tonight.",
                  .allPower = 0,
                  .unitMax = 30,
                  .headId = lord.profile.id,
                  .headName = lord.profile.name};
    guild.members = DemoMembers(lord.profile, guild.base.name);
    guild.applications = {Share(wire::GangApplyList{
                              .playerId = 50001, .power = 64000, .level = 14, .name = "Xu Shu"}),
                          Share(wire::GangApplyList{
                              .playerId = 50002, .power = 58000, .level = 12, .name = "Liao Hua"})};
    const std::int64_t now = NowMilliseconds();
    // Twelve entries, three hours apart, from 3 to 36 hours ago. Ids cycle through 5001, 5002 and
    // 5003. The index 1 + i % 11 runs from 1 to 11 and then wraps to 1 for the last entry, so the
    // guild needs at least twelve members, the lord included.
    for (int i = 0; i < 12; ++i) {
        guild.history.Add(
            Share(wire::GangHistory{.id = 5001 + i % 3,
                                    .time = now - (i + 1) * 3 * Hour,
                                    .parm = {guild.members[1 + i % 11]->name, ToString(i + 2)}}));
    }
    guild.limit = {.level = 5, .power = 20000, .autoJion = 0, .noticeSide = "All lords welcome."};
    guild.sciences = {{1, Share(wire::GangScience{.id = 1, .lv = 3})},
                      {2, Share(wire::GangScience{.id = 2, .lv = 1, .currJifen = 270})},
                      {3, Share(wire::GangScience{.id = 3, .lv = 0, .currJifen = 100})}};
    // The helpers are looked up by name and dereferenced at once, so both names must exist among
    // the realm's lords.
    guild.helps = {Share(wire::GangHelpBeInfo{.playerId = NamedLordCalled("Zhang Yide")->id,
                                              .type = 1,
                                              .id = 7,
                                              .level = 12,
                                              .playerName = "Zhang Yide",
                                              .name = "Barracks",
                                              .currNum = 3,
                                              .maxNum = 10}),
                   Share(wire::GangHelpBeInfo{.playerId = NamedLordCalled("Zhuge Kongming")->id,
                                              .type = 2,
                                              .id = 31,
                                              .level = 4,
                                              .playerName = "Zhuge Kongming",
                                              .name = "Infantry drill",
                                              .currNum = 6,
                                              .maxNum = 10})};
    guild.castle = {.level = 1,
                    .gangId = DemoGangId,
                    .name = guild.base.name,
                    .nameSimple = guild.base.nameSimple,
                    .exp = 400,
                    .defence = 50000,
                    .posX = 124,
                    .posY = 134};
    StandCastle(session, guild);
}

// Gives the lord's guild, seeded if need be, or null. The flag is raised before seeding starts, so
// a call back into this function from there would return the guild rather than seed it again.
// Handlers that read the guild's contents should come through here instead of taking it straight
// from the state.
Ref<Guild> Own(Session& session) {
    Guilds& guilds = session.State<Guilds>();
    if (guilds.guild && !guilds.seeded) {
        guilds.seeded = true;
        SeedDemo(session, *guilds.guild);
    }
    return guilds.guild;
}

// Works on a copy: the head count and total power are summed from the members each time, so
// admitting or removing someone needs no further bookkeeping.
Ref<wire::GangBaseInfo> BaseOf(const Guild& guild) {
    wire::GangBaseInfo base = guild.base;
    base.unitCurr = guild.members.Count();
    base.allPower = 0;
    for (const Ref<wire::GangUnitMsg>& member : guild.members) {
        base.allPower += member->power;
    }
    return Share(std::move(base));
}

wire::SC_GangMain MainOf(const Guild& guild) {
    return {.gang = BaseOf(guild),
            .currExp = guild.currExp,
            .honor = guild.honor,
            .feats = guild.feats,
            .duty = guild.duty,
            .cityNum = guild.cityNum,
            .castleLv = guild.castleLv};
}

// Writes the guild's id and names into the lord's profile, or clears them when given null. It
// sends nothing: once the lord is in the game, PushLord has to follow for the client to see the
// change.
void SetLordGuild(Session& session, const Guild* guild) {
    Lord& lord = session.State<Lord>();
    lord.profile.gangId = guild ? guild->base.gangId : 0;
    lord.profile.gangName = guild ? guild->base.name : std::string();
    lord.profile.gangSimpleName = guild ? guild->base.nameSimple : std::string();
}

// Sends the guild house: salary state, fund, held cities and the reward for the lord's duty. The
// fund is read at the time of the call, so push again after spending from it.
void PushHouse(Session& session, const Guild& guild) {
    session.Push(wire::SC_GangHouse{
        .salary = guild.salary,
        .stone = {Share(wire::GangRes{.itemId = Fund, .itemNum = guild.fund}),
                  Share(wire::GangRes{.itemId = 13, .itemNum = 240000})},
        .citys = GuildHeldCities(session).Select([](const Ref<wire::ViewCityInfo>& city) {
            return Share(wire::GangHouseCity{.cityid = city->cityId,
                                             .x = city->x,
                                             .y = city->y,
                                             .effects = city->effects,
                                             .refTime = city->refTime,
                                             .canGet = city->canGet,
                                             .awardId = city->awardId});
        }),
        .ciityScore = 120,
        .dutyOld = guild.duty,
        .dutyRes = {Share(wire::GangRes{.itemId = 12, .itemNum = 30000}),
                    Share(wire::GangRes{.itemId = 13, .itemNum = 20000})},
        .canTime = NowMilliseconds() + 5 * Hour});
}

void PushHelp(Session& session, const Guild& guild) {
    session.Push(wire::SC_GangHelpInfo{.currHonor = 40, .maxHonor = 200, .otherInfo = guild.helps});
}

// Returns the shared record itself, so a change made through it shows in the guild's member list.
// Null when nobody has the id.
Ref<wire::GangUnitMsg> Member(const Guild& guild, std::int64_t id) {
    return guild.members.Find([&](const auto& member) { return member->playerId == id; });
}

}  // namespace

// Searches a fresh list rather than a session's, so the answer is the same after a lord has joined
// that guild and it has left his own list. Changing the result affects no session.
Ref<wire::GangBaseSideInfo> GuildLedBy(std::string_view lord) {
    return OtherGuilds().Find([&](const auto& guild) { return guild->headName == lord; });
}

// The other members, strongest first, or an empty list without a guild. The filter makes a new
// list, so sorting it leaves the guild's own order alone, but the records in it are shared with
// the guild.
List<Ref<wire::GangUnitMsg>> GuildMates(Session& session) {
    const Ref<Guild> guild = Own(session);
    const std::int64_t lord = session.State<Lord>().profile.id;
    List<Ref<wire::GangUnitMsg>> mates =
        guild
            ? guild->members.Where([lord](const auto& member) { return member->playerId != lord; })
            : List<Ref<wire::GangUnitMsg>>();
    mates.SortBy([](const Ref<wire::GangUnitMsg>& member) { return -member->power; });
    return mates;
}

// Before the lord's profile goes out, so that it names his guild.
R47_SANDBOX_ON_ENTER(5) {
    const Ref<Guild> guild = Own(session);
    SetLordGuild(session, guild.Get());
}

// A lord without a guild is sent nothing here. For the demo lord the guild has been seeded by the
// earlier step, which also went through Own.
R47_SANDBOX_ON_ENTER(70) {
    const Ref<Guild> guild = Own(session);
    if (!guild) {
        return;
    }
    session.Push(wire::SC_GangActiveInfo{.gangId = guild->base.gangId, .duty = guild->duty});
    session.Push(wire::SC_GangHelpSize{.num = guild->helps.Count()});
    PushHouse(session, *guild);
}

// Filters the list, then cuts one page. An apply value of 2 matches guilds of either entry rule,
// an empty name matches all, and a maximum of 0 means no upper limit. The name is matched as a
// case-sensitive part of the guild's name.
R47_SANDBOX_ANSWER(CS_GangAllJoin) {
    const Guilds& guilds = session.State<Guilds>();
    const List<Ref<wire::GangBaseSideInfo>> matching =
        guilds.others.Where([&](const Ref<wire::GangBaseSideInfo>& gang) {
            return (request.apply == 2 || gang->autoJoin == request.apply) &&
                   (request.name.empty() || gang->name.find(request.name) != std::string::npos) &&
                   gang->level >= request.minLevel &&
                   (request.maxlevel == 0 || gang->level <= request.maxlevel) &&
                   gang->allPower >= request.minPower &&
                   (request.maxPower == 0 || gang->allPower <= request.maxPower);
        });
    // The index is an offset, the lastIdx of the page before. With all 14 guilds matching, 0 gives
    // entries 0 to 4, and 10 gives the last four with end set to 1. The clamp turns an index below
    // 0 into the first page and one past the end into an empty last page.
    const int from = std::clamp(request.idx, 0, matching.Count());
    const int to = std::min(from + PageSize, matching.Count());
    wire::SC_GangAllJoin page{.lastIdx = to, .end = to >= matching.Count() ? 1 : 0};
    for (int i = from; i < to; ++i) {
        page.gangs.Add(matching[i]);
    }
    session.Push(std::move(page));
}

R47_SANDBOX_ANSWER(CS_GangCreate) {
    Guilds& guilds = session.State<Guilds>();
    const int nameLength = Length(request.name);
    // Spend stands last on purpose: it takes the gold, and the conditions before it cut the
    // evaluation short, so a refused request costs nothing.
    if (guilds.guild || nameLength < 1 || nameLength > 7 || Length(request.nameSimple) != 1 ||
        guilds.others.Exists([&](const auto& gang) { return gang->name == request.name; }) ||
        !Spend(session, {{IdOf(wire::ItemResType::Gold), 200}})) {
        session.ReplyState(Refused);
        return;
    }
    Lord& lord = session.State<Lord>();
    auto guild = New<Guild>();
    guild->base = {.gangId = FoundedGangId,
                   .level = 1,
                   .flag = request.flag ? request.flag : Flag(1001, 2001, 3001),
                   .name = request.name,
                   .nameSimple = request.nameSimple,
                   .notice = request.noticeSide,
                   .unitMax = 20,
                   .headId = lord.profile.id,
                   .headName = lord.profile.name};
    guild->currExp = 0;
    guild->honor = 0;
    guild->feats = 0;
    guild->cityNum = 0;
    // No castle yet: -1 here goes with level 0 and no position in the castle record below.
    // CS_GangCastleBuild later raises both to 1.
    guild->castleLv = -1;
    guild->fund = 1000;
    guild->limit = {.noticeSide = request.noticeSide};
    guild->members = {Share(wire::GangUnitMsg{.playerId = lord.profile.id,
                                              .name = lord.profile.name,
                                              .power = lord.profile.power,
                                              .lastTime = NowMilliseconds(),
                                              .duty = LeaderDuty,
                                              .head = lord.profile.avatar})};
    guild->castle = {.level = 0, .gangId = FoundedGangId, .name = request.name};
    guilds.guild = guild;
    guilds.seeded = true;
    // The profile has to carry the new guild before PushLord sends it. The duty and the main data
    // follow, and the reply state closes the exchange.
    SetLordGuild(session, guild.Get());
    PushLord(session);
    session.Push(wire::SC_GangActiveInfo{.gangId = FoundedGangId, .duty = LeaderDuty});
    session.Push(MainOf(*guild));
    session.ReplyState();
}

// The members that the list of guilds counts for one of them, with the power that it gives:
// its leader, two officers and plain members, the strongest first.
List<Ref<wire::GangUnitMsg>> ListedMembers(const wire::GangBaseSideInfo& gang) {
    constexpr const char* Families[] = {"Cao", "Xiahou", "Xun", "Zhang", "Xu",  "Yu",
                                        "Li",  "Dian",   "Man", "Guo",   "Jia", "Cheng"};
    constexpr const char* Given[] = {"Ren",      "Yuan",    "Wenruo", "Gongming", "Wenqian",
                                     "Manchong", "Zilian",  "Bohai",  "Zixiao",   "Fengxiao",
                                     "Wenhe",    "Zhonghe", "Yide"};
    constexpr int OfficerDuties[] = {2, 3};
    const int count = std::max(gang.unitCurr, 1);
    // For a guild of 5 with 2000000 in all the average is 400000, and the members get 600000,
    // 500000, 400000, 300000 and 200000, which again make 2000000.
    const std::int64_t average = gang.allPower / count;
    List<Ref<wire::GangUnitMsg>> members;
    std::int64_t given = 0;
    for (int i = 0; i < count; ++i) {
        // From half as much again as the average down to half of it.
        const std::int64_t power =
            count == 1 ? average : average * (3 * (count - 1) - 2 * i) / (2 * (count - 1));
        given += power;
        members.Add(Share(wire::GangUnitMsg{
            .playerId = i == 0 ? gang.headId : gang.gangId * 100 + i,
            .name = i == 0 ? gang.headName
                           : Format("{0} {1}", Families[i % std::size(Families)],
                                    Given[i % std::size(Given)]),
            .weekHonor = 40 * (count - i),
            .weekFeats = 25 * ((count - i) % 9 + 1),
            .power = static_cast<int>(power),
            .lastTime = NowMilliseconds() - (i % 7) * (i % 5) * Hour,
            .duty = i == 0                                            ? LeaderDuty
                    : i <= static_cast<int>(std::size(OfficerDuties)) ? OfficerDuties[i - 1]
                                                                      : MemberDuty,
            .head = "Role01"}));
    }
    // What the division rounded off is the leader's.
    members[0]->power += static_cast<int>(gang.allPower - given);
    return members;
}

// A guild that takes lords at once makes him a plain member among those that its listing counts,
// and leaves the list.
void Admit(Session& session, const wire::GangBaseSideInfo& gang) {
    Guilds& guilds = session.State<Guilds>();
    const Lord& lord = session.State<Lord>();
    auto guild = New<Guild>();
    guild->base = {.gangId = gang.gangId,
                   .level = gang.level,
                   .flag = gang.flag,
                   .name = gang.name,
                   .nameSimple = gang.nameSimple,
                   .notice = gang.noticeSide,
                   .unitMax = gang.unitMax,
                   .headId = gang.headId,
                   .headName = gang.headName};
    guild->duty = MemberDuty;
    guild->currExp = 0;
    guild->honor = 0;
    guild->feats = 0;
    guild->cityNum = 0;
    guild->castleLv = -1;
    guild->limit = {.autoJion = 1, .noticeSide = gang.noticeSide};
    // The listed members are generated before the lord is appended, so he comes last and the count
    // shown afterwards is one above the listing's.
    guild->members = ListedMembers(gang);
    guild->members.Add(Share(wire::GangUnitMsg{.playerId = lord.profile.id,
                                               .name = lord.profile.name,
                                               .power = lord.profile.power,
                                               .lastTime = NowMilliseconds(),
                                               .duty = MemberDuty,
                                               .head = lord.profile.avatar}));
    guild->castle = {.level = 0, .gangId = gang.gangId, .name = gang.name};
    // The id is copied so that the removal compares against a plain value, and the messages after
    // it need not read the listing.
    const std::int64_t id = gang.gangId;
    guilds.others.RemoveAll([&](const auto& each) { return each->gangId == id; });
    guilds.guild = guild;
    guilds.seeded = true;
    SetLordGuild(session, guild.Get());
    PushLord(session);
    session.Push(wire::SC_GangActiveInfo{.gangId = id, .duty = MemberDuty});
    session.Push(MainOf(*guild));
    session.Push(wire::SC_GangJoinSuccess{});
}

// Oper 1 applies and 2 withdraws. An application to a guild that takes lords at once and has room
// is carried out immediately; for the rest only the entry's state is set to 1 or back to 0. The
// entry is shared with the list, so later pages show that state as well.
R47_SANDBOX_ANSWER(CS_GangApplyJoin) {
    Guilds& guilds = session.State<Guilds>();
    const Ref<wire::GangBaseSideInfo> gang =
        guilds.others.Find([&](const auto& each) { return each->gangId == request.gangId; });
    if (guilds.guild || !gang || (request.oper != 1 && request.oper != 2)) {
        session.ReplyState(Refused);
        return;
    }
    if (request.oper == 1 && gang->autoJoin == 1 && gang->unitCurr < gang->unitMax) {
        Admit(session, *gang);
        session.ReplyState();
        return;
    }
    gang->state = request.oper == 1 ? 1 : 0;
    session.Push(wire::SC_GangAllJoinOne{.gang = gang});
    session.ReplyState();
}

// Joins the first open guild that takes lords at once; with none, the list stays as it was.
R47_SANDBOX_ANSWER(CS_GangApplyFast) {
    Guilds& guilds = session.State<Guilds>();
    const Ref<wire::GangBaseSideInfo> gang =
        guilds.guild ? nullptr : guilds.others.Find([](const auto& each) {
            return each->autoJoin == 1 && each->unitCurr < each->unitMax;
        });
    if (!gang) {
        session.Push(wire::SC_GangApplyFast{.state = 0});
        return;
    }
    Admit(session, *gang);
    session.Push(wire::SC_GangApplyFast{.state = 1});
}

R47_SANDBOX_ANSWER(CS_GangMain) {
    const Ref<Guild> guild = Own(session);
    session.Push(guild ? MainOf(*guild) : wire::SC_GangMain{});
}

// Raises the guild by at most one level per request. The row of the present level holds the price
// in experience and fund, and an upExp of 0 or less rules out a rise. The main data is sent back
// whether or not the level changed, so the client learns the outcome from the level itself.
R47_SANDBOX_ANSWER(CS_GangLvUp) {
    const Ref<Guild> guild = Own(session);
    if (!guild) {
        session.Push(wire::SC_GangMain{});
        return;
    }
    const Ref<GangLvDefine> row = TabtoyLoaderExtension::ToGangLvDefine.Find(guild->base.level);
    if (row && row->upExp > 0 && guild->currExp >= row->upExp && guild->fund >= row->upFund) {
        guild->currExp -= row->upExp;
        guild->fund -= row->upFund;
        ++guild->base.level;
        // The room for members comes from the new level's row. If the table has none, the old
        // limit stays.
        if (const Ref<GangLvDefine> next =
                TabtoyLoaderExtension::ToGangLvDefine.Find(guild->base.level)) {
            guild->base.unitMax = next->unitMax;
        }
    }
    session.Push(MainOf(*guild));
}

R47_SANDBOX_ANSWER(CS_GangModifyFalg) {
    const Ref<Guild> guild = Own(session);
    if (!guild || !request.flag) {
        session.ReplyState(Refused);
        return;
    }
    guild->base.flag = request.flag;
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GangModifyNotice) {
    const Ref<Guild> guild = Own(session);
    const int length = Length(request.notice);
    if (!guild || length < 1 || length > 50) {
        session.ReplyState(Refused);
        return;
    }
    guild->base.notice = request.notice;
    session.ReplyState();
}

// The name also lives in the lord's profile, so that is rewritten and pushed along with the
// guild's main data.
R47_SANDBOX_ANSWER(CS_GangModifyName) {
    const Ref<Guild> guild = Own(session);
    const int length = Length(request.name);
    if (!guild || length < 1 || length > 7 || Length(request.nameSimple) != 1) {
        session.ReplyState(Refused);
        return;
    }
    guild->base.name = request.name;
    guild->base.nameSimple = request.nameSimple;
    SetLordGuild(session, guild.Get());
    PushLord(session);
    session.Push(MainOf(*guild));
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GangJoinLimit) {
    const Ref<Guild> guild = Own(session);
    if (!guild) {
        session.Push(wire::SC_GangJoinLimit{});
        return;
    }
    // A negative level only asks for the present limits. Any other request replaces all four
    // values together, so the client must send the ones it means to keep.
    if (request.level >= 0) {
        guild->limit = {.level = request.level,
                        .power = request.power,
                        .autoJion = request.autoJion,
                        .noticeSide = request.noticeSide};
    }
    session.Push(guild->limit);
}

R47_SANDBOX_ANSWER(CS_GangApplyList) {
    const Ref<Guild> guild = Own(session);
    session.Push(wire::SC_GangApplyList{.infos = guild ? guild->applications
                                                       : List<Ref<wire::GangApplyList>>()});
}

// Without a guild the application is null as well, so the one check below covers both cases and
// the guild may be used after it. Oper 2 admits the lord; any other value just drops his
// application.
R47_SANDBOX_ANSWER(CS_GangApplyOper) {
    const Ref<Guild> guild = Own(session);
    const Ref<wire::GangApplyList> application =
        guild ? guild->applications.Find(
                    [&](const auto& each) { return each->playerId == request.playerId; })
              : nullptr;
    if (!application) {
        session.ReplyState(Refused);
        return;
    }
    // The local reference keeps the application alive after it leaves the list, and the new member
    // is built from it.
    guild->applications.Remove(application);
    if (request.oper == 2) {
        const auto member = Share(wire::GangUnitMsg{.playerId = application->playerId,
                                                    .name = application->name,
                                                    .power = application->power,
                                                    .lastTime = NowMilliseconds(),
                                                    .duty = MemberDuty,
                                                    .head = "Role01"});
        guild->members.Add(member);
        session.Push(wire::SC_GangUnitInfo{.usal = member});
    }
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GangAgreeFast) {
    const Ref<Guild> guild = Own(session);
    if (!guild) {
        session.ReplyState(Refused);
        return;
    }
    guild->applications.Clear();
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GangUnits) {
    const Ref<Guild> guild = Own(session);
    session.Push(
        wire::SC_GangUnits{.nextRefTime = NowMilliseconds() + 10 * Minute,
                           .units = guild ? guild->members : List<Ref<wire::GangUnitMsg>>()});
}

// The figures that the member's record lacks are derived from its id, power and weekly values, so
// asking twice about an unchanged member gives the same answer. For id 50001 the position is 100 +
// 1 and 110 + 21, thus 101, 131.
R47_SANDBOX_ANSWER(CS_GangUnitInfo) {
    const Ref<Guild> guild = Own(session);
    const Ref<wire::GangUnitMsg> member = guild ? Member(*guild, request.playerId) : nullptr;
    if (!member) {
        session.Push(wire::SC_GangUnitInfo{});
        return;
    }
    session.Push(wire::SC_GangUnitInfo{.usal = member,
                                       .currHonor = member->weekHonor * 3,
                                       .currFeats = member->weekFeats * 3,
                                       .hallLv = 15,
                                       .x = 100 + static_cast<int>(member->playerId % 40),
                                       .y = 110 + static_cast<int>(member->playerId % 30),
                                       .kill = member->power / 10,
                                       .occupyCity = 1,
                                       .headIcon = member->head,
                                       .vIP = 2,
                                       .level = 20});
}

// The leader cannot be removed, which also protects the demo lord while he leads.
R47_SANDBOX_ANSWER(CS_GangKick) {
    const Ref<Guild> guild = Own(session);
    const Ref<wire::GangUnitMsg> member = guild ? Member(*guild, request.playerId) : nullptr;
    if (!member || member->duty == LeaderDuty) {
        session.ReplyState(Refused);
        return;
    }
    guild->members.Remove(member);
    session.ReplyState();
}

// Leadership can neither be given nor taken here. It passes only through CS_GangLeaveWork, which
// also updates the lord's own duty and the head named in the base. Other duties must exist in the
// table.
R47_SANDBOX_ANSWER(CS_GangDutyGive) {
    const Ref<Guild> guild = Own(session);
    const Ref<wire::GangUnitMsg> member = guild ? Member(*guild, request.playerId) : nullptr;
    if (!member || request.duty == LeaderDuty || member->duty == LeaderDuty ||
        !TabtoyLoaderExtension::ToGangDutyDefine.Find(request.duty)) {
        session.ReplyState(Refused);
        return;
    }
    member->duty = request.duty;
    session.ReplyState();
}

// Passes the leadership to another member. It is recorded in four places that must agree: the
// heir's duty, the lord's duty in the member list, his duty in the guild, and the head's id and
// name in the base. Afterwards the lord is a plain member and is allowed to quit.
R47_SANDBOX_ANSWER(CS_GangLeaveWork) {
    const Ref<Guild> guild = Own(session);
    const Ref<wire::GangUnitMsg> heir = guild ? Member(*guild, request.playerId) : nullptr;
    const Lord& lord = session.State<Lord>();
    if (!heir || guild->duty != LeaderDuty || heir->playerId == lord.profile.id) {
        session.ReplyState(Refused);
        return;
    }
    heir->duty = LeaderDuty;
    if (const Ref<wire::GangUnitMsg> own = Member(*guild, lord.profile.id)) {
        own->duty = MemberDuty;
    }
    guild->duty = MemberDuty;
    guild->base.headId = heir->playerId;
    guild->base.headName = heir->name;
    session.Push(wire::SC_GangActiveInfo{.gangId = guild->base.gangId, .duty = MemberDuty});
    session.ReplyState();
}

// A leader is refused and must hand over first. Dropping the reference is enough to leave, since
// the other handlers treat a null guild as none; the profile is cleared and pushed so that the
// client agrees.
R47_SANDBOX_ANSWER(CS_GangQuit) {
    Guilds& guilds = session.State<Guilds>();
    if (!guilds.guild || guilds.guild->duty == LeaderDuty) {
        session.ReplyState(Refused);
        return;
    }
    guilds.guild = nullptr;
    SetLordGuild(session, nullptr);
    PushLord(session);
    session.ReplyState();
}

// Paged like the list of guilds. The twelve seeded entries take the offsets 0, 5 and 10, the last
// giving two entries with end set to 1. Without a guild the answer is an empty page that is also
// the last.
R47_SANDBOX_ANSWER(CS_GangHistory) {
    const Ref<Guild> guild = Own(session);
    const int count = guild ? guild->history.Count() : 0;
    const int from = std::clamp(request.idx, 0, count);
    const int to = std::min(from + PageSize, count);
    wire::SC_GangHistory page{.lastIdx = to, .end = to >= count ? 1 : 0};
    for (int i = from; i < to; ++i) {
        page.history.Add(guild->history[i]);
    }
    session.Push(std::move(page));
}

R47_SANDBOX_ANSWER(CS_GangHouse) {
    const Ref<Guild> guild = Own(session);
    if (!guild) {
        session.Push(wire::SC_GangHouse{});
        return;
    }
    PushHouse(session, *guild);
}

// The state is set to 2 before the goods are granted, and a second request is refused.
R47_SANDBOX_ANSWER(CS_GangSalary) {
    const Ref<Guild> guild = Own(session);
    if (!guild || guild->salary != 1) {
        session.ReplyState(Refused);
        return;
    }
    guild->salary = 2;
    Grant(session, {{12, 30000}, {13, 20000}});
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GangScience) {
    const Ref<Guild> guild = Own(session);
    session.Push(wire::SC_GangScience{
        .jxNum = guild ? guild->donations : 0,
        .jxMax = guild ? guild->donationMax : 0,
        .sciences = guild ? guild->sciences.Values() : List<Ref<wire::GangScience>>()});
}

namespace {

// Gives the guild's record of a science, adding one at level 0 the first time it is asked for, or
// null when the table does not know the id. In the assignment the right side is evaluated first,
// so GetOr still sees whether the id was there before GetOrAdd makes its slot.
Ref<wire::GangScience> ScienceOf(Guild& guild, int id) {
    if (!TabtoyLoaderExtension::ToGangScienceDefine.Find(id)) {
        return nullptr;
    }
    return guild.sciences.GetOrAdd(id) =
               guild.sciences.GetOr(id) ? guild.sciences[id] : Share(wire::GangScience{.id = id});
}

}  // namespace

// A donation of type 2 uses the row's second cost and award and brings 50 points; other types use
// the first and bring 20. Each counts once towards the maximum. The science at 270 points would go
// to 320 or 290.
R47_SANDBOX_ANSWER(CS_GangScienceJx) {
    const Ref<Guild> guild = Own(session);
    const Ref<wire::GangScience> science = guild ? ScienceOf(*guild, request.id) : nullptr;
    const Ref<GangScienceDefine> row =
        science ? TabtoyLoaderExtension::ToGangScienceDefine.Find(request.id) : nullptr;
    // The row is null without a guild or a known science, so testing it first makes the later
    // dereferences valid. Spend comes last because it takes the goods.
    if (!row || guild->donations >= guild->donationMax || science->lv >= row->maxLevel ||
        !Spend(session,
               ParseExcelStringTool::GetIntVec2(request.type == 2 ? row->donate2 : row->donate))) {
        session.Push(wire::SC_GangScienceOne{});
        return;
    }
    ++guild->donations;
    science->currJifen += request.type == 2 ? 50 : 20;
    Grant(session, ParseExcelStringTool::GetIntVec2(request.type == 2 ? row->award2 : row->award));
    session.Push(wire::SC_GangScienceOne{
        .jxNum = guild->donations, .jxMax = guild->donationMax, .science = science});
}

// Starts research of the next level. A science at level 1 is checked against the table's row for
// level 2, whose points are taken at once while the level rises only when the time is up. An
// endTime above 0 means that research is running and blocks a second start on that science, though
// not on another.
R47_SANDBOX_ANSWER(CS_GangScienceLearn) {
    const Ref<Guild> guild = Own(session);
    const Ref<wire::GangScience> science = guild ? ScienceOf(*guild, request.id) : nullptr;
    // The next level's row says what its research needs.
    const Ref<GangScienceLvDefine> level =
        science ? TabtoyLoaderExtension::ToGangScienceLvDefine.Find(science->id, science->lv + 1)
                : nullptr;
    const Ref<GangScienceDefine> row =
        science ? TabtoyLoaderExtension::ToGangScienceDefine.Find(request.id) : nullptr;
    if (!level || !row || science->lv >= row->maxLevel || science->endTime > 0 ||
        science->currJifen < level->needJifen) {
        session.Push(wire::SC_GangScienceOne{});
        return;
    }
    science->currJifen -= level->needJifen;
    science->endTime = session.server->clock.NowMilliseconds() + level->needTime * 1000LL;
    // The callback keeps only the science's id and looks the guild up again when it runs, as the
    // lord may have quit in the meantime. If he has no guild then, or it has no such science,
    // nothing happens. Clearing endTime is what allows the next research.
    session.After(
        level->needTime, Unowned([id = science->id](Session& later) {
            const Ref<Guild> own = later.State<Guilds>().guild;
            if (const Ref<wire::GangScience>* done = own ? own->sciences.Find(id) : nullptr) {
                ++(*done)->lv;
                (*done)->endTime = 0;
                later.Push(wire::SC_GangScienceOne{
                    .jxNum = own->donations, .jxMax = own->donationMax, .science = *done});
            }
        }));
    session.Push(wire::SC_GangScienceOne{
        .jxNum = guild->donations, .jxMax = guild->donationMax, .science = science});
}

R47_SANDBOX_ANSWER(CS_GangHelpInfo) {
    const Ref<Guild> guild = Own(session);
    if (!guild) {
        session.Push(wire::SC_GangHelpInfo{});
        return;
    }
    PushHelp(session, *guild);
}

// Oper 3 helps with one request, identified by player, type and id together; any other value helps
// with all of them. Helped requests leave the list, and the new count is pushed. An empty list is
// refused.
R47_SANDBOX_ANSWER(CS_GangHelp) {
    const Ref<Guild> guild = Own(session);
    if (!guild || guild->helps.IsEmpty()) {
        session.ReplyState(Refused);
        return;
    }
    if (request.oper == 3) {
        const Ref<wire::GangHelpBeInfo> help = guild->helps.Find([&](const auto& each) {
            return each->playerId == request.playerId && each->type == request.type &&
                   each->id == request.id;
        });
        if (!help) {
            session.ReplyState(Refused);
            return;
        }
        guild->helps.Remove(help);
    } else {
        guild->helps.Clear();
    }
    session.Push(wire::SC_GangHelpSize{.num = guild->helps.Count()});
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GangBuyFund) {
    const Ref<Guild> guild = Own(session);
    const Ref<GangFundShopDefine> row =
        TabtoyLoaderExtension::ToGangFundShopDefine.Find(request.goodsId);
    const List<IntPair> cost = row ? ParseExcelStringTool::GetIntVec2(row->cost) : List<IntPair>();
    // Only the amount of the first cost pair is used, and it is paid from the guild's fund, not
    // from the lord's goods. A row without a cost is free.
    const int price = cost.IsEmpty() ? 0 : cost[0].y;
    // The price is worked out before the guild and row are known to exist, so a missing row gives
    // an empty cost, and the refusal here catches it.
    if (!guild || !row || guild->duty != LeaderDuty || guild->fund < price) {
        session.ReplyState(Refused);
        return;
    }
    guild->fund -= price;
    Grant(session, ParseExcelStringTool::GetIntVec2(row->give));
    const Lord& lord = session.State<Lord>();
    // Newest first, as in the history. The record keeps the buyer's name and duty as they were at
    // the time.
    guild->purchases.Insert(0, Share(wire::GangBuyFundRecord{.goodsId = request.goodsId,
                                                             .duty = guild->duty,
                                                             .name = lord.profile.name,
                                                             .time = NowMilliseconds()}));
    PushHouse(session, *guild);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GangBuyFundRecord) {
    const Ref<Guild> guild = Own(session);
    session.Push(wire::SC_GangBuyFundRecord{.info = guild ? guild->purchases
                                                          : List<Ref<wire::GangBuyFundRecord>>()});
}

namespace {

// One entry for each boss in the table. A guild has one boss at a time, so while one stands no
// entry can be called, and its id, place and health appear in all of them; otherwise they show
// full health and no place. The lock depends on the guild's level alone.
wire::SC_GangBossInfo BossesOf(const Guild& guild) {
    wire::SC_GangBossInfo info;
    for (const Ref<GangBossDefine>& row : TabtoyLoader::Config().GangBoss) {
        info.info.Add(Share(wire::GangBossInfoMsg{
            .canCall = guild.boss ? 0 : 1,
            .isLock = guild.base.level < row->gangLv ? 1 : 0,
            .modelId = row->monsterId,
            .bossId = guild.boss ? guild.boss->id : 0,
            .hpMax = 2'000'000,
            .hpCurr = guild.boss ? guild.boss->monster->currHp : 2'000'000,
            .x = guild.boss ? guild.boss->x : 0,
            .y = guild.boss ? guild.boss->y : 0,
            .ranks = guild.boss ? List<Ref<wire::GangRankInfo>>{Share(wire::GangRankInfo{
                                                                    .rank = 1,
                                                                    .name = "Zhang Yide",
                                                                    .hurt = 320000}),
                                                                Share(wire::GangRankInfo{
                                                                    .rank = 2,
                                                                    .name = "Guan Yunchang",
                                                                    .hurt = 280000}),
                                                                Share(
                                                                    wire::GangRankInfo{
                                                                        .rank = 3,
                                                                        .name = "Zhao Zilong",
                                                                        .hurt = 150000})}
                                : List<Ref<wire::GangRankInfo>>()}));
    }
    return info;
}

}  // namespace

R47_SANDBOX_ANSWER(CS_GangBossInfo) {
    const Ref<Guild> guild = Own(session);
    session.Push(guild ? BossesOf(*guild) : wire::SC_GangBossInfo{});
}

// Calls a boss for the guild's fund, refused while another stands or the guild's level is too low.
// The cost is taken only after every check has passed.
R47_SANDBOX_ANSWER(CS_GangCallBoss) {
    const Ref<Guild> guild = Own(session);
    const Ref<GangBossDefine> row = TabtoyLoaderExtension::ToGangBossDefine.Find(request.modelId);
    if (!guild || !row || guild->boss || guild->base.level < row->gangLv ||
        guild->fund < row->costFund) {
        session.ReplyState(Refused);
        return;
    }
    guild->fund -= row->costFund;
    // It stands by the guild's castle, its members' damage so far taken from its health.
    auto boss = New<wire::SC_ViewMoveOne>();
    std::tie(boss->sceneType, boss->sceneTypeSub, boss->modelId, boss->level) =
        std::tuple(19, 12060, row->monsterId, row->lv);
    // The id follows from the guild's, such as 960501 for guild 501, in a range apart from the
    // castles'.
    boss->id = 960000 + guild->base.gangId % 10000;
    // The missing health, 2000000 - 1250000 = 750000, equals the damage in the ranking that
    // BossesOf lists: 320000 + 280000 + 150000. Change the two together. BossesOf also reads the
    // health through this record, so it must be set.
    boss->monster = Share(wire::ViewMonster{.currHp = 1'250'000, .maxHp = 2'000'000});
    const wire::GangCantleBase& castle = guild->castle;
    const wire::PlayerData& lord = session.State<Lord>().profile;
    guild->boss = WorldObjects::PlaceNear(
        *session.server,
        castle.posX ? IntPair{castle.posX + 3, castle.posY + 2} : IntPair{lord.x + 4, lord.y + 4},
        boss);
    guild->history.Insert(
        0,
        Share(wire::GangHistory{
            .id = 5010, .time = NowMilliseconds(), .parm = {session.State<Lord>().profile.name}}));
    session.Push(BossesOf(*guild));
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GangBossRecord) {
    const Ref<Guild> guild = Own(session);
    List<Ref<wire::GangHistory>> records;
    if (guild && guild->boss) {
        records.Add(Share(wire::GangHistory{
            .id = 5010, .time = NowMilliseconds(), .parm = {session.State<Lord>().profile.name}}));
    }
    session.Push(wire::SC_GangBossRecord{.lastIdx = 0, .end = 1, .history = records});
}

namespace {

// The castle is copied into the message, so later changes to the guild do not reach one already
// made. The three times are absolute, in milliseconds, and 0 when never set.
void PushCastle(Session& session, const Guild& guild) {
    session.Push(wire::SC_GangCastlePanel{.base = Share(guild.castle),
                                          .expAddTime = guild.castleDonatedAt,
                                          .shieldLastTime = guild.shieldEnd,
                                          .shieldCdTime = guild.shieldCoolEnd});
}

}  // namespace

R47_SANDBOX_ANSWER(CS_GangCastlePanel) {
    const Ref<Guild> guild = Own(session);
    // Only the lord's own castle is known in detail. A question about another guild's is answered
    // with a plain castle of level 2 under the id asked for.
    if (!guild || request.gangId != guild->base.gangId) {
        session.Push(wire::SC_GangCastlePanel{
            .base = Share(wire::GangCantleBase{.level = 2, .gangId = request.gangId})});
        return;
    }
    PushCastle(session, *guild);
}

// Buys experience for the castle with the guild's fund, at the price and amount in the present
// level's row. Reaching the row's exp raises one level and carries the surplus over: with 400
// held, 100 added and 450 needed, 50 would remain.
R47_SANDBOX_ANSWER(CS_GangCastleAddExp) {
    const Ref<Guild> guild = Own(session);
    const Ref<GangCastleDefine> row =
        guild ? TabtoyLoaderExtension::ToGangCastleDefine.Find(guild->castle.level) : nullptr;
    if (!row || row->expOnce <= 0 || guild->fund < row->upLvFund) {
        session.ReplyState(Refused);
        return;
    }
    guild->fund -= row->upLvFund;
    guild->castle.exp += row->expOnce;
    if (row->exp > 0 && guild->castle.exp >= row->exp) {
        guild->castle.exp -= row->exp;
        ++guild->castle.level;
        // Keeps the copy in the main message equal to the castle's real level.
        guild->castleLv = guild->castle.level;
    }
    guild->castleDonatedAt = NowMilliseconds() + row->expCd * 1000LL;
    PushCastle(session, *guild);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GangCastleOpenShield) {
    const Ref<Guild> guild = Own(session);
    const Ref<GangCastleDefine> row =
        guild ? TabtoyLoaderExtension::ToGangCastleDefine.Find(guild->castle.level) : nullptr;
    if (!row || guild->castle.level < 1 || guild->shieldCoolEnd > NowMilliseconds()) {
        session.ReplyState(Refused);
        return;
    }
    guild->shieldEnd = NowMilliseconds() + row->proContinue * 1000LL;
    // The cooldown starts when the shield ends, not when it is opened: an hour of shield and two
    // of cooldown allow the next one after three hours. So the single check on shieldCoolEnd above
    // also refuses while a shield is still up.
    guild->shieldCoolEnd = guild->shieldEnd + row->proCd * 1000LL;
    PushCastle(session, *guild);
    session.ReplyState();
}

// Builds the castle the first time and moves it afterwards, keeping its level. Only the leader may
// do so. Coordinates must be positive because 0 stands for a castle without a place.
R47_SANDBOX_ANSWER(CS_GangCastleBuild) {
    const Ref<Guild> guild = Own(session);
    if (!guild || guild->duty != LeaderDuty || request.posx <= 0 || request.posy <= 0) {
        session.ReplyState(Refused);
        return;
    }
    guild->castle.posX = request.posx;
    guild->castle.posY = request.posy;
    if (guild->castle.level < 1) {
        guild->castle.level = 1;
        guild->castleLv = 1;
    }
    // Passing true lets an already standing castle be taken from its old cell. The call may also
    // change posX and posY to the cell where the castle really ended up.
    StandCastle(session, *guild, true);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GangCastleArmys) {
    const Ref<Guild> guild = Own(session);
    session.Push(wire::SC_GangCastleArmys{.base = guild ? Share(guild->castle)
                                                        : Share(wire::GangCantleBase{})});
}

}  // namespace r47::sandbox
