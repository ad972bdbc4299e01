#include "app/manager_registry.h"
#include "config/tabtoy_loader.h"
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/vantor/season/heroes_war_history_window.h"
#include "game/vantor/season/heroes_war_reward_window.h"
#include "game/vantor/season/heroes_war_strategy_window.h"
#include "game/vantor/season/heroes_war_task_window.h"
#include "game/vantor/season/heroes_war_window.h"
#include "game/vantor/season/vantor_army_formation_window.h"
#include "game/vantor/season/vantor_bag_window.h"
#include "game/vantor/season/vantor_cure_window.h"
#include "game/vantor/season/vantor_desc_window.h"
#include "game/vantor/season/vantor_game_end_window.h"
#include "game/vantor/vantor_manager.h"
#include "net/wire/heroes.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

// The war map of the sample season, entered from the city as a player enters it.
void EnterWar() {
    Pilot::Await(Manager<VantorManager>().EnterVantorScene());
    Pilot::Wait(1);
}

// The first army of the sample match: two heroes placed, a third in the second army.
R47_GALLERY_IN(City, VantorArmyFormationWindow) {
    EnterWar();
    VantorArmyFormationWindow::OpenWindow(1);
    Pilot::Wait(0.5F);
}

// Guan Yu's soldiers chosen in the panel that a tap on him opens: his blades and the idle ones.
R47_GALLERY_IN(City, VantorArmyFormationWindow_Soldiers) {
    EnterWar();
    VantorArmyFormationWindow::OpenWindow(1);
    Pilot::Wait(0.5F);
    if (const auto window = UIManager::Instance().FindWindow<VantorArmyFormationWindow>();
        window && !window->Placed().IsEmpty()) {
        window->Placed()[0]->OnClick();
        Pilot::Wait(0.5F);
    }
}

// The wounded of the sample match, blades and spears, with the supplies that the bag holds.
R47_GALLERY_IN(City, VantorCureWindow) {
    EnterWar();
    VantorCureWindow::OpenWindow();
    Pilot::Wait(0.5F);
}

// The sign-up open for two hours more, with the lord's three strongest heroes and two soldier types
// signed up, and the line-up shown as it stands.
R47_GALLERY_IN(City, HeroesWarWindow) {
    List<int> heroIds;
    for (const Ref<Hero>& hero : Manager<HeroTrainManager>().heroList) {
        if (heroIds.Count() < 3 && hero->dynamicData()) {
            heroIds.Add(hero->dynamicData()->heroId);
        }
    }
    Manager<VantorManager>().data_HeroesWarPanel = Share(wire::SC_HeroesWarPanel{
        .stage = 1,
        .stageEndTime = UIUtils::ClientTimeMillisecond() + (2 * 3600 + 754) * 1000LL,
        .heroIds = heroIds,
        .soldIds = {101, 201},
        .jionNum = 27});
    if (const auto window = UIManager::Instance().OpenWindow<HeroesWarWindow>(PopUp)) {
        window->ShowUI();
    }
}

// The report of a city: the camps' tallies and a morning of its battles.
R47_GALLERY_IN(City, HeroesWarHistoryWindow) {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    List<Ref<wire::HeroesWarReport>> reports;
    const List<List<std::string>> args{{"Zhang Fei", "Wei"}, {"Lu Meng", "Shu"},
                                       {"Zhao Yun", "Wu"},   {"Zhang Fei", "Wu"},
                                       {"Guan Yu", "Wu"},    {"Lu Meng", "Wei"}};
    for (int i = 0; i < args.Count(); ++i) {
        reports.Add(Share(wire::HeroesWarReport{
            .tcode = 207201 + i % 3, .time = now - (i * 17 + 3) * 60000LL, .arg = args[i]}));
    }
    HeroesWarHistoryWindow::OpenWindow(Share(wire::KC_HeroesWarReport{
        .winfail = {Share(wire::HeroesWarFail{.campId = 0, .winNum = 3, .failNum = 1}),
                    Share(wire::HeroesWarFail{.campId = 1, .winNum = 1, .failNum = 2})},
        .reports = reports}));
}

// The rewards by the camp's rank at the season's end.
R47_GALLERY_IN(City, HeroesWarRewardWindow) { HeroesWarRewardWindow::OpenWindow(); }

// The second camp has won its match: its banner over the victory, ten seconds before the player
// leaves, and the choice to stay and watch.
R47_GALLERY_IN(City, VantorGameEndWindow) {
    VantorGameEndWindow::OpenWindow(
        1, Share(wire::KC_HeroesWarEndPanel{.isWin = 1, .isView = 1, .time = 10}));
    Pilot::Wait(1.5F);
}

// The bag in the middle of a match: supplies, war orders and a few spoils, the first one chosen.
R47_GALLERY_IN(City, VantorBagWindow) {
    const auto pair = [](int key, int vue) {
        return Share(wire::KeyValue{.key = key, .vue = vue});
    };
    Manager<VantorManager>().Vn_WarBag =
        Share(wire::KC_HeroesWarBag{.inside = {pair(45, 120), pair(4601, 3), pair(10, 0)},
                                    .outside = {pair(13, 20000), pair(14, 15000), pair(2101, 2)}});
    VantorBagWindow::OpenWindow();
}

// The first page of the rules.
R47_GALLERY_IN(City, VantorDescWindow) { VantorDescWindow::OpenWindow(); }

// The tasks as the manager holds them, shown in the window.
void ShowTasks(wire::KC_HeroesWarQuests quests) {
    VantorManager& manager = Manager<VantorManager>();
    manager.heroesWarQuests = Share(std::move(quests));
    if (const auto window = UIManager::Instance().OpenWindow<HeroesWarTaskWindow>(PopUp)) {
        window->ShowData(manager.heroesWarQuests);
    }
}

// A task to take a city, two thirds done, with twelve minutes left.
R47_GALLERY_IN(City, HeroesWarTaskWindow) {
    ShowTasks({.infos = {Share(wire::HeroesWarQuestInfo{
                   .questsId = 1,
                   .state = HeroesWarTaskWindow::Running,
                   .currVal = 2,
                   .maxVal = 3,
                   .endTime = UIUtils::ClientTimeMillisecond() + 12 * 60000LL,
                   .reward = {Share(wire::KeyValue{.key = 45, .vue = 30}),
                              Share(wire::KeyValue{.key = 10, .vue = 20})}})},
               .completeVal = 2});
}

// No task held: the rules and two of five tasks taken.
R47_GALLERY_IN(City, HeroesWarTaskWindow_Take) { ShowTasks({.completeVal = 2}); }

// The strategies over Luoyang, a city of no camp, with the fire on it still cooling down.
R47_GALLERY_IN(City, HeroesWarStrategyWindow) {
    VantorManager& manager = Manager<VantorManager>();
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    manager.Vn_WarBag =
        Share(wire::KC_HeroesWarBag{.inside = {Share(wire::KeyValue{.key = 4601, .vue = 3})}});
    manager.currentStrategyData = Share(wire::KC_HeroesWarStrategy{
        .cd = {Share(wire::HWStrategy{.id = 3, .endTime = now + 185 * 1000LL})}});
    HeroesWarStrategyWindow::OpenWindow(4);
    if (const auto window = UIManager::Instance().FindWindow<HeroesWarStrategyWindow>()) {
        window->OnSelect(3);
    }
}

// The two armies to hasten, the first standing in its city and chosen.
R47_GALLERY_IN(City, HeroesWarStrategyUseWindow) {
    VantorManager& manager = Manager<VantorManager>();
    manager.Vn_ArmyInfo = Share(wire::KC_HeroesWarArmyInfo{
        .army = {Share(wire::HeroesWarArmyInfo{.armyId = 1, .state = 1, .cityId = 1}),
                 Share(wire::HeroesWarArmyInfo{.armyId = 2, .state = 3, .cityId = 31})}});
    for (const int army : {1, 2}) {
        if (const Ref<HeroDefine> head = TabtoyLoader::Config().Hero.GetOr(army - 1)) {
            manager.ArmyHeadDic.Set(army, head);
        }
    }
    HeroesWarStrategyUseWindow::OpenWindow(1);
}

}  // namespace
}  // namespace r47
