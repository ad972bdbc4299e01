// The leaderboards and the rank fight of the sample realm. The lords' boards hold thirty sample
// lords and every lord of the server with his own power, level and guild as they stand; the heroes'
// and the guilds' power are the sample lords', the arena's is its ladder, the guilds' level empty.
// Each is paged by eight. The rank fight's lords' ranking has three places held and runs for a
// minute and a half, the heroes' ranking twelve.
#include "net/wire/rally.h"
#include "sandbox/features/common/realm.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/pvp/arena.h"

namespace r47::sandbox {
namespace {

constexpr int PageSize = 8;

constexpr const char* HeroNames[] = {"Guan Yu", "Zhang Fei", "Zhao Yun", "Ma Chao", "Huang Zhong"};

// The rows of a board, in their columns' order, and the lord's place from 1, or -1.
List<List<std::string>> Rows(Session& session, int board, int& mine) {
    List<List<std::string>> rows;
    List<Standing> lords = Realm(session);
    if (board == 2) {
        lords.SortBy([](const Standing& lord) { return -lord.level; });
    }
    if (board == 14) {
        return ArenaLadder(session, mine);
    }
    Dict<std::string, std::int64_t> guilds;
    for (int i = 0; i < lords.Count(); ++i) {
        const Standing& lord = lords[i];
        const std::string power = std::to_string(lord.power);
        if (board == 1 || board == 2) {
            rows.Add(
                board == 1
                    ? List<std::string>{lord.name, lord.guild, power, std::to_string(lord.level)}
                    : List<std::string>{lord.name, lord.guild, std::to_string(lord.level)});
            mine = lord.account == session.account ? i + 1 : mine;
        } else if (board == 3 && !lord.account) {
            // A sample lord's strongest hero has a sixth of his power.
            rows.Add(
                {HeroNames[i % std::size(HeroNames)], lord.name, std::to_string(lord.power / 6)});
        } else if (board == 4 && !lord.guild.empty() && !guilds.ContainsKey(lord.guild)) {
            // A guild, led by its strongest lord, by the power of all of its lords.
            std::int64_t sum = 0;
            int members = 0;
            for (const Standing& other : lords) {
                sum += other.guild == lord.guild ? other.power : 0;
                members += other.guild == lord.guild ? 1 : 0;
            }
            guilds.Add(lord.guild, sum);
            rows.Add({lord.guild, lord.name, std::to_string(sum), std::to_string(members)});
        }
    }
    if (board == 4) {
        rows.SortBy([&](const List<std::string>& row) { return -guilds[row[0]]; });
    }
    return rows;
}

}  // namespace

R47_SANDBOX_ANSWER(CS_Get_rank_info) {
    int mine = -1;
    const List<List<std::string>> rows = Rows(session, request.rankType, mine);
    // The boards are drawn anew every hour, and show the lord's own row as it is.
    wire::SC_Get_rank_info page{.rankType = request.rankType,
                                .index = request.index,
                                .time = NowSeconds() / 3600,
                                .maxCount = rows.Count(),
                                .myIndex = mine};
    for (int row = std::max(request.index * PageSize, 0);
         row < rows.Count() && row < (request.index + 1) * PageSize; ++row) {
        page.rankStructs.Add(Share(wire::RankStruct{.infos = rows[row]}));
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
                                            .name = SampleLord((place - 1) % SampleLords).name,
                                            .avatar = "Head0" + std::to_string(2 + place % 7),
                                            .arg1 = std::to_string(42000 - place * 1300),
                                            .arg2 = std::to_string(hero)}));
        }
    }
    session.Push(panel);
}

}  // namespace r47::sandbox
