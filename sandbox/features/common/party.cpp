/*
 * Builds allied lords' armies, fights them in turn against one set of defenders, and turns the
 * lord's report into a rally's. The outcome is settled beforehand: the fight only divides the
 * given losses into engagements, each with its replay, and adds the armies' troops and losses to
 * the report. RallyReport copies those totals, so it must come after the fighting.
 */
#include "sandbox/features/common/party.h"

#include <utility>

namespace r47::sandbox {

Ref<wire::ArmyInfoOne> ArmyOf(int armyId, const List<int>& heroes, int level, int soldiers) {
    return Share(wire::ArmyInfoOne{
        armyId, heroes.Select([&](int hero) {
            // Each hero needs a group object of his own, since FightInTurn lowers a group's
            // soldiers in place.
            return Share(wire::GroupInfo{
                .heroId = hero, .soldId = 101, .soldNum = soldiers, .level = level});
        })});
}

void FightInTurn(Session& session, const List<AlliedArmy>& armies,
                 const BattleOutline::Side& defenders, int share, int exp,
                 const BattleOutline& battle, wire::FightMailInfo& fight) {
    // The troops left in each defending square between engagements, by its index in the defenders'
    // squares.
    List<int> standing;
    for (const BattleOutline::Square& square : defenders.squares) {
        standing.Add(square.troops);
    }
    for (int turn = 0; turn < armies.Count(); ++turn) {
        const AlliedArmy& army = armies[turn];
        wire::ArmyFightInfo engagement{.oneName = army.name, .twoName = defenders.name};
        BattleOutline outline = battle;
        outline.seed += static_cast<unsigned>(turn);
        outline.sides[0] = {.playerId = army.playerId,
                            .name = army.name,
                            .headImg = army.head,
                            .power = army.power};
        outline.sides[1] = defenders;
        outline.sides[1].squares.Clear();
        for (int i = 0; i < defenders.squares.Count(); ++i) {
            const BattleOutline::Square& whole = defenders.squares[i];
            const int toFell = standing[i] - whole.left;
            // Divides what is still to fell among the armies yet to fight, this one included; the
            // last takes what rounding left. With 100 to fell and three armies: 100 / 3 = 33, then
            // 67 / 2 = 33, then 34.
            const int dead = turn + 1 == armies.Count() ? toFell : toFell / (armies.Count() - turn);
            if (standing[i] <= 0) {
                continue;
            }
            const BattleOutline::Square square{.hero = whole.hero,
                                               .soldier = whole.soldier,
                                               .troops = standing[i],
                                               .left = standing[i] - dead};
            engagement.squareInfoTwo.Add(Share(wire::SquareFightInfo{.heroConfigId = square.hero,
                                                                     .sqoConfigId = square.soldier,
                                                                     .allSold = square.troops,
                                                                     .soldNum = square.left,
                                                                     .dieSold = dead}));
            outline.sides[1].squares.Add(square);
            standing[i] = square.left;
        }
        for (const Ref<wire::GroupInfo>& group : army.groups) {
            // Rounded up, so that a group with any soldiers loses at least one: 1000 at a share of
            // 3 lose 1002 / 3 = 334. The share must be at least 1.
            const int dead = (group->soldNum + share - 1) / share;
            engagement.squareInfoOne.Add(
                Share(wire::SquareFightInfo{.heroConfigId = group->heroId,
                                            .addExp = exp,
                                            .heroLv = group->level,
                                            .sqoConfigId = group->soldId,
                                            .allSold = group->soldNum,
                                            .soldNum = group->soldNum - dead,
                                            .dieSold = dead}));
            outline.sides[0].squares.Add({.hero = group->heroId,
                                          .soldier = group->soldId,
                                          .troops = group->soldNum,
                                          .left = group->soldNum - dead,
                                          .level = group->level});
            fight.allSold += group->soldNum;
            fight.dieSold += dead;
            // This changes the caller's group, to which the const list only refers. It comes last
            // because the lines above record the strength before the fight.
            group->soldNum -= dead;
        }
        // The outline is given away here, so both sides must be filled by now. Each replay takes
        // the whole battle's winner.
        engagement.fightLog = KeepRecord(session, std::move(outline), battle.winner);
        fight.armyFightInfo.Add(Share(std::move(engagement)));
    }
}

wire::MassFightMailInfo RallyReport(const Party& party, wire::FightMailInfo fight) {
    // The report's first side is the lord's.
    const Ref<wire::FightObjectInfo> lord =
        fight.infos.Count() > 0 ? fight.infos[0] : Share(wire::FightObjectInfo{});
    const RallyHead rally = party.rally.value_or(RallyHead{});
    // An empty leader marks the lord's own rally; a party without a rally is reported the same
    // way.
    const bool own = rally.leader.empty();
    return {.scType = fight.scType,
            .posx = fight.posx,
            .posy = fight.posy,
            .head = own ? lord->head : rally.head,
            .name = "Rally of " + (own ? lord->name : rally.leader),
            .myArmyNum = party.armies,
            .otherArmyNum = 1,
            .allSold = fight.allSold,
            .soldNum = fight.soldNum,
            .dieSold = fight.dieSold,
            .otherAllSold = fight.otherAllSold,
            .otherDieSold = fight.otherDieSold,
            .win = lord->win,
            .armyFightInfo = std::move(fight.armyFightInfo)};
}

}  // namespace r47::sandbox
