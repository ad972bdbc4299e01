// A small believable battle made up by the stand-in server: two sides close in, fight, cast skills
// and fall, as ticks of events that the server would send.
#pragma once

#include "base/base.h"
#include "net/wire/battle.h"
#include "net/wire/common.h"
#include "net/wire/mail.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {

struct BattleOutline {
    // A formation as a report tells it: its hero and soldiers, its strength at the start, and what
    // is left of it at the end.
    struct Square {
        int hero = 0;
        int soldier = 0;
        int troops = 0;
        int left = 0;
        // The hero's level, when the square tells it.
        int level = 0;
        // The player who commands its hero, when he is not the side's own.
        std::int64_t master = 0;
    };

    struct Side {
        std::int64_t playerId = 0;
        std::string name;
        // The text of its name, in place of `name`, when not 0.
        int nameId = 0;
        // A UI sprite.
        std::string headImg;
        std::int64_t power = 0;
        // One formation for each hero; the soldiers go with them in turn, and then alone.
        List<int> heroes;
        List<int> soldiers;
        int skillId = 0;  // Of every hero of the side.
        // When given, the side's formations instead of the lists above: the battle is fought to
        // their figures, and its strength bars show them.
        List<Square> squares;
    };

    unsigned seed = 1;
    float tickTime = 0.5F;
    // The time limit; a side is wiped out before, unless the formations are too strong.
    int totalTime = 90;
    // Hit points of a formation: strong ones fight for the whole time.
    int formationHp = 6000;
    // A battle fought to its squares' figures: each formation loses what it lost within this time
    // of its first blow, a winner's a little sooner, and the side that loses is wiped out then or
    // withdraws.
    float fightSeconds = 20;
    // Fought to its squares' figures over the whole of its time instead: each formation's loss is
    // due at the time limit, none of them falls before, and the battle ends there.
    bool toItsEnd = false;
    int winner = 0;
    // The stars that a challenge's end carries, from 1 up (5 + the stars lit); 0 for any other.
    int challengeStar = 0;
    // What a win pays the lord besides his experience, as item ids with their counts; without
    // it, the sample's 500 grain.
    std::optional<Goods> spoils;
    Side sides[2];

    // Fought to its squares' figures, where one side may stand empty: a city that no one holds.
    bool Scripted() const {
        const auto told = [](const Side& side) {
            return !side.squares.IsEmpty() || (side.heroes.IsEmpty() && side.soldiers.IsEmpty());
        };
        return told(sides[0]) && told(sides[1]) &&
               !(sides[0].squares.IsEmpty() && sides[1].squares.IsEmpty());
    }
};

struct GeneratedBattle {
    Ref<wire::BattleInitData> init;
    List<Ref<wire::TickData>> ticks;  // From order 1, with the game end last.
    int winner = 0;
};

GeneratedBattle GenerateBattle(const BattleOutline& outline);

// An army's strength as its window reckons it: its soldiers' power, and its heroes' that the lord
// of the account owns.
std::int64_t ArmyStrength(Account& lord, const List<Ref<wire::GroupInfo>>& groups);

// The lord's side of a battle, his army as strong as `power`.
BattleOutline::Side LordSide(Session& session, std::int64_t power);

// A battle of two armies, a formation for each of their groups, that the side `winner` wins: the
// winner's formations keep three quarters of their soldiers, the loser's a fifth.
BattleOutline ArmiesBattle(BattleOutline::Side first, const List<Ref<wire::GroupInfo>>& firstArmy,
                           BattleOutline::Side second, const List<Ref<wire::GroupInfo>>& secondArmy,
                           int winner);

// The live battle of that id, once the client is ready for it, is this one, which the side of its
// `winner` wins; without it a live battle is one of the sample's. Half a second on, the lord is
// called to it with the preview of the first side's heroes and soldiers.
void AwaitLiveBattle(Session& session, std::int64_t id, BattleOutline outline);

// Keeps a battle that the side `winner` wins (0 the first, 1 the other) under a record name of its
// own, for its replay to be asked for by that name.
std::string KeepRecord(Session& session, BattleOutline outline, int winner = 0);

// Keeps a battle that the side `winner` wins (0 the first, 1 the other) under the given name, as a
// report that tells of it names its replay.
void KeepRecord(Session& session, const std::string& name, BattleOutline outline, int winner);

// Keeps the replay of each engagement of a report under the record name that the report gives it:
// the report's two sides, the first the lord's, with the generals and soldiers of their squares,
// fought to the squares' figures. The side that lost the smaller share of its soldiers wins.
void KeepReplays(Session& session, const List<Ref<wire::FightObjectInfo>>& sides,
                 const List<Ref<wire::ArmyFightInfo>>& engagements);

}  // namespace r47::sandbox
