// The war chapters of the sample account: every battle has its three attempts a day and none is
// won yet. A joined battle sets the lord's heroes against the rebels of its rows on its map; each
// order is played out at once, the rebels answer when the lord's turn ends, and the battle ends
// when one side is gone. With the auto battle on, the lord's units act by themselves a moment
// into each of his turns. A board still running greets the lord on his next login.
#include "config/tables/warboard.h"

#include "config/parse_excel_string_tool.h"
#include "config/tables/scenario.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/common.h"
#include "net/wire/warboard.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

using namespace TabtoyLoaderExtension;
using Area = Ref<wire::GodsWarArea>;

constexpr int Own = 6;
constexpr int Enemy = 5;
constexpr int Purchases = 2;
constexpr double AutoLockSeconds = 10;
// Where the two sides and the camps stand, as (x, y): the lord's to the west, the rebels east.
constexpr IntPair OwnCells[] = {{42, 60}, {41, 61}, {42, 61}, {41, 60}, {43, 61}};
constexpr IntPair EnemyCells[] = {{45, 63}, {44, 66}, {48, 64}, {47, 62}, {46, 67}};
constexpr int CampTypes[] = {1, 3, 8};
constexpr IntPair CampCells[] = {{48, 58}, {45, 69}, {50, 68}};
constexpr IntPair BuffCells[] = {{44, 62}, {43, 64}};

Ref<wire::GodsWarPoint> Point(int x, int y) { return Share(wire::GodsWarPoint{.x = x, .y = y}); }

// A new unit, its hero in full strength.
Area Unit(int id, int armyType, IntPair cell, int heroId, int soldId, int soldiers) {
    return Share(wire::GodsWarArea{.id = id,
                                   .currPoint = Point(cell.x, cell.y),
                                   .energy = 6,
                                   .armyType = armyType,
                                   .hero = Share(wire::GodsWarHero{.heroId = heroId,
                                                                   .heroHp = 100,
                                                                   .heroHpMax = 100,
                                                                   .soldId = soldId,
                                                                   .soldNum = soldiers,
                                                                   .soldNumMax = soldiers,
                                                                   .attDis = 1,
                                                                   .moveDis = 3,
                                                                   .viewDis = 3})});
}

struct Board {
    int chapterId = 0;
    int mapId = 0;
    int round = 1;
    int side = Own;
    Dict<int, Area> areas;
    List<Ref<wire::GodsWarRefBuff>> buffs;
    int isAuto = 0;
    std::int64_t autoLockedUntil = 0;
    Ref<Scheduled> autoTurn;

    int Time() const { return (round - 1) % 4 + 1; }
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
};

struct Chapters {
    explicit Chapters(const Account&) {
        for (const Ref<GodsWarDefine>& row : TabtoyLoader::Config().GodsWar) {
            progress.Set(row->id,
                         Share(wire::GodsWarJindu{
                             .insId = row->id, .surplusNum = row->dayNum, .buyNumMax = Purchases}));
        }
    }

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
    Ref<Board> board;
};

// The end of the battle: the lord's heroes, a score by how many of his units stand, the reward.
void Finish(Session& session, bool won) {
    Chapters& chapters = session.State<Chapters>();
    const Ref<Board> board = chapters.board;
    chapters.board = nullptr;
    if (board->autoTurn) {
        board->autoTurn->Cancel();
    }
    wire::SC_GodsWarEnd end{
        .insId = board->chapterId, .round = board->round, .isSucc = won ? 1 : 0};
    int fallen = 0;
    for (const auto& [id, area] : board->areas) {
        if (area->armyType == Own) {
            end.heros.Add(area->hero->heroId);
            fallen += area->isDie == 1 ? 1 : 0;
        }
    }
    const Ref<wire::GodsWarJindu>* record = chapters.progress.Find(board->chapterId);
    const Ref<GodsWarDefine> row = ToGodsWarDefine.Find(board->chapterId);
    if (won && record && row) {
        end.score = std::max(1, 3 - fallen);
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
        session.Push(wire::SC_GodsWarAreas{.gwas = board->areas.Values()});
        session.Push(*board->Clock());
        session.Push(wire::SC_GodsWarBuffs{.buffs = board->buffs});
        session.Push(*board->Auto());
    }
}

R47_SANDBOX_ANSWER(CS_GodsWarJindu) { session.Push(*session.State<Chapters>().Snapshot()); }

R47_SANDBOX_ANSWER(CS_GodsWarJoin) {
    Chapters& chapters = session.State<Chapters>();
    const Ref<GodsWarDefine> row = ToGodsWarDefine.Find(request.insId);
    const Ref<wire::GodsWarJindu>* record = chapters.progress.Find(request.insId);
    const Ref<wire::GodsWarJindu>* needed = row ? chapters.progress.Find(row->needId) : nullptr;
    const bool open = row && (row->needId == 0 || (needed && (*needed)->bestScore > 0));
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
    int id = 0;
    for (const Ref<wire::HeroTeamInfo>& team :
         request.teams.GetRange(0, std::min(5, request.teams.Count()))) {
        add(Unit(id + 1, Own, OwnCells[id], team->heroId, team->soldId,
                 std::max(1, team->soldNum)));
        ++id;
    }
    int enemies = 0;
    for (const Ref<GodsWarAreaDefine>& force : ToGodsWarAreaDefines(row->id)) {
        const Ref<ArmyDefine> army = ToArmyDefine.Find(force->armyId);
        const List<Ref<ArmyHeroTypeDefine>> heroes =
            army ? ToArmyHeroTypeDefine(army->heroType1) : List<Ref<ArmyHeroTypeDefine>>();
        if (!heroes.IsEmpty() && enemies < 5) {
            const int soldId = heroes.First()->soldId.GetOr(0, 101);
            add(Unit(++id, Enemy, EnemyCells[enemies++], heroes.First()->heroId, soldId, 1500));
        }
    }
    for (int camp = 0; camp < static_cast<int>(std::size(CampTypes)); ++camp) {
        add(Share(wire::GodsWarArea{.id = ++id,
                                    .currPoint = Point(CampCells[camp].x, CampCells[camp].y),
                                    .armyType = CampTypes[camp]}));
    }
    board->buffs = {Share(wire::GodsWarRefBuff{.currPoint = Point(BuffCells[0].x, BuffCells[0].y),
                                               .buffId = 102}),
                    Share(wire::GodsWarRefBuff{.currPoint = Point(BuffCells[1].x, BuffCells[1].y),
                                               .buffId = 103})};
    session.Push(wire::SC_GodsWarAreas{.gwas = board->areas.Values()});
    session.Push(*board->Clock());
    session.Push(wire::SC_GodsWarBuffs{.buffs = board->buffs});
    session.Push(*board->Auto());
    session.Push(*chapters.Snapshot(row->id));
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_GodsWarQuit) {
    const Ref<Board> board = session.State<Chapters>().board;
    if (!board || board->mapId != request.insId) {
        session.ReplyState(Refused);
        return;
    }
    session.ReplyState();
    Finish(session, false);
}

R47_SANDBOX_ANSWER(CS_GodsWarAuto) {
    const Ref<Board> board = session.State<Chapters>().board;
    if (!board || NowMilliseconds() < board->autoLockedUntil) {
        session.ReplyState(Refused);
        return;
    }
    board->isAuto = request.isAuto == 1 ? 1 : 0;
    board->autoLockedUntil = NowMilliseconds() + static_cast<std::int64_t>(AutoLockSeconds * 1000);
    session.Push(*board->Auto());
    session.ReplyState();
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
    ++(*record)->buyNum;
    ++(*record)->surplusNum;
    session.Push(*chapters.Snapshot(row->id));
    session.ReplyState();
}

}  // namespace
}  // namespace r47::sandbox
