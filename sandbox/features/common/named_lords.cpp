#include "sandbox/features/common/named_lords.h"

#include "sandbox/features/common/realm.h"

namespace r47::sandbox {
namespace {

// The court's lords, by their kills; the weakest fall short of a post of honour. Their guilds are
// those of the realm's guild list.
const List<NamedLord> Court = {
    {.id = 30101,
     .name = "Cao Mengde",
     .head = "Role05",
     .level = 24,
     .cityLevel = 17,
     .vip = 6,
     .power = 210'500,
     .guild = "Wei Vanguard",
     .killScore = 48'200,
     .beaten = 312,
     .taken = 4,
     .slain = 150,
     .scouted = 41,
     .generals = {1008, 1009},
     .city = {132, 118}},
    {.id = 30102,
     .name = "Sun Zhongmou",
     .head = "Role03",
     .level = 23,
     .cityLevel = 16,
     .vip = 6,
     .power = 186'400,
     .guild = "Tigers of Jiangdong",
     .killScore = 36'100,
     .beaten = 254,
     .taken = 3,
     .slain = 122,
     .scouted = 30,
     .generals = {1011, 1012},
     .city = {146, 102}},
    {.id = 30103,
     .name = "Yuan Benchu",
     .head = "Role01",
     .level = 21,
     .cityLevel = 15,
     .vip = 4,
     .power = 142'800,
     .guild = "Luoyang Guard",
     .killScore = 21'900,
     .beaten = 171,
     .taken = 2,
     .slain = 96,
     .scouted = 22,
     .generals = {1010, 1012},
     .city = {126, 131}},
    {.id = 30104,
     .name = "Liu Jingsheng",
     .head = "Role06",
     .level = 19,
     .cityLevel = 13,
     .vip = 3,
     .power = 98'600,
     .guild = "Jing Scholars",
     .killScore = 9'800,
     .beaten = 88,
     .taken = 1,
     .slain = 64,
     .scouted = 12,
     .generals = {1007, 1011},
     .city = {108, 140}},
    {.id = 30105,
     .name = "Ma Shouchang",
     .head = "Role03",
     .level = 16,
     .cityLevel = 11,
     .vip = 2,
     .power = 61'200,
     .guild = "Xiliang Riders",
     .killScore = 4'100,
     .beaten = 41,
     .slain = 37,
     .scouted = 6,
     .generals = {1006, 1012},
     .city = {96, 118}},
    {.id = 30106,
     .name = "Tao Gongzu",
     .head = "Role05",
     .level = 12,
     .cityLevel = 8,
     .vip = 1,
     .power = 32'800,
     .killScore = 900,
     .beaten = 9,
     .slain = 18,
     .scouted = 2,
     .generals = {1009, 1010},
     .city = {140, 132}},
    {.id = 30107,
     .name = "Gongsun Bogui",
     .head = "Role01",
     .level = 10,
     .cityLevel = 7,
     .vip = 0,
     .power = 21'500,
     .guild = "Youzhou White Horse",
     .killScore = 300,
     .beaten = 3,
     .slain = 11,
     .scouted = 1,
     .generals = {1008, 1011},
     .city = {104, 104}},
};

// A sample lord of the boards as he stands there; his city and his counts follow from his place.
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
            .city = {136 + index % 6 * 9, 138 + index / 6 * 9}};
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

const NamedLord* NamedLordWithId(std::int64_t id) {
    return FirstOf([id](const NamedLord& lord) { return lord.id == id; });
}

const NamedLord* NamedLordCalled(std::string_view name) {
    return FirstOf([name](const NamedLord& lord) { return lord.name == name; });
}

}  // namespace r47::sandbox
