// Every scene that a battle can be entered from comes back whole once the battle is left, by the
// tap after its end or by leaving it before: the windows that stood there stand again, and the back
// key still leads on from there. A record that the server gives to watch plays from wherever the
// player is, so the three-camp war's map and the harem's house are among them.
#include "app/scene_director.h"
#include "engine/scene/scenes.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/campaign/scenario_battle_manager.h"
#include "game/vantor/vantor_manager.h"
#include "net/wire/battle.h"
#include "tests/support/client/client_test.h"
#include "tests/support/game/battles.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/waiting_view.h"
#include "ui/framework/window_base.h"

namespace r47 {
namespace {

using SceneId = SceneDirector::SceneId;

enum class Leave { TapAfterTheEnd, StopWatching };

// The windows shown now, by name.
List<std::string> ShownWindows() {
    List<std::string> names;
    for (const Handle<WindowBase>& window : Scenes::FindComponents<WindowBase>()) {
        if (window->node()->ActiveInHierarchy() && !names.Contains(window->WinName())) {
            names.Add(window->WinName());
        }
    }
    names.Sort();
    return names;
}

// What a player sees and where a back key takes him: the scene, the top window and the windows.
std::string Screen() {
    const Handle<WindowBase> top = UIManager::Instance().ReturnPeekWin();
    return Format("{0}, top {1}: {2}",
                  AC_Scenes::ToStringQuick(SceneDirector::Instance().CurrentScene()),
                  top ? top->WinName() : "none", Join(", ", ShownWindows()));
}

// A short battle of one general on each side, as a report's replay or a watched battle plays it.
Ref<wire::BattleRecord> ShortBattle() {
    const sandbox::GeneratedBattle battle = OneGeneralOnEachSide();
    return Share(wire::BattleRecord{.initData = battle.init,
                                    .ticks = battle.ticks,
                                    .end = Share(wire::FightEnd{.win = battle.winner}),
                                    .battleType = 1});
}

struct BattleReturn : ClientTest, testing::WithParamInterface<std::tuple<SceneId, Leave>> {
    // Into the scene as a player goes there, from the city.
    static void EnterTheScene(SceneId scene) {
        EnterCity();
        Pilot::Wait(1);
        switch (scene) {
        case SceneId::WorldMap:
            EnterWorldMap();
            break;
        case SceneId::PlotFightScene: {
            // A scenario started with one army, as its windows start it, its opening talk read.
            ScenarioBattleManager& scenarios = Manager<ScenarioBattleManager>();
            const List<Ref<wire::PlotFightHeroInfo>> army = {
                Share(wire::PlotFightHeroInfo{.heroId = 1003, .soldId = 102})};
            ASSERT_TRUE(Pilot::Await(scenarios.Send_CS_PlotFightStart(1, 1, army)));
            Pilot::Await(ScenarioBattleManager::LoadSceneAndStart(scenarios.fightData().define));
            Pilot::Expect("ScenarioBattleMain/team1");
            for (int line = 0; line < 10 && !Select("DialogWindow/tapArea").IsEmpty(); ++line) {
                Pilot::Tap("DialogWindow/tapArea");
            }
            break;
        }
        case SceneId::VantorWarMap:
            Pilot::Await(Manager<VantorManager>().EnterVantorScene());
            break;
        case SceneId::Harem_6:
            Pilot::Tap("129_1024_Harem");
            Pilot::Step(2);
            Pilot::Tap("menu/slot0");
            Pilot::Wait(2);
            break;
        default:
            break;
        }
        Pilot::Wait(1);
        ASSERT_EQ(SceneDirector::Instance().CurrentScene(), scene);
    }

    // The battle played and left as the player leaves it.
    static void PlayAndLeave(Leave leave) {
        battle::GameplayController::PlayRecord(ShortBattle());
        Pilot::WaitUntil([] { return static_cast<bool>(battle::GameplayController::Instance()); },
                         "the battle's scene", 30);
        if (leave == Leave::TapAfterTheEnd) {
            Pilot::WaitUntil([] { return !Select("GameEndWindow/tap").IsEmpty(); },
                             "the battle's end", 120);
            Pilot::Wait(1);
            Pilot::Tap("GameEndWindow");
        } else {
            Pilot::Wait(2);
            Pilot::Back();
            Pilot::Tap("MsgWindow/ConfirmBtn");
        }
        SceneDirector& director = SceneDirector::Instance();
        Pilot::WaitUntil([&] { return !director.IsInGameplayScene() && !director.IsLoading(); },
                         "the way back", 60);
        Pilot::Wait(2);
    }
};

TEST_P(BattleReturn, TheSceneComesBackWithItsWindowsAndABackKeyThatLeadsOn) {
    const auto [scene, leave] = GetParam();
    EnterTheScene(scene);
    if (HasFatalFailure()) {
        return;
    }
    const List<std::string> before = ShownWindows();
    ASSERT_FALSE(before.IsEmpty()) << Screen();

    PlayAndLeave(leave);

    EXPECT_EQ(SceneDirector::Instance().CurrentScene(), scene) << Screen();
    for (const std::string& window : before) {
        EXPECT_TRUE(ShownWindows().Contains(window)) << window << " is gone: " << Screen();
    }
    // The back key asks whether to leave, or leaves: the screen changes.
    const std::string backFrom = Screen();
    Pilot::Back();
    Pilot::Wait(1);
    EXPECT_NE(Screen(), backFrom) << "the back key leads nowhere";
}

std::string Named(const testing::TestParamInfo<std::tuple<SceneId, Leave>>& info) {
    const auto [scene, leave] = info.param;
    return Format("{0}_{1}", AC_Scenes::ToStringQuick(scene),
                  leave == Leave::TapAfterTheEnd ? "TapAfterTheEnd" : "StopWatching");
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, BattleReturn,
    testing::Combine(testing::Values(SceneId::MyCity, SceneId::WorldMap, SceneId::PlotFightScene,
                                     SceneId::VantorWarMap, SceneId::Harem_6),
                     testing::Values(Leave::TapAfterTheEnd, Leave::StopWatching)),
    Named);

}  // namespace
}  // namespace r47
