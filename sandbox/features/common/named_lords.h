// The lords of the realm whom the sample tells of by name, at court, in the prison, in the mail's
// reports and on their cards: each has one set of figures, which every answer about him gives.
#pragma once

#include "config/parse_excel_string_tool.h"

namespace r47::sandbox {

struct NamedLord {
    std::int64_t id = 0;
    std::string name;
    std::string head;
    int level = 0;
    int cityLevel = 0;
    int vip = 0;
    std::int64_t power = 0;
    // The guild that he belongs to, one of the realm's; empty for none.
    std::string guild;
    // His kills of the day, by which the court weighs him for a post of honour.
    int killScore = 0;
    // What his card counts: enemies beaten, cities taken, monsters slain, scouting runs.
    int beaten = 0;
    int taken = 0;
    int slain = 0;
    int scouted = 0;
    // The generals who lead his armies in his reports, and so in their replays.
    List<int> generals;
    // Where his city stands.
    IntPair city;
};

// The lords of the court, whom the King may place, the most kills first.
const List<NamedLord>& CourtLords();
// Every lord whom the sample names: the court's, then those of the boards.
List<const NamedLord*> RealmLords();
// A lord of the court, or one of the realm's sample lords of the boards; null for another.
const NamedLord* NamedLordWithId(std::int64_t id);
const NamedLord* NamedLordCalled(std::string_view name);
// The short name of a guild of the realm, which its banner and the chat show; empty for another.
std::string GuildShortName(std::string_view guild);

}  // namespace r47::sandbox
