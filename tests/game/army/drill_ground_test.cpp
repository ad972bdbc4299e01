#include "app/language_manager.h"
#include "app/scene_director.h"
#include "config/tables/army.h"
#include "config/tables/city.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "devtools/drive/pilot.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/render/bitmap.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/rendering.h"
#include "engine/scene/application.h"
#include "engine/widgets/toggle.h"
#include "game/army/drill_ground/drill_ground_items.h"
#include "game/army/drill_ground/drill_ground_window.h"
#include "game/army/drill_ground/formation_display.h"
#include "game/army/drill_ground/general_edit.h"
#include "game/common/army/effect_change_animation.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/army/train_soldier_generator.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/city/city_decorations.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/faces/army.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/main_city/windows/wall_windows.h"
#include "net/wire/army.h"
#include "net/wire/common.h"
#include "net/wire/heroes.h"
#include "sandbox/session.h"
#include "tests/support/engine/pictures.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/common_tab_page_window.h"
#include "ui/widgets/character_container.h"

namespace r47 {
namespace {

using wire::GroupInfo;
using wire::HeroState;

Ref<GroupInfo> Group(int pos, int heroId, int soldId = 0, int soldNum = 0) {
    return Share(GroupInfo{.pos = pos, .heroId = heroId, .soldId = soldId, .soldNum = soldNum});
}

Ref<wire::ArmyInfoOne> Record(int teamId, List<Ref<GroupInfo>> groups) {
    return Share(wire::ArmyInfoOne{.teamId = teamId, .armyInfo = std::move(groups)});
}

List<int> Positions(const Ref<ArmyFormation>& team) {
    return team->GetTeamData()->armyInfo.Select(
        [](const Ref<GroupInfo>& group) { return group->pos; });
}

List<IntPair> Pool() {
    return Manager<DrillGroundManager>().soldiers->Select(
        [](const Ref<Soldier>& soldier) { return IntPair{soldier->soldierId, soldier->num}; });
}

struct DrillGroundTeams : GameTest {
    DrillGroundTeams() {
        Enter<PlayerManager, SoldierManager, BuildingManager, HeroTrainManager, DrillGroundManager,
              FuncQueueManager>();
    }

    static DrillGroundManager& Drill() { return Manager<DrillGroundManager>(); }
    static Ref<Hero> HeroOf(int id) { return Manager<HeroTrainManager>().GetHeroById(id); }

    // Edits the first regular team as the window would.
    static Ref<ArmyFormation> EditFirstTeam(TeamMode mode = TeamMode::Multi) {
        DrillGroundManager& drill = Drill();
        drill.GetTeams(TeamType::Regular).First()->Reset();
        drill.TeamMode = mode;
        drill.CurTeamIndex = 0;
        drill.InitSoldiers(false);
        drill.SetUseTeamType(TeamType::Regular);
        drill.UpdatePoint();
        return drill.GetSelectTeam();
    }
};

TEST_F(DrillGroundTeams, ANewManagerHasEmptyTeamsAndHandsOutCopiesOfItsLists) {
    const List<Ref<ArmyFormation>> regular = Drill().GetTeams(TeamType::Regular);
    EXPECT_EQ(regular.Select([](const Ref<ArmyFormation>& t) { return t->GetTeamId(); }),
              List<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(Drill().GetTeams(TeamType::Garrison).First()->GetTeamId(), 11);
    for (const TeamType type : {TeamType::Other, TeamType::Temp, TeamType::None}) {
        EXPECT_TRUE(Drill().GetTeams(type).IsEmpty());
    }
    EXPECT_EQ(Drill().GetTeamCount(TeamType::Regular), 0);

    List<Ref<ArmyFormation>> copy = Drill().GetTeams(TeamType::Regular);
    copy.RemoveAt(0);
    EXPECT_EQ(Drill().GetTeams(TeamType::Regular).Count(), 5);
    copy.First()->Add(*HeroOf(1003), 0);
    EXPECT_TRUE(Drill().GetTeams(TeamType::Regular)[1]->Contain(1003));
}

TEST_F(DrillGroundTeams, PushesReplaceTheTeamOfTheirIdAndABadIdChangesNothing) {
    Push(wire::SC_ArmyInfoOne{.armyInfoOne = Record(12, {Group(0, 1003, 101, 10)})});
    Push(wire::SC_ArmyInfoOne{.armyInfoOne = Record(3, {Group(0, 1004, 101, 10)})});
    EXPECT_TRUE(Drill().GetTeams(TeamType::Garrison)[1]->Contain(1003));
    EXPECT_TRUE(Drill().GetTeams(TeamType::Regular)[2]->Contain(1004));
    EXPECT_EQ(Drill().GetTeamCount(TeamType::Regular), 1);

    TestLog::ExpectError("");
    Push(wire::SC_ArmyInfoOne{.armyInfoOne = Record(10, {Group(0, 1006)})});
    EXPECT_FALSE(Drill().GetTeams(TeamType::Garrison).Exists([](const Ref<ArmyFormation>& team) {
        return team->Contain(1006);
    }));

    // An edited team that the server never saved is no team yet, nor is a saved one emptied.
    Drill().GetTeams(TeamType::Regular)[0]->Add(*HeroOf(1006), 0);
    Drill().GetTeams(TeamType::Regular)[2]->RemoveAll();
    EXPECT_EQ(Drill().GetTeamCount(TeamType::Regular), 0);

    // No reinforcements on the wall are told; no defenders of a city are not.
    Push(wire::SC_WallArmyInfoHelp{});
    Pilot::Expect("~\"No army is reinforcing\"");
    Push(wire::SC_WallArmyInfoHelp{.helps = {Share(wire::OtherArmyInfo{
                                       .playerId = 5'000'000'000,
                                       .name = "Sun Quan",
                                       .armyInfoOne = Record(2, {Group(0, 1011, 401, 50)})})}});
    const Handle<DrillGroundWindow> allies = UIManager::Instance().FindWindow<DrillGroundWindow>();
    ASSERT_TRUE(allies);
    EXPECT_EQ(Drill().GetUseTeamType(), TeamType::Other);
    EXPECT_TRUE(Drill().GetSelectTeam()->Contain(1011));
    Pilot::Expect("DrillGroundWindow/~\"Sun Quan\"");
    allies->Close();

    Push(wire::SC_ArmyNum{.attNum = 2, .defNum = 1});
    EXPECT_EQ(Drill().AttackArmyNum(), 2);
    EXPECT_EQ(Drill().DefenseArmyNum(), 1);

    // A list takes its other teams past one out of place; a push without its team changes none.
    Push(wire::SC_ArmyInfo{
        .armyAll = {Record(99, {Group(0, 1006)}), Record(2, {Group(0, 1005, 101, 10)})}});
    EXPECT_TRUE(Drill().GetTeams(TeamType::Regular)[1]->Contain(1005));
    Push(wire::SC_WallArmyInfo{
        .armyWall = {Record(-1, {Group(0, 1006)}), Record(13, {Group(0, 1007, 101, 10)})}});
    EXPECT_TRUE(Drill().GetTeams(TeamType::Garrison)[2]->Contain(1007));
    Push(wire::SC_ArmyInfoOne{});
    EXPECT_TRUE(Drill().GetTeams(TeamType::Regular)[1]->Contain(1005));
}

// While a scene loads no push opens a window, for the scene's own would come on top of it; once
// the scene stands, the garrison opens.
TEST_F(DrillGroundTeams, NoPushOpensAWindowWhileASceneLoads) {
    const Task<> entering =
        SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, false);
    EXPECT_FALSE(SceneDirector::Instance().CanOpenForPush());
    Pilot::Await(entering);
    EXPECT_TRUE(SceneDirector::Instance().CanOpenForPush());
    Push(wire::SC_WallArmyInfo{});
    EXPECT_TRUE(UIManager::Instance().FindWindow<WallArmyWindow>());
}

TEST_F(DrillGroundTeams, AHeroTakesTheFirstFreeBlockOfThePointOrToItsLeftOrAbove) {
    const Ref<ArmyFormation> team = EditFirstTeam();
    struct Case {
        List<int> taken;
        int point;
        List<int> after;
    };
    for (const Case& c : List<Case>{{{}, 1003, {1003}},
                                    {{1004}, 1003, {1004, 1002}},
                                    {{2003, 1001}, 1003, {2003, 1001, 3}},
                                    {{1004, 2002}, 1003, {1004, 2002, 2}},
                                    {{1003}, 1003, {1003}},
                                    {{}, 4009, {4008}},
                                    {{}, 5000, {4000}},
                                    {{}, 0, {0}}}) {
        team->Reset();
        for (const int pos : c.taken) {
            team->Add(*HeroOf(1010), pos);
        }
        Drill().UpdatePoint();
        if (c.after == c.taken) {
            TestLog::ExpectError("No room");
        }
        Drill().AddPoint(HeroOf(1003), c.point);
        EXPECT_EQ(Positions(team), c.after) << c.point;
    }
    EXPECT_FALSE(Drill().CheckPoint(-1));
    EXPECT_FALSE(Drill().CheckPoint(9));
}

TEST_F(DrillGroundTeams, ADraggedGeneralFollowsThePointerWhileThereIsRoom) {
    const Ref<ArmyFormation> team = EditFirstTeam();
    team->Add(*HeroOf(1003), 0);
    team->Add(*HeroOf(1004), 2004);
    Drill().UpdatePoint();

    Drill().SetCurrentPoint(1000);
    EXPECT_EQ(Positions(team), List<int>({0, 2004}));

    Drill().SetStartPoint(0);
    Drill().SetStartPoint(2004);
    EXPECT_EQ(Drill().GetStartPoint(), 0);
    Drill().SetCurrentPoint(1);
    EXPECT_EQ(Positions(team), List<int>({1, 2004}));
    // Over the other general there is no room: he stays where he was.
    Drill().SetCurrentPoint(3005);
    EXPECT_EQ(Positions(team), List<int>({1, 2004}));
    Drill().SetCurrentPoint(3003);
    EXPECT_EQ(Positions(team), List<int>({3002, 2004}));
    Drill().ClearStartPoint();
    EXPECT_EQ(Drill().GetStartPoint(), -1);
}

TEST_F(DrillGroundTeams, AHeroIsRefusedWhenInTheTeamBusyOrTheTeamIsFull) {
    Ref<ArmyFormation> team = EditFirstTeam(TeamMode::Single);
    EXPECT_TRUE(Drill().AddPointCheck(*HeroOf(1003)));
    Drill().AddPoint(HeroOf(1003), 0);
    EXPECT_FALSE(Drill().AddPointCheck(*HeroOf(1004)));
    Pilot::Expect("~\"no room for another hero\"");
    EXPECT_FALSE(Drill().AddPointCheck(*HeroOf(1003)));
    Pilot::Expect("~\"already in the army\"");
    EXPECT_FALSE(Drill().AddPointCheck(*HeroOf(1005)));
    Pilot::Expect("~\"busy\"");

    team = EditFirstTeam(TeamMode::Multi);
    for (const auto& [heroId, point] : List<IntPair>{{1003, 0}, {1004, 2}, {1006, 4}, {1008, 6}}) {
        EXPECT_TRUE(Drill().AddPointCheck(*HeroOf(heroId)));
        Drill().AddPoint(HeroOf(heroId), point);
    }
    EXPECT_TRUE(Drill().AddPointCheck(*HeroOf(1010)));
}

TEST_F(DrillGroundTeams, ThePoolHoldsIdleSoldiersOrAllHealthyOnesAndLosesATemporaryTeamsOwn) {
    Push(wire::SC_SoldInfo{.soldInfo = {Share(wire::SoldBean{.soldId = 101, .soldNum = 100})}});
    Push(wire::SC_ArmyInfoOne{.armyInfoOne = Record(1, {Group(0, 1003, 101, 50)})});
    Drill().InitSoldiers(true);
    EXPECT_EQ(Pool(), List<IntPair>({{101, 150}}));
    Drill().InitSoldiers(false);
    EXPECT_EQ(Pool(), List<IntPair>({{101, 100}}));

    const auto temp =
        New<ArmyFormation>(Record(0, {Group(0, 1003, 101, 130), Group(2, 1004, 7, 30)}));
    Drill().SetTempTeams({temp});
    EXPECT_EQ(Pool(), List<IntPair>({{101, -30}}));
    Drill().SetUseTeamType(TeamType::Temp);
    EXPECT_EQ(Drill().GetSelectTeam(), temp);
}

TEST_F(DrillGroundTeams, ATeamWithoutAPoolOfItsOwnTakesItsSoldiersFromTheDrillGrounds) {
    Push(wire::SC_SoldInfo{.soldInfo = {Share(wire::SoldBean{.soldId = 101, .soldNum = 100})}});
    Drill().InitSoldiers(false);
    New<ArmyFormation>(Record(5, {}))->ChangeSoldierCount(101, -30);
    EXPECT_EQ(Pool(), List<IntPair>({{101, 70}}));
}

TEST_F(DrillGroundTeams, EditsMoveSoldiersBetweenTheTeamAndThePoolAndResetUndoesThem) {
    const Ref<ArmyFormation> team = EditFirstTeam();
    const List<IntPair> before = Pool();
    Drill().AddPoint(HeroOf(1003), 0);
    team->OpenUnitEdit(*HeroOf(1003));
    team->Edit(*HeroOf(1003), 101, 200);
    Drill().AddPoint(HeroOf(1004), 2004);
    team->Edit(*HeroOf(1004), 401, 600);
    EXPECT_EQ(Pool(),
              List<IntPair>({{101, 1000}, {102, 800}, {201, 900}, {301, 1000}, {302, 300}}));
    Drill().RemovePoint(2004);
    EXPECT_TRUE(Pool().Contains(IntPair{401, 600}));
    team->Reset();
    EXPECT_TRUE(team->CheckIsNull());
    List<IntPair> after = Pool();
    List<IntPair> expected = before;
    after.SortBy([](const IntPair& p) { return p.x; });
    expected.SortBy([](const IntPair& p) { return p.x; });
    EXPECT_EQ(after, expected);
}

TEST_F(DrillGroundTeams, ASaveIsAnsweredByTheServersPushOrRefusedWithTheTeamUnchanged) {
    Ref<ArmyFormation> team = EditFirstTeam();
    Drill().AddPoint(HeroOf(1003), 2003);
    team->Edit(*HeroOf(1003), 102, 500);
    EXPECT_TRUE(Pilot::Await(Drill().Send_SaveFormationConfig(team)));
    Pilot::Expect("~\"army has been saved\"");
    team = Drill().GetTeams(TeamType::Regular).First();
    EXPECT_TRUE(team->CheckIsSave());
    EXPECT_FALSE(team->CheckFormationChange());
    EXPECT_EQ(HeroOf(1003)->dynamicData()->state, HeroState::JoinWar);
    EXPECT_EQ(HeroOf(1003)->IsInWar(), 1);

    // More soldiers than the city has.
    team->Edit(*HeroOf(1003), 102, 5000);
    EXPECT_FALSE(Pilot::Await(Drill().Send_SaveFormationConfig(team)));
    EXPECT_EQ(Drill().GetTeams(TeamType::Regular).First(), team);
    EXPECT_EQ(team->baseData->armyInfo.First()->soldNum, 500);

    team->RemoveAll();
    EXPECT_TRUE(Pilot::Await(Drill().Send_SaveFormationConfig(team)));
    Pilot::Expect("~\"disbanded\"");
    EXPECT_EQ(HeroOf(1003)->IsInWar(), 0);
}

struct DrillGroundWindows : DrillGroundTeams {
    static Handle<DrillGroundWindow> Open() {
        const auto window = UIManager::Instance().OpenWindow<DrillGroundWindow>();
        return window;
    }
};

// The pick waits for the save of the edited team, so that the save's answer is never taken for
// the answer to the caller's own request, and a save that is refused picks nothing.
TEST_F(DrillGroundWindows, APickSavesTheEditedTeamFirstAndARefusedSavePicksNothing) {
    List<int> picked;
    const Handle<DrillGroundWindow> window = Open();
    window->InitDefaultFight({window, [&](int id) { picked.Add(id); }}, {}, true, false);
    Pilot::Expect("~\"March\"");
    Ref<ArmyFormation> team = Drill().GetSelectTeam();
    Drill().AddPoint(window->GetHeroById(1003), 2003);
    team->Edit(*window->GetHeroById(1003), 301, 20000);
    window->OnClick_SaveFormationConfig();
    Pilot::Step(10);
    EXPECT_TRUE(picked.IsEmpty());
    EXPECT_FALSE(UIManager::Instance().FindWindow<DrillGroundWindow>());

    const Handle<DrillGroundWindow> again = Open();
    again->InitDefaultFight({again, [&](int id) { picked.Add(id); }}, "Gather", true, false);
    Pilot::Expect("~\"Gather\"");
    // The refused edit is still there, unsaved.
    team = Drill().GetSelectTeam();
    EXPECT_TRUE(team->CheckFormationChange());
    team->Edit(*again->GetHeroById(1003), 301, 300);
    again->OnClick_SaveFormationConfig();
    Pilot::WaitUntil([&] { return !picked.IsEmpty(); }, "the pick");
    EXPECT_EQ(picked, List<int>({1}));
    EXPECT_TRUE(Drill().GetTeams(TeamType::Regular).First()->CheckIsSave());
}

// The window that the city's army button and the building open is called as the building is.
TEST_F(DrillGroundWindows, TheWindowBearsTheNameOfTheBuildingThatHoldsIt) {
    const Handle<DrillGroundWindow> window = Open();
    Pilot::Await(window->InitDefaultIdle());
    const Ref<BuildingConfigDefine> building =
        TabtoyLoaderExtension::ToBuildingConfigDefine(BuildingType::Formation);
    ASSERT_TRUE(building);
    EXPECT_EQ(window->titleText->Text(), LanguageManager::ToLanguage(building->nameId));
}

TEST_F(DrillGroundWindows, AConfirmChecksTheTeamAndACloseDropsTheEdits) {
    const Handle<DrillGroundWindow> window = Open();
    Pilot::Await(window->InitDefaultIdle());
    window->OnClick_SaveFormationConfig();
    Pilot::Expect("~\"Place a hero\"");
    Drill().AddPoint(window->GetHeroById(1004), 1000);
    window->OnClick_SaveFormationConfig();
    Pilot::Expect("~\"must lead soldiers\"");
    const List<IntPair> pool = Pool();
    window->OnClick_CloseWindow();
    EXPECT_TRUE(Drill().GetTeams(TeamType::Regular).First()->CheckIsNull());
    EXPECT_EQ(Pool(), pool);
}

// The ground's scene takes its pictures along when the window closes: the frame after it lets go
// of the card's copies of those that it does not draw and that their files give again.
TEST_F(DrillGroundWindows, TheFrameAfterTheWindowClosesLetsGoOfThePicturesThatItDoesNotDraw) {
    const Ref<Texture> ground = PictureOfItsOwnFile("ground");
    ASSERT_TRUE(ground);
    const Handle<DrillGroundWindow> window = Open();
    Pilot::Await(window->InitDefaultIdle());
    DrawAFrameWith(*ground);
    EXPECT_TRUE(GlDevice::Get().Store().IsCurrent(*ground));
    window->OnClick_CloseWindow();
    Pilot::Step();
    EXPECT_FALSE(HeldAfterAFrame(*ground));
}

// The window is see-through, and what it hides stops drawing as it opens: its field must stand
// behind it in the very frame that shows it, and again in the frame that shows it once more after
// another window had hidden it, or the screen is black there.
TEST_F(DrillGroundWindows, TheFieldStandsBehindTheWindowInTheFrameThatShowsIt) {
    const auto fieldShows = [] {
        const Bitmap picture = Rendering::Capture();
        // Above the grid, right of the panels, where only the field is.
        const Rgba pixel = picture.At(picture.Width() * 78 / 100, picture.Height() * 28 / 100);
        return pixel.r + pixel.g + pixel.b > 3 * 40;
    };
    ASSERT_FALSE(fieldShows());
    const Handle<DrillGroundWindow> window = Open();
    const Task<> setUp = window->InitDefaultIdle();
    EXPECT_TRUE(fieldShows());
    Pilot::Await(setUp);
    EXPECT_TRUE(fieldShows());

    ASSERT_TRUE(UIManager::Instance().OpenWindow<CommonTabPageWindow>());
    ASSERT_FALSE(window->node()->ActiveSelf());
    UIManager::Instance().FinishWindow<CommonTabPageWindow>();
    ASSERT_TRUE(window->node()->ActiveSelf());
    EXPECT_TRUE(fieldShows());
}

TEST_F(DrillGroundWindows, DeployPlacesIdleHeroesApartAndGivesThemTheStrongestSoldiers) {
    const Handle<DrillGroundWindow> window = Open();
    Pilot::Await(window->InitDefaultIdle());
    window->OnClick_OneKeyOperation(2);
    const Ref<ArmyFormation> team = Drill().GetSelectTeam();
    const List<Ref<GroupInfo>>& groups = team->GetTeamData()->armyInfo;
    // The five idle heroes are all fighters: they take the back rows while there is room there,
    // which is for three at least, and none stands next to another.
    EXPECT_EQ(groups.Count(), 5);
    EXPECT_GE(groups.Count([](const Ref<GroupInfo>& g) { return g->pos >= 2000; }), 3);
    for (int i = 0; i < groups.Count(); ++i) {
        EXPECT_GT(groups[i]->soldNum, 0);
        for (int j = 0; j < i; ++j) {
            EXPECT_FALSE(std::abs(groups[i]->pos / 1000 - groups[j]->pos / 1000) <= 1 &&
                         std::abs(groups[i]->pos % 1000 - groups[j]->pos % 1000) <= 1);
        }
    }
    EXPECT_FALSE(groups.Exists([](const Ref<GroupInfo>& g) {
        return g->heroId == 1005 || g->heroId == 1007 || g->heroId == 1012;
    }));
    // Each takes a kind whole, up to his troop size; only the last, with the other kinds gone,
    // is given the archers that suit rangers.
    EXPECT_EQ(groups.Count([](const Ref<GroupInfo>& g) { return g->soldId / 100 == 3; }), 1);
    EXPECT_EQ(groups.Last()->soldId / 100, 3);

    window->OnClick_OneKeyOperation(1);
    EXPECT_TRUE(team->CheckIsNull());
}

// A deploy announces the new formation, bonds and traits as a column of lines that rise together;
// a second deploy adds no lines to those playing, and no two lines of the column ever stand over
// each other, at their largest or where they come to rest.
TEST_F(DrillGroundWindows, ADeploysBonusLinesNeverStandOverEachOtherNorAddUpOnASecondDeploy) {
    const Handle<DrillGroundWindow> window = Open();
    Pilot::Await(window->InitDefaultIdle());
    const Handle<EffectChangeAnimation> animation =
        window->node()->GetComponentInChildren<EffectChangeAnimation>();
    ASSERT_TRUE(animation);
    const auto shown = [&] {
        List<Handle<EffectChangeItem>> lines;
        for (const Handle<EffectChangeItem>& line :
             animation->node()->GetComponentsInChildren<EffectChangeItem>()) {
            if (line->node()->ActiveInHierarchy() && line->node()->LocalScale().y > 0.01F &&
                line->desc->color().a > 0.01F) {
                lines.Add(line);
            }
        }
        return lines;
    };

    window->OnClick_OneKeyOperation(2);
    const int announced = animation->Playing();
    // The formation, a bond and the traits of five heroes.
    ASSERT_GE(announced, 3);
    Pilot::Wait(0.5F);
    window->OnClick_OneKeyOperation(2);
    EXPECT_LE(animation->Playing(), announced);

    int frames = 0;
    for (float t = 0; t < 3; t += 0.05F) {
        Pilot::Wait(0.05F);
        const List<Handle<EffectChangeItem>> lines = shown();
        EXPECT_LE(lines.Count(), announced);
        for (int i = 0; i < lines.Count(); ++i) {
            for (int j = 0; j < i; ++j) {
                EXPECT_FALSE(Canvases::ScreenRect(lines[i]->node())
                                 .Overlaps(Canvases::ScreenRect(lines[j]->node())))
                    << lines[j]->value->Text() << " and " << lines[i]->value->Text() << " at " << t;
            }
        }
        frames += lines.Count() >= 2 ? 1 : 0;
    }
    EXPECT_GT(frames, 10);
    EXPECT_EQ(animation->Playing(), 0);
}

// With every hero out with the first army, deploy has no one to place in the second: it stays
// empty, unsaved, and the tip says why; its march is refused with the empty army's tip.
TEST_F(DrillGroundWindows, DeployWithoutAFreeHeroLeavesTheArmyEmptyAndSaysThatNoneIsFree) {
    for (const Ref<Hero>& hero : Manager<HeroTrainManager>().heroList) {
        hero->dynamicData()->state = HeroState::JoinArmy;
    }
    List<int> picked;
    const Handle<DrillGroundWindow> window = Open();
    window->InitDefaultFight({window, [&](int id) { picked.Add(id); }}, {}, true, false);
    Pilot::Expect("~\"March\"");
    window->RefreshTeam(1);
    const int saves = Session().server->Received<wire::CS_ArmyConf>().Count();
    window->OnClick_OneKeyOperation(2);
    Pilot::Expect(R"("No hero is free to join this army; it stays as it was.")");
    EXPECT_TRUE(Drill().GetSelectTeam()->CheckIsNull());
    window->OnClick_SaveFormationConfig();
    Pilot::Expect(R"("Place a hero on the drill ground first.")");
    Settle();
    EXPECT_EQ(Session().server->Received<wire::CS_ArmyConf>().Count(), saves);
    EXPECT_TRUE(picked.IsEmpty());
}

TEST_F(DrillGroundWindows, TheEditorGivesTheChosenSoldiersToTheHero) {
    const Handle<DrillGroundWindow> window = Open();
    Pilot::Await(window->InitDefaultIdle());
    Drill().AddPoint(window->GetHeroById(1003), 2003);
    window->OnClick_OpenUnitEdit(window->GetHeroById(1003));
    const Handle<GeneralEdit> editor = UIManager::Instance().FindWindow<GeneralEdit>();
    ASSERT_TRUE(editor);
    // Without soldiers he starts on the first arm, whose soldiers are listed highest first.
    EXPECT_EQ(editor->Shown().Select([](const Ref<Soldier>& s) { return s->soldierId; }),
              List<int>({102, 101}));
    editor->SetTab(3);
    Pilot::Expect("GeneralEdit/~\"Recruit cavalry\"");
    Pilot::Tap("GeneralEdit/soldierList/toggle");
    Pilot::Type("GeneralEdit/input", "99999");
    Pilot::Tap("GeneralEdit/\"Save\"");
    const Ref<GroupInfo> group = Drill().GetSelectTeam()->GetTeamData()->armyInfo.First();
    EXPECT_EQ(group->soldId / 100, 4);
    EXPECT_EQ(group->soldNum, std::min(600, window->GetHeroById(1003)->dynamicData()->troop));
    EXPECT_TRUE(UIManager::Instance().FindWindow<DrillGroundWindow>()->node()->ActiveInHierarchy());
}

// The soldiers' traits are a list among the texts, which the console's display of the texts' ids
// would spoil: with the ids shown, each soldier of the editor keeps the marks of his traits.
TEST_F(DrillGroundWindows, ASoldiersTraitMarksStandAlsoWithTheTextsIdsShown) {
    const Handle<DrillGroundWindow> window = Open();
    Pilot::Await(window->InitDefaultIdle());
    window->OnClick_OpenUnitEdit(window->GetHeroById(1003));
    const Handle<GeneralEdit> editor = UIManager::Instance().FindWindow<GeneralEdit>();
    ASSERT_TRUE(editor);
    const auto marks = [&] {
        List<std::string> names;
        for (const Handle<DrillGroundSoldierListItem>& row :
             editor->node()->GetComponentsInChildren<DrillGroundSoldierListItem>()) {
            row->Init(row->data);
            for (const Handle<Node>& badge : row->SoldierTypes) {
                if (badge->ActiveSelf()) {
                    names.Add(badge->Child(0)->GetComponent<Label>()->Text());
                }
            }
        }
        return names;
    };
    const List<std::string> plain = marks();
    ASSERT_FALSE(plain.IsEmpty());
    LanguageManager::debugMod() = true;
    EXPECT_EQ(marks(), plain);
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

// A general without soldiers is marked as keeping the army from setting out before it is saved,
// and his editor opens with the first of the soldiers chosen, none given, its slider at hand.
TEST_F(DrillGroundWindows, AGeneralWithoutSoldiersMarksTheArmyUnreadyAndHisEditorOpensOnASlider) {
    const Handle<DrillGroundWindow> window = Open();
    Pilot::Await(window->InitDefaultIdle());
    Pilot::ExpectGone("DrillGroundWindow/\"A general has no soldiers\"");
    Pilot::Drag("DrillGroundWindow/genList/~\"Guan Yu\"", "DrillGroundWindow/p23");
    Pilot::Expect("DrillGroundWindow/\"A general has no soldiers\"");
    window->OnClick_OpenUnitEdit(window->GetHeroById(1003));
    Pilot::Expect("GeneralEdit/soldierList/slider");
    EXPECT_EQ(Drill().curSelectSoldier, 102);
    EXPECT_EQ(Drill().curSelectSoldierCount, 0);
    Pilot::Type("GeneralEdit/input", "300");
    Pilot::Tap("GeneralEdit/\"Save\"");
    const Ref<GroupInfo> group = Drill().GetSelectTeam()->GetTeamData()->armyInfo.First();
    EXPECT_EQ(group->soldId, 102);
    EXPECT_EQ(group->soldNum, 300);
    Pilot::ExpectGone("DrillGroundWindow/\"A general has no soldiers\"");
}

// A general stands on his own shadow; a soldier figure, one for each hundred soldiers or part of
// one, on its own beside him, so that a general who leads none has no ground drawn for them.
TEST_F(DrillGroundWindows, EachSoldierFigureStandsOnAShadowOfItsOwnAndNoneWithoutSoldiers) {
    const Handle<DrillGroundWindow> window = Open();
    Pilot::Await(window->InitDefaultIdle());
    Pilot::Drag("DrillGroundWindow/genList/~\"Guan Yu\"", "DrillGroundWindow/p23");
    Pilot::Expect("DrillGroundWindow/generals/~\"Guan Yu\"");
    const Handle<DrillGroundGeneralItem> general =
        window->_formation->node()->GetComponentInChildren<DrillGroundGeneralItem>(Search::Active);
    ASSERT_TRUE(general);
    const auto shown = [&general](const std::string& name) {
        return general->node()->Find(name)->ActiveSelf();
    };
    EXPECT_TRUE(shown("shadow"));
    EXPECT_FALSE(shown("soldierShadow0"));
    EXPECT_FALSE(shown("soldierShadow1"));
    struct Case {
        int soldier;
        int count;
        bool first;
        bool second;
    };
    for (const Case& troop : List<Case>{{102, 1, true, false},
                                        {102, 100, true, false},
                                        {102, 101, true, true},
                                        {102, 0, false, false},
                                        {0, 500, false, false}}) {
        general->SetSoldier(troop.soldier, troop.count);
        EXPECT_EQ(shown("soldier0"), troop.first) << troop.count;
        EXPECT_EQ(shown("soldierShadow0"), troop.first) << troop.count;
        EXPECT_EQ(shown("soldier1"), troop.second) << troop.count;
        EXPECT_EQ(shown("soldierShadow1"), troop.second) << troop.count;
        EXPECT_TRUE(shown("shadow")) << troop.count;
    }
}

TEST_F(DrillGroundWindows, HeroesAreDraggedOntoTheGroundAndGeneralsBackOffIt) {
    const Handle<DrillGroundWindow> window = Open();
    Pilot::Await(window->InitDefaultIdle());
    Pilot::Drag("DrillGroundWindow/genList/~\"Guan Yu\"", "DrillGroundWindow/p23");
    const Ref<ArmyFormation> team = Drill().GetSelectTeam();
    EXPECT_EQ(Positions(team), List<int>({2003}));
    Pilot::Expect("DrillGroundWindow/generals/~\"Guan Yu\"");
    // The list marks him, and a second drop of him is refused.
    Pilot::Expect("DrillGroundWindow/genList/edit");
    Pilot::Drag("DrillGroundWindow/genList/~\"Guan Yu\"", "DrillGroundWindow/p07");
    Pilot::Expect("~\"already in the army\"");

    // He follows the pointer point by point, lit while he moves, and stays where he is let go.
    const Handle<DragImage> general =
        window->_formation->node()->GetComponentInChildren<DragImage>(Search::Active);
    general->OnBeginDrag(PointerEvent{});
    EXPECT_TRUE(general->selectEffectObj->ActiveSelf());
    general->OnEndDrag(PointerEvent{.position = Vector2(Screen::Size()) * 0.6F});
    EXPECT_FALSE(general->selectEffectObj->ActiveSelf());
    EXPECT_EQ(Positions(team), List<int>({2003}));
    Pilot::Drag("DrillGroundWindow/generals/leader", "DrillGroundWindow/p45", 0.6F);
    EXPECT_EQ(Positions(team), List<int>({4005}));

    Pilot::Drag("DrillGroundWindow/generals/leader", "@0.1,0.5");
    EXPECT_TRUE(team->CheckIsNull());
    Pilot::ExpectGone("DrillGroundWindow/generals/~\"Guan Yu\"");
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

struct BonusLines : StageTest {
    Handle<EffectChangeAnimation> animation = Build(R"(
        <Node class="EffectChangeAnimation" item="#line" stay="0.2" duration="1"
              startPoint="0 0 0" endPoint="0 100 0" posCurve="linear 0 0, 1 1">
          <Node name="line" class="EffectChangeItem" add="Image" background="#" desc="#desc"
                value="#value" active="false">
            <Label name="desc"/>
            <Label name="value"/>
          </Node>
        </Node>)")
                                                  ->GetComponent<EffectChangeAnimation>();

    List<Handle<EffectChangeItem>> Lines() const {
        return animation->node()->Find("Root")->GetComponentsInChildren<EffectChangeItem>();
    }
};

TEST_F(BonusLines, LinesStartOneAfterAnotherBelowEachOtherAndEndAfterTheirDuration) {
    animation->Play({"Formation_Wild goose_Add", "Bond:_Brothers_Add", "Trait:_Valour_Remove"});
    const List<Handle<EffectChangeItem>> lines = Lines();
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines[1]->start, Vector3(0, -25, 0));
    EXPECT_EQ(lines[2]->end, Vector3(0, 50, 0));
    EXPECT_EQ(lines[2]->color, animation->removeColor);
    EXPECT_EQ(lines[0]->value->Text(), "Wild goose");
    Pilot::Wait(0.5F);
    EXPECT_NEAR(lines[0]->node()->LocalPosition().y, 50, 5);
    EXPECT_NEAR(lines[2]->node()->LocalPosition().y, -50 + 10, 5);
    Pilot::Wait(0.6F);
    EXPECT_EQ(animation->Playing(), 2);
    Pilot::Wait(0.4F);
    EXPECT_EQ(animation->Playing(), 0);

    animation->Play({"Formation_Tiger wing_Add"});
    animation->Play({});
    EXPECT_EQ(animation->Playing(), 0);
}

TEST_F(DrillGroundTeams, AChangeOfFormationIsAnnouncedWithTheBondsAndTraitsThatStand) {
    const Ref<ArmyFormation> team = EditFirstTeam();
    Drill().AddPoint(HeroOf(1003), 2003);
    team->Edit(*HeroOf(1003), 101, 100);
    Drill().AddPoint(HeroOf(1004), 0);
    team->Edit(*HeroOf(1004), 301, 100);
    const Ref<FomationDefine> row = team->FormationEffect();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->id, 51);
    const Handle<EffectChangeAnimation> animation =
        Build(R"(<Node class="EffectChangeAnimation" item="#line">
                   <Node name="line" class="EffectChangeItem" add="Image" background="#"
                         desc="#desc" value="#value" active="false">
                     <Label name="desc"/><Label name="value"/>
                   </Node>
                 </Node>)")
            ->GetComponent<EffectChangeAnimation>();
    UIUtils::ShowEffectChange(animation, {1003, 1004}, ArmyFormationExtend::GetSoldiers(*team));
    const List<Handle<EffectChangeItem>> lines =
        animation->node()->Find("Root")->GetComponentsInChildren<EffectChangeItem>();
    ASSERT_FALSE(lines.IsEmpty());
    EXPECT_EQ(lines[0]->desc->Text(), "Formation");
    EXPECT_EQ(lines[0]->value->Text(), "Wild-goose array Troop attack <color=#00FF00>9%</color>");
    EXPECT_TRUE(lines.All(
        [&](const Handle<EffectChangeItem>& line) { return line->color == animation->addColor; }));

    // The panel of the team's bonuses names the formation of the team being edited.
    UIUtils::OpenTeamBuffWindow({1003, 1004}, true, false, false);
    Pilot::Expect(
        R"(TipPanelColorWindow/~"Blades hold the front while the archers shoot over them")");
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

struct MarchingOut : StageTest {
    Handle<TrainSoldierGenerator> generator = Build(R"(
        <Node class="TrainSoldierGenerator" posId="103" citySoldier="#walker">
          <Node name="path"><Node pos="0 0 0"/><Node pos="2 0 0"/></Node>
          <Node name="walker" class="CitySoldier" path="#path" model="#figure" moveSpeed="4"
                active="false">
            <Node name="figure" class="CharacterContainer"/>
          </Node>
        </Node>)")
                                                  ->GetComponent<TrainSoldierGenerator>();

    // In the city's units, out of the canvas.
    MarchingOut() {
        generator->node()->SetParent(nullptr, false);
        generator->node()->SetLocalScale(Vector3(1));
    }

    List<Handle<CitySoldier>> Walking() const {
        return generator->node()->GetComponentsInChildren<CitySoldier>();
    }
};

TEST_F(MarchingOut, ABatchSendsThreeFiguresASecondApartWhoVanishAtThePathsEnd) {
    generator->Generate("soldier_1_1_low");
    ASSERT_EQ(Walking().Count(), 1);
    Pilot::Wait(0.2F);
    EXPECT_GT(Walking().First()->node()->Position().x, 0.3F);
    // A second batch joins the sending that runs, with its figures.
    generator->Generate("soldier_3_1_low");
    EXPECT_EQ(generator->Count(), 6);
    Pilot::Wait(0.9F);
    EXPECT_EQ(Walking().Count(), 1) << "the first has arrived and the second set out";
    EXPECT_EQ(Walking().First()->model->GetComponent<CharacterContainer>()->ModelName,
              "soldier_1_1_low");
    Pilot::Wait(5.2F);
    EXPECT_FALSE(generator->Executing());
    Pilot::Wait(1);
    EXPECT_TRUE(Walking().IsEmpty());
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

TEST_F(DrillGroundWindows, AMarchOfADisloyalHeroIsAskedForAndARefusalPicksNothing) {
    // Wei Yan's loyalty is 40.
    Push(wire::SC_ArmyInfoOne{.armyInfoOne = Record(1, {Group(0, 1008, 101, 100)})});
    List<int> picked;
    const auto pick = [&] {
        const Handle<DrillGroundWindow> window = Open();
        window->InitDefaultFight({window, [&](int id) { picked.Add(id); }}, {}, false, true);
        Pilot::Expect("~\"March\"");
        window->OnClick_SaveFormationConfig();
        Pilot::Expect("MsgWindow/~\"Wei Yan\"");
    };
    pick();
    Pilot::Tap(R"(MsgWindow/"Cancel")");
    Pilot::Step(5);
    EXPECT_TRUE(picked.IsEmpty());
    pick();
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    EXPECT_EQ(picked, List<int>({1}));
}

TEST_F(DrillGroundWindows, ARefillSavesTheEditsAndTopsTheHeroesUp) {
    const Handle<DrillGroundWindow> window = Open();
    Pilot::Await(window->InitDefaultIdle());
    Drill().AddPoint(window->GetHeroById(1003), 2003);
    Drill().GetSelectTeam()->Edit(*window->GetHeroById(1003), 101, 100);
    window->OnClick_OneKeyOperation(3);
    Pilot::WaitUntil(
        [&] {
            const Ref<ArmyFormation> team = Drill().GetTeams(TeamType::Regular).First();
            return team->CheckIsSave() && team->baseData->armyInfo.First()->soldNum > 100 &&
                   !Pool().Exists([](const IntPair& p) { return p.x == 101; });
        },
        "the refill, and the pool without the blades that went");
    // All 1200 recruits of the city, which his troop size takes in full.
    EXPECT_EQ(Drill().GetTeams(TeamType::Regular).First()->baseData->armyInfo.First()->soldNum,
              1200);
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

TEST_F(DrillGroundWindows, ATabSwitchesTheTeamAskingFirstWhenItsEditsWouldBeLost) {
    Push(wire::SC_ArmyNum{.attNum = 3, .defNum = 1});
    const Handle<DrillGroundWindow> window = Open();
    Pilot::Await(window->InitDefaultIdle());
    Pilot::Tap(R"(DrillGroundWindow/tab1)");
    EXPECT_EQ(Drill().CurTeamIndex, 1);
    Drill().AddPoint(window->GetHeroById(1004), 0);
    Pilot::Tap(R"(DrillGroundWindow/tab2)");
    Pilot::Tap(R"(MsgWindow/"Cancel")");
    EXPECT_EQ(Drill().CurTeamIndex, 1);
    EXPECT_TRUE(Drill().GetSelectTeam()->Contain(1004));
    Pilot::Tap(R"(DrillGroundWindow/tab2)");
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    EXPECT_EQ(Drill().CurTeamIndex, 2);
    EXPECT_FALSE(Drill().GetTeams(TeamType::Regular)[1]->Contain(1004));
    // The fourth army is not the lord's yet.
    Pilot::Expect("DrillGroundWindow/lock3");
    Pilot::Tap(R"(DrillGroundWindow/lock3)");
    EXPECT_EQ(Drill().CurTeamIndex, 2);
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

// A reopened window starts on the first team, and its tab says so.
TEST_F(DrillGroundWindows, AReopenedWindowShowsTheTabOfTheTeamItShows) {
    Push(wire::SC_ArmyNum{.attNum = 3, .defNum = 1});
    Handle<DrillGroundWindow> window = Open();
    Pilot::Await(window->InitDefaultIdle());
    Pilot::Tap(R"(DrillGroundWindow/tab2)");
    EXPECT_EQ(Drill().CurTeamIndex, 2);
    window->OnClick_CloseWindow();
    Pilot::Step(2);
    window = Open();
    Pilot::Await(window->InitDefaultIdle());
    Pilot::Step(2);
    EXPECT_EQ(Drill().CurTeamIndex, 0);
    EXPECT_EQ(window->_formation->CurSelectToggle(), 0);
    EXPECT_TRUE(window->_formation->_toggles[0]->IsOn());
    EXPECT_FALSE(window->_formation->_toggles[2]->IsOn());
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

// The garrison's editor looks the same whatever the window showed before it.
TEST_F(DrillGroundWindows, TheGarrisonKeepsItsTabsAndOneKeysAfterOtherUses) {
    Push(wire::SC_ArmyNum{.attNum = 3, .defNum = 1});
    Handle<DrillGroundWindow> window = Open();
    Pilot::Await(window->InitDefaultIdle());
    window->OnClick_CloseWindow();
    Pilot::Step(2);
    Push(wire::SC_WallArmyInfoHelp{
        .helps = {Share(wire::OtherArmyInfo{
            .name = "Sun Quan", .armyInfoOne = Record(2, {Group(0, 1011, 401, 50)})})}});
    Pilot::Expect("DrillGroundWindow/~\"Sun Quan\"");
    UIManager::Instance().FindWindow<DrillGroundWindow>()->OnClick_CloseWindow();
    Pilot::Step(2);

    window = Open();
    const Ref<DrillGroundData> data = New<DrillGroundData>();
    data->teamType = TeamType::Garrison;
    Pilot::Await(window->Init(data, TeamMode::Multi));
    for (const Handle<Toggle>& tab : window->_formation->_toggles) {
        EXPECT_TRUE(tab->node()->ActiveInHierarchy());
    }
    for (const Handle<Node>& lock : window->_formation->_locks) {
        EXPECT_FALSE(lock->ActiveSelf());
    }
    EXPECT_TRUE(window->_onekeyOperation->ActiveInHierarchy());
}

// A garrison of the server's may name a hero or a soldier that no table knows, or a place off the
// grid. The drill ground says so once and opens on the rest: such a hero is not shown, such
// soldiers add no power and no load, and the team is kept as it came.
TEST_F(DrillGroundWindows, WhatNoTableKnowsIsLeftOutOfAGarrisonAndSaidOnce) {
    struct Case {
        Ref<GroupInfo> group;
        std::string error;
        List<int> shown;
        // The group as the power and the load count it.
        Ref<GroupInfo> counted;
    };
    const Case cases[] = {
        {Group(0, -3), "a hero that no table knows: -3", {1003}, Group(0, -3)},
        {Group(0, 1004, -1, 10), "a soldier that no table knows: -1", {1003, 1004}, Group(0, 1004)},
        {Group(0, 1004, 2, 10), "a soldier that no table knows: 2", {1003, 1004}, Group(0, 1004)},
        {Group(146420, 1004, 101, 10),
         "a hero at a place off the drill ground: 146420",
         {1003},
         Group(146420, 1004, 101, 10)},
        {Group(-1, 1004), "a hero at a place off the drill ground: -1", {1003}, Group(-1, 1004)},
    };
    TestLog::AllowErrors();
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.error);
        const int before = static_cast<int>(TestLog::Lines(LogLevel::Error).Count());
        const Ref<GroupInfo> good = Group(2002, 1003, 101, 10);
        Push(wire::SC_WallArmyInfo{.armyWall = {Record(11, {good, bad.group})}});
        const Handle<DrillGroundWindow> window =
            UIManager::Instance().FindWindow<DrillGroundWindow>();
        ASSERT_TRUE(window);
        Pilot::Wait(0.5F);

        const List<std::string> errors = TestLog::Lines(LogLevel::Error);
        EXPECT_EQ(errors.GetRange(before, errors.Count() - before),
                  List<std::string>{"The server sent " + bad.error});
        EXPECT_FALSE(TestLog::Has(LogLevel::Warning, "字典里找不到Key"));
        EXPECT_EQ(
            window->_formation->node()->GetComponentsInChildren<DrillGroundGeneralItem>().Select(
                [](const Handle<DrillGroundGeneralItem>& cell) { return cell->heroData->Id(); }),
            bad.shown);
        const Ref<ArmyFormation> team = Drill().GetSelectTeam();
        EXPECT_EQ(team->GetTeamData()->armyInfo.Count(), 2);
        const ArmyFormation counted(Record(11, {good, bad.counted}), Drill().soldiers);
        EXPECT_EQ(window->_formation->_power->Text(), counted.ActualPower());
        EXPECT_EQ(window->_formation->_weight->Text(), std::to_string(counted.SpaceSize()));
        UIManager::Instance().FinishWindow<WallArmyWindow>();
        UIManager::Instance().FinishWindow<DrillGroundWindow>();
        Pilot::Step(2);
    }
}

// Other lords' armies come without call data: closing them runs nothing of the last opener's.
TEST_F(DrillGroundWindows, ClosingTheAlliesRunsNoCancelOfAnEarlierOpener) {
    int cancels = 0;
    const Handle<DrillGroundWindow> window = Open();
    const Ref<DrillGroundData> data = New<DrillGroundData>();
    data->teamType = TeamType::Garrison;
    data->cancel = {window, [&](const Ref<ArmyFormation>&) { ++cancels; }};
    Pilot::Await(window->Init(data, TeamMode::Multi));
    window->OnClick_CloseWindow();
    Pilot::Step(2);
    EXPECT_EQ(cancels, 1);
    Push(wire::SC_WallArmyInfoHelp{
        .helps = {Share(wire::OtherArmyInfo{
            .name = "Sun Quan", .armyInfoOne = Record(2, {Group(0, 1011, 401, 50)})})}});
    const Handle<DrillGroundWindow> allies = UIManager::Instance().FindWindow<DrillGroundWindow>();
    ASSERT_TRUE(allies);
    EXPECT_FALSE(allies->CallData());
    // Nor do they take touches.
    Pilot::Step(2);
    EXPECT_TRUE(allies->armyRayCaster->ActiveSelf());
    allies->OnClick_CloseWindow();
    Pilot::Step(2);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(UIManager::Instance().FindWindow<DrillGroundWindow>());
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

// The list leads with the team, then the heroes by their state, idle first, each state by grade; on
// a mirror every hero counts as idle, and the player's own heroes keep their states.
TEST_F(DrillGroundWindows, TheListLeadsWithTheTeamThenGoesByStateAndAMirrorCountsAllIdle) {
    const auto busy = [](const Ref<Hero>& hero) {
        return hero->dynamicData()->state != HeroState::Idle;
    };
    const auto grade = [](const Ref<Hero>& hero) { return hero->staticData()->grade; };
    const Handle<DrillGroundWindow> window = Open();
    Pilot::Await(window->InitDefaultIdle());
    Drill().AddPoint(window->GetHeroById(1008), 0);
    Drill().AddPoint(window->GetHeroById(1003), 2003);
    Drill().UpdateFormationShow();
    const List<Ref<Hero>> listed = window->Heroes();
    ASSERT_GE(listed.Count(), 5);
    EXPECT_EQ(listed[0]->Id(), 1008);
    EXPECT_EQ(listed[1]->Id(), 1003);
    EXPECT_EQ(listed[0]->StatusType(), HeroState::JoinWar);
    EXPECT_EQ(listed[2]->StatusType(), HeroState::Idle);
    ASSERT_TRUE(listed.Exists(busy));
    const auto state = [](const Ref<Hero>& hero) { return hero->dynamicData()->state; };
    for (int i = 3; i < listed.Count(); ++i) {
        EXPECT_LE(state(listed[i - 1]), state(listed[i])) << listed[i]->Id();
        if (state(listed[i - 1]) == state(listed[i])) {
            EXPECT_GE(grade(listed[i - 1]), grade(listed[i])) << listed[i]->Id();
        }
    }
    window->OnClick_CloseWindow();
    Pilot::Step(2);

    const Handle<DrillGroundWindow> mirror = Open();
    const Ref<DrillGroundData> data = New<DrillGroundData>();
    data->mirrorData = true;
    data->teamType = TeamType::Regular;
    Pilot::Await(mirror->Init(data, TeamMode::Multi));
    EXPECT_FALSE(mirror->Heroes().Exists(busy));
    for (int i = 1; i < mirror->Heroes().Count(); ++i) {
        EXPECT_GE(grade(mirror->Heroes()[i - 1]), grade(mirror->Heroes()[i]));
    }
    EXPECT_TRUE(Manager<HeroTrainManager>().heroList.Exists(busy));
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

// Back from the soldier editor, the ground takes touches again, but not during the tutorial.
TEST_F(DrillGroundWindows, BackFromTheEditorTheGroundTakesTouchesOnceTheTutorialIsOver) {
    Enter<PlayerManager, SoldierManager, BuildingManager, HeroTrainManager, DrillGroundManager,
          FuncQueueManager, GuideManager>();
    Manager<GuideManager>().mustId = 0;
    const Handle<DrillGroundWindow> window = Open();
    Pilot::Await(window->InitDefaultIdle());
    Drill().AddPoint(window->GetHeroById(1003), 2003);
    const auto editAndClose = [&] {
        window->OnClick_OpenUnitEdit(window->GetHeroById(1003));
        EXPECT_TRUE(window->armyRayCaster->ActiveSelf());
        UIManager::Instance().FindWindow<GeneralEdit>()->OnClick_Close();
        Pilot::Step(2);
        return window->armyRayCaster->ActiveSelf();
    };
    EXPECT_TRUE(editAndClose());
    Manager<GuideManager>().mustId = GuideMilestone::End;
    EXPECT_FALSE(editAndClose());
}

// A step of the tutorial keeps the ground's figures from touches; without the window it does
// nothing.
TEST_F(DrillGroundWindows, TheTutorialKeepsTheFiguresFromTouches) {
    UIUtils::CloseDrillWindowRayCaster();
    const Handle<DrillGroundWindow> window = Open();
    Pilot::Await(window->InitDefaultIdle());
    window->SetArmyRay(true);
    ASSERT_FALSE(window->armyRayCaster->ActiveSelf());
    UIUtils::CloseDrillWindowRayCaster();
    EXPECT_TRUE(window->armyRayCaster->ActiveSelf());
}

}  // namespace
}  // namespace r47
