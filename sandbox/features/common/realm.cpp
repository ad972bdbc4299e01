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

}  // namespace

Standing SampleLord(int index) {
    return {.name = Names[index],
            .guild = Guilds[index % std::size(Guilds)],
            .power = std::llround(412000 * std::pow(0.86, index) / 100) * 100,
            .level = 60 - index * 9 / 5};
}

List<Standing> Realm(Session& session) {
    List<Standing> lords;
    for (int i = 0; i < SampleLords; ++i) {
        lords.Add(SampleLord(i));
    }
    for (const Ref<Account>& account : session.server->Accounts()) {
        if (account->hasRole || account == session.account) {
            const wire::PlayerData& lord = account->State<Lord>().profile;
            lords.Add({lord.name, lord.gangName, lord.power, lord.playerLevel, account});
        }
    }
    lords.SortBy([](const Standing& lord) { return -lord.power; });
    return lords;
}

}  // namespace r47::sandbox
