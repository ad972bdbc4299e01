// The rules of the windows over the scenario map: the stars for the time taken, the seal's clock,
// the actions that an army's state offers, the bar of a battle opened late, an event's choices, and
// the HUD's back key.
#include "app/language_manager.h"
#include "devtools/drive/pilot.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/application.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "game/campaign/map/scenario_battle_event.h"
#include "game/campaign/map/scenario_battle_fight.h"
#include "game/campaign/map/scenario_battle_main.h"
#include "game/campaign/map/scenario_map_windows.h"
#include "game/campaign/scenario_battle_manager.h"
#include "net/wire/battle.h"
#include "tests/game/chat/shown_tips.h"
#include "tests/support/game/game_test.h"
#include "texts/campaign_map.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

TEST(ScenarioRules, StarsScanTheirPairsFromTheLastAndNoneAreLeftAtTheLongestTime) {
    struct Case {
        std::string_view pairs;
        int elapsed;
        int stars;
    };
    for (const Case& c : {Case{"1:900,2:600,3:300", 250, 3}, Case{"1:900,2:600,3:300", 300, 2},
                          Case{"1:900,2:600,3:300", 899, 1}, Case{"1:900,2:600,3:300", 900, 0},
                          Case{"", 10, 0}, Case{"1:900,:600,-2:300", 250, 1}}) {
        EXPECT_EQ(ScenarioBattleMain::StarsFor(c.pairs, c.elapsed), c.stars)
            << c.pairs << " at " << c.elapsed;
    }
}

TEST(ScenarioRules, TheSealsClockShowsMinutesAndSecondsAndLetsTheMinutesGrow) {
    EXPECT_EQ(SB_MainYuxiItem::GetTimeStr(0), "00:00");
    EXPECT_EQ(SB_MainYuxiItem::GetTimeStr(59), "00:59");
    EXPECT_EQ(SB_MainYuxiItem::GetTimeStr(60), "01:00");
    EXPECT_EQ(SB_MainYuxiItem::GetTimeStr(3599), "59:59");
    EXPECT_EQ(SB_MainYuxiItem::GetTimeStr(6000), "100:00");
}

TEST(ScenarioRules, AnArmysStateGivesItsPictureAndActionsOnTheHudAndInTheBattle) {
    struct Case {
        int state;
        bool inFight;
        int fightType;
        std::optional<std::string> sprite;
        std::string buttons;
    };
    for (const Case& c :
         {Case{0, false, 0, "juben_kongxian", ""}, Case{0, true, 0, "juben_kongxian", "zhaohuan"},
          Case{1, false, 0, "juben_xingjun", "zanting"},
          Case{2, true, 0, "juben_mubing", "kuaijie"}, Case{4, false, 3, "juben_zhandou", "chakan"},
          Case{4, true, 3, "juben_dengdai", "dantiao"}, Case{4, true, 0, "juben_dengdai", ""},
          Case{5, true, 2, "juben_dantiao", "chakan"}, Case{6, false, 0, "juben_zhandou", ""},
          Case{9, false, 0, std::nullopt, ""}}) {
        EXPECT_EQ(SB_MainTeamItem::StateSprite(c.state, c.inFight), c.sprite) << c.state;
        EXPECT_EQ(SB_MainTeamItem::StateButtons(c.state, c.inFight, c.fightType), c.buttons)
            << c.state << (c.inFight ? " in the battle" : " on the HUD");
    }
}

wire::PlotFightArmyInfo Fighter(int left, int most, List<std::pair<int, int>> samples) {
    auto fight = Share(wire::PlotFightArmyFightInfo{});
    for (const auto& [time, blood] : samples) {
        fight->blood.Add(Share(wire::PlotFightCityFightBlood{.time = time, .blood = blood}));
    }
    return wire::PlotFightArmyInfo{.soldNum = left, .soldNumMax = most, .fight = fight};
}

TEST(ScenarioRules, ABattleOpenedLateShowsItsNextSampleAndAnEmptyTimelineTheSoldiersLeft) {
    const wire::PlotFightArmyInfo army = Fighter(500, 1000, {{2000, 400}, {0, 1000}, {1000, 800}});
    EXPECT_FLOAT_EQ(ScenarioBattleFight::BloodAt(army, 1500), 0.4F);
    EXPECT_FLOAT_EQ(ScenarioBattleFight::BloodAt(army, 0), 1);
    EXPECT_FLOAT_EQ(ScenarioBattleFight::BloodAt(army, 5000), 0.4F);
    EXPECT_FLOAT_EQ(ScenarioBattleFight::BloodAt(Fighter(500, 1000, {}), 10), 0.5F);
    // A maximum of 0, or more soldiers than it, never fills past the bar.
    EXPECT_FLOAT_EQ(ScenarioBattleFight::BloodAt(Fighter(500, 0, {{0, 300}}), 0), 0);
    EXPECT_FLOAT_EQ(ScenarioBattleFight::BloodAt(Fighter(1500, 1000, {}), 0), 1);
}

struct ScenarioEvent : GameTest {
    ScenarioEvent() { Enter<ScenarioBattleManager>(); }

    static Handle<ScenarioBattleEvent> Open(int eventId) {
        OpenScenarioBattleEvent(eventId);
        return UIManager::Instance().FindWindow<ScenarioBattleEvent>();
    }
};

TEST_F(ScenarioEvent, PlainOptionsShowTheirEffectsOneToALineAndTheOtherCellsStayHidden) {
    const Handle<ScenarioBattleEvent> window = Open(20401);
    ASSERT_TRUE(window);
    const auto& cells = window->typeNormal->items;
    EXPECT_TRUE(window->typeNormal->node()->ActiveSelf());
    EXPECT_FALSE(window->typeHero->node()->ActiveSelf());
    EXPECT_EQ(cells[0]->text_title->Text(), "Send grain");
    EXPECT_EQ(cells[0]->text_addtive->Text(), "The villages join your camp\nGrain -2000");
    EXPECT_TRUE(cells[1]->node()->ActiveSelf());
    EXPECT_FALSE(cells[2]->node()->ActiveSelf());
    EXPECT_FALSE(cells[3]->node()->ActiveSelf());
}

TEST_F(ScenarioEvent, AChoiceSendsItsPositionAndClosesTheWindow) {
    const Handle<ScenarioBattleEvent> window = Open(20402);
    ASSERT_TRUE(window);
    // No scenario runs on the server, which refuses the choice.
    TestLog::ExpectError("处理事件失败");
    window->OnChoosed(2);
    const List<Ref<wire::CS_PlotFightChoice>> sent = Sent<wire::CS_PlotFightChoice>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->eventId, 20402);
    EXPECT_EQ(sent[0]->pos, 2);
    EXPECT_FALSE(UIManager::Instance().FindWindow<ScenarioBattleEvent>());
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

struct ScenarioHud : GameTest {
    ScenarioHud() {
        Enter<ScenarioBattleManager>();
        Push(wire::SC_PlotFightStart{.army = {Share(wire::PlotFightArmyInfo{
                                         .heroInfo = Share(wire::PlotFightHeroInfo{.heroId = 1003}),
                                         .state = 1,
                                         .npcId = 1,
                                         .armyIndex = 1})},
                                     .id = 1,
                                     .level = 1,
                                     .playerNpcId = 1,
                                     .playerGroup = 1});
    }

    static Handle<ScenarioBattleMain> Hud() { return OpenScenarioBattleMain(true); }
};

TEST_F(ScenarioHud, ATargetsRewardIsRedUntilItIsMetThenGreenWithItsTip) {
    Push(wire::SC_PlotFightTargetInfo{
        .target = {Share(wire::PlotFightTarget{.targetId = 1, .cur = 2, .max = 3})}});
    const Handle<ScenarioBattleMain> hud = Hud();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->ui.text_awards[0]->Text(), "Take 3 cities <color=#ff1717>+60S</color>");
    EXPECT_EQ(hud->ui.text_awards[1]->Text(), "");
    Push(wire::SC_PlotFightTargetInfo{
        .target = {Share(wire::PlotFightTarget{.targetId = 1, .cur = 3, .max = 3})}});
    EXPECT_EQ(hud->ui.text_awards[0]->Text(), "Take 3 cities <color=#00ff00>+60S</color>");
    Pilot::Expect("\"3 cities taken: 60 seconds won\"");
}

// The goal's plate holds the goal and the lines of the targets it shows, and no room for the
// lines left empty: none, one target, both, and a third of a kind with no line.
TEST_F(ScenarioHud, TheGoalsPlateFitsTheTargetsItShowsWithNoRoomForEmptyLines) {
    const Handle<ScenarioBattleMain> hud = Hud();
    ASSERT_TRUE(hud);
    for (const auto& [target, shown] : List<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 2}}) {
        if (target) {
            Push(wire::SC_PlotFightTargetInfo{
                .target = {Share(wire::PlotFightTarget{.targetId = target, .cur = 0, .max = 3})}});
        }
        Pilot::Step(2);
        // The plate's padding (10 above and below) and the gap between its lines (6).
        float lines = Canvases::ScreenRect(hud->ui.text_target->node()).height;
        for (int i = 0; i < shown; ++i) {
            ASSERT_FALSE(hud->ui.text_awards[i]->Text().empty()) << "line " << i;
            lines += 6 + Canvases::ScreenRect(hud->ui.text_awards[i]->node()).height;
        }
        EXPECT_NEAR(Canvases::ScreenRect(hud->ui.obj_target).height, lines + 20, 1)
            << "target " << target << " sent, " << shown << " lines";
    }
}

// Until the server starts the clock, the scenario's whole time (900 seconds) is still to come, and
// every star still to win; from its end on, what is left of it.
TEST_F(ScenarioHud, BeforeTheClockStartsTheTimeLeftIsTheWholeScenariosWithEveryStarThenItCounts) {
    const Handle<ScenarioBattleMain> hud = Hud();
    ASSERT_TRUE(hud);
    const auto stars = [&hud] {
        int lit = 0;
        for (const Handle<Image>& star : hud->ui.img_stars) {
            lit += star->sprite() && star->sprite()->name == "TY020_Star01" ? 1 : 0;
        }
        return lit;
    };
    Pilot::Wait(3);
    EXPECT_EQ(hud->ui.text_time->Text(), "15:00");
    EXPECT_EQ(stars(), 3);
    // 599.5 seconds left, cut to 599: 301 gone by, past the three stars' 300.
    Push(wire::SC_PlotFightTimeInfo{.endTime = UIUtils::ClientTimeMillisecond() + 599'500});
    hud->ShowTopRight();
    EXPECT_EQ(hud->ui.text_time->Text(), "09:59");
    EXPECT_EQ(stars(), 2);
}

TEST_F(ScenarioHud, TheLordsArmiesFillTheCellsAndTheRestAreHiddenAndTheStartIsBlocked) {
    const Handle<ScenarioBattleMain> hud = Hud();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->ui.teamItems[0]->node()->ActiveSelf());
    EXPECT_TRUE(hud->ui.teamItems[0]->btn_zanting->ActiveSelf());
    EXPECT_FALSE(hud->ui.teamItems[1]->node()->ActiveSelf());
    EXPECT_TRUE(hud->ui.obj_cancelenable->ActiveSelf());
    hud->CanEnable();
    EXPECT_FALSE(hud->ui.obj_cancelenable->ActiveSelf());
}

// The count before the start shows 3, 2, 1 and then the picture of the start, each a second: it
// shrinks from large for half a second, stands for half a second and goes.
TEST_F(ScenarioHud, TheStartsCountShowsThreeTwoOneAndTheStartEachASecondThenNothing) {
    const Handle<ScenarioBattleMain> hud = Hud();
    ASSERT_TRUE(hud);
    const auto shown = [&hud] {
        std::string pictures;
        for (int i = 0; i < hud->ui.timeIcons.Count(); ++i) {
            if (hud->ui.timeIcons[i]->node()->ActiveSelf()) {
                pictures += std::to_string(i);
            }
        }
        return pictures;
    };
    EXPECT_EQ(shown(), "");
    const Task<> count = hud->ShowTimeCountDown();
    for (const char* picture : {"3", "2", "1", "0"}) {
        const Handle<Node> icon = hud->ui.timeIcons[*picture - '0']->node();
        Pilot::Wait(0.1F);
        EXPECT_EQ(shown(), picture);
        EXPECT_GT(icon->LocalScale().x, 1.2F) << picture;
        Pilot::Wait(0.6F);
        EXPECT_EQ(shown(), picture);
        EXPECT_FLOAT_EQ(icon->LocalScale().x, 1.0F) << picture;
        EXPECT_FALSE(count.IsCompleted()) << picture;
        Pilot::Wait(0.3F);
    }
    Pilot::Wait(0.1F);
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(count.IsCompleted());
}

// An army that an event gives the lord once the cells are filled takes the first hidden cell; an
// update of an army that has its cell, or of another side's army, takes none.
TEST_F(ScenarioHud, AnArmyThatComesLaterTakesTheFirstHiddenCell) {
    const Handle<ScenarioBattleMain> hud = Hud();
    ASSERT_TRUE(hud);
    const auto army = [](int npc, int index) {
        return Share(
            wire::PlotFightArmyInfo{.heroInfo = Share(wire::PlotFightHeroInfo{.heroId = 1004}),
                                    .npcId = npc,
                                    .armyIndex = index});
    };
    // Each cell's army, from the top, 0 for a hidden cell.
    const auto shown = [&hud] {
        List<int> indexes;
        for (const Handle<SB_MainTeamItem>& cell : hud->ui.teamItems) {
            indexes.Add(cell->node()->ActiveSelf() ? cell->info->armyIndex : 0);
        }
        return indexes;
    };
    ASSERT_EQ(shown(), (List<int>{1, 0, 0, 0, 0}));
    Push(wire::SC_PlotFightArmyInfoOne{.info = army(2, 7)});
    Push(wire::SC_PlotFightArmyInfoOne{.info = army(1, 1)});
    EXPECT_EQ(shown(), (List<int>{1, 0, 0, 0, 0}));
    Push(wire::SC_PlotFightArmyInfoOne{.info = army(1, 4)});
    EXPECT_EQ(shown(), (List<int>{1, 4, 0, 0, 0}));
    Push(wire::SC_PlotFightArmyInfoOne{.info = army(1, 4)});
    EXPECT_EQ(shown(), (List<int>{1, 4, 0, 0, 0}));
}

// A lineup holds five heroes, so the lord may have five armies on the map: each has a cell of its
// own, on the screen and clear of the next.
TEST_F(ScenarioHud, EachOfTheFiveArmiesOfAFullLineupHasACellOnTheScreen) {
    List<Ref<wire::PlotFightArmyInfo>> armies;
    for (int index = 1; index <= 5; ++index) {
        armies.Add(Share(wire::PlotFightArmyInfo{
            .heroInfo = Share(wire::PlotFightHeroInfo{.heroId = 1002 + index}),
            .state = 1,
            .npcId = 1,
            .armyIndex = index}));
    }
    Push(wire::SC_PlotFightStart{
        .army = armies, .id = 1, .level = 1, .playerNpcId = 1, .playerGroup = 1});
    const Handle<ScenarioBattleMain> hud = Hud();
    ASSERT_TRUE(hud);
    Pilot::Step();
    const Rect screen = Canvases::ScreenRect(hud->node());
    ASSERT_GE(hud->ui.teamItems.Count(), 5);
    float above = screen.y + screen.height;
    for (int at = 0; at < 5; ++at) {
        const Handle<SB_MainTeamItem>& cell = hud->ui.teamItems[at];
        ASSERT_TRUE(cell->node()->ActiveInHierarchy()) << "army " << at + 1;
        EXPECT_EQ(cell->info->armyIndex, at + 1);
        const Rect box = Canvases::ScreenRect(cell->node());
        EXPECT_GE(box.y, screen.y) << "army " << at + 1;
        EXPECT_LE(box.y + box.height, above) << "army " << at + 1;
        above = box.y;
    }
}

// The city battle's buttons, over queues that the test lays out: none of the queued armies is the
// lord's, so a charge that the numbers allow ends at the candidates.
struct ScenarioCityBattle : ScenarioHud {
    ScenarioCityBattle() {
        window = UIManager::Instance().OpenWindow<ScenarioBattleFight>();
        Pilot::Step(2);
    }

    static List<Ref<wire::PlotFightArmyInfo>> Queue(int count) {
        List<Ref<wire::PlotFightArmyInfo>> queue;
        for (int i = 0; i < count; ++i) {
            queue.Add(Share(wire::PlotFightArmyInfo{
                .state = 4, .npcId = 2, .fight = Share(wire::PlotFightArmyFightInfo{.type = 3})}));
        }
        return queue;
    }

    Handle<ScenarioBattleFight> window;
};

// A charge needs the own armies, the fighter and its queue, to be at least twice the enemy's.
TEST_F(ScenarioCityBattle, AChargeNeedsTwiceTheEnemysArmiesAndExactlyTwiceWillDo) {
    struct Case {
        int own;
        int enemy;
        int tip;
    };
    for (const Case& c :
         {Case{0, 0, Texts::ScenarioChargeTooFew}, Case{1, 0, Texts::ScenarioNoCharge},
          Case{2, 1, Texts::ScenarioChargeTooFew}, Case{3, 1, Texts::ScenarioNoCharge},
          Case{4, 2, Texts::ScenarioChargeTooFew}, Case{5, 2, Texts::ScenarioNoCharge}}) {
        window->fightInfos_my = Queue(c.own);
        window->fightInfos_enemy = Queue(c.enemy);
        window->OnClick_Tujin();
        Pilot::Step();
        const List<std::string> tips = ShownTips();
        EXPECT_TRUE(tips.Contains(Localized(c.tip))) << c.own << " against " << c.enemy;
        EXPECT_EQ(tips.Count(), 1) << c.own << " against " << c.enemy;
        Pilot::Wait(2);
    }
}

// A city that no one holds sends no garrison: the lord's fighter is still shown as itself, with
// his name and bar, and the enemy's card stays hidden; opened again for another city, the card
// shows that city's fighter, not the one before.
TEST_F(ScenarioCityBattle, AFighterWithNoOneFacingHimShowsHisOwnNameAndBar) {
    const auto fighter = [](int heroId, int cityId) {
        return Share(wire::PlotFightArmyInfo{
            .heroInfo = Share(wire::PlotFightHeroInfo{.heroId = heroId, .level = 7}),
            .soldNum = 300,
            .state = 2,
            .npcId = 1,
            .group = 1,
            .cityId = cityId,
            .armyIndex = 1,
            .soldNumMax = 400,
            .fight = Share(wire::PlotFightArmyFightInfo{.type = 1})});
    };
    for (const auto& [cityId, heroId, name] : List<std::tuple<int, int, std::string>>{
             {1102, 1003, "Guan Yu"}, {1103, 1004, "Zhang Fei"}}) {
        Push(wire::SC_PlotFightCityInfoOne{
            .info = Share(wire::PlotFightCityInfo{.cityId = cityId, .group = 3, .fight = 1})});
        Push(wire::SC_PlotFightArmyInfoOne{.info = fighter(heroId, cityId)});
        window->ShowUI(cityId, false, 0);
        Pilot::Step();
        EXPECT_TRUE(window->ui.FItem_my->node()->ActiveSelf()) << cityId;
        EXPECT_NE(window->ui.FItem_my->text_name->Text().find(name), std::string::npos)
            << window->ui.FItem_my->text_name->Text();
        EXPECT_FLOAT_EQ(window->ui.FItem_my->img_progress->FillAmount(), 0.75F) << cityId;
        EXPECT_FALSE(window->ui.FItem_enemy->node()->ActiveSelf()) << cityId;
    }
}

// A city with no army of its camp in it counts no defenders, and the lord's lone fighter is twice
// that: a charge goes on to its candidates. Once a garrison stands there it counts with its empty
// queue as one, and the lone fighter is too few to charge.
TEST_F(ScenarioCityBattle, ACityThatNoOneDefendsCountsNoDefendersAndLetsAChargeGoOn) {
    // An army of a side fighting in Yingchuan, its index that of its hero.
    const auto fighting = [](int npc, int group, int heroId) {
        Push(wire::SC_PlotFightArmyInfoOne{
            .info = Share(wire::PlotFightArmyInfo{
                .heroInfo = Share(wire::PlotFightHeroInfo{.heroId = heroId}),
                .state = 3,
                .npcId = npc,
                .group = group,
                .cityId = 1102,
                .armyIndex = heroId,
                .fight = Share(wire::PlotFightArmyFightInfo{.type = 1})})});
    };
    Push(wire::SC_PlotFightCityInfoOne{
        .info = Share(wire::PlotFightCityInfo{.cityId = 1102, .group = 3, .fight = 1})});
    fighting(1, 1, 1003);
    for (const auto& [garrison, count, tip] : List<std::tuple<bool, std::string, int>>{
             {false, "0", Texts::ScenarioNoCharge}, {true, "1", Texts::ScenarioChargeTooFew}}) {
        if (garrison) {
            fighting(3, 3, 1009);
        }
        window->ShowUI(1102, false, 0);
        Pilot::Step();
        EXPECT_EQ(window->ui.text_my_score->Text(), "1") << garrison;
        EXPECT_EQ(window->ui.text_enemy_score->Text(), count) << garrison;
        EXPECT_EQ(window->ui.text_enemy_attack->Text(), Localized(Texts::ScenarioFightDefender));
        window->OnClick_Tujin();
        Pilot::Step();
        EXPECT_EQ(ShownTips(), List<std::string>{Localized(tip)}) << garrison;
        Pilot::Wait(2);
    }
}

// The watch button plays a record that runs at least a second and a half more, from where it is.
TEST_F(ScenarioCityBattle, ABattleIsWatchedOnlyWithASecondAndAHalfOrMoreToGo) {
    for (const auto& [left, asked] : List<std::pair<int, int>>{{1499, 0}, {1500, 1}}) {
        const std::int64_t now = UIUtils::ClientTimeMillisecond();
        window->fight_my = Share(wire::PlotFightArmyInfo{
            .npcId = 1,
            .fight = Share(wire::PlotFightArmyFightInfo{.type = 1,
                                                        .fightLogUrl = "city-battle-7",
                                                        .startTime = now - 4000,
                                                        .endTime = now + left})});
        window->OnClick_Play();
        EXPECT_EQ(Sent<wire::CS_GetBattleRecord>().Count(), asked) << left << " ms to go";
    }
}

// What the map's menus keep clear of: the army cells shown, the name and time, the goal, and the
// seal's contenders where the scenario has the seal.
TEST_F(ScenarioHud, ItCoversTheMapWithItsShownCellsPanelsAndTheSealsWhereThereIsOne) {
    const Handle<ScenarioBattleMain> hud = Hud();
    ASSERT_TRUE(hud);
    Pilot::Step();
    const Rect cell = Canvases::ScreenRect(hud->ui.teamItems[0]->node());
    const Rect goal = Canvases::ScreenRect(hud->ui.obj_target);
    EXPECT_EQ(hud->CoveredRects().Count(), 3) << "one army, the name and the goal";
    EXPECT_TRUE(hud->CoveredRects().Contains(cell));
    EXPECT_TRUE(hud->CoveredRects().Contains(goal));
    // Hulao Pass has the seal.
    Push(wire::SC_PlotFightStart{.army = {Share(wire::PlotFightArmyInfo{
                                     .heroInfo = Share(wire::PlotFightHeroInfo{.heroId = 1003}),
                                     .npcId = 1,
                                     .armyIndex = 1})},
                                 .id = 2,
                                 .level = 1,
                                 .playerNpcId = 1,
                                 .playerGroup = 1});
    hud->ShowUI(false);
    Pilot::Step();
    ASSERT_TRUE(hud->ui.obj_yuxi->ActiveInHierarchy());
    EXPECT_EQ(hud->CoveredRects().Count(), 4);
    EXPECT_TRUE(hud->CoveredRects().Contains(Canvases::ScreenRect(hud->ui.obj_yuxi)));
}

// The goal hangs right below the panel of the name and the time, and the seal's contenders right
// below the goal, so that the HUD keeps to the top right corner and leaves the rest of the map's
// right side in sight, on a wide screen and on a squarer one.
TEST_F(ScenarioHud, TheGoalAndTheSealsHangRightBelowTheTopPanelInTheCorner) {
    const auto between = [](const Rect& a, const Rect& b) {
        return std::max(a.y, b.y) - std::min(a.y + a.height, b.y + b.height);
    };
    for (const Vector2Int& size : {Vector2Int(1280, 720), {2340, 1080}, {1024, 768}}) {
        Screen::SetSize(size);
        for (const int scenario : {1, 2}) {
            Push(wire::SC_PlotFightStart{
                .army = {Share(wire::PlotFightArmyInfo{
                    .heroInfo = Share(wire::PlotFightHeroInfo{.heroId = 1003}),
                    .npcId = 1,
                    .armyIndex = 1})},
                .id = scenario,
                .level = 1,
                .playerNpcId = 1,
                .playerGroup = 1});
            const Handle<ScenarioBattleMain> hud = Hud();
            ASSERT_TRUE(hud);
            hud->ShowUI(false);
            Pilot::Step(2);
            const std::string where = Format("scenario {0} at {1}x{2}", scenario, size.x, size.y);
            const List<Rect> covered = hud->CoveredRects();
            const Rect goal = Canvases::ScreenRect(hud->ui.obj_target);
            // The top panel comes after the army's cell.
            ASSERT_GE(covered.Count(), 3) << where;
            EXPECT_LE(between(covered[1], goal), 16) << where;
            EXPECT_GE(between(covered[1], goal), 0) << where;
            if (scenario == 2) {
                const Rect seals = Canvases::ScreenRect(hud->ui.obj_yuxi);
                EXPECT_LE(between(goal, seals), 16) << where;
                EXPECT_GE(between(goal, seals), 0) << where;
            }
            hud->FinishWindow();
            Pilot::Step();
        }
    }
}

// The city battle window's cross stands over the HUD's help: a finger on its way to the cross as
// the battle ends and the window goes by itself meets nothing, and the help opens only for a tap
// that comes once the player can have seen the window go.
TEST_F(ScenarioHud, ATapMeantForTheCrossOfABattleWindowThatEndedDoesNotOpenTheHelpBelow) {
    const Handle<ScenarioBattleMain> hud = Hud();
    ASSERT_TRUE(hud);
    hud->CanEnable();
    int helps = 0;
    hud->node()->FindDescendant("help")->GetComponent<Button>()->onClick.Add(
        Unowned([&] { ++helps; }));
    const Handle<ScenarioBattleFight> window =
        UIManager::Instance().OpenWindow<ScenarioBattleFight>(PopUp);
    ASSERT_TRUE(window);
    Pilot::Wait(1);
    const Vector2 cross = Canvases::ScreenRect(window->node()->FindDescendant("close")).Center();
    ASSERT_TRUE(Canvases::ScreenRect(hud->node()->FindDescendant("help")).Contains(cross));
    Push(wire::SC_PlotFightCityBattleEnd{.cityId = 0, .state = 2});
    ASSERT_FALSE(window->node()->ActiveInHierarchy());
    Pilot::Step();
    RawInput::MouseDown(cross);
    Pilot::Wait(0.2F);
    RawInput::MouseUp(cross);
    Pilot::Step(2);
    EXPECT_EQ(helps, 0);
    Pilot::Tap(Format("@{0},{1}", cross.x / Screen::Size().x, cross.y / Screen::Size().y));
    EXPECT_EQ(helps, 1);
}

TEST_F(ScenarioHud, TheBackKeyAsksToGiveUpAndKeepsTheHudOpen) {
    const Handle<ScenarioBattleMain> hud = Hud();
    ASSERT_TRUE(hud);
    hud->CloseByBackKey();
    Pilot::Expect("MsgWindow");
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->node()->ActiveInHierarchy());
}

}  // namespace
}  // namespace r47
