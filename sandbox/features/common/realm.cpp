/*
 * Gathers the sample lords and the server's own into one list, strongest first. A sample lord is
 * worked out from his place alone and so is the same at each call, while a lord of the server is
 * read from his account's state at that moment. The figures are copies, which later changes do not
 * reach.
 */
#include "sandbox/features/common/realm.h"

#include <cmath>

#include "sandbox/features/player/player.h"
#include "sandbox/game_server.h"

namespace r47::sandbox {
namespace {

// The sample lords by place, each with his guild of the realm's list: the demo lord's guild has
// eleven of them.
struct Sample {
    const char* name;
    const char* guild;
};
// The order fixes each lord's id, power, level and heroes. A list shorter than SampleLords would
// still compile but end in null names, from which no string can be made.
constexpr Sample Samples[SampleLords] = {
    {"Lü Fengxian", "Luoyang Guard"},        {"Zhao Zilong", "Peach Garden"},
    {"Ma Mengqi", "Peach Garden"},           {"Huang Hansheng", "Peach Garden"},
    {"Guan Yunchang", "Peach Garden"},       {"Xu Gongming", "Wei Vanguard"},
    {"Zhang Wenyuan", "Wei Vanguard"},       {"Gan Xingba", "Red Cliff"},
    {"Taishi Ziyi", "Tigers of Jiangdong"},  {"Zhou Gongjin", "Red Cliff"},
    {"Zhuge Kongming", "Peach Garden"},      {"Deng Shizai", "Wei Vanguard"},
    {"Zhang Yide", "Peach Garden"},          {"Jiang Boyue", "Peach Garden"},
    {"Pang Shiyuan", "Peach Garden"},        {"Xu Yuanzhi", "Jing Scholars"},
    {"Fa Xiaozhi", "Peach Garden"},          {"Cao Zixiao", "Wei Vanguard"},
    {"Xiahou Yuanrang", "Wei Vanguard"},     {"Sima Zhongda", "Luoyang Guard"},
    {"Yue Wenqian", "Hanzhong Faith"},       {"Mi Zizhong", "Peach Garden"},
    {"Zhang Junyi", "Wuhuan Wolves"},        {"Wei Wenchang", "Peach Garden"},
    {"Huang Gongfu", "Ba Shu Archers"},      {"Ling Gongji", "Tigers of Jiangdong"},
    {"Zhou Youping", "Tigers of Jiangdong"}, {"Cheng Depou", "Red Cliff"},
    {"Han Yizong", "Nanman Host"},           {"Zhu Gongwei", "Xiliang Riders"}};
constexpr const char* Heads[] = {"Head06", "Head01", "Head202"};
constexpr int Heroes[][3] = {{1006, 1008, 1009}, {1009, 1011, 1012}, {1006, 1009, 1010},
                             {1007, 1008, 1012}, {1005, 1007, 1010}, {1009, 1011, 1012},
                             {1008, 1010, 1011}};

}  // namespace

// The index must lie from 0 to SampleLords - 1, as the table is read unchecked. Place 2 gives id
// 9103, power 412000 * 0.86 * 0.86 = 304715, rounded to 304700, and level 60 - 18 / 5 = 57. Heroes
// repeat every seven places, and portraits every three after the first lord's own.
Standing SampleLord(int index) {
    const int* heroes = Heroes[index % std::size(Heroes)];
    return {.id = 9101 + index,
            .name = Samples[index].name,
            .guild = Samples[index].guild,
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
        // The asking lord is listed even before he has a role, so he can find himself there.
        if (account->hasRole || account == session.account) {
            lords.Add(StandingOf(account));
        }
    }
    lords.SortBy([](const Standing& lord) { return -lord.power; });
    return lords;
}

}  // namespace r47::sandbox
