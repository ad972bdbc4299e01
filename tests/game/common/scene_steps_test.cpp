/*
 * Checks that a switch of scene runs the registered steps in order, that ties between steps are
 * refused, and which pictures stay on the card from one scene to the next. The steps below are
 * registered outside any test and write through the heard pointer, which the fixture aims at its
 * own log and clears again. They play only once PlaySceneSteps has been called on the director, so
 * a test calls it before the switch it wants to watch.
 */
#include "app/scene_director.h"
#include "app/scene_signals.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/wait.h"
#include "game/common/army/hospital_manager.h"
#include "game/common/army/science_manager.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

using Scene = AC_Scenes::Items;

// A feature of the test's own, with steps in the scene of the formation's ground, to which no
// feature of the game switches. They tell what they did, and in which scene, while a test listens.
List<std::string>* heard = nullptr;

// The scene is read at the moment of the call, so a line shows whether a step ran before or after
// the switch.
void Hear(std::string_view what) {
    if (heard) {
        heard->Add(Format("{0} in {1}", what,
                          AC_Scenes::ToStringQuick(SceneDirector::Instance().CurrentScene())));
    }
}

bool IsGround(Scene scene) { return scene == Scene::buzhenBG4; }

// Registered out of their order.
R47_SCENE_ENTER(buzhenBG4, 20) {
    Hear("enter 20");
    co_return;
}

// Waits a frame between its two lines, so the log would show it if a later step began before this
// one had finished.
R47_SCENE_ENTER(buzhenBG4, 10) {
    Hear("enter 10");
    co_await Wait::NextFrame();
    Hear("enter 10 a frame later");
}

// Takes its scenes from IsGround, not by name, and still has to fall between the 10 and the 20 of
// the named ones.
R47_SCENES_ENTER(IsGround, 15) {
    Hear("enter 15 of a class");
    co_return;
}

R47_SCENE_EXIT(buzhenBG4, 10) {
    Hear("exit 10");
    co_return;
}

R47_BACK_FROM_BATTLE(1002) {
    Hear("back 1002");
    co_return;
}

R47_BACK_FROM_BATTLE(1001) {
    Hear("back 1001");
    co_return;
}

struct SceneStepsTest : GameTest {
    SceneStepsTest() {
        Enter<PlayerManager, SoldierManager, BuildingManager, GuideManager, HospitalManager,
              WarningTowerManager, FuncQueueManager, ScienceManager, SoldierCampManager>();
        heard = &log;
    }
    // The registered steps outlive the fixture, so the pointer must not be left on its dying log.
    ~SceneStepsTest() override { heard = nullptr; }

    static SceneDirector& Director() { return SceneDirector::Instance(); }

    List<std::string> log;
};

TEST_F(SceneStepsTest, ASceneIsEnteredAndLeftWithItsStepsInOrderWhileTheSceneLeftIsCurrent) {
    Director().PlaySceneSteps();
    Pilot::Await(Director().EnterScene(Scene::buzhenBG4, false));
    Pilot::Await(Director().EnterScene(Scene::MyCity, false));

    // The enter lines name GameStart and the exit line buzhenBG4: the scene being left stays
    // current while the steps run. The orders come out as 10, 15, 20, although 20 was registered
    // first.
    EXPECT_EQ(log,
              List<std::string>({"enter 10 in GameStart", "enter 10 a frame later in GameStart",
                                 "enter 15 of a class in GameStart", "enter 20 in GameStart",
                                 "exit 10 in buzhenBG4"}));
    EXPECT_EQ(Director().CurrentScene(), Scene::MyCity);
}

TEST_F(SceneStepsTest, TheWayBackFromABattleRunsTheRegisteredReopenersOnceTheSceneIsEntered) {
    Director().PlaySceneSteps();
    Pilot::Await(Director().EnterScene(Scene::MyCity, false));
    log.Clear();
    Director().SceneBeforeBattle = Scene::buzhenBG4;
    signals::backFromBattle.Listen(Unowned([] { Hear("the way back is told"); }));

    Pilot::Await(Director().BackSceneBeforeBattleWithWait());

    // Enter steps still see the city being left, while the reopeners and the signal already see
    // the scene entered. Reopeners run by rising number, and the signal comes last, so its
    // listener finds them done.
    EXPECT_EQ(log, List<std::string>({"enter 10 in MyCity", "enter 10 a frame later in MyCity",
                                      "enter 15 of a class in MyCity", "enter 20 in MyCity",
                                      "back 1001 in buzhenBG4", "back 1002 in buzhenBG4",
                                      "the way back is told in buzhenBG4"}));
}

TEST_F(SceneStepsTest, UntilTheClientPlaysThemASwitchRunsNoStep) {
    Pilot::Await(Director().EnterScene(Scene::buzhenBG4, false));
    Director().SceneBeforeBattle = Scene::MyCity;
    Pilot::Await(Director().BackSceneBeforeBattleWithWait());

    // No enter step, exit step or reopener is logged, yet both switches take place.
    EXPECT_TRUE(log.IsEmpty()) << log.Count();
    EXPECT_EQ(Director().CurrentScene(), Scene::MyCity);
}

// The pictures of the sprites that the scenes' nodes show now.
List<Handle<Texture>> PicturesShown() {
    List<Handle<Texture>> pictures;
    for (const Handle<Node>& root : Scenes::Roots()) {
        for (const Handle<SpriteRenderer>& sprite :
             root->GetComponentsInChildren<SpriteRenderer>()) {
            // A renderer may have no sprite. Textures that cannot be read again are left out,
            // since the test expects its pictures to leave the card and come back. One shared by
            // several sprites is listed once, so that the counts hold.
            if (sprite->sprite && sprite->sprite->texture->CanReadAgain() &&
                !pictures.Contains(sprite->sprite->texture.Get())) {
                pictures.Add(sprite->sprite->texture.Get());
            }
        }
    }
    return pictures;
}

TEST_F(SceneStepsTest, ThePicturesOnlyTheSceneLeftDrewLeaveTheCardWithTheNextScenesFirstFrame) {
    const GlStore& store = GlDevice::Get().Store();
    // Asks the store afresh at each call. The handle is tested first, because the list is kept
    // across scene switches and the store takes a reference to a texture.
    const auto onCard = [&](const Handle<Texture>& texture) {
        return texture && store.IsCurrent(*texture);
    };
    Pilot::Await(Director().EnterScene(Scene::MyCity, false));
    // Drawing a frame brings the pictures onto the card and, after a switch, lets go of those no
    // longer drawn.
    Rendering::Capture();
    // The city's pictures stay loaded for the way back, and well within the card's budget.
    const List<Handle<Texture>> city = PicturesShown();
    ASSERT_GT(city.Count(), 5);
    ASSERT_EQ(city.Count(onCard), city.Count());

    // Of them only the page of buildings stays, which the drill ground's scene draws as well.
    Pilot::Await(Director().EnterScene(Scene::buzhenBG4, false));
    Rendering::Capture();
    const auto namesOnCard = [&] {
        return city.Where(onCard).Select(
            [](const Handle<Texture>& texture) { return texture->name; });
    };
    EXPECT_EQ(namesOnCard(), List<std::string>({"citybuild_atlas_1"}));

    // Read again from their files when the city is drawn again.
    Pilot::Await(Director().EnterScene(Scene::MyCity, false));
    Rendering::Capture();
    EXPECT_EQ(city.Count(onCard), city.Count());
}

// Turns a refusal into its text for the matchers; an empty text means that no Error was thrown.
// Other exceptions pass through.
std::string Refusal(const Action<>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "";
}

Task<> Nothing() { co_return; }

TEST(SceneSteps, TwoStepsOfOneSceneMomentAndOrderAreRefused) {
    // The city's window takes the first place on entering the city.
    EXPECT_THAT(Refusal(Unowned([] {
                    SceneSteps::Add({.scenes = {.scene = Scene::MyCity},
                                     .order = 10,
                                     .run = Nothing,
                                     .file = "other.cpp",
                                     .line = 7});
                })),
                testing::AllOf(testing::HasSubstr("entering"), testing::HasSubstr("order 10"),
                               testing::HasSubstr("main_city_scene.cpp"),
                               testing::HasSubstr("other.cpp:7")));

    // A class of scenes meets a single scene's step only in the scenes that it takes.
    const List<SceneStep> steps{
        {.scenes = {.matches = IsGround}, .order = 5, .run = Nothing, .file = "class.cpp"},
        {.scenes = {.scene = Scene::buzhenBG4}, .order = 5, .run = Nothing, .file = "one.cpp"},
        {.scenes = {.scene = Scene::WorldMap}, .order = 1, .run = Nothing, .file = "map.cpp"},
        {.scenes = {.scene = Scene::WorldMap},
         .moment = SceneMoment::Exit,
         .order = 0,
         .run = Nothing,
         .file = "leave.cpp"},
        {.scenes = {.matches = SceneSteps::AnyScene},
         .order = 9,
         .run = Nothing,
         .file = "any.cpp"},
    };
    // Both take order 5 on entering this ground, one by its class and one by name. The step for
    // any scene applies here too, but with order 9 it meets neither.
    EXPECT_THAT(Refusal(Unowned([&] {
                    SceneSteps::InOrder(steps.Span(), Scene::buzhenBG4, SceneMoment::Enter);
                })),
                testing::AllOf(testing::HasSubstr("buzhenBG4"), testing::HasSubstr("class.cpp"),
                               testing::HasSubstr("one.cpp")));
    // The exit step belongs to another moment and IsGround does not take this scene, which leaves
    // orders 1 and 9.
    EXPECT_EQ(SceneSteps::InOrder(steps.Span(), Scene::WorldMap, SceneMoment::Enter)
                  .Select([](const SceneStep& step) { return std::string(step.file); }),
              List<std::string>({"map.cpp", "any.cpp"}));

    // The client's start looks for such ties in every scene of the catalogue.
    EXPECT_THAT(Refusal(Unowned([&] { SceneSteps::RefuseTies(steps.Span()); })),
                testing::HasSubstr("one.cpp"));
    // Without one.cpp, order 5 has a single holder, so the same list passes. The std::string on
    // one side makes this a comparison of text.
    const List<SceneStep> untied =
        steps.Where([](const SceneStep& step) { return step.file != std::string("one.cpp"); });
    EXPECT_EQ(Refusal(Unowned([&] { SceneSteps::RefuseTies(untied.Span()); })), "");
    EXPECT_EQ(Refusal(Unowned([] { SceneSteps::RefuseTies(); })), "");
}

}  // namespace
}  // namespace r47
