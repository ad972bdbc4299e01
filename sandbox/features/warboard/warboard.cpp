// The war chapters of the sample account, none won yet, three attempts a day each. An order is
// played out at once, the rebels answer when the lord's turn ends, and with the auto battle on the
// lord's units act by themselves. A board still running greets the lord at his next login.
#include "config/tables/warboard.h"

#include "config/parse_excel_string_tool.h"
#include "config/tables/scenario.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/common.h"
#include "net/wire/warboard.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/common/progress.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

using namespace TabtoyLoaderExtension;
using Area = Ref<wire::GodsWarArea>;

constexpr int Own = 6;
constexpr int Enemy = 5;
// Copied into each record's buyNumMax, which caps how many extra attempts CS_GodsWarBuy will sell.
constexpr int Purchases = 2;
// In seconds, while autoLockedUntil is in milliseconds, so CS_GodsWarAuto multiplies it by 1000.
constexpr double AutoLockSeconds = 10;
constexpr double AutoTurnSeconds = 1.5;
// The cap holds for both ways of gaining energy: an order that adds some and the point given at
// each new round.
constexpr int EnergyMax = 10;
// Where the two sides and the camps stand, as (x, y): the lord's to the west, the rebels east.
constexpr IntPair OwnCells[] = {{42, 60}, {41, 61}, {42, 61}, {41, 60}, {43, 61}};
// One cell for each rebel unit. The join handler stops at five forces because its index into this
// table runs no further, so the two must change together.
constexpr IntPair EnemyCells[] = {{45, 63}, {44, 66}, {48, 64}, {47, 62}, {46, 67}};
// Runs in parallel with CampCells. No camp may take the value of Own or Enemy: Living would then
// count it as a unit, and Act and Finish would reach for a hero that a camp does not have.
constexpr int CampTypes[] = {1, 3, 8};
constexpr IntPair CampCells[] = {{48, 58}, {45, 69}, {50, 68}};
constexpr IntPair BuffCells[] = {{44, 62}, {43, 64}};

Ref<wire::GodsWarPoint> Point(int x, int y) { return Share(wire::GodsWarPoint{.x = x, .y = y}); }

// A new unit, its hero in full strength.
Area Unit(int id, int armyType, IntPair cell, int heroId, int soldId, int soldiers) {
    wire::GodsWarHero hero{.heroId = heroId, .heroHp = 100, .heroHpMax = 100, .soldId = soldId};
    hero.soldNum = hero.soldNumMax = soldiers;
    hero.attDis = 1;
    hero.moveDis = hero.viewDis = 3;
    return Share(wire::GodsWarArea{.id = id,
                                   .currPoint = Point(cell.x, cell.y),
                                   .energy = 6,
                                   .armyType = armyType,
                                   .hero = Share(hero)});
}

// One battle in progress. The units are shared references, so a change made to one through Living,
// Nearest or a lookup shows in areas too and needs no writing back.
struct Board {
    int chapterId = 0;
    int mapId = 0;
    int round = 1;
    // The armyType of the side whose turn it is; the lord opens the battle.
    int side = Own;
    // Keyed by unit id. The fallen stay in it, marked by isDie, because Finish counts them for the
    // score.
    Dict<int, Area> areas;
    List<Ref<wire::GodsWarRefBuff>> buffs;
    int isAuto = 0;
    // A time in milliseconds; 0 lets the first switch through at once.
    std::int64_t autoLockedUntil = 0;
    // Kept so that Finish can cancel a turn that has not been played yet.
    Ref<Scheduled> autoTurn;

    // Goes round from 1 to 4: round 4 gives 4, and round 5 gives 1 again.
    int Time() const { return (round - 1) % 4 + 1; }
    // The list is built afresh at each call, so a loop over it is not disturbed when a blow marks
    // some unit as fallen.
    List<Area> Living(int armyType) const {
        return areas.Values().Where(
            [&](const Area& area) { return area->armyType == armyType && area->isDie != 1; });
    }
    Ref<wire::SC_GodsWarInfo> Clock() const {
        return Share(wire::SC_GodsWarInfo{.round = round, .timeType = Time(), .armyType = side});
    }
    Ref<wire::SC_GodsWarAuto> Auto() const {
        return Share(wire::SC_GodsWarAuto{.isAuto = isAuto, .insTime = autoLockedUntil});
    }
    // What a board is on joining it and on coming back to it.
    void PushAll(Session& session) const {
        session.Push(wire::SC_GodsWarAreas{.gwas = areas.Values()});
        session.Push(*Clock());
        session.Push(wire::SC_GodsWarBuffs{.buffs = buffs});
        session.Push(*Auto());
    }
};

struct Chapters {
    explicit Chapters(const Account&) {
        for (const Ref<GodsWarDefine>& row : TabtoyLoader::Config().GodsWar) {
            progress.Set(row->id,
                         Share(wire::GodsWarJindu{
                             .insId = row->id, .surplusNum = row->dayNum, .buyNumMax = Purchases}));
        }
    }

    // With 0 it takes every chapter, otherwise the one asked for; an id without a record gives an
    // empty list.
    Ref<wire::SC_GodsWarJindu> Snapshot(int only = 0) const {
        wire::SC_GodsWarJindu jindu;
        for (const auto& [id, record] : progress) {
            if (only == 0 || id == only) {
                jindu.data.Add(record);
            }
        }
        return Share(std::move(jindu));
    }

    Dict<int, Ref<wire::GodsWarJindu>> progress;
    // Null when no battle is running, which is what the handlers test before they touch it.
    Ref<Board> board;
};

// Counted along the axes, so a diagonal neighbour is 2 steps away and out of reach of a unit that
// strikes at 1.
int Steps(const wire::GodsWarPoint& a, const wire::GodsWarPoint& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// As a sentence begins with it, or within one.
std::string SideName(const Area& area, bool first = true) {
    if (area->armyType == Own) {
        return first ? "Our army" : "our army";
    }
    // Having no hero is what marks a camp, here as in Fight.
    if (area->hero) {
        return first ? "The rebel army" : "the rebel army";
    }
    return first ? "A rebel camp" : "a rebel camp";
}

void Report(Session& session, const Board& board, int line, List<std::string> parm) {
    session.Push(wire::SC_GodsWarRepot{
        .repots = {
            Share(wire::GodsWarRepot{.id = line, .round = board.round, .parm = std::move(parm)})}});
}

// Along x, then along y, from `from` towards `to`, at most `steps` cells.
List<Ref<wire::GodsWarPoint>> Walk(const wire::GodsWarPoint& from, const wire::GodsWarPoint& to,
                                   int steps) {
    // The path opens with the cell the unit stands on, so a path of one cell means that it stays;
    // Move and Act rely on this.
    List<Ref<wire::GodsWarPoint>> path = {Point(from.x, from.y)};
    int x = from.x;
    int y = from.y;
    // From (45, 63) towards (42, 61) with 2 steps it passes (44, 63) and ends on (43, 63), with y
    // still untouched. It ends early on arrival, so it does not overshoot.
    for (; steps > 0 && (x != to.x || y != to.y); --steps) {
        if (x != to.x) {
            x += x < to.x ? 1 : -1;
        } else {
            y += y < to.y ? 1 : -1;
        }
        path.Add(Point(x, y));
    }
    return path;
}

void Move(Session& session, const Area& unit, List<Ref<wire::GodsWarPoint>> path) {
    if (path.Count() < 2) {
        return;
    }
    // Set before the push, because the action carries the unit itself and should show it where it
    // has arrived.
    unit->currPoint = path.Last();
    session.Push(wire::SC_GodsWarAction{
        .gwa = Share(wire::GodsWarAction{
            .oper = 1, .att = unit, .moveInfo = Share(wire::GodsWarMove{.movePath = path})})});
}

// The target loses half the attacker's soldiers and strikes back with a sixth of its own; a camp
// falls at the first blow.
void Fight(Session& session, Board& board, const Area& att, const Area& def) {
    // An attacker with 100 soldiers against 80 takes min(80, 50) = 50. The floor of 1 lets a unit
    // worn down to its last soldiers still do harm, and the outer minimum keeps the target from
    // falling below 0.
    const int hit =
        def->hero ? std::min(def->hero->soldNum, std::max(1, att->hero->soldNum / 2)) : 0;
    // Worked out before the target's losses are taken off, so it strikes back with its strength
    // from before the blow: 80 soldiers give 13, not the 5 that the remaining 30 would.
    const int back = def->hero ? def->hero->soldNum / 6 : 0;
    const int wound = def->hero ? std::min(def->hero->heroHp, 25) : 0;
    if (def->hero) {
        def->hero->soldNum -= hit;
        def->hero->heroHp -= wound;
    }
    att->hero->soldNum = std::max(0, att->hero->soldNum - back);
    // Soldiers decide it, not the hero's strength: four blows of 25 bring heroHp from 100 to 0
    // without felling the unit. Only the target can fall here; the attacker's isDie is left alone.
    def->isDie = !def->hero || def->hero->soldNum == 0 ? 1 : 0;
    // The hurt values are sent as changes, hence the minus signs.
    session.Push(wire::SC_GodsWarAction{
        .gwa = Share(wire::GodsWarAction{
            .oper = 3,
            .att = att,
            .def = def,
            .battleResult = Share(wire::GodsWarBattleAll{
                .att = Share(wire::GodsWarBattleInfo{.id = att->id, .soldNumHurt = -back}),
                .def = Share(wire::GodsWarBattleInfo{
                    .id = def->id, .heroHpHurt = -wound, .soldNumHurt = -hit})})})});
    // The order of the words matters to the line: attacker, target, soldiers lost.
    Report(session, board, 24301, {SideName(att), SideName(def, false), std::to_string(hit)});
    if (def->isDie == 1) {
        Report(session, board, 24302, {SideName(def)});
    }
}

// Among equally near units the first in the board's order wins, since only a strictly shorter way
// replaces it. The result is null when that side has nobody left.
Area Nearest(const Board& board, const Area& unit, int armyType) {
    Area best;
    for (const Area& other : board.Living(armyType)) {
        if (!best || Steps(*other->currPoint, *unit->currPoint) <
                         Steps(*best->currPoint, *unit->currPoint)) {
            best = other;
        }
    }
    return best;
}

// A unit that the server plays strikes a neighbour, or closes in on the nearest foe first.
void Act(Session& session, Board& board, const Area& unit) {
    // Marked before anything else, so that a unit which finds no foe or cannot get near one still
    // counts as having acted and does not hold up the end of the turn.
    unit->round = board.round;
    const Area foe = Nearest(board, unit, unit->armyType == Own ? Enemy : Own);
    if (!foe) {
        return;
    }
    if (Steps(*foe->currPoint, *unit->currPoint) > 1) {
        List<Ref<wire::GodsWarPoint>> path = Walk(*unit->currPoint, *foe->currPoint, 2);
        // It stops short of a cell that something else stands on.
        const auto taken = [&](const wire::GodsWarPoint& cell) {
            // The unit itself is left out. The foe is not, so its own cell counts as taken as
            // well: from (42, 61) towards a foe on (44, 61) the last cell is dropped, and the unit
            // stops on (43, 61), right beside it.
            return board.areas.Values().Exists([&](const Area& other) {
                return other != unit && other->isDie != 1 && Steps(*other->currPoint, cell) == 0;
            });
        };
        // The first cell is where the unit stands, so it is kept whatever happens.
        while (path.Count() > 1 && taken(*path.Last())) {
            path.RemoveLast();
        }
        Move(session, unit, std::move(path));
    }
    // Measured again, because the move above may have brought the foe within reach in the same
    // turn.
    if (Steps(*foe->currPoint, *unit->currPoint) <= 1) {
        Fight(session, board, unit, foe);
    }
}

// The chapter waits for its end once the rebels are gone; the turn ends once every unit acted.
void EndTurnIfDone(Session& session, const Board& board) {
    // Checked first, so a won battle does not ask for another round. Camps do not count here, as
    // their armyType is not Enemy. Neither branch changes the board: the client answers with
    // CS_GodsEndWait or CS_GodsWarAddRound, and those handlers carry on.
    if (board.Living(Enemy).IsEmpty()) {
        session.Push(wire::SC_GodsEndWait{.time = NowMilliseconds()});
    } else if (board.Living(Own).All(
                   [&](const Area& unit) { return unit->round >= board.round; })) {
        session.Push(wire::SC_GodsWarAddRound{.round = board.round, .armyType = board.side});
    }
}

void ScheduleAutoTurn(Session& session, Board& board) {
    if (board.isAuto != 1 || board.side != Own) {
        return;
    }
    // The callback looks the board up again instead of keeping this one, because the battle may be
    // over or the turn passed on by the time it runs.
    board.autoTurn = session.After(AutoTurnSeconds, Unowned([](Session& player) {
                                       const Ref<Board> running = player.State<Chapters>().board;
                                       if (!running || running->side != Own) {
                                           return;
                                       }
                                       // Units that the lord has already ordered this round are
                                       // left out, so switching over in the middle of a turn plays
                                       // only the rest.
                                       for (const Area& unit : running->Living(Own)) {
                                           if (unit->round < running->round) {
                                               Act(player, *running, unit);
                                           }
                                       }
                                       EndTurnIfDone(player, *running);
                                   }));
}

// The end of the battle: the lord's heroes, a score by how many of his units stand, the reward.
void Finish(Session& session, bool won) {
    Chapters& chapters = session.State<Chapters>();
    // This reference keeps the board alive for the lines below once the chapters have let go of
    // it.
    const Ref<Board> board = chapters.board;
    chapters.board = nullptr;
    // Otherwise the turn still waiting could come due after the battle is over, perhaps while
    // another is running.
    if (board->autoTurn) {
        board->autoTurn->Cancel();
    }
    wire::SC_GodsWarEnd end{
        .insId = board->chapterId, .round = board->round, .isSucc = won ? 1 : 0};
    int fallen = 0;
    for (const auto& [id, area] : board->areas) {
        // The lord's units alone are looked at here: each has a hero, while a camp has none to
        // read heroId from.
        if (area->armyType == Own) {
            end.heros.Add(area->hero->heroId);
            fallen += area->isDie == 1 ? 1 : 0;
        }
    }
    const Ref<wire::GodsWarJindu>* record = chapters.progress.Find(board->chapterId);
    const Ref<GodsWarDefine> row = ToGodsWarDefine.Find(board->chapterId);
    if (won && record && row) {
        // 3 with nobody lost, 2 with one unit lost, and 1 for anything worse. A win is thus above
        // 0, and that is how bestScore tells a chapter that has been won.
        end.score = std::max(1, 3 - fallen);
        // Has to come before bestScore is raised below, or the first win would already look like a
        // repeated one and pay the ordinary award.
        const Goods items = DropItems((*record)->bestScore > 0 ? row->award : row->awardFirst);
        Grant(session, items);
        for (const IntPair& item : items) {
            end.items.Add(Share(wire::GodsWarKV{.key = item.x, .val = item.y}));
        }
        (*record)->bestScore = std::max((*record)->bestScore, end.score);
        session.Push(*chapters.Snapshot(board->chapterId));
    }
    session.Push(end);
}

R47_SANDBOX_ON_ENTER(47) {
    if (const Ref<Board> board = session.State<Chapters>().board) {
        session.Push(wire::SC_GodsWarRepeat{.insId = board->chapterId});
        board->PushAll(session);
    }
}

R47_SANDBOX_ANSWER(CS_GodsWarJindu) { session.Push(*session.State<Chapters>().Snapshot()); }

R47_SANDBOX_ANSWER(CS_GodsWarJoin) {
    Chapters& chapters = session.State<Chapters>();
    const Ref<GodsWarDefine> row = ToGodsWarDefine.Find(request.insId);
    const Ref<wire::GodsWarJindu>* record = chapters.progress.Find(request.insId);
    // A pointer into the records, null when the row is missing or names a chapter without a
    // record, so it is tested before use.
    const Ref<wire::GodsWarJindu>* needed = row ? chapters.progress.Find(row->needId) : nullptr;
    // A needId of 0 asks for nothing; otherwise that chapter must have been won at least once.
    const bool open = row && (row->needId == 0 || (needed && (*needed)->bestScore > 0));
    // Spend stands last in the chain, so the price is taken only when nothing else refuses the
    // entry.
    if (!open || !record || (*record)->surplusNum < 1 || request.teams.IsEmpty() ||
        !Spend(session, ParseExcelStringTool::GetIntVec2(row->consume))) {
        session.ReplyState(Refused);
        return;
    }
    --(*record)->surplusNum;
    const Ref<Board> board = chapters.board = New<Board>();
    board->chapterId = row->id;
    board->mapId = row->mapId;
    const auto add = [&](const Area& area) { board->areas.Add(area->id, area); };
    // One count runs through all units, since areas is keyed by it: with three teams the lord's
    // are 1 to 3, the rebels start at 4, and the camps follow them.
    int id = 0;
    // Cut to five, as many as OwnCells has places for.
    for (const Ref<wire::HeroTeamInfo>& team :
         request.teams.GetRange(0, std::min(5, request.teams.Count()))) {
        // The cell is taken by the count from 0 and the unit's id by the count from 1. A team
        // without soldiers still gets one.
        add(Unit(id + 1, Own, OwnCells[id], team->heroId, team->soldId,
                 std::max(1, team->soldNum)));
        ++id;
    }
    int enemies = 0;
    for (const Ref<GodsWarAreaDefine>& force : ToGodsWarAreaDefines(row->id)) {
        const Ref<ArmyDefine> army = ToArmyDefine.Find(force->armyId);
        const List<Ref<ArmyHeroTypeDefine>> heroes =
            army ? ToArmyHeroTypeDefine(army->heroType1) : List<Ref<ArmyHeroTypeDefine>>();
        const Ref<ArmyHeroAbleDefine> able =
            army ? ToArmyHeroAbleDefine.Find(army->heroAble1) : nullptr;
        // A force whose army, heroes or strength cannot be found in the tables is left out and
        // uses up neither an id nor a cell.
        if (!heroes.IsEmpty() && able && enemies < 5) {
            const Ref<ArmyHeroTypeDefine> hero = heroes.First();
            // The strength is in ten-thousandths: 5000 of a soldMin of 300 gives 150. Multiplying
            // first matters, as the division drops the remainder.
            const int soldiers = std::max(1, able->sold * hero->soldMin / 10000);
            add(Unit(++id, Enemy, EnemyCells[enemies++], hero->heroId, hero->soldId.GetOr(0, 101),
                     soldiers));
        }
    }
    for (int camp = 0; camp < static_cast<int>(std::size(CampTypes)); ++camp) {
        // No hero is set, and that is what lets it fall at the first blow.
        add(Share(wire::GodsWarArea{.id = ++id,
                                    .currPoint = Point(CampCells[camp].x, CampCells[camp].y),
                                    .armyType = CampTypes[camp]}));
    }
    board->buffs = {Share(wire::GodsWarRefBuff{.currPoint = Point(BuffCells[0].x, BuffCells[0].y),
                                               .buffId = 102}),
                    Share(wire::GodsWarRefBuff{.currPoint = Point(BuffCells[1].x, BuffCells[1].y),
                                               .buffId = 103})};
    // Pushed once the board is complete; the snapshot after it shows the attempt already used.
    board->PushAll(session);
    session.Push(*chapters.Snapshot(row->id));
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GodsWarQuit) {
    const Ref<Board> board = session.State<Chapters>().board;
    // Here insId is compared with the map's id, not with the chapter's as in CS_GodsWarJoin.
    if (!board || board->mapId != request.insId) {
        session.ReplyState(Refused);
        return;
    }
    session.ReplyState();
    // Giving up counts as a defeat: no reward, and the attempt is not given back.
    Finish(session, false);
}

R47_SANDBOX_ANSWER(CS_GodsWarAuto) {
    const Ref<Board> board = session.State<Chapters>().board;
    // The lock holds for switching off as well as on, and a refused request does not prolong it.
    if (!board || NowMilliseconds() < board->autoLockedUntil) {
        session.ReplyState(Refused);
        return;
    }
    board->isAuto = request.isAuto == 1 ? 1 : 0;
    board->autoLockedUntil = NowMilliseconds() + static_cast<std::int64_t>(AutoLockSeconds * 1000);
    session.Push(*board->Auto());
    session.ReplyState();
    // Lets the auto battle start within the current turn. The call does nothing when it was just
    // switched off or when the rebels are moving.
    ScheduleAutoTurn(session, *board);
}

R47_SANDBOX_ANSWER(CS_GodsWarOper) {
    const Ref<Board> board = session.State<Chapters>().board;
    const Area* found = board ? board->areas.Find(request.id) : nullptr;
    const Area unit = found ? *found : nullptr;
    const Ref<GodsWarOperDefine> oper = ToGodsWarOperDefine.Find(request.oper);
    // Only a living unit of the lord's that has not acted this round may take an order, and only
    // in his turn. An order that adds energy is not refused for lack of it; any other needs
    // energyRed in hand.
    if (!unit || !oper || unit->armyType != Own || unit->isDie == 1 ||
        unit->round >= board->round || board->side != Own ||
        (oper->energyAdd <= 0 && unit->energy < oper->energyRed)) {
        session.ReplyState(Refused);
        return;
    }
    // Order 1 is a move and order 3 an attack, which may walk first; the move comes before the
    // blow.
    if ((request.oper == 1 || request.oper == 3) && request.tarPoint) {
        // One step more than moveDis, so up to four for a unit made by Unit.
        Move(session, unit, Walk(*unit->currPoint, *request.tarPoint, unit->hero->moveDis + 1));
    }
    const Area* target = board->areas.Find(request.operTar);
    if (request.oper == 3 && target && (*target)->isDie != 1) {
        Fight(session, *board, unit, *target);
    }
    // With 6 in hand, an order that takes 2 leaves 4; with 9, one that adds 3 stops at 10.
    unit->energy = std::clamp(unit->energy - oper->energyRed + oper->energyAdd, 0, EnergyMax);
    // Set before EndTurnIfDone below, which would otherwise still be waiting for this unit. It
    // also refuses the unit a second order in the same round.
    unit->round = board->round;
    // Orders 1 and 3 are shown to the client by Move and Fight; these two do neither, so their
    // action is pushed here.
    if (request.oper == 5 || request.oper == 6) {
        session.Push(wire::SC_GodsWarAction{
            .gwa = Share(wire::GodsWarAction{.oper = request.oper, .att = unit})});
        Report(session, *board, 24303, {SideName(unit)});
    }
    session.ReplyState();
    EndTurnIfDone(session, *board);
}

// The lord's turn ends with the rebels' moves; theirs with the next round.
R47_SANDBOX_ANSWER(CS_GodsWarAddRound) {
    const Ref<Board> board = session.State<Chapters>().board;
    // The request has to name the current round and side, so one that is repeated or comes late
    // cannot pass the turn on twice.
    if (!board || request.round != board->round || request.armyType != board->side) {
        session.ReplyState(Refused);
        return;
    }
    session.ReplyState();
    if (board->side == Own) {
        board->side = Enemy;
        session.Push(*board->Clock());
        for (const Area& unit : board->Living(Enemy)) {
            Act(session, *board, unit);
        }
        // Looked at only after all the rebels have moved. Finish drops the board, so nothing may
        // follow it here.
        if (board->Living(Own).IsEmpty()) {
            Finish(session, false);
            return;
        }
        // The side is still Enemy. The client's answer to this brings the handler back with that
        // side, and then the lines below open the next round.
        session.Push(wire::SC_GodsWarAddRound{.round = board->round, .armyType = Enemy});
        return;
    }
    // This alone frees the units to act again, as their own round is now behind the board's.
    ++board->round;
    board->side = Own;
    for (const Area& unit : board->Living(Own)) {
        unit->energy = std::min(EnergyMax, unit->energy + 1);
    }
    session.Push(wire::SC_GodsWarAreas{.gwas = board->Living(Own)});
    session.Push(*board->Clock());
    // Called at every new turn of the lord's, which is how the auto battle keeps going from round
    // to round.
    ScheduleAutoTurn(session, *board);
}

R47_SANDBOX_ANSWER(CS_GodsEndWait) {
    const Ref<Board> board = session.State<Chapters>().board;
    // A battle cannot be claimed as won while any rebel stands.
    if (!board || !board->Living(Enemy).IsEmpty()) {
        session.ReplyState(Refused);
        return;
    }
    session.ReplyState();
    Finish(session, true);
}

// One sweep, whatever the count asked for: the client asks for one.
R47_SANDBOX_ANSWER(CS_GodsWarClear) {
    Chapters& chapters = session.State<Chapters>();
    const Ref<GodsWarDefine> row = ToGodsWarDefine.Find(request.insId);
    const Ref<wire::GodsWarJindu>* record = chapters.progress.Find(request.insId);
    // Only a chapter won at the full score of 3, without losing a unit, can be swept. A refusal is
    // answered with an empty result instead of a state, and Spend is last so that it costs
    // nothing.
    if (!row || !record || (*record)->bestScore < 3 || (*record)->surplusNum < 1 ||
        !Spend(session, ParseExcelStringTool::GetIntVec2(row->consume))) {
        session.Push(wire::SC_GodsWarClear{});
        return;
    }
    --(*record)->surplusNum;
    wire::SC_GodsWarClear clear;
    // The ordinary award, since a chapter that can be swept has had its first win.
    const Goods items = DropItems(row->award);
    Grant(session, items);
    for (const IntPair& item : items) {
        clear.items.Add(Share(wire::GodsWarKV{.key = item.x, .val = item.y}));
    }
    session.Push(*chapters.Snapshot(row->id));
    session.Push(clear);
}

R47_SANDBOX_ANSWER(CS_GodsWarBuy) {
    Chapters& chapters = session.State<Chapters>();
    const Ref<GodsWarDefine> row = ToGodsWarDefine.Find(request.insId);
    const Ref<wire::GodsWarJindu>* record = chapters.progress.Find(request.insId);
    if (!row || !record || (*record)->buyNum >= (*record)->buyNumMax ||
        !Spend(session, ParseExcelStringTool::GetIntVec2(row->buyCost))) {
        session.ReplyState(Refused);
        return;
    }
    // Counts what was bought and does not fall when the attempt is used, so the cap is on
    // purchases, not on attempts in hand.
    ++(*record)->buyNum;
    ++(*record)->surplusNum;
    session.Push(*chapters.Snapshot(row->id));
    session.ReplyState();
}

}  // namespace

// Stands outside the unnamed namespace so that other features can call it.
int WarChaptersWon(Session& session) {
    return session.State<Chapters>().progress.Values().Count(
        [](const Ref<wire::GodsWarJindu>& record) { return record->bestScore > 0; });
}

}  // namespace r47::sandbox
