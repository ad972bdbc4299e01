// The fast horse race against the sample account: two events wait on the roads of the city, at
// slots 0 and 3, and the race is open with the lord's horse at the gate among four other riders.
#include "app/scene_director.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/application.h"
#include "game/activity/windows/daily_activity_window.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/army/hospital_manager.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/fast_horse/fast_horse_manager.h"
#include "game/fast_horse/windows/fast_horse_event_bind.h"
#include "game/fast_horse/windows/fast_horse_event_window.h"
#include "game/fast_horse/windows/fast_horse_tab.h"
#include "game/main_city/windows/main_city_window.h"
#include "net/wire/seasonal.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/tab_page_hub.h"
#include "ui/utils/time_texts.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {
namespace {

FastHorseManager& Horses() { return Manager<FastHorseManager>(); }

// One wire type serves several lists, and its fields change meaning with them. For an event, key
// is its id and vue its slot; for a rider, key is the player and vue the distance; for a reward,
// vue is the amount.
Ref<wire::KeyVue> Entry(std::int64_t key, int vue, std::string name = "", int sy = 0) {
    return Share(wire::KeyVue{.key = key, .vue = vue, .userName = std::move(name), .sy = sy});
}

Ref<wire::SC_FastHorseEvent> Events(List<Ref<wire::KeyVue>> entries) {
    return Share(wire::SC_FastHorseEvent{.eventIds = std::move(entries)});
}

// The constructor does not load the city, because some tests check what happens before it is
// there; tests that need it call EnterCity. The first events have already been pushed by the time
// a test body starts.
struct FastHorse : GameTest {
    FastHorse() {
        Enter<PlayerManager, SoldierManager, BuildingManager, GuideManager, HospitalManager,
              WarningTowerManager, ItemManager, ActivityManager, FastHorseManager>();
    }

    static void EnterCity() {
        Pilot::Await(SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, false));
        Settle();
    }

    // The slots whose icons show.
    static List<int> Shown() {
        // Gives the slot numbers in the order of the icons, so the expected lists below are in
        // rising order.
        List<int> shown;
        for (const Handle<FastHorseEventBind>& icon : FastHorseManager::EventIcons()) {
            if (icon->Icon->ActiveSelf()) {
                shown.Add(icon->index_);
            }
        }
        return shown;
    }

    static Handle<FastHorseTab> OpenRace() {
        // The hub has to be set up before a page can be opened by its number. The result is null
        // when the activity window did not come up, so a failed opening shows as a null page.
        TabPageHub::Init();
        TabPageHub::Open(303);
        Pilot::Wait(1);
        const auto window = UIManager::Instance().FindWindow<DailyActivityWindow>();
        return window ? window->GetPage<FastHorseTab>() : nullptr;
    }

    static Ref<wire::SC_FastHorsePanel> Running(List<Ref<wire::KeyVue>> others, int freeRef = 1) {
        return Share(wire::SC_FastHorsePanel{.state = 1,
                                             .myDis = 200,
                                             .freeRef = freeRef,
                                             .myAward = {Entry(12, 5000)},
                                             .otherDis = std::move(others),
                                             .isStarted = 1});
    }
};

TEST_F(FastHorse, EachPushReplacesTheSevenSlotsAndItsLaterEntryForASlotWins) {
    // What the sample pushed on entering.
    EXPECT_EQ(Horses().inshowEvents, (List<std::int64_t>{1, -1, -1, 2, -1, -1, -1}));
    int heard = 0;
    // The handler checks the slots from inside the event, which proves that they are filled before
    // listeners are told. It refers to the local counter, so it must not be called after this test
    // ends.
    Horses().OnSC_FastHorseEventAction.Add(Unowned([&] {
        EXPECT_EQ(Horses().inshowEvents.Count(), FastHorseManager::SlotCount);
        ++heard;
    }));
    // Slots run from 0 to 6, so the entries for 7 and -1 are dropped without harm to the others.
    // Slot 1 is named twice: event 3 goes in first and event 1 replaces it. Slot 6, the last valid
    // one, gets event 3.
    Push(*Events({Entry(3, 1), Entry(1, 1), Entry(2, 7), Entry(2, -1), Entry(3, 6)}));
    EXPECT_EQ(Horses().inshowEvents, (List<std::int64_t>{-1, 1, -1, -1, -1, -1, 3}));
    // An empty push clears the slots and still tells the listeners, which makes the second of the
    // two calls counted below.
    Push(*Events({}));
    EXPECT_EQ(Horses().inshowEvents, (List<std::int64_t>{-1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(heard, 2);
    ASSERT_TRUE(Horses().fastHorseEvent);
    EXPECT_TRUE(Horses().fastHorseEvent->eventIds.IsEmpty());
}

TEST_F(FastHorse, TheCityShowsTheIconsOfTheSlotsThatHoldAnEvent) {
    // Pushed before the city was loaded: its main window draws them when it comes.
    EnterCity();
    EXPECT_EQ(Shown(), (List<int>{0, 3}));
    // Slots 0 and 3 are not mentioned in this push, so their icons must go: a push is the whole
    // picture, not an addition to the last one.
    Push(*Events({Entry(2, 1)}));
    EXPECT_EQ(Shown(), (List<int>{1}));
    // An id of 0 holds no event.
    Push(*Events({Entry(0, 2), Entry(1, 5)}));
    EXPECT_EQ(Shown(), (List<int>{5}));
    Push(*Events({}));
    EXPECT_EQ(Shown(), List<int>{});
    // An icon's slot is its place among its siblings, so reordering the nodes in the layout would
    // move events to other spots.
    for (const Handle<FastHorseEventBind>& icon : FastHorseManager::EventIcons()) {
        EXPECT_EQ(icon->index_, icon->node()->SiblingIndex());
    }
}

// An event that the city moves under its window's bottom bar hides there and takes no tap, and
// shows again once the city moves on.
TEST_F(FastHorse, AnEventThatTheCityMovesUnderItsWindowHidesUntilItMovesOn) {
    EnterCity();
    const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Wait(1);
    const Handle<FastHorseEventBind> icon = FastHorseManager::EventIcons().Find(
        [](const Handle<FastHorseEventBind>& icon) { return icon->index_ == 0; });
    ASSERT_TRUE(icon && icon->Icon->ActiveSelf());
    // An icon without a CanvasGroup has not been hidden and counts as shown. With one, both values
    // matter: a transparent icon that still blocked raycasts would go on taking taps.
    const auto shown = [&] {
        const Handle<CanvasGroup> group = icon->node()->GetComponent<CanvasGroup>();
        return !group || (group->Alpha() > 0 && group->blocksRaycasts);
    };
    EXPECT_TRUE(shown());
    const Rect bar = Canvases::ScreenRect(window->node()->FindDescendant("DownUpdate"));
    const Vector2 spot = Canvases::ScreenRect(icon->node()).Center();
    // Keeps the icon's own x and takes the height of the bar, so the move is along the screen's
    // vertical alone.
    const Vector2 under{spot.x, bar.Center().y};
    const Handle<Camera> camera = CitySceneManager::Instance()->mCityCamera;
    // Moving the camera by the world distance from under to spot brings whatever was drawn at spot
    // to under. Both points use the same depth of 10, so the difference holds no movement towards
    // or away from the city.
    const Vector3 offset =
        camera->ScreenToWorldPoint({spot, 10}) - camera->ScreenToWorldPoint({under, 10});
    camera->node()->SetPosition(camera->node()->Position() + offset);
    Pilot::Step(2);
    // Without this check the next one could pass or fail for a reason that has nothing to do with
    // the bar.
    ASSERT_TRUE(Canvases::ScreenRect(icon->node()).Overlaps(bar));
    EXPECT_FALSE(shown());
    camera->node()->SetPosition(camera->node()->Position() - offset);
    Pilot::Step(2);
    EXPECT_TRUE(shown());
}

// A drag that starts on an event pans the city, which carries the event along under the finger,
// and opens nothing; a tap on it opens the event.
TEST_F(FastHorse, ADragThatStartsOnAnEventPansTheCityAndOpensNothing) {
    EnterCity();
    UIManager::Instance().OpenWindow<MainCityWindow>();
    Pilot::Wait(1);
    const Handle<FastHorseEventBind> icon = FastHorseManager::EventIcons().Find(
        [](const Handle<FastHorseEventBind>& icon) { return icon->index_ == 0; });
    ASSERT_TRUE(icon && icon->Icon->ActiveSelf());
    // Works out the position anew at each call, because the drag moves the icon and the later tap
    // has to find it in its new place. The pilot takes it as fractions of the screen: a centre at
    // half the width gives 0.5.
    const auto point = [&] {
        const Vector2 centre = Canvases::ScreenRect(icon->Icon).Center();
        const Vector2 screen{Screen::Size()};
        return Format("@{0},{1}", centre.x / screen.x, centre.y / screen.y);
    };
    const Vector2 before = Canvases::ScreenRect(icon->Icon).Center();
    Pilot::Drag(point(), "+0.15,0");
    Pilot::Wait(1);
    EXPECT_GT(Canvases::ScreenRect(icon->Icon).Center().x - before.x, 50) << "the city pans";
    EXPECT_FALSE(UIManager::Instance().FindWindow<FastHorseEventWindow>());
    // This is the counterpart to the drag: it shows that the icon was open to touches, so the
    // missing window above was due to the movement.
    Pilot::Tap(point());
    Settle();
    EXPECT_TRUE(UIManager::Instance().FindWindow<FastHorseEventWindow>());
}

TEST_F(FastHorse, TheCityAsksForTheEventsAtOnceAndThenOnceAMinuteHoweverManyIcons) {
    EXPECT_TRUE(Sent<wire::CS_FastHorseEventRef>().IsEmpty()) << "not before the city";
    EnterCity();
    EXPECT_EQ(Sent<wire::CS_FastHorseEventRef>().Count(), 1);
    // The two waits stand on either side of the minute: after 59 seconds nothing new may have gone
    // out, and after 60.5 exactly one more request must have. A timer in each icon would already
    // have raised the first count above 1.
    Pilot::Wait(59);
    EXPECT_EQ(Sent<wire::CS_FastHorseEventRef>().Count(), 1);
    Pilot::Wait(1.5F);
    EXPECT_EQ(Sent<wire::CS_FastHorseEventRef>().Count(), 2);
}

TEST_F(FastHorse, AnEventShowsItsTwoWaysAndSendsTheOneTakenThenCloses) {
    EnterCity();
    // The first icon is slot 0, which holds event 1 in the sample, hence the id expected below.
    FastHorseManager::EventIcons()[0]->OnClick();
    Settle();
    Handle<FastHorseEventWindow> window = UIManager::Instance().FindWindow<FastHorseEventWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->def->id, 1);
    EXPECT_EQ(window->leftGoldTxt->Text(), "Free");
    EXPECT_EQ(window->righGoldtTxt->Text(), "30 gold");
    EXPECT_FALSE(window->leftGoldIcon->node()->ActiveInHierarchy()) << "a free way has no coin";
    EXPECT_TRUE(window->rightGoldIcon->node()->ActiveInHierarchy()) << "a price has its coin";
    EXPECT_EQ(window->leftLongTxt->Text(), "+10 li");
    EXPECT_EQ(window->righLongtTxt->Text(), "+40 li");
    EXPECT_NE(window->heroWordTxt->Text().find("broken cart"), std::string::npos);
    window->OnleftClick();
    Settle();
    EXPECT_FALSE(window->node()->ActiveInHierarchy());
    ASSERT_EQ(Sent<wire::CS_FastHorseEventExe>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_FastHorseEventExe>().Last()->eventId, 1);
    // The type tells the server which way was taken: 0 for the left one and 1 for the right one,
    // as the second event shows.
    EXPECT_EQ(Sent<wire::CS_FastHorseEventExe>().Last()->type, 0);

    // The second event's paid way.
    FastHorseEventWindow::OpenWindow(2);
    // Looked up again after the second opening, since the first choice closed the window.
    window = UIManager::Instance().FindWindow<FastHorseEventWindow>();
    window->OnRightClick();
    Settle();
    EXPECT_EQ(Sent<wire::CS_FastHorseEventExe>().Last()->eventId, 2);
    EXPECT_EQ(Sent<wire::CS_FastHorseEventExe>().Last()->type, 1);
}

TEST_F(FastHorse, AnEventThatNoTableKnowsOpensNothing) {
    // Must come before the call, which logs the error as it fails to find the event.
    TestLog::ExpectError("can not find FastHorseEvent id == 99");
    FastHorseEventWindow::OpenWindow(99);
    Settle();
    EXPECT_FALSE(UIManager::Instance().FindWindow<FastHorseEventWindow>());
}

TEST_F(FastHorse, TheStateOfThePageFollowsTheRaceTheHorseAndTheReward) {
    struct Case {
        int state, isStarted, isAward, expected;
    };
    // The columns are state, isStarted, isAward and the result. While state is 1 the reward is
    // ignored: isStarted 1 means Running, and the rows with 0 and 2 give CanStart. In any other
    // state isStarted is ignored: isAward 0 leaves a reward to collect, and the rows with 1 and 3
    // give NotStarted.
    for (const Case& c : List<Case>{{1, 1, 0, FastHorseTab::Running},
                                    {1, 0, 0, FastHorseTab::CanStart},
                                    {1, 2, 1, FastHorseTab::CanStart},
                                    {0, 1, 0, FastHorseTab::ToReward},
                                    {2, 0, 0, FastHorseTab::ToReward},
                                    {0, 1, 1, FastHorseTab::NotStarted},
                                    {0, 0, 3, FastHorseTab::NotStarted}}) {
        EXPECT_EQ(FastHorseTab::StateOf(wire::SC_FastHorsePanel{
                      .state = c.state, .isAward = c.isAward, .isStarted = c.isStarted}),
                  c.expected)
            << c.state << c.isStarted << c.isAward;
    }
}

TEST_F(FastHorse, TheHorseStandsOnTheTrackByStraightStepsBetweenTheMarks) {
    // A mark's first number is its distance and the place at the same index is its position on the
    // track in hundredths, so the two lists run side by side.
    const List<IntPair> marks = {{100, 1}, {300, 2}};
    const List<int> places = {20, 60};
    // A distance of 200 lies halfway between the marks 100 and 300, so it lands halfway between 20
    // and 60, at 0.4. Below the first mark the line starts from 0, which puts 50 at 0.1. Distances
    // below 0 stay at the start and those past the last mark stay on it, so 900 gives 0.6.
    for (const auto& [distance, progress] : List<std::pair<int, float>>{
             {200, 0.4F}, {100, 0.2F}, {50, 0.1F}, {300, 0.6F}, {0, 0}, {-5, 0}, {900, 0.6F}}) {
        EXPECT_FLOAT_EQ(FastHorseTab::Progress(distance, marks, places), progress) << distance;
    }
    EXPECT_FLOAT_EQ(FastHorseTab::Progress(50, {}, {}), 0) << "no marks";
    // The sample's table: marks past 0 only, and their places.
    EXPECT_EQ(FastHorseTab::Marks(), (List<IntPair>{{100, 1}, {300, 2}, {600, 3}}));
    EXPECT_EQ(FastHorseTab::MarkPlaces(), (List<int>{20, 55, 90}));
}

TEST_F(FastHorse, TheLordRidesAfterTheMiddleRiderAndEachLaneHasItsColour) {
    const Ref<wire::KeyVue> own = Entry(1, 50, "Lord of Xinye");
    const auto names = [](const List<FastHorseTab::Lane>& lanes) {
        return lanes.Select(
            [](const FastHorseTab::Lane& lane) { return lane.rider->userName + ":" + lane.color; });
    };
    // The others are sorted by distance: a 10, b 20, c 40, d 90. The lord comes after the one at
    // index 4 / 2 = 2, which is c. Colours go by lane, counting the lord's: lanes 0 to 2 have c, l
    // and z, the lord has h, and d in lane 4 gets c.
    EXPECT_EQ(
        names(FastHorseTab::Lanes(
            {Entry(2, 90, "d"), Entry(3, 10, "a"), Entry(4, 40, "c"), Entry(5, 20, "b")}, own)),
        (List<std::string>{"a:c", "b:l", "c:z", "Lord of Xinye:h", "d:c"}));
    // With no others there is no middle to ride after, and the lord still gets his lane.
    EXPECT_EQ(names(FastHorseTab::Lanes({}, own)), (List<std::string>{"Lord of Xinye:h"}));
    EXPECT_EQ(names(FastHorseTab::Lanes({Entry(2, 90, "a")}, own)),
              (List<std::string>{"a:c", "Lord of Xinye:h"}));
    List<Ref<wire::KeyVue>> many;
    for (int i = 0; i < 6; ++i) {
        many.Add(Entry(10 + i, i, Format("r{0}", i)));
    }
    // Six others put the lord after index 3, although his 50 is far beyond their distances of 0 to
    // 5: his lane does not depend on how far he has come. Lane 3 now shows the fourth colour, q,
    // and lanes 5 and 6 both fall back to c.
    EXPECT_EQ(
        names(FastHorseTab::Lanes(many, own)),
        (List<std::string>{"r0:c", "r1:l", "r2:z", "r3:q", "Lord of Xinye:h", "r4:c", "r5:c"}));
}

TEST_F(FastHorse, TheRacePageStartsTheHorseAndShowsTheRidersWithTheirCheerButtons) {
    const Handle<FastHorseTab> page = OpenRace();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->uiState, FastHorseTab::CanStart);
    EXPECT_EQ(page->timeTxt->Text(), "Races run 20:00-20:30");
    EXPECT_TRUE(page->canStartObject[0]->ActiveSelf());
    EXPECT_FALSE(page->startObject[0]->ActiveSelf());
    EXPECT_EQ(page->marks().Count(), 3);
    EXPECT_EQ(page->marks()[1]->txt->Text(), "300 li");
    // The mark at index 1 is {300, 2}: its first number gives the text above and its second
    // multiplies the reward's amount.
    EXPECT_EQ(page->marks()[1]->itemView->Controler->ItemNum(), 10000) << "twice the reward";

    page->OnStartClick();
    Settle();
    EXPECT_EQ(Sent<wire::CS_FastHorseStart>().Count(), 1);
    EXPECT_EQ(page->uiState, FastHorseTab::Running) << "from the panel that the server pushed";
    List<std::string> lanes;
    for (const Handle<FastHorseTabPlayer>& rider : page->riders()) {
        lanes.Add(Format("{0}:{1}:{2}", rider->playerName, rider->thisColor,
                         rider->handBtn->ActiveSelf()));
    }
    // The lanes follow the rule of Lanes: four others put the lord fourth, even though he has
    // covered no distance yet. The last field is the cheer button, which he does not have on his
    // own horse.
    EXPECT_EQ(lanes,
              (List<std::string>{"Zhao Zilong:c:False", "Zhang Yide:l:False", "Ma Mengqi:z:True",
                                 "Lord of Xinye:h:False", "Lü Fengxian:c:True"}));
    EXPECT_EQ(page->rewardTimeTxt->Text(), "Renew free (1)");
    EXPECT_EQ(page->distanceTxt->Text(), "0");
    Pilot::Wait(0.5F);
    // The letter in the animation's name is the colour of the lane, here z for the third.
    EXPECT_EQ(page->riders()[2]->skeleton->CurrentAnimation(0), "knight_z_1");
}

TEST_F(FastHorse, ACheeredRiderRearsUpAndARefusedCheerChangesNothing) {
    const Handle<FastHorseTab> page = OpenRace();
    page->OnStartClick();
    Settle();
    Pilot::Wait(0.5F);
    // The rider in the third lane is one of the two who show a cheer button in this sample.
    const Handle<FastHorseTabPlayer> rider = page->riders()[2];
    rider->OnHandClicked();
    Settle();
    EXPECT_EQ(Sent<wire::CS_FastHorseThumb>().Last()->playerId, 9103);
    EXPECT_EQ(rider->skeleton->CurrentAnimation(0), "knight_z_2");
    Pilot::Expect("\"You cheered Ma Mengqi on.\"");
    // Long enough for the rearing to finish, after which the horse has to go back to its first
    // animation by itself.
    Pilot::Wait(3.5F);
    EXPECT_EQ(rider->skeleton->CurrentAnimation(0), "knight_z_1");
    // Once only: the second is refused.
    rider->OnHandClicked();
    Settle();
    // Much shorter than the wait above, so a horse that had wrongly reared would still be caught
    // doing it.
    Pilot::Wait(0.2F);
    EXPECT_EQ(rider->skeleton->CurrentAnimation(0), "knight_z_1");
}

TEST_F(FastHorse, ARenewalIsSentAtOnceWhileFreeAndOtherwiseOnlyOnceConfirmed) {
    const Handle<FastHorseTab> page = OpenRace();
    page->OnStartClick();
    Settle();
    page->OnRewardTimeClick();
    Settle();
    EXPECT_EQ(Sent<wire::CS_FastHorseRefAward>().Count(), 1);
    // The one free renewal is used up, and this count decides both the button's text and whether
    // the next click asks first.
    EXPECT_EQ(page->data->freeRef, 0);
    EXPECT_EQ(page->rewardTimeTxt->Text(), "Renew: 50 gold");

    // From here a click only opens the question. Cancel leaves the count of requests at 1 and
    // Confirm raises it to 2, so the request hangs on the answer and not on the click.
    page->OnRewardTimeClick();
    Pilot::Expect("MsgWindow/~\"Pay gold to draw a new reward?\"");
    Pilot::Tap("MsgWindow/\"Cancel\"");
    Settle();
    EXPECT_EQ(Sent<wire::CS_FastHorseRefAward>().Count(), 1);
    page->OnRewardTimeClick();
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Settle();
    EXPECT_EQ(Sent<wire::CS_FastHorseRefAward>().Count(), 2);
}

TEST_F(FastHorse, TheCheerListShowsTheFirstSixNamesAndHidesWhenEmpty) {
    const Handle<FastHorseTab> page = OpenRace();
    const Handle<Node> panel = page->ThumbItem->node()->Parent();
    EXPECT_TRUE(panel->ActiveSelf()) << "the sample's two";
    EXPECT_EQ(page->thumbLines().Count(), 2);
    List<Ref<wire::KeyVue>> players;
    // Eight names are two more than the list has lines for, so the last line must be Lord 6 and
    // the rest are left out.
    for (int i = 1; i <= 8; ++i) {
        players.Add(Entry(i, 0, Format("Lord {0}", i)));
    }
    Push(wire::SC_FastHorseThumbInfo{.players = players});
    ASSERT_EQ(page->thumbLines().Count(), FastHorseTab::ThumbLines);
    EXPECT_EQ(page->thumbLines().Last()->Text(), "Lord 6 cheered your horse on!");
    // A message without players must both hide the panel and drop the old lines, or they would
    // come back with the next names.
    Push(wire::SC_FastHorseThumbInfo{});
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(page->thumbLines().IsEmpty());
}

TEST_F(FastHorse, TheRaceOverLeavesTheLordAloneWithHisRewardToCollect) {
    const Handle<FastHorseTab> page = OpenRace();
    // The panel carries neither other riders nor a reward, which is why one rider remains and the
    // reward views are hidden, even though the page is in the state for collecting.
    Push(wire::SC_FastHorsePanel{.state = 0, .myDis = 340, .isAward = 0});
    EXPECT_EQ(page->uiState, FastHorseTab::ToReward);
    ASSERT_EQ(page->riders().Count(), 1);
    EXPECT_EQ(page->riders()[0]->thisColor, "h");
    // Outside a running race the horse stands at 0, whatever myDis says; here it says 340.
    EXPECT_EQ(page->riders()[0]->dis, 0);
    EXPECT_FALSE(page->rewardGetItemSHowView->node()->ActiveSelf()) << "no reward in the panel";
    EXPECT_FALSE(page->marks()[0]->itemView->node()->ActiveSelf());
    page->OnGetRewardClick();
    Settle();
    EXPECT_EQ(Sent<wire::CS_FastHorseAward>().Count(), 1);
}

TEST_F(FastHorse, APanelPushedWhileThePageIsHiddenIsNotSeenAndTheNextShowingAsksAgain) {
    const Handle<FastHorseTab> page = OpenRace();
    const auto window = UIManager::Instance().FindWindow<DailyActivityWindow>();
    // The page stays alive while its window is hidden, so its state can still be read after the
    // push.
    window->HideWindow();
    Pilot::Step();
    Push(wire::SC_FastHorsePanel{.state = 0, .isAward = 0});
    EXPECT_EQ(page->uiState, FastHorseTab::CanStart);
    window->RestoreWindow();
    Pilot::Step();
    // The same panel as before, now seen. This proves that the earlier one was passed over because
    // the page was hidden, not because of what it held.
    Push(wire::SC_FastHorsePanel{.state = 0, .isAward = 0});
    EXPECT_EQ(page->uiState, FastHorseTab::ToReward);
    const int asked = Sent<wire::CS_FastHorsePanel>().Count();
    // Runs the step that comes before a showing: it sends the request and waits for the answer,
    // which overwrites the panel pushed by hand.
    EXPECT_TRUE(Pilot::Await(page->WaitForShow()));
    EXPECT_EQ(Sent<wire::CS_FastHorsePanel>().Count(), asked + 1);
    EXPECT_EQ(page->uiState, FastHorseTab::CanStart) << "the server's own panel";
}

TEST_F(FastHorse, TheClockCountsDownToTheNextRaceAndDrawsOnlyTheLeadingDigits) {
    const Handle<FastHorseTab> page = OpenRace();
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    // The time is the end of the countdown in milliseconds, and the result says whether it has
    // been reached. Two hours, three minutes and four seconds ahead must read 02, 03 and 04.
    EXPECT_FALSE(page->SetTime(now + (2 * 3600 + 3 * 60 + 4) * 1000LL));
    // Reads the digit from the last character of the sprite's name; a place without a sprite gives
    // a question mark, so it cannot pass for a 0.
    const auto digits = [](const List<Handle<SpriteNumChar>>& sprites) {
        std::string shown;
        for (const Handle<SpriteNumChar>& sprite : sprites) {
            shown += sprite->Icon->ShownSprite() ? sprite->Icon->ShownSprite()->name.back() : '?';
        }
        return shown;
    };
    EXPECT_EQ(digits(page->time_H) + digits(page->time_m) + digits(page->time_s), "020304");
    // The hours have two places, so 123 shows its first two digits, 12, and the 3 is dropped.
    EXPECT_FALSE(page->SetTime(now + 123 * 3600 * 1000LL));
    EXPECT_EQ(digits(page->time_H), "12");
    // An end five seconds ago reports true and shows zeros, not a negative time.
    EXPECT_TRUE(page->SetTime(now - 5000));
    EXPECT_EQ(digits(page->time_H) + digits(page->time_m) + digits(page->time_s), "000000");
}

}  // namespace
}  // namespace r47
