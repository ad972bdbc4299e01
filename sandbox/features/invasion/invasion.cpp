// The foreign invasion of the stand-in server: the sample raid of the eastern sea, from its
// donation stage on, or from stage N for an account named "invasionN", the stages following each
// other round on a short timetable from the lord's first entry (from the counter-attack on a
// server whose scenes come at once). A donation raises the wall and
// the honour, or in the counter-attack the actions, by the rows of WokouJX. The counter-attack
// starts on the beach with those actions for its energy; a move costs the energy of its WokouFG row
// and reveals the land and its neighbours, and on a land's first visit its WokouFGEvent row plays:
// the event's line and the answer's are recorded, and the answer's energy, rest and reward given.
// The coast stays as the army left it for the rest of the stage: an army sent again lands on its
// beach, and only the next counter-attack has a new coast.
#include "config/tables/invasion.h"

#include "config/table_lookups.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/common.h"
#include "net/wire/invasion.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/army/army.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/common/wording.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"
#include "sandbox/game_server.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

using namespace TabtoyLoaderExtension;

constexpr int EventId = 3;
constexpr int Beach = 1;
// How long each stage lasts, in minutes; after the counter-attack the donation comes again.
constexpr std::int64_t StageMinutes[] = {20, 10, 10, 60};
// The roads between the lands of the sample map.
constexpr std::pair<int, int> Roads[] = {{1, 2}, {1, 4}, {2, 3}, {2, 4},  {2, 5}, {3, 5},
                                         {3, 6}, {4, 5}, {4, 8}, {5, 6},  {5, 7}, {5, 8},
                                         {6, 7}, {7, 9}, {8, 9}, {8, 10}, {9, 10}};

// The event of each land, from the beach (none) to the raiders' camp (their captain): the villages
// to free, the ambushes in the woods and at the forts, the chests in the harbours.
constexpr int LandEvents[] = {0, 3, 2, 1, 2, 3, 2, 1, 2, 4};
// The power of the raiders in a fight, by the type of its event: a weaker team loses it, where
// the event has an answer for that.
const Dict<int, int> RaidersPower = {{2, 3000}, {3, 30000}};

// What an answer's line names where it is not the land: what the land gave, or the energy lost.
enum class Named { Land, Goods, Loss };
const Dict<int, Named> LineNames = {{223121, Named::Goods}, {223124, Named::Loss}};

struct Raid {
    explicit Raid(const Account& account)
        : firstStage(account.userId.size() == 9 && account.userId.starts_with("invasion") &&
                             account.userId[8] >= '1' && account.userId[8] <= '4'
                         ? account.userId[8] - '0'
                         : 1) {}

    // The stage at a time of the server's clock, and when it ends; the first asking starts the
    // timetable, at the counter-attack on a server whose scenes come at once.
    std::pair<int, std::int64_t> StageAt(std::int64_t now, bool atOnce) {
        if (startedAt < 0) {
            startedAt = now;
            if (atOnce) {
                firstStage = 4;
            }
        }
        int stage = firstStage;
        for (std::int64_t from = startedAt;; stage = stage % 4 + 1) {
            const std::int64_t end = from + StageMinutes[stage - 1] * 60 * 1000;
            if (now < end) {
                return {stage, end};
            }
            from = end;
        }
    }

    int firstStage;
    std::int64_t startedAt = -1;
    int defense = 3200;
    int honour = 120;
    // The counter-attack's actions, which its map spends as its energy.
    int action = 4;
    bool inInstance = false;
    int team = 0;
    int land = Beach;
    std::int64_t endTime = 0;
    // The army may not move before this time.
    std::int64_t restUntil = 0;
    Dict<int, Ref<wire::WKLandInfo>> lands;
    // The end of the counter-attack stage whose coast the lands are.
    std::int64_t landsUntil = 0;
};

// One answer of an event: the energy that it adds, the seconds of rest, the drop group that it
// gives and its record line.
struct Outcome {
    int energy = 0;
    int rest = 0;
    int award = 0;
    int tips = 0;
};

Outcome AnswerOf(const WokouFGEventDefine& row, int answer) {
    switch (answer) {
    case 0:
        return {row.energy1, row.stopTime1, row.award1, row.tips1};
    case 1:
        return {row.energy2, row.stopTime2, row.award2, row.tips2};
    default:
        return {row.energy3, row.stopTime3, row.award3, row.tips3};
    }
}

// The answer that the army meets: a fight's second where the raiders outmatch its team.
int AnswerMet(Session& session, const Raid& raid, const WokouFGEventDefine& row) {
    int power = 0;
    for (const Ref<wire::GroupInfo>& group : TeamGroups(session, raid.team)) {
        power += group->power;
    }
    return row.tips2 != 0 && power < RaidersPower.GetOr(row.type, 0) ? 1 : 0;
}

// A record names the land, and what it gave, by their rows' names in the player's language.
std::string LandName(Session& session, int landId) {
    for (const Ref<WokouFGMapDefine>& land : ToWokouFGMapListDefine(EventId)) {
        if (land->landId == landId) {
            return Wording(session, land->nameId);
        }
    }
    return "";
}

std::string Describe(Session& session, const Goods& goods) {
    std::string text;
    for (const auto& [itemId, count] : goods) {
        const Ref<ItemDefine> item = ToItemDefine.Find(itemId);
        text += (text.empty() ? "" : ", ") + (item ? Wording(session, item->nameId) : "") + " ×" +
                std::to_string(count);
    }
    return text;
}

bool Linked(int a, int b) {
    for (const auto& [from, to] : Roads) {
        if ((from == a && to == b) || (from == b && to == a)) {
            return true;
        }
    }
    return false;
}

Ref<wire::WokouPaper> Paper(int id, std::int64_t time, List<std::string> parm) {
    return Share(wire::WokouPaper{.id = id, .time = time, .parm = std::move(parm)});
}

// How many loops the invasion stage has: the most of the event's settings.
int Loops() {
    const List<Ref<WokouConfDefine>>& settings = TabtoyLoader::Config().WokouConf;
    return settings.IsEmpty() ? 1 : std::max(1, settings[0]->rqLoopMax);
}

int StageOf(Session& session) {
    return session.State<Raid>()
        .StageAt(session.server->clock.NowMilliseconds(), session.server->scenesAtOnce)
        .first;
}

void PushPanel(Session& session) {
    Raid& raid = session.State<Raid>();
    const std::int64_t now = session.server->clock.NowMilliseconds();
    const auto [stage, end] = raid.StageAt(now, session.server->scenesAtOnce);
    wire::SC_WKMainPanel panel{.waidiId = EventId,
                               .stage = stage,
                               .defense = raid.defense,
                               .stageEndTime = end,
                               .awards = {Share(wire::WKKeyValue{.id = 27, .num = raid.honour})},
                               .canFG = stage == 4 && raid.action > 0 ? 1 : 0};
    const std::int64_t start = end - StageMinutes[stage - 1] * 60 * 1000;
    if (stage == 1) {
        panel.stageHP = Share(wire::StageDataHP{.heroNum = 1});
    } else if (stage == 2) {
        // The raiders strike as the defence begins; it lasts as long as the stage.
        List<Ref<wire::WokouPaper>> papers = {Paper(223101, start, {"12", "640"})};
        if (now >= start + 60 * 1000) {
            papers.Add(Paper(223103, start + 60 * 1000, {}));
        }
        panel.stageDY = Share(
            wire::StageDataDY{.endTime = end,
                              .papers = std::move(papers),
                              .monNum = 12,
                              .jifen = 1350,
                              .jifenawards = {Share(wire::WKKeyValue{.id = 12, .num = 30000})}});
    } else if (stage == 3) {
        // The raiders come in loops at even steps of the stage, the last as it ends; each loop
        // leaves its report, dated when it came: the odd ones overrun a land, the lord's army
        // drives the even ones back.
        const std::int64_t step = (end - start) / Loops();
        const int loop = static_cast<int>((now - start) / step);
        auto rq = Share(wire::StageDataRQ{.loopTime = start + (loop + 1) * step, .currLoop = loop});
        for (int each = 1; each <= loop; ++each) {
            const std::string number = std::to_string(each);
            rq->papers.Add(each % 2 == 1 ? Paper(223104, start + each * step,
                                                 {number, LandName(session, 3 + each / 2)})
                                         : Paper(223105, start + each * step,
                                                 {number, session.State<Lord>().profile.name}));
        }
        panel.stageRQ = rq;
    } else {
        panel.stageFG = Share(wire::StageDataFG{.action = raid.action, .actionMax = 10});
    }
    session.Push(panel);
}

// What is donated, priced by its row: soldiers by their level, heroes by their grade.
Ref<WokouJXDefine> RowOf(int type, int id) {
    const Ref<SoldierDefine> soldier = type == 2 ? ToSoldierDefine.Find(id) : nullptr;
    const Ref<HeroDefine> hero = type == 3 ? ToHeroDefine.Find(id) : nullptr;
    return ToWokouJXDefine.Find(EventId, type,
                                soldier ? soldier->level : (hero ? hero->grade : id));
}

// Brings a land into sight; a visited one keeps the answer of its event, the first one met.
void Reveal(Raid& raid, int landId, int answer = -1) {
    if (const Ref<wire::WKLandInfo> land = raid.lands.GetOr(landId)) {
        land->state = 1;
        land->answer = land->answer < 0 ? answer : land->answer;
    }
}

void PushInstance(Session& session, const Raid& raid) {
    session.Push(wire::SC_WKFGins{.endTime = raid.endTime,
                                  .energy = raid.action,
                                  .currLandId = raid.land,
                                  .lands = raid.lands.Values()});
}

}  // namespace

R47_SANDBOX_ANSWER(CS_WKMainPanel) { PushPanel(session); }

R47_SANDBOX_ANSWER(CS_WKjx) {
    Raid& raid = session.State<Raid>();
    int honour = 0;
    int defense = 0;
    Goods goods;
    for (const Ref<wire::WKKeyValue>& entry : request.data) {
        const Ref<WokouJXDefine> row = entry ? RowOf(request.jxType, entry->id) : nullptr;
        if (!row || row->operMin < 1 || entry->num < 1) {
            session.ReplyState(Refused);
            return;
        }
        honour += entry->num / row->operMin * row->prestige;
        defense += entry->num / row->operMin * row->defense;
        goods.Add({entry->id, entry->num});
    }
    const bool items = request.jxType == 1 || request.jxType == 4;
    if ((StageOf(session) == 4) != (request.jxType == 4) || goods.IsEmpty() ||
        (items && !Spend(session, goods))) {
        session.ReplyState(Refused);
        return;
    }
    raid.action = request.jxType == 4 ? std::min(10, raid.action + honour) : raid.action;
    raid.honour += request.jxType == 4 ? 0 : honour;
    raid.defense += defense;
    PushPanel(session);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_WKFG) {
    Raid& raid = session.State<Raid>();
    const Ref<WokouDefine> row = ToWokouDefine.Find(EventId);
    const Ref<WokouFGDefine> map = ToWokouFGDefine.Find(EventId);
    const std::int64_t now = session.server->clock.NowMilliseconds();
    const auto [stage, stageEnd] = raid.StageAt(now, session.server->scenesAtOnce);
    if (stage != 4 || raid.action < 1 || !Team(session, request.armyId) || !row || !map) {
        session.ReplyState(Refused);
        return;
    }
    raid.team = request.armyId;
    raid.land = Beach;
    raid.inInstance = true;
    raid.restUntil = 0;
    raid.endTime = now + map->time * std::int64_t{1000};
    if (std::exchange(raid.landsUntil, stageEnd) != stageEnd) {
        raid.lands.Clear();
    }
    for (const Ref<WokouFGMapDefine>& land : ToWokouFGMapListDefine(EventId)) {
        const int id = land->landId;
        if (raid.lands.ContainsKey(id)) {
            continue;
        }
        raid.lands.Add(
            id, Share(wire::WKLandInfo{
                    .landId = id,
                    .event = id >= 1 && id <= std::ssize(LandEvents) ? LandEvents[id - 1] : 0,
                    .answer = -1}));
        if (id == Beach || Linked(Beach, id)) {
            Reveal(raid, id, id == Beach ? 0 : -1);
        }
    }
    PushInstance(session, raid);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_WKFGMove) {
    Raid& raid = session.State<Raid>();
    const Ref<wire::WKLandInfo> land = raid.lands.GetOr(request.landId);
    const Ref<WokouDefine> row = ToWokouDefine.Find(EventId);
    const Ref<WokouFGDefine> map = ToWokouFGDefine.Find(EventId);
    const std::int64_t now = session.server->clock.NowMilliseconds();
    if (!raid.inInstance || !land || !row || !map || !Linked(raid.land, request.landId) ||
        raid.action < 1 || now < raid.restUntil) {
        session.ReplyState(Refused);
        return;
    }
    // A land's event is met on the first visit.
    const Ref<WokouFGEventDefine> event =
        land->answer < 0 ? ToWokouFGEventDefine.Find(land->event) : nullptr;
    const int answer = event ? AnswerMet(session, raid, *event) : 0;
    const Outcome met = event ? AnswerOf(*event, answer) : Outcome{};
    raid.land = request.landId;
    raid.action = std::clamp(raid.action - map->energyMove + met.energy, 0, row->energyMax);
    for (const Ref<wire::WKLandInfo>& each : raid.lands.Values()) {
        if (each == land || (each->state < 1 && Linked(raid.land, each->landId))) {
            Reveal(raid, each->landId, each == land ? answer : -1);
            session.Push(wire::SC_WKFGLand{.currLandId = raid.land, .land = each});
        }
    }
    const Goods goods = met.award != 0 ? DropItems(met.award) : Goods{};
    if (!goods.IsEmpty()) {
        Grant(session, goods);
    }
    if (event && event->tips != 0) {
        session.Push(wire::SC_WKFGRecord{.id = event->tips, .time = now});
    }
    if (met.tips != 0) {
        const Named named = LineNames.GetOr(met.tips, Named::Land);
        session.Push(wire::SC_WKFGRecord{
            .id = met.tips,
            .time = now,
            .parm = {named == Named::Goods  ? Describe(session, goods)
                     : named == Named::Loss ? std::to_string(-met.energy)
                                            : LandName(session, request.landId)}});
    }
    if (met.rest > 0) {
        raid.restUntil = now + met.rest * std::int64_t{1000};
        session.Push(wire::SC_WKFGStopTime{.time = raid.restUntil});
    }
    // The energy spent.
    PushInstance(session, raid);
    session.ReplyState();
    if (raid.action < 1) {
        raid.inInstance = false;
        session.Push(wire::SC_WKInsQuit{.insId = EventId});
    }
}

R47_SANDBOX_ANSWER(CS_WKInsQuit) {
    session.ReplyState(std::exchange(session.State<Raid>().inInstance, false) ? Accepted : Refused);
}

// Whether the event's quartermasters stand on the server's map.
struct Quartermasters {
    bool placed = false;
};

// A lord who left during a counter-attack is told so as he comes back. The event's
// quartermasters stand on the map from the first lord's entry.
R47_SANDBOX_ON_ENTER(49) {
    StageOf(session);
    if (!std::exchange(session.server->Shared<Quartermasters>().placed, true)) {
        for (const Ref<WokouNpcDefine>& row : TabtoyLoader::Config().WokouNpc) {
            auto npc = New<wire::SC_ViewMoveOne>();
            npc->sceneType = 14;
            npc->sceneTypeSub = row->npcId;
            npc->modelId = row->id;
            npc->id = 960000 + row->id;
            npc->x = row->posx;
            npc->y = row->posy;
            npc->npc = Share(wire::ViewNpc{.waidiId = row->wokouId, .eventId = row->id});
            // The level that its label shows is its row's.
            if (const Ref<NpcDefine> kind = TabtoyLoaderExtension::ToNpcDefine.Find(row->id)) {
                npc->level = kind->level;
            }
            WorldObjects::Place(*session.server, npc);
        }
    }
    const Raid& raid = session.State<Raid>();
    if (raid.inInstance) {
        session.Push(wire::SC_WKRepeat{.insId = EventId});
        PushInstance(session, raid);
    }
}

}  // namespace r47::sandbox
