// The war map's pieces that decide what the player sees: which timed state a city's label shows,
// the buttons of each city's menu, and where the camera may stand.
#include "catalog/ac_ui.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/camera.h"
#include "game/vantor/camera_drag_ctrl.h"
#include "game/vantor/vantor_manager.h"
#include "game/vantor/war_map_city_state.h"
#include "game/vantor/war_map_menu_operation.h"
#include "game/vantor/war_map_scene.h"
#include "net/server_connector.h"
#include "tests/support/config/test_tables.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {
namespace {

using CityState = WarMapCityState::CityState;

// The ends that lie ahead in these tests are this reading plus an offset in milliseconds, so Now()
// + 2000 ends two seconds from here.
std::int64_t Now() { return ServerConnector::GameSvrTime().ClientTimeMillisecond(); }

struct WarMapLabel : GameTest {
    WarMapLabel() {
        Enter<VantorManager>();
        label = AC_UI::GetAssetFromUI<Node>("WarMapCityUI", UICanvasRoot::Instance()->StaticUI);
        state = label->GetComponentInChildren<WarMapCityState>();
    }

    Handle<Node> label;
    Handle<WarMapCityState> state;
};

// Several states are set at once and one must win. Each of the first six rows drops the winner of
// the row before, which spells out the order Occupy, Box, OwnerBox, Gather, Supply, Defend. Defend
// is set with -1 and still shows, so for it a negative end is not read as a time gone by.
TEST_F(WarMapLabel, ATakingHidesEveryOtherStateAndTimedStatesHideTheArmysMark) {
    ASSERT_TRUE(state);
    const std::int64_t later = Now() + 60'000;
    struct Case {
        List<std::pair<CityState, std::int64_t>> set;
        CityState shown;
    };
    for (const auto& [set, shown] : List<Case>{
             {{{CityState::Occupy, later}, {CityState::Box, later}, {CityState::OwnerBox, later}},
              CityState::Occupy},
             {{{CityState::Box, later}, {CityState::OwnerBox, later}, {CityState::Gather, later}},
              CityState::Box},
             {{{CityState::OwnerBox, later}, {CityState::Gather, later}}, CityState::OwnerBox},
             {{{CityState::Gather, later}, {CityState::Supply, later}, {CityState::Defend, -1}},
              CityState::Gather},
             {{{CityState::Supply, later}, {CityState::Defend, -1}}, CityState::Supply},
             {{{CityState::Defend, -1}}, CityState::Defend},
             // Ends not after now are off.
             {{{CityState::Occupy, Now()}, {CityState::Box, 0}}, CityState::None},
         }) {
        // One component serves all the rows, so what the row before set has to be turned off with
        // an end of 0. Otherwise the Occupy of the first row would still win in the second.
        for (const CityState each : {CityState::OwnerBox, CityState::Box, CityState::Occupy,
                                     CityState::Gather, CityState::Supply, CityState::Defend}) {
            state->SetState(each, 0);
        }
        for (const auto& [which, end] : set) {
            state->SetState(which, end);
        }
        // No frame is stepped since the last SetState, so the checks hold SetState itself to
        // updating curState and the nodes.
        EXPECT_EQ(state->curState, shown) << static_cast<int>(shown);
        // The bar belongs to the taking, the gathering and the supply. The two box states are
        // timed as well but show the box instead, and None hides bar, box and mark alike.
        EXPECT_EQ(state->slider->ActiveSelf(), shown == CityState::Occupy ||
                                                   shown == CityState::Gather ||
                                                   shown == CityState::Supply);
        EXPECT_EQ(state->army->ActiveSelf(), shown == CityState::Defend);
        EXPECT_EQ(state->box->ActiveSelf(),
                  shown == CityState::Box || shown == CityState::OwnerBox);
    }
}

// The mark's four seconds run from the moment it shows, not from its SetState. The gathering ends
// at 2 s, so the mark is up at 2.5 s and at 5.5 s, and gone at 7 s. Counted from the call, it
// would have ended at 4 s.
TEST_F(WarMapLabel, TheArmysMarkShowsForFourSecondsAndComesOnceAGatheringEnds) {
    state->SetState(CityState::Gather, Now() + 2000);
    state->SetState(CityState::Defend, WarMapCityState::DefendMark);
    EXPECT_EQ(state->curState, CityState::Gather);
    Pilot::Wait(2.5F);
    EXPECT_EQ(state->curState, CityState::Defend);
    Pilot::Wait(3);
    EXPECT_EQ(state->curState, CityState::Defend);
    Pilot::Wait(1.5F);
    EXPECT_EQ(state->curState, CityState::None);
    // The mark is cleared, not just hidden: its end is back at 0, the value that means off.
    EXPECT_EQ(state->EndOf(CityState::Defend), 0);
}

TEST_F(WarMapLabel, TheBarFillsOverItsLengthAndATakingIsShortenedByItsArmies) {
    // A gathering fills over its last ten seconds, however long it lasts.
    state->SetState(CityState::Gather, Now() + 15'000);
    Pilot::Step();
    // Some 15 s are left, more than the ten the bar covers, so it has not begun to fill.
    EXPECT_EQ(state->sliderIcon->FillAmount(), 0);
    Pilot::Wait(10);
    // About 5 of the last 10 seconds remain, hence one half. The tolerance of 0.05 allows half a
    // second of drift.
    EXPECT_NEAR(state->sliderIcon->FillAmount(), 0.5F, 0.05F);
    // Each army taking the city takes half a second off its capture time.
    const Ref<HeroesWarCityDefine> row = TabtoyLoader::Config().HeroesWarCity[3];
    state->SetOccupyInfo(wire::HeroesWarCityInfo{.cityId = row->cityId, .zlarmyNum = 4});
    // Four armies at 500 ms each make the 2000 taken off, and captureTime is in seconds.
    EXPECT_EQ(state->maxTime, static_cast<float>(row->captureTime * 1000 - 2000));
    // So many that nothing is left: the bar stands full until the end.
    state->SetOccupyInfo(
        wire::HeroesWarCityInfo{.cityId = row->cityId, .zlarmyNum = row->captureTime * 2});
    // Armies numbering captureTime * 2, at 500 ms each, take off the whole captureTime * 1000, so
    // no length remains to measure a fill against.
    state->SetState(CityState::Occupy, Now() + 5000);
    Pilot::Step(2);
    EXPECT_EQ(state->curState, CityState::Occupy);
    EXPECT_EQ(state->sliderIcon->FillAmount(), 1);
    Pilot::Wait(6);
    EXPECT_NE(state->curState, CityState::Occupy);
}

TEST_F(WarMapLabel, EachKindOfCityAndItsOwnerHaveTheirMenu) {
    // A menu that is not found comes back as a null pointer and is turned into the list {-1},
    // which keeps it distinct from a menu that exists without buttons.
    const auto names = [](int menuId) {
        const List<MenuData>* buttons = WarMapMenuOperation::GetMenuOperationById(menuId);
        return buttons ? buttons->Select([](const MenuData& button) { return button.buttonNameId; })
                       : List<int>({-1});
    };
    // A town of the player's camp, of another's and of none; a capital of none.
    EXPECT_EQ(names(2), List<int>({206200, 206204, 206206, 206203, 206202}));
    EXPECT_EQ(names(1), List<int>({206200, 206201, 206202}));
    EXPECT_EQ(names(0), List<int>({206200, 206202}));
    EXPECT_EQ(names(3000), List<int>({206200, 206202}));
    EXPECT_EQ(names(4321), List<int>({-1}));
}

TEST_F(WarMapLabel, TheCameraKeepsToItsRangeWhichAWideScreenNarrows) {
    Pilot::Resize({1440, 720});
    const Handle<Node> rig = Node::Create("rig");
    // The rig stays inactive until the camera and the range are assigned, so that the controller
    // has both when it starts. The narrowed range is read only after the rig is activated.
    rig->SetActive(false);
    const Handle<Camera> camera = Node::Create("camera", rig)->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 9;
    const Handle<CameraDragCtrl> drag = rig->AddComponent<CameraDragCtrl>();
    drag->_camera = camera;
    drag->minPos = {-14, -9, 0};
    drag->maxPos = {14, 13, 0};
    rig->SetActive(true);
    // At 2:1 the range loses 9 * (2 - 16/9) = 2 units on each side.
    EXPECT_NEAR(drag->minPos.x, -12, 1e-3F);
    // Only x is narrowed; the upper y bound of 13 still holds in the check of the target below.
    EXPECT_NEAR(drag->maxPos.x, 12, 1e-3F);
    // Both coordinates lie outside the range, so each is clamped by itself: -40 to -12 and 40 to
    // 13.
    drag->GotoCity(-40, 40);
    Pilot::Step();
    EXPECT_NEAR(drag->target.x, -12, 1e-3F);
    EXPECT_NEAR(drag->target.y, 13, 1e-3F);
    // Back to 16:9, so that the wide screen does not carry over into later tests.
    Pilot::Resize({1280, 720});
}

// GetBoxSprite is static and reads the tables, so no label is needed here. The icon string holds
// type:name pairs; type 1 occurs twice and the later "chest" replaces "gift". Type 0 gets a fixed
// name that is not in the string, and a type without a pair gets an empty name.
TEST(WarMapBoxes, ThePublicBoxHasItsPictureAndACampBoxTheLastPairOfItsType) {
    ConfigFacade& tables = TestTables::Install();
    tables.HeroesWarConf.Add(Share(HeroesWarConfDefine{.ownerBoxIcon = "1:gift,2:gem,1:chest"}));
    EXPECT_EQ(WarMapCityState::GetBoxSprite(0), "TB0274_IconZhuangbei03");
    EXPECT_EQ(WarMapCityState::GetBoxSprite(1), "chest");
    EXPECT_EQ(WarMapCityState::GetBoxSprite(2), "gem");
    EXPECT_EQ(WarMapCityState::GetBoxSprite(3), "");
}

}  // namespace
}  // namespace r47
