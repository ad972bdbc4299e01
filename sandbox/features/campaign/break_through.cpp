// The break-through: the sample lord has passed the first four stages of the normal difficulty,
// the fourth with two stars, and stands on the fifth; a new lord stands on the first. A challenge
// is a battle against the stage's preset army that the stronger army wins, with more of its
// soldiers left the stronger it is; its stars are the conditions that the end lists, in turn.
#include "config/army_struct.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tables/scenario.h"
#include "config/tabtoy_loader_extension.h"
#include "net/wire/battle.h"
#include "net/wire/scenario.h"
#include "sandbox/features/battle/battle.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/player/player.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

using namespace TabtoyLoaderExtension;
using wire::ChallengeState;

// What one stage of the ladder remembers for this lord: the best stars won, the attempts left, the
// extra attempts still for sale, the steps of inspiring bought, and whether its jinnang is bought
// (0 or 1). The defaults describe a stage never touched, except that fightTime has to come from
// the table.
struct Stage {
    int stars = 0;
    int fightTime = 0;
    int canBuyTime = 3;
    int up = 0;
    int jinnang = 0;
};

// A stage id is its difficulty times 1000 plus its number, so 2007 is number 7 of difficulty 2,
// and ids below 1000 belong to difficulty 0. The rows keep the table's order, which the advance to
// the next stage and the pages of the boxes both count by.
List<Ref<ChallengeHeroDefine>> RowsOf(int difficulty) {
    return TabtoyLoader::Config().ChallengeHero.Where(
        [&](const Ref<ChallengeHeroDefine>& row) { return row->id / 1000 == difficulty; });
}

// The lord's standing in the session's state. A stage is open or closed by comparing its id with
// the current one of its difficulty; nothing is stored per stage for it.
struct Ladder {
    explicit Ladder(const Account& account) {
        for (const Ref<ChallengeHeroDefine>& row : TabtoyLoader::Config().ChallengeHero) {
            stages.Add(row->id, Stage{.fightTime = row->time});
            // TryAdd keeps the first id met for a difficulty, so the table has to list each
            // difficulty's lowest stage first.
            current.TryAdd(row->id / 1000, row->id);
        }
        // The sample position names the stages 1 to 5 outright, hence the check on the size of the
        // table.
        if (account.IsDemo() && stages.Count() >= 5) {
            for (const auto& [id, stars] : {std::pair(1, 3), {2, 3}, {3, 3}, {4, 2}}) {
                stages[id].stars = stars;
            }
            current.Set(0, 5);
            // The whole Stage is replaced here, so its three stars are given again; two attempts
            // are used and one step of inspiring is bought.
            stages[1] = Stage{.stars = 3, .fightTime = stages[1].fightTime - 2, .up = 1};
        }
    }

    // 0 once all of the difficulty are passed.
    int Current(int difficulty) const { return current.GetOr(difficulty, 0); }
    // Current gives 0 for an unknown difficulty as well as for a finished one. Testing first that
    // the stage exists rules out the unknown one, so 0 can be read as finished. With 5 current,
    // stage 5 is reached and 6 is not.
    bool Reached(int id) const {
        return stages.ContainsKey(id) && (Current(id / 1000) == 0 || id <= Current(id / 1000));
    }

    Dict<int, Stage> stages;
    Dict<int, int> current;
    List<int> openedBoxes;
    std::int64_t nextBattle = 5401;
};

wire::SC_ChallengeProgress Progress(const Ladder& ladder) {
    wire::SC_ChallengeProgress progress;
    for (const auto& [difficulty, id] : ladder.current) {
        const List<Ref<ChallengeHeroDefine>> rows = RowsOf(difficulty);
        // The level is the number of the last stage passed: standing on 5 gives 4, standing on
        // 2001 gives 0. A finished difficulty has no current stage, so its last row's number is
        // taken.
        const int level = id != 0 ? id % 1000 - 1 : rows.IsEmpty() ? 0 : rows.Last()->id % 1000;
        progress.progress.Add(Share(wire::ChallengeProgress{.nandu = difficulty, .level = level}));
    }
    return progress;
}

// The stage's preset army as the battle fights it.
List<Ref<wire::GroupInfo>> EnemyOf(const ChallengeHeroDefine& row) {
    List<Ref<wire::GroupInfo>> groups;
    const Ref<ArmyStruct> army = GetArmyStructById(row.army);
    // A stage without a preset army yields no groups, and the loop below is then skipped.
    for (const ArmyHeroStruct& hero : army ? army->Heros : List<ArmyHeroStruct>{}) {
        const Ref<ArmyHeroTypeDefine> type = ToArmyHeroTypeDefine(hero.HeroType).GetOr(0);
        const Ref<ArmyHeroAbleDefine> able = ToArmyHeroAbleDefine.Find(hero.HeroAble);
        // A hero whose type, ability row or soldier list is missing is left out, so the enemy can
        // be smaller than its preset.
        if (type && able && !type->soldId.IsEmpty()) {
            // The soldiers are the mean of the type's two bounds, scaled by the ability in
            // ten-thousandths; the 20000 joins the halving with that scale. Bounds of 800 and 1200
            // with an ability of 5000 give 2000 * 5000 / 20000 = 500.
            groups.Add(Share(
                wire::GroupInfo{.pos = hero.pos,
                                .heroId = type->heroId,
                                .soldId = type->soldId.First(),
                                .soldNum = (type->soldMin + type->soldMax) * able->sold / 20000}));
        }
    }
    return groups;
}

// Sends one stage's counters after a change or on request. The lookup needs an id that exists, and
// the callers pass only ids that Reached has accepted, directly or through Paid.
void PushStage(Session& session, int id) {
    const Ladder& ladder = session.State<Ladder>();
    const Stage& stage = ladder.stages[id];
    // The current stage also counts as reached, so it has to be tested first or it would be
    // reported as passed.
    const ChallengeState state = id == ladder.Current(id / 1000) ? ChallengeState::Challenge
                                 : ladder.Reached(id)            ? ChallengeState::Pass
                                                                 : ChallengeState::Unlock;
    auto data =
        Share(wire::ChallengeLevelData{.base = Share(wire::ChallengeBase{.id = id, .state = state}),
                                       .fightTime = stage.fightTime,
                                       .up = stage.up,
                                       .canBuyTime = stage.canBuyTime,
                                       .jinnang = stage.jinnang});
    // Every fifth stage keeps its record holders.
    if (id % 5 == 0) {
        const auto army = [](int hero, int soldier, int count) {
            return Share(wire::ChallengeArmy{
                .heroId = hero, .soldId = soldier, .soldNum = count, .level = 40});
        };
        data->ranks = {
            Share(wire::ChallengeRankShow{.playerName = "Zhao Zilong",
                                          .power = 18400,
                                          .useTime = 31250,
                                          .type = 1,
                                          .armys = {army(1003, 102, 900), army(1006, 202, 800)}}),
            Share(wire::ChallengeRankShow{.playerName = "Ma Mengqi",
                                          .power = 15200,
                                          .useTime = 19999,
                                          .type = 2,
                                          .armys = {army(1004, 103, 1000)}})};
    }
    session.Push(wire::SC_RefreshChallengeInfo{.data = data});
}

// The stars of a won challenge, as its end lists their conditions in turn: the win; half the
// soldiers come back; and, with that, every general still stands.
int ChallengeStars(const List<BattleOutline::Square>& squares) {
    // Two squares of 1000 that keep 750 each earn three stars. With 900 and 0 left they earn one,
    // since 900 is under half of 2000, and the fallen general no longer matters.
    int troops = 0;
    int left = 0;
    bool standing = true;
    for (const BattleOutline::Square& square : squares) {
        troops += square.troops;
        left += square.left;
        standing = standing && square.left > 0;
    }
    // Doubling what is left avoids a division that would round; exactly half is enough.
    const bool half = left * 2 >= troops;
    return 1 + (half ? 1 : 0) + (half && standing ? 1 : 0);
}

// The first pair of a price, as many times.
Goods PriceOf(const std::string& text, int times = 1) {
    // Only the amount is multiplied, not the item: 20 of an item for 3 times is 60. An empty price
    // stays empty, as there is no first pair to read.
    Goods price = ParseExcelStringTool::GetIntVec2(text);
    return price.IsEmpty() ? price : Goods{{price[0].x, price[0].y * times}};
}

// The stage of a request that may act on it, or null when it is not reached or is not paid for.
Stage* Paid(Session& session, int id, const std::string& price, int times = 1) {
    // Reached is tested before Spend, so a stage out of reach costs nothing. A caller must check
    // its own conditions before the call, because a non-null result means that the price is
    // already taken. The pointer leads into the ladder itself, so changes made through it last.
    Ladder& ladder = session.State<Ladder>();
    return ladder.Reached(id) && Spend(session, PriceOf(price, times)) ? &ladder.stages[id]
                                                                       : nullptr;
}

}  // namespace

// A stage id of 0 or less stands for no requirement and counts as passed. An id that the table
// lacks does not.
bool BreakThroughPassed(Session& session, int stageId) {
    const Stage* stage = session.State<Ladder>().stages.Find(stageId);
    return stageId <= 0 || (stage && stage->stars > 0);
}

R47_SANDBOX_ON_ENTER(78) { session.Push(Progress(session.State<Ladder>())); }

R47_SANDBOX_ANSWER(CS_GetAllChallengeInfo) {
    const Ladder& ladder = session.State<Ladder>();
    wire::SC_GetAllChallengeInfo info{.nandu = request.difficult};
    // A finished or unknown difficulty gives 0 here, and the reply then carries no current stage.
    if (const int id = ladder.Current(request.difficult)) {
        info.data = Share(wire::ChallengeBase{.id = id, .state = ChallengeState::Challenge});
    }
    for (const Ref<ChallengeHeroDefine>& row : RowsOf(request.difficult)) {
        // Stages not yet won are listed with 0, so that the place in the list tells which stage
        // the stars belong to.
        info.star.Add(ladder.stages[row->id].stars);
    }
    for (const int box : ladder.openedBoxes) {
        info.box.Add(Share(wire::ChallengeBox{.boxId = box, .state = 2}));
    }
    session.Push(info);
}

R47_SANDBOX_ANSWER(CS_GetChallengeInfo) {
    const bool reached = session.State<Ladder>().Reached(request.id);
    if (reached) {
        PushStage(session, request.id);
    }
    session.ReplyState(reached ? Accepted : Refused);
}

// The battle is settled in full within this call: the attempt, the winner, the stars, the ladder
// and the spoils. What is handed on at the end is the finished outline, under its own battle
// number.
R47_SANDBOX_ANSWER(CS_Challenge) {
    Ladder& ladder = session.State<Ladder>();
    const Ref<ChallengeHeroDefine> row = ToChallengeHeroDefine.Find(request.id);
    List<Ref<wire::GroupInfo>> army;
    for (const Ref<wire::ChallengeArmy>& slot : request.army) {
        army.Add(Share(wire::GroupInfo{.pos = slot->pos,
                                       .heroId = slot->heroId,
                                       .soldId = slot->soldId,
                                       .soldNum = slot->soldNum}));
    }
    // Paid stands last because it takes the price. An unknown id gets a default Stage with no
    // attempts from GetOr and is refused before that.
    Stage* stage = row && !army.IsEmpty() && ladder.stages.GetOr(request.id).fightTime > 0
                       ? Paid(session, request.id, row->consume)
                       : nullptr;
    if (!stage) {
        session.ReplyState(Refused);
        return;
    }
    // The attempt is used up whether the battle is won or lost.
    stage->fightTime -= 1;
    const List<Ref<wire::GroupInfo>> enemy = EnemyOf(*row);
    const std::int64_t mine = ArmyStrength(*session.account, army);
    // The enemy's strength as the stage shows it: its heroes' and its soldiers' power.
    const Ref<ArmyStruct> preset = GetArmyStructById(row->army);
    double theirs = preset ? preset->GetPower() : 0;
    for (const Ref<wire::GroupInfo>& group : enemy) {
        const Ref<SoldierDefine> soldier = ToSoldierDefine.Find(group->soldId);
        theirs += soldier ? soldier->power * group->soldNum : 0;
    }
    // Each step of inspiring counts for a tenth. The stronger army wins; the more so, the more of
    // the lord's soldiers come back, and under half as strong again his last general falls when he
    // led more than one.
    const double strength = static_cast<double>(mine) * (10 + stage->up) / 10;
    // An even match goes to the lord.
    const bool won = strength >= theirs;
    BattleOutline outline = ArmiesBattle(
        LordSide(session, mine), army,
        {.name = "Rebel host", .headImg = "Head79", .power = static_cast<std::int64_t>(theirs)},
        enemy, won ? 0 : 1);
    // A reference into the outline, so the losses set below reach the battle that is handed on,
    // and ChallengeStars counts the same figures.
    List<BattleOutline::Square>& squares = outline.sides[0].squares;
    if (won) {
        // Against 10000, a strength of 15000 keeps 75 in a hundred, 12000 keeps 60 and 10000 keeps
        // 40. At 40 the half is out of reach, so such a win has one star.
        const int kept = strength >= 1.5 * theirs ? 75 : strength >= 1.2 * theirs ? 60 : 40;
        for (BattleOutline::Square& square : squares) {
            square.left = square.troops * kept / 100;
        }
        // Two equal squares of 1000 at 60 would keep 1200, but losing the last leaves 600 of 2000
        // and one star. A general alone is spared, and at 60 he still earns all three.
        if (kept < 75 && squares.Count() > 1) {
            squares.Last().left = 0;
        }
    }
    const int stars = won ? ChallengeStars(squares) : 0;
    // Has to be read before the next line raises the stars. Earlier defeats leave them at 0, so
    // the first win after them still counts as the first pass.
    const bool firstPass = stage->stars == 0;
    stage->stars = std::max(stage->stars, stars);
    // Winning an older stage again does not move the ladder.
    if (won && ladder.Current(request.id / 1000) == request.id) {
        const List<Ref<ChallengeHeroDefine>> rows = RowsOf(request.id / 1000);
        const int at = rows.IndexOf(row);
        // The next stage is the next row of the difficulty, not the id plus one. After the last
        // row the 0 marks the difficulty as finished.
        ladder.current.Set(request.id / 1000, at + 1 < rows.Count() ? rows[at + 1]->id : 0);
        session.Push(Progress(ladder));
    }
    // A defeat is sent as 5, and wins of one to three stars as 6 to 8.
    outline.challengeStar = 5 + stars;
    // A first pass pays the stage's first reward, a later win its own.
    outline.spoils = DropItems(firstPass ? row->firstReward : row->reward);
    const std::int64_t battle = ladder.nextBattle++;
    AwaitLiveBattle(session, battle, std::move(outline));
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_BuyChallengeTime) {
    // The request's level is a stage id. An unknown one gets a default Stage without stars and is
    // refused before a price is taken.
    const Stage& known = session.State<Ladder>().stages.GetOr(request.level);
    Stage* stage =
        known.stars > 0 && known.canBuyTime > 0
            ? Paid(session, request.level, TabtoyLoader::GlobalConfig()->challengeBuyTimeCost)
            : nullptr;
    if (stage) {
        // One purchase moves from those on sale to the attempts, so a stage can be topped up three
        // times in all.
        stage->canBuyTime -= 1;
        stage->fightTime += 1;
        PushStage(session, request.level);
    }
    session.ReplyState(stage ? Accepted : Refused);
}

R47_SANDBOX_ANSWER(CS_ChallengeInspire) {
    Stage* stage =
        session.State<Ladder>().stages.GetOr(request.level).up < 3
            ? Paid(session, request.level, TabtoyLoader::GlobalConfig()->challengeInspire)
            : nullptr;
    if (stage) {
        stage->up += 1;
        PushStage(session, request.level);
    }
    session.ReplyState(stage ? Accepted : Refused);
}

R47_SANDBOX_ANSWER(CS_BuyJinNang) {
    const Ref<ChallengeHeroDefine> row = ToChallengeHeroDefine.Find(request.id);
    // Sold once for each stage, at the price in the stage's own row.
    Stage* stage = row && session.State<Ladder>().stages.GetOr(request.id).jinnang == 0
                       ? Paid(session, request.id, row->jinnangBuy)
                       : nullptr;
    if (stage) {
        stage->jinnang = 1;
        PushStage(session, request.id);
    }
    session.ReplyState(stage ? Accepted : Refused);
}

R47_SANDBOX_ANSWER(CS_OpenChallengeBox) {
    Ladder& ladder = session.State<Ladder>();
    const Ref<ChallengeHeroBoxDefine> box = ToChallengeHeroBoxDefine.Find(request.boxId);
    // The stars of the page that lists the box.
    int stars = -1;
    for (const Ref<ChallengeHeroGroupDefine>& page : TabtoyLoader::Config().ChallengeHeroGroup) {
        if (ParseExcelStringTool::ToStringList(page->box).Contains(std::to_string(request.boxId))) {
            const List<Ref<ChallengeHeroDefine>> rows = RowsOf(page->id / 1000);
            // A page covers ten stages by their place among the rows: page 1002 is the second of
            // difficulty 1 and starts at index 10. The loop's bound lets a last page be shorter.
            const int first = (page->id % 1000 - 1) * 10;
            stars = 0;
            for (int i = first; i < std::min(rows.Count(), first + 10); ++i) {
                stars += ladder.stages[rows[i]->id].stars;
            }
        }
    }
    const bool open = box && stars >= box->star && !ladder.openedBoxes.Contains(request.boxId);
    if (open) {
        // The box is noted as opened, so a second request for it is refused.
        ladder.openedBoxes.Add(request.boxId);
        Grant(session, DropItems(box->reward));
    }
    session.ReplyState(open ? Accepted : Refused);
}

R47_SANDBOX_ANSWER(CS_QuickChallenge) {
    const Ref<ChallengeHeroDefine> row = ToChallengeHeroDefine.Find(request.id);
    const Stage& known = session.State<Ladder>().stages.GetOr(request.id);
    // A time of 1 asks for every attempt left at once; other values ask for a single one. The
    // number is fixed here, before the attempts are reduced.
    const int times = request.time == 1 ? known.fightTime : 1;
    // Only a stage won with three stars can be skipped. The price covers all the runs together: 3
    // runs at 5 cost 15.
    Stage* stage = row && known.stars == 3 && known.fightTime > 0
                       ? Paid(session, request.id, row->consume, times)
                       : nullptr;
    wire::SC_QuickChallenge reply{.result = stage ? 1 : 0};
    // Each run has its own drop and its own entry in the reply, numbered from 1. A refusal skips
    // the loop and sends result 0 with an empty list.
    for (int i = 0; stage && i < times; ++i) {
        const Goods goods = DropItems(row->reward);
        Grant(session, goods);
        reply.info.Add(Share(wire::QuickChallengeData{.time = i + 1}));
        for (const IntPair& item : goods) {
            reply.info.Last()->reward.Add(
                Share(wire::ChallengeRewardData{.itemId = item.x, .itemNum = item.y}));
        }
    }
    if (stage) {
        stage->fightTime -= times;
        PushStage(session, request.id);
    }
    session.Push(reply);
}

}  // namespace r47::sandbox
