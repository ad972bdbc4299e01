#include "sandbox/features/common/named_lords.h"

#include "sandbox/features/common/realm.h"

namespace r47::sandbox {
namespace {

// The court's lords, by their kills; the weakest fall short of a post of honour. Their guilds are
// those of the realm's guild list. None wears the sample lord's own avatar, since his reports, his
// marches and the arena set him against them.
// One row a lord: id, name, head, level, city level, VIP, power, guild, kills; then what his card
// counts (beaten, taken, slain, scouted); then his two generals and where his city stands.
// clang-format off
const List<NamedLord> Court = {
    {30101, "Cao Mengde",    "Role05", 24, 17, 6, 210'500, "Wei Vanguard",        48'200, 312, 4, 150, 41, {1008, 1009}, {132, 118}},
    {30102, "Sun Zhongmou",  "Role03", 23, 16, 6, 186'400, "Tigers of Jiangdong", 36'100, 254, 3, 122, 30, {1011, 1012}, {146, 102}},
    {30103, "Yuan Benchu",   "Role06", 21, 15, 4, 142'800, "Luoyang Guard",       21'900, 171, 2,  96, 22, {1010, 1012}, {124, 129}},
    {30104, "Liu Jingsheng", "Role06", 19, 13, 3,  98'600, "Jing Scholars",        9'800,  88, 1,  64, 12, {1007, 1011}, {109, 139}},
    {30105, "Ma Shouchang",  "Role03", 16, 11, 2,  61'200, "Xiliang Riders",       4'100,  41, 0,  37,  6, {1006, 1012}, {104, 109}},
    {30106, "Tao Gongzu",    "Role05", 12,  8, 1,  32'800, "",                       900,   9, 0,  18,  2, {1009, 1010}, {140, 132}},
    {30107, "Gongsun Bogui", "Role03", 10,  7, 0,  21'500, "Youzhou White Horse",    300,   3, 0,  11,  1, {1008, 1011}, {104, 104}},
};
// clang-format on

// Where the cities of the lords of the boards stand, by their places: six to a row, on land.
// clang-format off
constexpr IntPair BoardsCities[] = {
    {136, 138}, {145, 138}, {154, 138}, {163, 138}, {172, 138}, {181, 138},
    {136, 147}, {145, 147}, {154, 147}, {163, 147}, {172, 147}, {181, 149},
    {136, 156}, {145, 156}, {154, 156}, {163, 156}, {172, 157}, {181, 156},
    {136, 165}, {145, 165}, {154, 165}, {162, 164}, {172, 165}, {181, 165},
    {136, 174}, {145, 174}, {154, 174}, {163, 174}, {172, 174}, {181, 174},
};
// clang-format on
static_assert(std::size(BoardsCities) == SampleLords);

// A sample lord of the boards as he stands there; his counts follow from his place.
NamedLord FromBoards(int index) {
    const Standing lord = SampleLord(index);
    return {.id = lord.id,
            .name = lord.name,
            .head = lord.head,
            .level = lord.level,
            .cityLevel = lord.level * 2 / 5 + 1,
            .vip = 10 - index / 3,
            .power = lord.power,
            .guild = lord.guild,
            .beaten = 900 - index * 25,
            .taken = 12 - index / 3,
            .slain = 400 - index * 10,
            .scouted = 90 - index * 2,
            .generals = {lord.heroes[0], lord.heroes[1]},
            .city = BoardsCities[index]};
}

const List<NamedLord>& Boards() {
    static const List<NamedLord> lords = [] {
        List<NamedLord> made;
        for (int i = 0; i < SampleLords; ++i) {
            made.Add(FromBoards(i));
        }
        return made;
    }();
    return lords;
}

const NamedLord* FirstOf(const std::function<bool(const NamedLord&)>& test) {
    for (const List<NamedLord>* lords : {&Court, &Boards()}) {
        for (const NamedLord& lord : *lords) {
            if (test(lord)) {
                return &lord;
            }
        }
    }
    return nullptr;
}

}  // namespace

const List<NamedLord>& CourtLords() { return Court; }

List<const NamedLord*> RealmLords() {
    List<const NamedLord*> lords;
    FirstOf([&](const NamedLord& lord) {
        lords.Add(&lord);
        return false;
    });
    return lords;
}

const NamedLord* NamedLordWithId(std::int64_t id) {
    return FirstOf([id](const NamedLord& lord) { return lord.id == id; });
}

const NamedLord* NamedLordCalled(std::string_view name) {
    return FirstOf([name](const NamedLord& lord) { return lord.name == name; });
}

std::string GuildShortName(std::string_view guild) {
    // The guilds of the realm's list, the demo lord's first.
    constexpr std::pair<std::string_view, std::string_view> Guilds[] = {
        {"Peach Garden", "P"},   {"Tigers of Jiangdong", "T"}, {"Wei Vanguard", "W"},
        {"Yellow Sky", "Y"},     {"Red Cliff", "R"},           {"Nanman Host", "N"},
        {"Xiliang Riders", "X"}, {"Jing Scholars", "J"},       {"Twin Swords", "S"},
        {"Luoyang Guard", "L"},  {"Hanzhong Faith", "H"},      {"Ba Shu Archers", "B"},
        {"Wuhuan Wolves", "U"},  {"Youzhou White Horse", "Z"}, {"Shouchun Court", "C"}};
    for (const auto& [name, shortName] : Guilds) {
        if (name == guild) {
            return std::string(shortName);
        }
    }
    return {};
}

}  // namespace r47::sandbox
