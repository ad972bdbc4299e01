// The lord's scenarios, each open once he has passed its stage of the break-through; the sample
// account has cleared the first at its easy level and tried the next. One runs from the lord's
// ready to its time limit, which loses it, as giving up does; one under way greets him again at his
// next login, to be resumed.
#include "sandbox/features/campaign/campaign.h"

#include "config/parse_excel_string_tool.h"
#include "config/tables/scenario.h"
#include "config/tabtoy_loader.h"
#include "net/wire/common.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/heroes/heroes.h"
#include "sandbox/game_server.h"

namespace r47::sandbox {
namespace {

// The results that the end of a scenario reports to the client.
constexpr int Won = 1, Lost = 2;
// Each of the lord's armies starts with this many soldiers, which is also its maximum.
constexpr int ArmySoldiers = 1200;
constexpr int EventAnswered = 2;
// The jade seal lies in the pass of the second map; the lord who takes it and keeps it this long
// wins the scenario.
constexpr int SealPosition = 14;
constexpr int SealSeconds = 120;

// The lord's record of every scenario, and the one under way. There is room for only one at a
// time, which is why a new start is refused while another runs.
struct Scenarios {
    explicit Scenarios(const Account& account) {
        for (const Ref<PlotFightDefine>& row : TabtoyLoader::Config().PlotFight) {
            // The table has a row for each level, so a plotId can come up several times; TryAdd
            // makes one record for it. The stars are kept by level inside that record.
            progress.TryAdd(row->plotId, Share(wire::PlotFightData{.id = row->plotId}));
        }
        if (account.IsDemo() && progress.Count() > 1) {
            // A level listed with 0 stars is one that was tried but not won.
            progress.Values()[0]->star = {Share(wire::PlotFightStar{.level = 1, .star = 3}),
                                          Share(wire::PlotFightStar{.level = 2, .star = 0})};
        }
    }

    Dict<int, Ref<wire::PlotFightData>> progress;
    std::optional<RunningScenario> running;
};

// A scenario's rules depend on both its id and its level. The result is null when the table has no
// such pair, and the callers check for it.
Ref<PlotFightDefine> Row(int plotId, int level) {
    return TabtoyLoader::Config().PlotFight.Find([&](const Ref<PlotFightDefine>& row) {
        return row->plotId == plotId && row->level == level;
    });
}

// The stars of a scenario won after `elapsed` seconds, by its thresholds, the last first.
int StarsFor(const PlotFightDefine& row, std::int64_t elapsed) {
    const List<IntPair> pairs = ParseExcelStringTool::GetIntVec2(row.starTime);
    // Each pair holds stars and the seconds they must be won within, so the best tier has to stand
    // last. With (1, 600), (2, 400), (3, 200), a win after 250 seconds skips 200 and earns 2
    // stars. The limit itself is too late: at exactly 200 it is 2 as well, and from 600 on it is
    // 0.
    for (int i = pairs.Count() - 1; i >= 0; --i) {
        if (pairs[i].y > elapsed) {
            return pairs[i].x;
        }
    }
    return 0;
}

Goods RewardsFor(const PlotFightDefine& row, int stars) {
    const IntPair tier =
        ParseExcelStringTool::GetIntVec2(row.rewards).Find([stars](const IntPair& pair) {
            return pair.x == stars;
        });
    // Find hands back a pair even when no tier matches, so the stars are compared again. The test
    // for more than 0 keeps a win without stars from matching a blank pair.
    return tier.x == stars && stars > 0 ? DropItems(tier.y) : Goods();
}

// The start and the reload of a scenario carry the same map, so both are filled here. The reload
// adds its end time and state afterwards.
template <class Message>
Message WholeState(const RunningScenario& running) {
    // An event answered stays on the record, so that it does not come again, but it is no longer
    // on the map.
    Message message{
        .citys = running.cities.Values(),
        .events = running.events.Values().Where([](const Ref<wire::PlotFightEventInfo>& event) {
            return event->state != EventAnswered;
        }),
        .army = running.armies.Values(),
        .info = running.garrisons.Values()};
    message.id = running.plotId;
    message.level = running.level;
    message.playerNpcId = LordNpcId;
    message.playerGroup = LordGroup;
    return message;
}

// The map at its start: the lord holds the city where his armies stand, each force of the map's
// table the city where it was born, and the rest stand empty. Each of his armies is led by one of
// his heroes, at the hero's own level.
RunningScenario Begin(const PlotFightDefine& row, const List<Ref<wire::PlotFightHeroInfo>>& heroes,
                      const Heroes& owned) {
    // The times are not set here: the clock begins with the lord's ready, and until then an
    // endTime of 0 tells that it has not started.
    RunningScenario running{.plotId = row.plotId, .level = row.level};
    for (const int id : ParseExcelStringTool::ToIntList(row.city)) {
        const Ref<PlotFightCityDefine> city = TabtoyLoader::Config().PlotFightCity.Find(
            [id](const Ref<PlotFightCityDefine>& each) { return each->id == id; });
        // A force is matched by the city's pos, whereas the lord's own city is matched by its id.
        // A city missing from the table gets no force, but still stands on the map.
        const Ref<PlotFightNPCDefine> npc =
            TabtoyLoader::Config().PlotFightNPC.Find([&](const Ref<PlotFightNPCDefine>& force) {
                return city && force->bornCity == city->pos;
            });
        // The lord comes before a force born in the same city.
        const bool lords = id == row.bornCity;
        wire::PlotFightCityInfo info{.cityId = id,
                                     .group = lords ? LordGroup
                                              : npc ? npc->group
                                                    : 0,
                                     .master = lords ? LordNpcId
                                               : npc ? npc->id
                                                     : 0};
        running.cities.Add(id, Share(info));
        // Garrisons are keyed by the same ids as the cities. A held city starts with one defending
        // army, an empty one with none.
        running.garrisons.Add(id, Share(wire::PlotfightCityGroupInfo{
                                      .defArmys = info.master != 0 ? 1 : 0, .cityId = id}));
    }
    // Only a scenario with this flag has a seal. Otherwise sealCity is left alone, and at 0
    // PushSeal sends nothing.
    if (row.speEvent == 1) {
        for (const int id : ParseExcelStringTool::ToIntList(row.city)) {
            const Ref<PlotFightCityDefine> city = TabtoyLoader::Config().PlotFightCity.Find(
                [id](const Ref<PlotFightCityDefine>& each) { return each->id == id; });
            if (city && city->pos == SealPosition) {
                running.sealCity = id;
            }
        }
    }
    // Every scenario has the side goals of the table, each counted from none.
    for (const Ref<PlotFightTargetDefine>& target : TabtoyLoader::Config().PlotFightTarget) {
        // The data holds the goal's count and then the seconds it wins, parted by a colon: 3:60
        // asks for 3 and adds 60 seconds. Without data the maximum is 0, so AdvanceTargets takes
        // the goal as already full and passes over it.
        const List<int> data = ParseExcelStringTool::ToIntList(target->data, ':');
        running.targets.Add(target->id,
                            Share(wire::PlotFightTarget{.targetId = target->id,
                                                        .max = data.IsEmpty() ? 0 : data[0]}));
    }
    // Armies are numbered from 1, both in their key and in armyIndex, while the list of heroes
    // counts from 0.
    for (int index = 1; index <= heroes.Count(); ++index) {
        const Ref<wire::PlotFightHeroInfo>& hero = heroes[index - 1];
        // The level comes from the lord's own heroes rather than from the request; a hero he does
        // not own fights at level 1.
        const Ref<wire::HeroInfoOne> his = owned.Find(hero->heroId);
        running.armies.Add(
            {LordNpcId, index},
            Share(wire::PlotFightArmyInfo{
                .heroInfo = Share(wire::PlotFightHeroInfo{
                    .heroId = hero->heroId, .soldId = hero->soldId, .level = his ? his->level : 1}),
                .soldNum = ArmySoldiers,
                .npcId = LordNpcId,
                .group = LordGroup,
                .cityId = row.bornCity,
                .armyIndex = index,
                .soldNumMax = ArmySoldiers,
            }));
    }
    return running;
}

}  // namespace

// The pointer leads into the session's state and is good only until EndScenario empties it. Work
// that runs later has to ask again instead of keeping it.
RunningScenario* Running(Session& session) {
    std::optional<RunningScenario>& running = session.State<Scenarios>().running;
    return running ? &*running : nullptr;
}

// The one way out of a scenario, for a win, a giving up and the time limit alike. With none under
// way it does nothing, so a late call is harmless.
void EndScenario(Session& session, bool won) {
    Scenarios& scenarios = session.State<Scenarios>();
    if (!scenarios.running) {
        return;
    }
    // The scenario is taken out of the state before anything else happens, so that Running finds
    // none from here on and the rewards cannot be paid twice.
    const RunningScenario running = *std::exchange(scenarios.running, std::nullopt);
    // Both timers are stopped; one left behind could end the lord's next scenario.
    for (const Ref<Scheduled>& pending : {running.timeLimit, running.sealWon}) {
        if (pending) {
            pending->Cancel();
        }
    }
    const Ref<PlotFightDefine> row = Row(running.plotId, running.level);
    const std::int64_t now = session.server->clock.NowMilliseconds();
    // A scenario that ends before the lord's ready has no start time and counts as taking 0.
    const std::int64_t taken = running.startTime > 0 ? now - running.startTime : 0;
    // The thresholds are in seconds and the clock in milliseconds: 250900 counts as 250. A defeat
    // has no stars, and so no rewards.
    const int stars = won && row ? StarsFor(*row, taken / 1000) : 0;
    const Goods rewards = won && row ? RewardsFor(*row, stars) : Goods();
    Grant(session, rewards);
    if (const Ref<wire::PlotFightData>* data = scenarios.progress.Find(running.plotId)) {
        const auto level = [&](const Ref<wire::PlotFightStar>& star) {
            return star->level == running.level;
        };
        // A defeat is recorded too, with 0 stars. Adding the entry first also means that the
        // lookup below finds one.
        if (!(*data)->star.Exists(level)) {
            (*data)->star.Add(Share(wire::PlotFightStar{.level = running.level}));
        }
        const Ref<wire::PlotFightStar> best = (*data)->star.Find(level);
        // A worse result does not lower the stars already won.
        best->star = std::max(best->star, stars);
    }
    // The time is sent in milliseconds, unlike the seconds that the stars were judged by.
    wire::SC_PlotFightEnd end{.result = won ? Won : Lost,
                              .id = running.plotId,
                              .level = running.level,
                              .star = stars,
                              .time = static_cast<int>(taken)};
    for (const IntPair& item : rewards) {
        end.reward.Add(Share(wire::PlotFightReward{.itemId = item.x, .itemNum = item.y}));
    }
    session.Push(end);
}

// Adds to the side goals of one type and lengthens the scenario for those that become full.
void AdvanceTargets(Session& session, int type, int count) {
    RunningScenario* running = Running(session);
    if (!running) {
        return;
    }
    wire::SC_PlotFightTargetInfo changed;
    int won = 0;
    for (const Ref<PlotFightTargetDefine>& row : TabtoyLoader::Config().PlotFightTarget) {
        const Ref<wire::PlotFightTarget>* target = running->targets.Find(row->id);
        // A full goal is passed over, so its seconds are won once, in the step that fills it.
        if (row->type != type || !target || (*target)->cur >= (*target)->max) {
            continue;
        }
        (*target)->cur = std::min((*target)->max, (*target)->cur + count);
        // Only the goals that moved are sent; PushTargets sends them all.
        changed.target.Add(*target);
        const List<int> data = ParseExcelStringTool::ToIntList(row->data, ':');
        if ((*target)->cur == (*target)->max && data.Count() > 1) {
            won += data[1];
        }
    }
    // The seconds of all the goals filled by this call are added together. Before the lord's ready
    // there is no end to move, and they change nothing.
    if (won > 0 && running->endTime > 0) {
        const std::int64_t gained = std::int64_t{won} * 1000;
        // Moving the start along with the end keeps the time limit's length and shortens the time
        // taken. With 60 seconds won, a victory 300 seconds after the ready is judged as 240,
        // which may be worth more stars.
        running->startTime += gained;
        running->endTime += gained;
        if (running->timeLimit) {
            // The old timer would still end the scenario at the former time, so it is replaced by
            // one for what is left.
            running->timeLimit->Cancel();
        }
        const double left =
            static_cast<double>(running->endTime - session.server->clock.NowMilliseconds()) / 1000;
        running->timeLimit =
            session.After(left, Unowned([](Session& player) { EndScenario(player, false); }));
        session.Push(wire::SC_PlotFightTimeInfo{.copyFree = running->copyFree,
                                                .addSoldFree = running->addSoldFree,
                                                .copyPay = running->copyPay,
                                                .addSoldPay = running->addSoldPay,
                                                .endTime = running->endTime});
    }
    if (!changed.target.IsEmpty()) {
        session.Push(changed);
    }
}

void PushSeal(Session& session) {
    const RunningScenario* running = Running(session);
    if (!running || running->sealCity == 0) {
        return;
    }
    // Before the seal is taken the moment is 0, which makes this negative, and 0 is sent.
    const std::int64_t left = running->sealHeldUntil - session.server->clock.NowMilliseconds();
    // This endTime is a number of seconds left, not a moment as in the time info. It is rounded
    // up, so 119001 milliseconds are shown as 120 and the count does not reach 0 while time
    // remains.
    session.Push(wire::SC_PlotFightYuXiInfo{
        .cityId = running->sealCity,
        .endTime = left > 0 ? static_cast<int>((left + 999) / 1000) : 0});
}

void SealTaken(Session& session, int cityId) {
    RunningScenario* running = Running(session);
    // Another city is ignored, and so is the seal's city while a hold is already set: the count
    // does not start over.
    if (!running || cityId != running->sealCity || running->sealHeldUntil > 0) {
        return;
    }
    running->sealHeldUntil =
        session.server->clock.NowMilliseconds() + std::int64_t{SealSeconds} * 1000;
    // The timer looks the scenario up again when it fires, as the one it was set for may be over
    // by then. The lord wins only if the city is his at that moment.
    running->sealWon = session.After(SealSeconds, Unowned([](Session& player) {
                                         const RunningScenario* now = Running(player);
                                         const Ref<wire::PlotFightCityInfo>* city =
                                             now ? now->cities.Find(now->sealCity) : nullptr;
                                         if (city && (*city)->group == LordGroup) {
                                             EndScenario(player, true);
                                         }
                                     }));
    PushSeal(session);
}

void PushTargets(Session& session) {
    if (const RunningScenario* running = Running(session)) {
        session.Push(wire::SC_PlotFightTargetInfo{.target = running->targets.Values()});
    }
}

// The scenario under way, to be resumed.
void PushReload(Session& session, const RunningScenario& running) {
    auto reload = WholeState<wire::SC_PlotFightReload>(running);
    reload.endTime = running.endTime;
    // A scenario whose clock never started is started afresh.
    reload.state = running.endTime > 0 ? 1 : 0;
    session.Push(reload);
    PushTargets(session);
    PushSeal(session);
}

// Without this the lord would return to a scenario whose clock has gone on running and hear
// nothing of it.
R47_SANDBOX_ON_ENTER(80) {
    if (const RunningScenario* running = Running(session)) {
        PushReload(session, *running);
    }
}

// Opens the scenarios whose break-through stage the lord has passed, and locks the rest.
Scenarios& Unlocked(Session& session) {
    // Worked out anew for each panel and each start, because the break-through may have moved on
    // since. The state is written into the stored records themselves.
    Scenarios& scenarios = session.State<Scenarios>();
    for (const Ref<wire::PlotFightData>& data : scenarios.progress.Values()) {
        // The row of the first level decides for the scenario as a whole; the harder levels have
        // no requirement of their own here. Without that row it stays locked.
        const Ref<PlotFightDefine> row = Row(data->id, 1);
        data->state = row && BreakThroughPassed(session, row->needChallenge) ? 1 : 0;
    }
    return scenarios;
}

R47_SANDBOX_ANSWER(CS_PlotFightPanel) {
    session.Push(wire::SC_PlotFightPanel{.data = Unlocked(session).progress.Values()});
}

R47_SANDBOX_ANSWER(CS_PlotFightStart) {
    // The locks are brought up to date before the state is tested below, so a stage passed a
    // moment ago already counts.
    Scenarios& scenarios = Unlocked(session);
    const Ref<PlotFightDefine> row = Row(request.id, request.level);
    const Ref<wire::PlotFightData>* data = scenarios.progress.Find(request.id);
    // One runs already, which the lord let go at his sign-in: it is told again with the refusal.
    if (scenarios.running) {
        PushReload(session, *scenarios.running);
        session.ReplyState(Refused);
        return;
    }
    // One to five heroes may go. Spend stands last because it takes the price, so a start refused
    // for another reason costs nothing.
    if (!row || !data || (*data)->state == 0 || request.hero.IsEmpty() ||
        request.hero.Count() > 5 ||
        !Spend(session, ParseExcelStringTool::GetIntVec2(row->consume))) {
        session.ReplyState(Refused);
        return;
    }
    scenarios.running = Begin(*row, request.hero, session.State<Heroes>());
    // The map is the answer to a successful start, with no separate state. The time limit does not
    // run yet.
    session.Push(WholeState<wire::SC_PlotFightStart>(*scenarios.running));
}

R47_SANDBOX_ANSWER(CS_PlotFightReady) {
    RunningScenario* running = Running(session);
    if (!running) {
        session.ReplyState(Refused);
        return;
    }
    // A second ready, as after a resume, leaves the clock as it is and only sends the times again.
    if (running->endTime == 0) {
        const Ref<PlotFightDefine> row = Row(running->plotId, running->level);
        // Ten minutes stand in when the row is missing. A limit of 600 puts the end 600000
        // milliseconds after the start, and the timer is set for the same span.
        const int seconds = row ? row->time : 600;
        running->startTime = session.server->clock.NowMilliseconds();
        running->endTime = running->startTime + std::int64_t{seconds} * 1000;
        running->timeLimit =
            session.After(seconds, Unowned([](Session& player) { EndScenario(player, false); }));
    }
    session.Push(wire::SC_PlotFightTimeInfo{.copyFree = running->copyFree,
                                            .addSoldFree = running->addSoldFree,
                                            .copyPay = running->copyPay,
                                            .addSoldPay = running->addSoldPay,
                                            .endTime = running->endTime});
    session.Push(wire::SC_PlotFightReady{.endTime = running->endTime});
    PushTargets(session);
    PushSeal(session);
}

R47_SANDBOX_ANSWER(CS_PlotFightGiveUp) {
    // The reply is sent at once and the end half a second later, so that the client has its answer
    // before the scenario closes. If none runs, the delayed call finds nothing to end.
    session.ReplyState(Running(session) ? Accepted : Refused);
    session.After(0.5, Unowned([](Session& player) { EndScenario(player, false); }));
}

R47_SANDBOX_ANSWER(CS_PlotfightRankPanel) {
    static constexpr std::string_view Names[] = {"Cao Ren",  "Gan Ning",  "Zhao Yun", "Ma Chao",
                                                 "Xu Huang", "Ling Tong", "Pang De"};
    static constexpr std::string_view Guilds[] = {"Tigers", "River Fleet", "", "Xiliang"};
    wire::SC_PlotfightRankPanel panel;
    // The harder the level, the fewer have cleared it, and the slower.
    const int ranked = std::max(0, 8 - request.level * 2);
    for (int i = 0; i < ranked && i < static_cast<int>(std::size(Names)); ++i) {
        // Times are in milliseconds and grow with the place: at level 1 the first has 180754 and
        // the second 222004. The guilds repeat after four, and the blank one is a lord without a
        // guild.
        panel.record.Add(
            Share(wire::PlotfightRankPlayer{.pos = i + 1,
                                            .name = std::string(Names[i]),
                                            .gangName = std::string(Guilds[i % std::size(Guilds)]),
                                            .time = 180'000 * request.level + 41'250 * i + 754}));
    }
    const Scenarios& scenarios = session.State<Scenarios>();
    if (const Ref<wire::PlotFightData>* data = scenarios.progress.Find(request.id)) {
        // A level that was only tried has an entry with 0 stars, so the stars are tested as well.
        const bool cleared = (*data)->star.Exists([&](const Ref<wire::PlotFightStar>& star) {
            return star->level == request.level && star->star > 0;
        });
        // A lord who has cleared the level stands a little below those listed, at 9 for level 1; 0
        // means that he has no place.
        panel.pos = cleared ? ranked + 3 : 0;
    }
    session.Push(panel);
}

}  // namespace r47::sandbox
