#include "sandbox/features/common/realm.h"

#include <cmath>

#include "sandbox/features/player/player.h"
#include "sandbox/game_server.h"

namespace r47::sandbox {
namespace {

constexpr const char* Names[SampleLords] = {
    "Lü Fengxian", "Zhao Zilong",   "Ma Mengqi",   "Huang Hansheng",  "Guan Yunchang",
    "Xu Gongming", "Zhang Wenyuan", "Gan Xingba",  "Taishi Ziyi",     "Zhou Gongjin",
    "Lu Boyan",    "Deng Shizai",   "Zhang Yide",  "Jiang Boyue",     "Pang Shiyuan",
    "Xu Yuanzhi",  "Lu Zijing",     "Cao Zixiao",  "Xiahou Yuanrang", "Sima Zhongda",
    "Yue Wenqian", "Li Mancheng",   "Zhang Junyi", "Wei Wenchang",    "Huang Gongfu",
    "Ling Gongji", "Zhou Youping",  "Cheng Depou", "Han Yizong",      "Zhu Gongwei"};
constexpr const char* Guilds[] = {"Red Cliffs", "Peach Garden", "Iron Gate", "Jade River",
                                  "Ox Mountain"};
constexpr const char* Heads[] = {"Head06", "Head01", "Head202"};
constexpr int Heroes[][3] = {{1006, 1008, 1009}, {1009, 1011, 1012}, {1006, 1009, 1010},
                             {1007, 1008, 1012}, {1005, 1007, 1010}, {1009, 1011, 1012},
                             {1008, 1010, 1011}};

}  // namespace

Standing SampleLord(int index) {
    const int* heroes = Heroes[index % std::size(Heroes)];
    return {.id = 9101 + index,
            .name = Names[index],
            .guild = Guilds[index % std::size(Guilds)],
            .head = index == 0 ? "Head79" : Heads[(index - 1) % std::size(Heads)],
            .power = std::llround(412000 * std::pow(0.86, index) / 100) * 100,
            .level = 60 - index * 9 / 5,
            .heroes = {heroes[0], heroes[1], heroes[2]}};
}

Standing StandingOf(const Ref<Account>& account) {
    const wire::PlayerData& lord = account->State<Lord>().profile;
    return {.id = lord.id,
            .name = lord.name,
            .guild = lord.gangName,
            .head = lord.avatar,
            .power = lord.power,
            .level = lord.playerLevel,
            .account = account};
}

List<Standing> Realm(Session& session) {
    List<Standing> lords;
    for (int i = 0; i < SampleLords; ++i) {
        lords.Add(SampleLord(i));
    }
    for (const Ref<Account>& account : session.server->Accounts()) {
        if (account->hasRole || account == session.account) {
            lords.Add(StandingOf(account));
        }
    }
    lords.SortBy([](const Standing& lord) { return -lord.power; });
    return lords;
}

}  // namespace r47::sandbox
