#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/world/contest/city_bet_side_windows.h"
#include "game/world/contest/city_bet_window.h"
#include "game/world/contest/city_own_windows.h"
#include "game/world/county/world_county_window.h"
#include "net/wire/map_operations.h"
#include "net/wire/worldmap.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

Ref<wire::SysArmyGroupInfo> Slot(int heroId, int soldId, int soldNum, int soldNumMax, int level) {
    return Share(wire::SysArmyGroupInfo{.heroId = heroId,
                                        .soldId = soldId,
                                        .soldNum = soldNum,
                                        .soldNumMax = soldNumMax,
                                        .level = level});
}

// Xinye with its own army, recruiting for eight more minutes, and an army of the lord's in the
// second of its three places.
Ref<wire::SC_SysArmyDef> Xinye() {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    return Share(wire::SC_SysArmyDef{
        .cityid = 3001,
        .armyRobot = {Share(wire::SysArmyInfo{
            .armyId = 1,
            .soldEndTime = now + 8 * 60 * 1000,
            .power = 86'000,
            .xiaohao = {Share(wire::Xiaohao{.itemId = 16, .itemNum = 5000}),
                        Share(wire::Xiaohao{.itemId = 13, .itemNum = 8000}),
                        Share(wire::Xiaohao{.itemId = 14, .itemNum = 6000})},
            .sold = {Slot(1003, 101, 400, 1000, 20), Slot(1004, 201, 250, 1000, 18),
                     Slot(1006, 0, 0, 800, 15)}})},
        .armyDispatch = {Share(wire::DispatchArmyInfo{
            .armyId = 2, .power = 21'400, .sold = {Slot(1008, 102, 600, 600, 20)}})}});
}

Handle<WorldCountyWindow> OpenCounty() {
    const Handle<WorldCountyWindow> window = UIManager::Instance().OpenWindow<WorldCountyWindow>();
    window->InitWindow(Xinye());
    return window;
}

// The town's own army, with what its generals become when it is powered up.
R47_GALLERY_IN(WorldMap, WorldCountyWindow) { OpenCounty(); }

// A free place chosen: the heroes to pick for a new army, two of them picked.
R47_GALLERY_IN(WorldMap, WorldCountyWindow_Heroes) {
    const Handle<WorldCountyWindow> window = OpenCounty();
    window->SelectArmyData(window->armyDatas[2]);
    window->SwitchPanel(WorldCountyWindow::HeroPanelId);
    for (const int heroId : {1003, 1010}) {
        window->SelectHero(Manager<HeroTrainManager>().GetHeroById(heroId));
    }
}

Handle<CityBetWindow> OpenContest(int cityId) {
    const Handle<CityBetWindow> window = UIManager::Instance().OpenWindow<CityBetWindow>();
    window->SetDataById(cityId);
    Pilot::WaitUntil([window] { return window && window->cityData != nullptr; },
                     "the contest's information");
    return window;
}

// Ye up for bids, two hours before the bidding ends, with two guilds' bids.
R47_GALLERY_IN(WorldMap, CityBetWindow) { OpenContest(2001); }

// Luoyang's battle, the lord on the side of the capital's guard, free to call his side to arms
// again in a minute and a half.
R47_GALLERY_IN(WorldMap, CityBetWindow_Battle) {
    const Handle<CityBetWindow> window = OpenContest(1001);
    const Ref<wire::SC_CityVieInfo> sided = Share(wire::SC_CityVieInfo(*window->cityData));
    sided->gangId = 609;
    sided->myScore = 260;
    sided->myRank = 14;
    sided->callBattle = 1;
    sided->callInsTime = 90'000;
    Gallery::Feed(*sided);
}

R47_GALLERY_IN(WorldMap, CityBetWindow_Cities) { OpenContest(2001)->ShowCitySelect(); }

// The guild's first bid for Ye: at least 5,000 of its 60,000 gold.
R47_GALLERY_IN(WorldMap, CityBetViewWindow) {
    UIManager::Instance().OpenWindow<CityBetViewWindow>(Unmasked)->ShowData(Share(
        wire::SC_CityVieReady{.cityId = 2001, .lastVie = 0, .haveVie = 60'000, .minVie = 5'000}));
}

R47_GALLERY_IN(WorldMap, CityBetRecordViewWindow) {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    UIManager::Instance().OpenWindow<CityBetRecordViewWindow>(Unmasked)->ShowData(
        Share(wire::SC_CityVieJL{
            .jilu = {
                Share(wire::CityVieJL{
                    .gangName = "Wei Vanguard", .time = now - 95 * 60'000, .gold = 12'500}),
                Share(wire::CityVieJL{
                    .gangName = "Tigers of Jiangdong", .time = now - 40 * 60'000, .gold = 18'000}),
                Share(wire::CityVieJL{
                    .gangName = "Peach Garden", .time = now - 60'000, .gold = 20'000})}}));
}

R47_GALLERY_IN(WorldMap, CityBetScoreViewWindow) {
    List<Ref<wire::CityScoreJL>> scores;
    const std::pair<const char*, const char*> lords[] = {
        {"Dong Cheng", "Luoyang Guard"}, {"Sun Ce", "Tigers of Jiangdong"},
        {"Xiahou Dun", "Wei Vanguard"},  {"Gan Ning", "Tigers of Jiangdong"},
        {"Zhang Liao", "Wei Vanguard"},  {"Lord of Xinye", "Luoyang Guard"}};
    int score = 4200;
    for (const auto& [name, guild] : lords) {
        scores.Add(Share(wire::CityScoreJL{.name = name, .gangName = guild, .score = score}));
        score -= 650;
    }
    UIManager::Instance().OpenWindow<CityBetScoreViewWindow>(Unmasked)->ShowData(
        Share(wire::SC_CityScoreJL{.myScore = 950, .mySort = 6, .jilu = scores}));
}

// The guild's county town Xinye, its tribute ready, and the lord's small city Fancheng.
R47_GALLERY_IN(WorldMap, CityOwnWindow) {
    UIUtils::ShowOwnCity();
    Pilot::Expect("CityOwnWindow");
}

R47_GALLERY_IN(WorldMap, CityOwnWindow_Guild) {
    UIUtils::ShowOwnCity();
    Pilot::Tap("CityOwnWindow/tabs/\"Guild cities\"");
}

// Xinye, held by the lord's guild, its first capture already rewarded.
R47_GALLERY_IN(WorldMap, CityInfoWindow) {
    UIUtils::ShowCityInfo(3001);
    Pilot::Expect("CityInfoWindow");
}

R47_GALLERY_IN(WorldMap, CityInfoWindow_Bonuses) {
    UIUtils::ShowCityInfo(3001);
    Pilot::Tap("CityInfoWindow/\"All bonuses\"");
}

}  // namespace
}  // namespace r47
