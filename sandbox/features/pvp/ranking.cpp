// The leaderboards and the rank fight of the sample realm. Every board but the guilds' level has
// thirty-seven rows, made up from its row number, and is paged by eight; the lord stands twelfth.
// The rank fight's lords' ranking has three places held and runs for a minute and a half, the
// heroes' ranking twelve.
#include "net/wire/rally.h"
#include "sandbox/features/player/player.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

constexpr int PageSize = 8;
constexpr int BoardRows = 37;
constexpr int ArenaRows = 20;
constexpr int EmptyBoard = 5;
constexpr int ArenaBoard = 14;
constexpr int LordPlace = 12;
// The stamp of the boards' present state.
constexpr std::int64_t Version = 20260101;

constexpr const char* Names[] = {"Lü Fengxian",   "Zhao Zilong",  "Ma Mengqi",     "Huang Hansheng",
                                 "Guan Yunchang", "Xu Gongming",  "Zhang Wenyuan", "Gan Xingba",
                                 "Taishi Ziyi",   "Zhou Gongjin", "Lu Boyan",      "Deng Shizai"};
constexpr const char* Guilds[] = {"Red Cliffs", "Peach Garden", "Iron Gate", "Jade River",
                                  "Ox Mountain"};
constexpr const char* HeroNames[] = {"Guan Yu", "Zhang Fei", "Zhao Yun", "Ma Chao", "Huang Zhong"};

int RowsOf(int board) {
    return board == EmptyBoard ? 0 : board == ArenaBoard ? ArenaRows : BoardRows;
}

// The cells of row `row`, from 0, in the order of the board's column heads.
List<std::string> Cells(Session& session, int board, int row) {
    const std::string lord =
        row == LordPlace - 1 ? session.State<Lord>().profile.name : Names[row % std::size(Names)];
    const std::string guild = Guilds[row % std::size(Guilds)];
    const std::string power = std::to_string(120000 - row * 2350);
    const std::string level = std::to_string(60 - row);
    switch (board) {
    case 2:
        return {lord, guild, level};
    case 3:
        return {HeroNames[row % std::size(HeroNames)], lord, power};
    case 4:
        return {guild + " " + std::to_string(row + 1), lord, std::to_string(2400000 - row * 41000),
                std::to_string(30 - row / 2)};
    case ArenaBoard:
        return {lord, guild, std::to_string(98000 - row * 2100)};
    default:
        return {lord, guild, power, level};
    }
}

}  // namespace

R47_SANDBOX_ANSWER(CS_Get_rank_info) {
    const int rows = RowsOf(request.rankType);
    wire::SC_Get_rank_info page{.rankType = request.rankType,
                                .index = request.index,
                                .time = Version,
                                .maxCount = rows,
                                .myIndex = rows > LordPlace ? LordPlace : -1};
    for (int row = request.index * PageSize;
         row >= 0 && row < rows && row < (request.index + 1) * PageSize; ++row) {
        page.rankStructs.Add(
            Share(wire::RankStruct{.infos = Cells(session, request.rankType, row)}));
    }
    session.Push(page);
}

R47_SANDBOX_ANSWER(CS_GetRankFightPanel) {
    wire::SC_GetRankFightPanel panel{.rankType = request.rankType};
    if (request.rankType == 1) {
        panel.myIndex = 2;
        panel.time = 90;
        const char* holders[] = {"Lü Fengxian", nullptr, "Zhao Zilong"};
        const char* heads[] = {"Head79", "Head02", "Head03"};
        const int values[] = {128000, 117500, 109200};
        // In no order, as the server sends them.
        for (const int place : {3, 1, 2}) {
            const std::string name =
                holders[place - 1] ? holders[place - 1] : session.State<Lord>().profile.name;
            panel.infos.Add(
                Share(wire::RankFightStruct{.index = place,
                                            .name = name,
                                            .avatar = heads[place - 1],
                                            .arg1 = std::to_string(values[place - 1])}));
        }
    } else if (request.rankType == 2) {
        panel.myIndex = -1;
        panel.time = 3 * 86400;
        const int heroes[] = {1004, 1003, 1005, 1006, 1008, 1007};
        for (int place = 12; place >= 1; --place) {
            const int hero = heroes[(place - 1) % std::size(heroes)];
            panel.infos.Add(
                Share(wire::RankFightStruct{.index = place,
                                            .name = Names[(place - 1) % std::size(Names)],
                                            .avatar = "Head0" + std::to_string(2 + place % 7),
                                            .arg1 = std::to_string(42000 - place * 1300),
                                            .arg2 = std::to_string(hero)}));
        }
    }
    session.Push(panel);
}

}  // namespace r47::sandbox
