// The first sample scenario's map at its easy level: the lord's cities in the south-west,
// Yingchuan burning under the rebels' attack, an event over Wancheng, one of the lord's armies
// marching to its help from Xuchang and a rebel army coming down from Luoyang; then a city's menu,
// the choice of a city to advance into, the events and the scenario's end over that map.
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "engine/canvas/mask.h"
#include "engine/scene/node.h"
#include "game/campaign/map/image_drag_ctrl.h"
#include "game/campaign/map/scenario_battle_main.h"
#include "game/campaign/map/scenario_map_manager.h"
#include "game/campaign/map/scenario_map_path.h"
#include "game/campaign/map/scenario_map_windows.h"
#include "game/campaign/plot_fight_client_data.h"
#include "game/campaign/windows/plot_game_end_window.h"
#include "net/wire/battle.h"
#include "net/wire/scenario.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"
#include "ui/widgets/gestures.h"

namespace r47 {
namespace {

// The first scenario's cities at its easy level.
constexpr int City(int pos) { return 1100 + pos; }

Ref<wire::PlotFightArmyInfo> Army(int npc, int index, int group, int hero, int city, int state,
                                  List<int> line = {}, int seconds = 0) {
    return Share(wire::PlotFightArmyInfo{
        .heroInfo = Share(wire::PlotFightHeroInfo{.heroId = hero, .soldId = 101, .level = 30}),
        .soldNum = 1800,
        .state = state,
        .npcId = npc,
        .group = group,
        .endTime = seconds ? UIUtils::ClientTimeMillisecond() + seconds * 1000 : 0,
        .cityLine = std::move(line),
        .cityId = city,
        .armyIndex = index,
        .soldNumMax = 2000});
}

Ref<wire::PlotFightCityInfo> Held(int pos, int group, int master, int fight = 0) {
    return Share(wire::PlotFightCityInfo{
        .cityId = City(pos), .group = group, .master = master, .fight = fight});
}

// The scenario's scene shows the map alone, clipped to the screen, brought to a city; the map of
// an entry shown before goes first.
void ShowMap(std::string_view scenario, int city) {
    UIManager::Instance().FinishAllWindow();
    ScenarioMapManager& map = ScenarioMapManager::Instance();
    map.UnloadScenario();
    if (const Handle<Node> old = UICanvasRoot::Instance()->StaticUI->Find("mapRoot")) {
        Destroy(old);
    }
    const Handle<Node> root = Node::Create("mapRoot", UICanvasRoot::Instance()->StaticUI);
    root->Fill();
    root->AddComponent<RectMask>();
    const Handle<BackgroundDrag> drag = root->AddComponent<BackgroundDrag>();
    map.LoadScenario(std::string(scenario), root, drag);
    map.InitScenarioMap();
    map.ViewGotoCity(city);
}

void OpenMap() {
    Gallery::Feed(wire::SC_PlotFightStart{
        .citys = {Held(1, 1, 1), Held(2, 1, 1, 1), Held(3, 5, 2), Held(4, 4, 3), Held(5, 5, 2),
                  Held(6, 5, 2)},
        .events = {Share(
            wire::PlotFightEventInfo{.eventId = 20401, .type = 1, .cityId = City(4), .state = 0})},
        .army = {Army(1, 1, 1, 1003, City(2), 0), Army(1, 2, 1, 1004, City(1), 0),
                 Army(1, 3, 1, 1005, City(1), 0), Army(1, 4, 1, 1006, City(1), 0),
                 Army(1, 5, 1, 1007, City(2), 0), Army(2, 1, 5, 1009, City(3), 0)},
        .info = {Share(wire::PlotfightCityGroupInfo{.defArmys = 3, .cityId = City(3)})},
        .id = 1,
        .level = 1,
        .playerNpcId = 1,
        .playerGroup = 1});
    ShowMap("Scenario1", City(2));
    // The view a little north of Yingchuan, so that Luoyang's name shows whole on a screen of
    // 16:9 too.
    ScenarioMapManager& map = ScenarioMapManager::Instance();
    map.ViewGotoPosition(map.FindCity(City(2))->node()->LocalPosition() * -0.5F +
                         Vector3(0, -30, 0));
    // The marches show from their armies' next updates, as on a continued scenario.
    Gallery::Feed(wire::SC_PlotFightArmyInfoOne{
        .info = Army(1, 2, 1, 1004, City(1), 1, {City(1), City(2)}, 12)});
    Gallery::Feed(wire::SC_PlotFightArmyInfoOne{
        .info = Army(2, 1, 5, 1009, City(3), 1, {City(3), City(2)}, 10)});
    Gallery::Feed(wire::SC_PlotFightCityInfoOne{.info = Held(2, 1, 1, 1)});
    Pilot::Wait(3);
}

// The map under the scenario's window, with the time left and the targets, as a player plays it:
// the view between Yingchuan and Luoyang, whence the rebels come down on it, with Luoyang and its
// name clear of the window's panels on a screen of 4:3 as of 16:9 and wider.
void OpenMapAndHud() {
    OpenMap();
    ScenarioMapManager& map = ScenarioMapManager::Instance();
    map.ViewGotoPosition((map.FindCity(City(2))->node()->LocalPosition() +
                          map.FindCity(City(3))->node()->LocalPosition()) *
                             -0.25F +
                         Vector3(-25, 10, 0));
    Gallery::Feed(wire::SC_PlotFightTimeInfo{
        .copyFree = 1, .addSoldFree = 1, .endTime = UIUtils::ClientTimeMillisecond() + 880'000});
    Gallery::Feed(wire::SC_PlotFightTargetInfo{
        .target = {Share(wire::PlotFightTarget{.targetId = 1, .cur = 1, .max = 3}),
                   Share(wire::PlotFightTarget{.targetId = 2, .cur = 0, .max = 2})}});
    OpenScenarioBattleMain(false);
    Pilot::Wait(1.5F);
}

R47_GALLERY_IN(City, ScenarioMap) { OpenMap(); }

// A tap on Yingchuan under the scenario's window: the lord's idle armies elsewhere, to send
// there, beside the city where the window leaves the map free.
R47_GALLERY_IN(City, ScenarioMap_Menu) {
    OpenMap();
    OpenScenarioBattleMain(false);
    ScenarioMapManager& map = ScenarioMapManager::Instance();
    map.ViewGotoCity(City(2));
    Pilot::Wait(1);
    map.SelectCity(map.FindCity(City(2)));
    Pilot::Wait(0.5F);
}

// The armies of Luoyang's battle about to advance, under the scenario's window: the rebels'
// neighbours light up.
R47_GALLERY_IN(City, ScenarioMap_Advance) {
    OpenMap();
    OpenScenarioBattleMain(false);
    ScenarioMapManager& map = ScenarioMapManager::Instance();
    const PlotFightClientData& data = *ScenarioMapManager::FightData();
    // The lord looks at the battle before he chooses its armies' way on.
    map.ViewGotoCity(City(3));
    Pilot::Wait(1);
    map.ShowCityTarget(City(3), data.ArmyListSelf(), ScenarioTargetType::Attack);
    Pilot::Wait(0.5F);
}

// The end of the first scenario over its map, the scenario's window hidden: won in two minutes
// with two stars and their rewards, or lost.
void ShowEnd(bool won) {
    OpenMap();
    const Handle<PlotGameEndWindow> window =
        UIManager::Instance().OpenWindow<PlotGameEndWindow>({.oldTop = OldTop::Hide});
    const auto end = Share(wire::SC_PlotFightEnd{
        .result = won ? 1 : 2, .id = 1, .level = 1, .star = won ? 2 : 0, .time = 125'400});
    GameEndData data{.IsWinner = won, .Star = end->star, .userData = end};
    if (won) {
        for (const auto [item, count] : {std::pair{13, 8000}, {17, 400}, {5001003, 1}}) {
            end->reward.Add(Share(wire::PlotFightReward{.itemId = item, .itemNum = count}));
            data.Items.Add(Share(wire::ItemSturct{.itemid = item, .itemNum = count}));
        }
    }
    window->ShowGameEnd(std::move(data));
    Pilot::Wait(won ? 4.5F : 3);
}

R47_GALLERY_IN(City, PlotGameEndWindow) { ShowEnd(true); }

R47_GALLERY_IN(City, PlotGameEndWindow_Lost) { ShowEnd(false); }

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

// The events open over the map and the scenario's window, where a tap on a city's event opens
// them.

// The villages' plea: two plain options, each with its effects.
R47_GALLERY_IN(City, ScenarioBattleEvent) {
    OpenMapAndHud();
    OpenScenarioBattleEvent(20401);
}

// A wandering hero: whom to send to meet him.
R47_GALLERY_IN(City, ScenarioBattleEvent_Hero) {
    OpenMapAndHud();
    OpenScenarioBattleEvent(20402);
}

// A city that offers to join: which to win over.
R47_GALLERY_IN(City, ScenarioBattleEvent_City) {
    OpenMapAndHud();
    OpenScenarioBattleEvent(20403);
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

Ref<wire::PlotFightArmyInfo> Fighter(int npc, int index, int group, int hero, int type, int place,
                                     int left, std::int64_t startedAgo) {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    Ref<wire::PlotFightArmyInfo> army = Army(npc, index, group, hero, City(2), type == 1 ? 3 : 4);
    army->soldNum = left;
    army->fight = Share(wire::PlotFightArmyFightInfo{
        .id = place,
        .type = type,
        .blood = {Share(wire::PlotFightCityFightBlood{.time = 0, .blood = 2000}),
                  Share(wire::PlotFightCityFightBlood{.time = 20'000, .blood = left}),
                  Share(wire::PlotFightCityFightBlood{.time = 40'000, .blood = left / 2})},
        .fightLogUrl = "fight_yingchuan_1",
        .startTime = now - startedAgo,
        .endTime = now + 60'000});
    return army;
}

// Yingchuan's battle as the lord defends it: his army against the rebels' first, one army of his
// and two of theirs waiting.
void FeedBattle() {
    Gallery::Feed(
        wire::SC_PlotFightArmyInfoOne{.info = Fighter(1, 1, 1, 1003, 1, 0, 1500, 12'000)});
    Gallery::Feed(wire::SC_PlotFightArmyInfoOne{.info = Fighter(1, 3, 1, 1005, 3, 1, 1800, 0)});
    Gallery::Feed(
        wire::SC_PlotFightArmyInfoOne{.info = Fighter(2, 1, 5, 1009, 1, 0, 1200, 12'000)});
    Gallery::Feed(wire::SC_PlotFightArmyInfoOne{.info = Fighter(2, 2, 5, 1010, 3, 1, 2000, 0)});
    Gallery::Feed(wire::SC_PlotFightArmyInfoOne{.info = Fighter(2, 3, 5, 1011, 3, 2, 2000, 0)});
}

// The lord's armies, the time left with three stars still to win, the targets, over the map.
R47_GALLERY_IN(City, ScenarioBattleMain) { OpenMapAndHud(); }

// Hulao Pass at its easy level, over its own map at the lord's Jiangling: the jade seal's
// contenders on their plate, the lord holding the seal with four minutes left on it.
R47_GALLERY_IN(City, ScenarioBattleMain_Seal) {
    constexpr auto Pass = [](int pos) { return 2100 + pos; };
    List<Ref<wire::PlotFightCityInfo>> cities;
    for (const auto [pos, group, master] :
         {std::tuple{1, 1, 1}, {2, 1, 1}, {3, 4, 3}, {4, 7, 4}, {5, 5, 2}, {6, 7, 4}}) {
        cities.Add(
            Share(wire::PlotFightCityInfo{.cityId = Pass(pos), .group = group, .master = master}));
    }
    Gallery::Feed(wire::SC_PlotFightStart{
        .citys = cities,
        .army = {Army(1, 1, 1, 1003, Pass(1), 0), Army(1, 2, 1, 1004, Pass(1), 0),
                 Army(1, 3, 1, 1005, Pass(2), 0)},
        .id = 2,
        .level = 1,
        .playerNpcId = 1,
        .playerGroup = 1});
    ShowMap("Scenario2", Pass(1));
    Gallery::Feed(wire::SC_PlotFightTimeInfo{
        .copyFree = 1, .addSoldFree = 1, .endTime = UIUtils::ClientTimeMillisecond() + 880'000});
    Gallery::Feed(wire::SC_PlotFightYuXiInfo{.cityId = Pass(1), .endTime = 240});
    OpenScenarioBattleMain(false);
    Pilot::Wait(3);
}

// The battle for Yingchuan, twelve seconds in.
R47_GALLERY_IN(City, ScenarioBattleFight) {
    OpenMap();
    FeedBattle();
    OpenScenarioBattleFight(City(2), false, 0);
    Pilot::Wait(1);
}

// Wancheng, which no one holds, taken by one of the lord's armies: no one defends it.
R47_GALLERY_IN(City, ScenarioBattleFight_Undefended) {
    OpenMap();
    Gallery::Feed(wire::SC_PlotFightCityInfoOne{.info = Held(4, 0, 0, 1)});
    Ref<wire::PlotFightArmyInfo> army = Fighter(1, 4, 1, 1006, 1, 0, 1900, 5'000);
    army->cityId = City(4);
    Gallery::Feed(wire::SC_PlotFightArmyInfoOne{.info = army});
    OpenScenarioBattleFight(City(4), false, 0);
    Pilot::Wait(1);
}

}  // namespace
}  // namespace r47
