// The invasion's window and its counter-attack map: the amounts chosen and what they earn, the
// heroes sent to the wall, the pages of the stages, and the lands, fog, marches and records of the
// map.
#include "game/invasion/windows/foreign_window.h"

#include <limits>

#include "app/language_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/application.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/invasion/foreign_manager.h"
#include "game/invasion/windows/enemy_console_window.h"
#include "game/invasion/windows/enemy_map_items.h"
#include "game/invasion/windows/enemy_map_window.h"
#include "game/invasion/windows/foreign_panels.h"
#include "game/invasion/windows/foreign_wall.h"
#include "net/wire/common.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

// The index expected of btnSelect when what is chosen may be sent; Disabled below is the one
// expected when nothing is chosen, the wall is full or the counter-attack is closed.
constexpr int Usable = 1;
constexpr int Disabled = 2;

// The server's answer that the window's tests start from. Just the stage varies; the other figures
// come back in the expectations: 120 of HonourTally is read off HonorTxt, the single hero of
// stageHP is the 1 in "1+1/5", and waidiId 3 returns in the donation sent. The stage ends an hour
// ahead of the client's clock, so it still runs, and a test of an ended one overwrites
// stageEndTime. The data of a single stage, stageDY or stageFG, is left null until a test sets it.
Ref<wire::SC_WKMainPanel> Panel(int stage) {
    return Share(wire::SC_WKMainPanel{
        .waidiId = 3,
        .stage = stage,
        .defense = 3200,
        .stageEndTime = UIUtils::ClientTimeMillisecond() + 3600 * 1000,
        .awards = {Share(wire::WKKeyValue{.id = ForeignMnager::HonourTally, .num = 120})},
        .stageHP = Share(wire::StageDataHP{.heroNum = 1}),
        .canFG = 1});
}

// GoogleTest builds a new fixture for each test, so the managers are entered afresh each time and
// the amounts, heroes or messages of one test do not reach the next.
struct InvasionWindow : GameTest {
    InvasionWindow() {
        Enter<PlayerManager, ItemManager, SoldierManager, HeroTrainManager, DropManager,
              ForeignMnager>();
    }

    // Opening and filling are two steps: the window comes up first and takes its content from
    // Show. A test may therefore call Show again on the same window with another panel, as the one
    // on stages does.
    static Handle<ForeignWindow> Open(const Ref<wire::SC_WKMainPanel>& panel) {
        const Handle<ForeignWindow> window = UIManager::Instance().OpenWindow<ForeignWindow>();
        window->Show(panel);
        return window;
    }

    // The window hands out its page by the base type, and the concrete one is fetched from the
    // same node. A stage that has no page gives null here instead of a dereference, so a test can
    // assert on the result before it reads a field.
    template <class Page>
    static Handle<Page> PageOf(const Handle<ForeignWindow>& window) {
        const Handle<ForeignBaseStage> page = window->CurrentPage();
        return page ? page->node()->GetComponent<Page>() : nullptr;
    }
};

// An amount is a whole number of steps and no more than is owned. With a step of 100 and 250 owned
// the most is therefore 200, since a third step would need 300. Buttons and typed text are held to
// the same rule.
TEST_F(InvasionWindow, AnAmountGoesByStepsUpToWhatIsOwnedAndAnyTextIsCutToThem) {
    const Handle<ForeignWindow> window = Open(Panel(1));
    const Handle<ForeignItemBase> copper = PageOf<ForeignFirstStage>(window)->resPanel->lists[0];
    int changes = 0;
    ForeignInput& input = *copper->input;
    // Starts at 0 with a step of 100 and 250 owned. The callback counts changes into a local of
    // the test, which outlives the calls made on the input here.
    input.Show(0, 100, 250, Unowned([&] { ++changes; }));
    EXPECT_EQ(changes, 0) << "showing a row tells of no change";
    // The third Add finds the amount at 200 and leaves it there. It also reports nothing, which is
    // why two changes are counted after three taps.
    for (const int expected : {100, 200, 200}) {
        input.Add();
        EXPECT_EQ(input.currentNum, expected);
    }
    EXPECT_EQ(changes, 2);
    // The rows run on one input, each replacing the amount that the row before left. A text is
    // read as a number, held between 0 and 200 and cut down to a step: 199 gives 100, and 150 with
    // spaces around it gives 100 too. Numbers beyond an int, such as 99999999999 or 1e30, have to
    // stop at the nearer end instead of wrapping round, and a text that is no number counts as 0.
    for (const auto& [text, amount] : List<std::pair<std::string, int>>{{"199", 100},
                                                                        {"99999999999", 200},
                                                                        {"-99999999999", 0},
                                                                        {"1e30", 200},
                                                                        {"-1e30", 0},
                                                                        {"nan", 0},
                                                                        {"many", 0},
                                                                        {" 150 ", 100}}) {
        input.Input(text);
        EXPECT_EQ(input.currentNum, amount) << text;
    }
    input.Reduce();
    EXPECT_EQ(input.currentNum, 0) << "below nothing stays nothing";
    // The parser by itself knows nothing of what is owned: it pins a number that does not fit an
    // int to the nearest end of the int range. Input then brings that down to the row's own
    // limits, which turned the same two texts into 0 and 200 above.
    EXPECT_EQ(ForeignInput::ParseAmount("-99999999999"), std::numeric_limits<int>::min());
    EXPECT_EQ(ForeignInput::ParseAmount("99999999999"), std::numeric_limits<int>::max());

    // A step of 0 is counted as 1, since adding 0 would never move the amount. The label is
    // written from the value as given and so still reads "+0", while one Add brings the amount to
    // 1.
    input.Show(0, 0, 5, nullptr);
    EXPECT_EQ(input.minNum, 1);
    EXPECT_EQ(input.addTxt->Text(), "+0") << "the labels show the step as the row gives it";
    input.Add();
    EXPECT_EQ(input.currentNum, 1);
}

// Follows a donation from nothing chosen to the message sent. The rows' amounts feed three things
// at once: the button's look, the preview of honour and defence on the page, and the message
// itself.
TEST_F(InvasionWindow, TheDonationPreviewsItsHonourAndDefenceAndSendsOnlyWhatWasChosen) {
    const Handle<ForeignWindow> window = Open(Panel(1));
    const Handle<ForeignFirstStage> page = PageOf<ForeignFirstStage>(window);
    ASSERT_TRUE(page);
    const Handle<ForeignResPanel> panel = page->resPanel;
    EXPECT_EQ(page->HonorTxt->Text(), "120");
    EXPECT_EQ(panel->btnSelect->index, Disabled) << "nothing chosen yet";
    // The look of the button does not keep SubmitBtn from being called, so the method has to
    // refuse by itself: it shows the tip and sends nothing.
    panel->SubmitBtn();
    Pilot::Expect(R"("Choose something to donate first.")");
    EXPECT_TRUE(Sent<wire::CS_WKjx>().IsEmpty());

    // A thousand copper is a step of its row: one honour and two of defence.
    panel->lists[0]->input->Add();
    panel->lists[0]->input->Add();
    EXPECT_EQ(panel->btnSelect->index, Usable);
    // Two steps were added, so the previews are 2 x 1 honour and 2 x 2 defence. The plus beside
    // the wall is shown just while there is something to add, which the last test of the window
    // checks from the other side.
    EXPECT_EQ(page->honorAddTxt->Text(), "+2");
    EXPECT_EQ(page->wallSlider->defenceAdd->Text(), "+4");
    EXPECT_TRUE(page->wallSlider->defenceAdd->node()->ActiveSelf());
    panel->SubmitBtn();
    const List<Ref<wire::CS_WKjx>> sent = Sent<wire::CS_WKjx>();
    // One message after two calls of SubmitBtn: the refused call left none behind.
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->waidiId, 3);
    EXPECT_EQ(sent[0]->jxType, ForeignMnager::DonateResources);
    // The message lists one entry, the copper's, and its num is the amount itself, 2 x 1000 =
    // 2000, not the count of steps.
    ASSERT_EQ(sent[0]->data.Count(), 1);
    EXPECT_EQ(sent[0]->data[0]->id, 12);
    EXPECT_EQ(sent[0]->data[0]->num, 2000);
}

// The wall takes five heroes, counting those already there. The same panel is shown twice, first
// with one hero at the wall and then with five, so the second showing also has to undo the choice
// made by the first.
TEST_F(InvasionWindow, HeroesArePreselectedBelowTheCapAndRefusedAtIt) {
    const Ref<wire::SC_WKMainPanel> panel = Panel(1);
    const Handle<ForeignWindow> window = Open(panel);
    // Show by itself does not name a panel of the first stage; this call brings up the heroes'
    // panel, whose visibility is asserted before its items are read.
    window->ShowFirstStateWithType(panel, ForeignMnager::DonateHeroes);
    const Handle<ForeignHeroPanel> heroes = PageOf<ForeignFirstStage>(window)->heroPanel;
    ASSERT_TRUE(heroes->node()->ActiveInHierarchy());
    ASSERT_GE(heroes->heroItems.Count(), 2);
    // One hero stands at the wall and the cap is 5, so there is room, and the page turns on the
    // first hero in advance. The count is put together from the 1 stationed, the coloured +1 of
    // the choice and the cap.
    EXPECT_EQ(heroes->max, 5);
    EXPECT_EQ(heroes->currentHero.Count(), 1);
    EXPECT_TRUE(heroes->heroItems[0]->toggle->IsOn());
    EXPECT_EQ(heroes->currentCount->Text(), "1<color=#67D940FF>+1</color>/5");
    EXPECT_EQ(heroes->btnSelect->index, Usable);

    // The panel is changed in place and shown again. At 5 of 5 no place is free: the earlier
    // choice must be dropped, the coloured addition disappears from the count, and the button goes
    // back to disabled.
    panel->stageHP->heroNum = 5;
    window->ShowFirstStateWithType(panel, ForeignMnager::DonateHeroes);
    EXPECT_TRUE(heroes->currentHero.IsEmpty()) << "the wall holds as many as it can";
    EXPECT_EQ(heroes->currentCount->Text(), "5/5");
    EXPECT_EQ(heroes->btnSelect->index, Disabled);
    // Turning the toggle on by hand stands for a tap on a hero at a full wall. The page answers
    // with the tip and has to turn the toggle off again, so that the mark shown and the list in
    // currentHero stay in step.
    heroes->heroItems[1]->toggle->SetOn(true);
    Pilot::Expect(R"("The wall holds as many heroes as it can.")");
    EXPECT_FALSE(heroes->heroItems[1]->toggle->IsOn());
    EXPECT_TRUE(heroes->currentHero.IsEmpty());
}

// Both rounds make the same choice, and only the button differs between them. The preview of the
// actions to be gained is drawn in either case, so a player can see what an item is worth while
// nothing can be sent.
TEST_F(InvasionWindow, TheItemsSendNothingWhileTheCounterAttackIsClosed) {
    for (const int canFG : {0, 1}) {
        const Ref<wire::SC_WKMainPanel> panel = Panel(4);
        panel->canFG = canFG;
        panel->stageFG = Share(wire::StageDataFG{.action = 4, .actionMax = 10});
        const Handle<ForeignFourthStage> page = PageOf<ForeignFourthStage>(Open(panel));
        ASSERT_TRUE(page);
        ASSERT_FALSE(page->itemPanel->lists.IsEmpty());
        page->itemPanel->lists[0]->input->Add();
        EXPECT_EQ(page->itemPanel->btnSelect->index, canFG == 0 ? Disabled : Usable) << canFG;
        // One step adds 2 actions to the 4 there are. The first bar stands at 4 / 10 = 0.4, and
        // the second, which shows where the preview would bring it, at (4 + 2) / 10 = 0.6.
        EXPECT_EQ(page->actionAdd->Text(), "+2");
        EXPECT_EQ(page->actionNum->Text(), "4/10");
        EXPECT_FLOAT_EQ(page->sliderImg->FillAmount(), 0.4F);
        EXPECT_FLOAT_EQ(page->sliderAddImg->FillAmount(), 0.6F);
        // The next round opens a window of its own, so this one goes first; otherwise the amount
        // already chosen in it could still be there.
        UIManager::Instance().FinishAllWindow();
    }
}

// Panel leaves stageFG null, so the actions and their most both read as 0, and a share of them
// would be a division by zero. The bars have to stay at 0 even though OnChange is handed a 3.
TEST_F(InvasionWindow, WithoutAMostOfActionsBothBarsAreEmpty) {
    const Ref<wire::SC_WKMainPanel> panel = Panel(4);
    const Handle<ForeignFourthStage> page = PageOf<ForeignFourthStage>(Open(panel));
    page->OnChange(3, 0);
    EXPECT_EQ(page->actionNum->Text(), "0/0");
    EXPECT_FLOAT_EQ(page->sliderImg->FillAmount(), 0);
    EXPECT_FLOAT_EQ(page->sliderAddImg->FillAmount(), 0);
}

// The mask is 1 shifted left by the stage, so stage 4 gives 16. Stage 30 is the last with a mask,
// because bit 31 is the sign of an int. Shifting by a negative count, or by as many bits as the
// int has, is undefined in C++, so such stages must be caught before the shift and give 0.
TEST_F(InvasionWindow, AStageShowsItsPageOrNoneBeyondWhatAMaskHolds) {
    for (const auto& [stage, mask] :
         List<std::pair<int, int>>{{0, 1},
                                   {1, 2},
                                   {4, 16},
                                   {30, 1 << 30},
                                   {31, 0},
                                   {-1, 0},
                                   {std::numeric_limits<int>::max(), 0},
                                   {std::numeric_limits<int>::min(), 0}}) {
        EXPECT_EQ(ForeignWindow::StageMask(stage), mask) << stage;
    }
    // Stage -1 has a mask of 0 and so matches no page. The window must stay usable after that: the
    // next Show, with a known stage, finds its page again.
    const Handle<ForeignWindow> window = Open(Panel(-1));
    EXPECT_FALSE(window->CurrentPage());
    window->Show(Panel(2));
    EXPECT_TRUE(PageOf<ForeignSecondStage>(window));
}

// The ids of the names cannot be had by adding the stage to a base, as they jump from 11362 to
// 11364 between stages 2 and 3. A stage with no name of its own, such as -2, reads the same as
// stage 5.
TEST_F(InvasionWindow, TheLeftPanelNamesTheStageAndFallsBackToThePreparationsText) {
    for (const auto& [stage, name] : List<std::pair<int, int>>{
             {0, 11360}, {1, 11361}, {2, 11362}, {3, 11364}, {4, 11365}, {5, 11366}, {-2, 11366}}) {
        EXPECT_EQ(ForeignLeftPanel::GetStageName(stage), Localized(name)) << stage;
    }
    // The constants count from one where the stages count from zero, so stage 3 reads Stage4.
    // Stage 5 has no text of its own and gets that of Stage1.
    EXPECT_EQ(ForeignLeftPanel::GetStageDesc(3), UIUtils::GetTipsById(ForeignLeftPanel::Stage4));
    EXPECT_EQ(ForeignLeftPanel::GetStageDesc(5), UIUtils::GetTipsById(ForeignLeftPanel::Stage1));
    const Ref<wire::SC_WKMainPanel> panel = Panel(2);
    // An end one second in the past: the title is then the sentence 11358 with the stage's
    // coloured name put into it.
    panel->stageEndTime = UIUtils::ClientTimeMillisecond() - 1000;
    const Handle<ForeignSecondStage> page = PageOf<ForeignSecondStage>(Open(panel));
    EXPECT_EQ(page->leftPanel->titleTxt->Text(),
              Localized(11358, "<color=#F5FAFDFF>Defence</color>"));
}

// Four cases decide the sentence: no data, an end of 0, an end gone by and an end still ahead. The
// 0 has to be told apart before the end is compared with the clock, since it lies in the past as
// well and would otherwise read as a defence that is over.
TEST_F(InvasionWindow, TheDefenceSaysWhetherItHasBegunRunsOrIsOver) {
    // Taken once for the whole table. The running case ends 60.5 seconds after it, not 60: the
    // rounds before it and the opening of the window use up some of that half second, and the
    // countdown should still read a full minute.
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    for (const auto& [defence, text] : List<std::pair<Ref<wire::StageDataDY>, std::string>>{
             {nullptr, "The raiders have not yet reached the wall."},
             {Share(wire::StageDataDY{.endTime = 0}), "The raiders have not yet reached the wall."},
             {Share(wire::StageDataDY{.endTime = now - 1000}), "The defence is over."},
             {Share(wire::StageDataDY{.endTime = now + 60500, .monNum = 7}),
              "<color=#C3362FFF>7</color> raider teams assault the wall; they fall back in "
              "<color=#67D940FF>00:01:00</color>."}}) {
        const Ref<wire::SC_WKMainPanel> panel = Panel(2);
        panel->stageDY = defence;
        const Handle<ForeignSecondStage> page = PageOf<ForeignSecondStage>(Open(panel));
        Pilot::Step();
        EXPECT_EQ(page->timeTxt->Text(), text);
        EXPECT_EQ(page->scoreTxt->Text(), "0");
        UIManager::Instance().FinishAllWindow();
    }
}

TEST_F(InvasionWindow, TheWallsLevelsStandAlongTheBarAndOnlyInnerOnesHaveALine) {
    // Entries are parted by commas, and the number before the colon is the level's place. The
    // blank entry, the negative -5 and the x that is no number are passed over without spoiling
    // their neighbours, which leaves 0, 50 and 100.
    EXPECT_EQ(ForeignWallSlider::ParseLevels("0:1, ,-5:2,50:2,x:3,100:3"), List<int>({0, 50, 100}));
    EXPECT_TRUE(ForeignWallSlider::ParseLevels("").IsEmpty());
    const Handle<ForeignFirstStage> page = PageOf<ForeignFirstStage>(Open(Panel(1)));
    const Handle<ForeignWallSlider> wall = page->wallSlider;
    ASSERT_EQ(wall->levelGrid->ItemUsed.Count(), 3);
    // The marks are spread over a bar 585 units wide by their share of it, so the middle one
    // stands at 585 x 0.5 = 292.5. The first and the last fall on the bar's own ends, where a line
    // would mark nothing, and the numbers shown count from 1.
    for (const auto& [index, x, line] :
         List<std::tuple<int, float, bool>>{{0, 0, false}, {1, 292.5F, true}, {2, 585, false}}) {
        const Handle<ForeignWallLevel> mark =
            wall->levelGrid->ItemUsed[index]->GetComponent<ForeignWallLevel>();
        EXPECT_EQ(mark->levelTxt->Text(), std::to_string(index + 1));
        EXPECT_FLOAT_EQ(mark->node()->AnchoredPosition().x, x) << index;
        EXPECT_EQ(mark->lineObj->ActiveSelf(), line) << index;
    }
    // With nothing to add, the preview bar must end exactly where the wall's own bar does, or a
    // strip of it would show beside it.
    wall->SetSliderAdd(3200, 0);
    EXPECT_FALSE(wall->defenceAdd->node()->ActiveSelf()) << "no preview, no plus";
    EXPECT_FLOAT_EQ(wall->sliderAddImg->FillAmount(), wall->slider->FillAmount());
}

// --- the counter-attack's map ---

TEST(EnemyMapTest, AFogZoneIsTheLandsPlaceAsFractionsCutToThreeDecimals) {
    // The place is measured from the map's middle, and the fractions from a corner: on a map 2000
    // wide an x of 0 gives (0 + 1000) / 2000 = 0.5. The third value shows the cutting, as it keeps
    // three decimals.
    const Vector3 middle = EnemyMapWindow::FogZone({0, 0}, {2000, 1800});
    EXPECT_FLOAT_EQ(middle.x, 0.5F);
    EXPECT_FLOAT_EQ(middle.y, 0.5F);
    EXPECT_FLOAT_EQ(middle.z, 0.333F);
    // The vertical fraction runs against the land's y: at half the height, y = 900, it is (900 -
    // 900) / 1800 = 0, while x needs its lowest value, -1000, to give 0. A sign turned round on
    // either axis would pass the check of the middle and fail here.
    const Vector3 corner = EnemyMapWindow::FogZone({-1000, 900}, {2000, 1800});
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, 0);
}

TEST(EnemyMapTest, TheLandsLookTheLinesLengthAndTheEventsText) {
    // The text is a kind, a name and, if wanted, a scale, parted by colons; a scale left out reads
    // as 0. Kinds 1 and 2 keep their name. An unknown kind such as 3 comes back as 0, and a text
    // without a colon as -1, both with an empty name, so a caller can tell them from a usable
    // look.
    for (const auto& [icon, kind, name, scale] :
         List<std::tuple<std::string, int, std::string, float>>{
             {"2:K006", 2, "K006", 0},
             {"2:K006:1.5", 2, "K006", 1.5F},
             {"1:enemy_land_beach", 1, "enemy_land_beach", 0},
             {"3:other", 0, "", 0},
             {"nothing", -1, "", 0}}) {
        const EnemyCityItem::Look look = EnemyCityItem::ParseIcon(icon);
        EXPECT_EQ(look.kind, kind) << icon;
        EXPECT_EQ(look.name, name) << icon;
        EXPECT_FLOAT_EQ(look.scale, scale) << icon;
    }
    EXPECT_EQ(EnemyMapLine::Segments(100), 3);
    EXPECT_EQ(EnemyMapLine::Segments(20), 0) << "no negative texture between near lands";
    const WokouFGEventDefine row{.biaoxian1 = "a", .biaoxian2 = "b", .biaoxian3 = "c"};
    // The index counts the row's three columns from 0, so 2 picks biaoxian3. An index past either
    // end gives an empty text instead of a read outside the row.
    EXPECT_EQ(EnemyMapEventEffect::Presentation(row, 2), "c");
    EXPECT_EQ(EnemyMapEventEffect::Presentation(row, 3), "");
    EXPECT_EQ(EnemyMapEventEffect::Presentation(row, -1), "");
}

struct EnemyMap : GameTest {
    EnemyMap() { Enter<PlayerManager, ForeignMnager>("invasion4"); }

    static ForeignMnager& Raid() { return Manager<ForeignMnager>(); }

    // The counter-attack entered with the first team, its map open on the beach.
    static Handle<EnemyMapWindow> OpenMap() {
        // The order matters: the counter-attack must be answered before its map is opened, and the
        // lands arrive some frames after the window does. Waiting for all ten keeps the tests from
        // reading lists half filled. EXPECT_TRUE is used because the ASSERT macros of GoogleTest
        // need a function that returns nothing.
        EXPECT_TRUE(Pilot::Await(Raid().StartFG(3, 1)));
        Settle();
        UIUtils::BackToEnemyMapWindow(false);
        const Handle<EnemyMapWindow> window = UIManager::Instance().FindWindow<EnemyMapWindow>();
        Pilot::WaitUntil([&] { return window->lists.Count() == 10; }, "the lands");
        Pilot::Step(2);
        return window;
    }
};

// The records fold out past the screen's right edge, and their tab goes with them to stand at the
// edge, where it stayed in the middle of the map beside an empty place; unfolded, they stand whole
// on the screen with the tab at their left.
TEST_F(EnemyMap, TheRecordsFoldPastTheScreensEdgeWithTheirTabLeftAtIt) {
    const Handle<EnemyMapWindow> window = OpenMap();
    const Handle<Node> tab = window->node()->FindDescendant("fold");
    const Handle<Node> panel = window->node()->FindDescendant("recordPanel");
    ASSERT_TRUE(tab && panel);
    const float right = static_cast<float>(Screen::Size().x);
    // Checked at the start and again after folding and unfolding, so the panel has to come back to
    // its place. The panel ends within the screen, begins in its right half, and the tab's right
    // edge meets the panel's left one, each within half a pixel.
    const auto expectUnfolded = [&] {
        const Rect shown = Canvases::ScreenRect(panel);
        EXPECT_LE(shown.Max().x, right + 0.5F);
        EXPECT_GT(shown.x, right / 2);
        EXPECT_NEAR(Canvases::ScreenRect(tab).Max().x, shown.x, 0.5F);
    };
    expectUnfolded();
    Pilot::Tap("EnemyMapWindow/fold");
    // The fold takes a moment to run, and a place measured before it ends would lie somewhere
    // between the two states.
    Pilot::Wait(0.5F);
    EXPECT_NEAR(Canvases::ScreenRect(tab).Max().x, right, 0.5F);
    EXPECT_GE(Canvases::ScreenRect(panel).x, right - 0.5F);
    Pilot::Tap("EnemyMapWindow/fold");
    Pilot::Wait(0.5F);
    expectUnfolded();
}

// A land's ring of orders stands clear of the unfolded records, their tab and the top bar, and on
// the screen, wherever on it its land lies: the Move button of a land beside or behind the records
// takes a tap there.
TEST_F(EnemyMap, ALandsMoveStandsClearOfTheRecordsAndTheTopBarAndTakesATap) {
    const Handle<EnemyMapWindow> window = OpenMap();
    // Measured once, as nothing in the loop below folds or moves them. The order counts: entry 1
    // is the record panel, which the search for lands near the records reads by its index.
    const List<Rect> panels{Canvases::ScreenRect(window->node()->FindDescendant("fold")),
                            Canvases::ScreenRect(window->node()->FindDescendant("recordPanel")),
                            Canvases::ScreenRect(window->node()->FindDescendant("top"))};
    const Rect screen = Rect::FromCorners({}, Vector2(Screen::Size()));
    // The ring belongs to the window and not to a land, and moves to whichever land is chosen, so
    // one handle to its first button serves for every round.
    const Handle<Button> move = window->data.btns->btns[0];
    // Tells whether a box leaves the screen or lies over one of the panels. Two boxes overlap on
    // an axis if the smaller of their far edges is beyond the larger of their near edges: 100 to
    // 200 and 180 to 300 give 200 > 180. Both axes must do so, and edges that merely touch do not
    // count.
    const auto covered = [&](const Rect& box) {
        bool under = box.x < screen.x || box.y < screen.y || box.Max().x > screen.Max().x ||
                     box.Max().y > screen.Max().y;
        for (const Rect& panel : panels) {
            under = under || (std::min(box.Max().x, panel.Max().x) > std::max(box.x, panel.x) &&
                              std::min(box.Max().y, panel.Max().y) > std::max(box.y, panel.y));
        }
        return under;
    };
    int nearTheRecords = 0;
    Handle<EnemyCityItem> behind;
    for (const auto& [land, item] : window->lists) {
        // The army's own land shows no orders when chosen, so there is no Move button to measure
        // there.
        if (item == window->lastSelectItem) {
            continue;
        }
        window->UnSelectLast();
        window->OnSelect(item);
        Pilot::Step(2);
        ASSERT_TRUE(move->node()->ActiveInHierarchy()) << land;
        const Vector2 at = Canvases::LocalToScreen(item->GetBtnParent(), {});
        // A land out of sight keeps its ring by it.
        if (!screen.Contains(at)) {
            continue;
        }
        // Picks out the lands at the height of the records that lie behind them or within 160
        // pixels to their left, where the ring would meet the panel if it stayed centred on its
        // land. The last such land is kept for the tap at the end.
        if (at.x > panels[1].x - 160 && at.y > panels[1].y && at.y < panels[1].Max().y) {
            ++nearTheRecords;
            behind = item;
        }
        // The parts of the button may reach beyond its own rectangle, so the box is widened to
        // take in each of its direct children before it is tested.
        Rect box = Canvases::ScreenRect(move->node());
        for (const Ref<Node>& part : move->node()->Children()) {
            box = Rect::FromCorners(glm::min(box.Min(), Canvases::ScreenRect(part).Min()),
                                    glm::max(box.Max(), Canvases::ScreenRect(part).Max()));
        }
        EXPECT_FALSE(covered(box)) << "land " << land << " at " << at.x << "," << at.y;
    }
    // Without such a land the loop would say nothing of the case that matters, and behind would be
    // null in the lines below. ASSERT ends the test here instead.
    ASSERT_GT(nearTheRecords, 0) << "no land lies by the records";
    window->UnSelectLast();
    window->OnSelect(behind);
    Pilot::Step(2);
    // The tap is given as a place in fractions of the screen, not as the button's name, so it
    // lands on whatever lies on top there. A panel over the button would take it, and no march
    // would begin.
    const Vector2 middle = Canvases::ScreenRect(move->node()).Center() / Vector2(Screen::Size());
    Pilot::Tap(Format("@{0},{1}", middle.x, middle.y));
    EXPECT_TRUE(window->GetLineIsShow()) << "the march set out";
}

TEST_F(EnemyMap, TheEndNamesTheActionPointsFirstThenTheTime) {
    const std::int64_t now = 1000000;
    // The energy is looked at before the clock: 0 or less gives 11113 whether the end has passed
    // or not. With energy left, an end equal to now already counts as reached and gives 11114, and
    // one a millisecond later gives 11115.
    for (const auto& [energy, end, reason] : List<std::tuple<int, std::int64_t, int>>{
             {0, now - 1, 11113}, {-3, now + 1, 11113}, {2, now, 11114}, {2, now + 1, 11115}}) {
        EXPECT_EQ(EnemyMapWindow::EndReason(
                      Share(wire::SC_WKFGins{.endTime = end, .energy = energy}), now),
                  Localized(reason))
            << energy << " " << end;
    }
    // Without any data neither the energy nor the time can be named, so the reason falls to the
    // one given when both are left.
    EXPECT_EQ(EnemyMapWindow::EndReason(nullptr, now), Localized(11115));
}

TEST_F(EnemyMap, TheArmysLandIsChosenWithoutOrdersAndOthersShowTheMove) {
    const Handle<EnemyMapWindow> window = OpenMap();
    ASSERT_TRUE(window->lastSelectItem);
    // The map opens with the land the army stands on, number 1, marked as chosen and bearing the
    // player's name. There is nowhere to march from a land to itself, so the ring of orders stays
    // hidden.
    EXPECT_EQ(window->lastSelectItem, window->lists.GetOr(1));
    EXPECT_EQ(window->lastSelectItem->data.nameTxt->Text(),
              Manager<PlayerManager>().mPlayerData()->name);
    EXPECT_FALSE(window->data.btns->node()->ActiveSelf());
    const Handle<EnemyCityItem> village = window->lists.GetOr(2);
    window->OnSelect(village);
    EXPECT_TRUE(window->data.btns->node()->ActiveSelf());
    window->OnSelect(village);
    EXPECT_FALSE(village->Select);
    EXPECT_FALSE(window->data.btns->node()->ActiveSelf()) << "a second tap deselects";
    // A third tap after the deselection must behave as the first one did, so the second may leave
    // nothing behind that keeps the land from being chosen.
    window->OnSelect(village);
    EXPECT_TRUE(window->data.btns->node()->ActiveSelf());
    EXPECT_EQ(window->data.successCondition->Text(), Localized(11111, 4));
}

// A move has two halves. OnMove sets isLine and starts the march on the map, and the request goes
// to the server when the march ends. The answer then clears isLine and, if the move was granted,
// makes the target the army's land in lastSelectItem. Further moves are refused while isLine is
// set.
TEST_F(EnemyMap, AMoveIsSentAfterTheMarchAndNoneWhileOneRunsOrTheArmyRests) {
    const Handle<EnemyMapWindow> window = OpenMap();
    const Handle<EnemyCityItem> village = window->lists.GetOr(2);
    window->OnSelect(village);
    window->OnMove();
    EXPECT_TRUE(window->isLine);
    // The second order falls into the running march: it gets a tip and must neither restart the
    // march nor add a request, which the count of one below confirms.
    window->OnMove();
    Pilot::Expect(R"("Your army is already on the march.")");
    Pilot::Wait(4);
    EXPECT_TRUE(Sent<wire::CS_WKFGMove>().IsEmpty()) << "not before the march ends";
    Pilot::WaitUntil([&] { return !window->isLine; }, "the move's answer");
    const List<Ref<wire::CS_WKFGMove>> moves = Sent<wire::CS_WKFGMove>();
    ASSERT_EQ(moves.Count(), 1);
    EXPECT_EQ(moves[0]->landId, 2);
    EXPECT_EQ(window->lastSelectItem, village);

    // The raiders' camp lies on no road from the village: the server refuses the move.
    window->OnSelect(window->lists.GetOr(10));
    window->OnMove();
    Pilot::WaitUntil([&] { return !window->isLine; }, "the refusal");
    // A refusal has to undo the march too: isLine is cleared, so that the army can be ordered
    // again, and the army's land is still the village it set out from.
    EXPECT_EQ(window->lastSelectItem, village);
    // The pause is written straight into the manager, without a message from the server, and ends
    // five seconds from now. OnMove has to look at it before a march begins, so isLine stays
    // clear.
    Raid().stopTime = Share(wire::SC_WKFGStopTime{.time = UIUtils::ClientTimeMillisecond() + 5000});
    window->OnMove();
    Pilot::Expect(R"("Your army must rest before it moves again.")");
    EXPECT_FALSE(window->isLine);
}

// A march needs a land to start from. If OnMove gave up here but left isLine set, each later order
// would be answered as if the army were still under way.
TEST_F(EnemyMap, AMarchWithoutTheArmysLandLeavesTheNextMoveFree) {
    const Handle<EnemyMapWindow> window = OpenMap();
    window->lastSelectItem = nullptr;
    window->OnSelect(window->lists.GetOr(2));
    window->OnMove();
    EXPECT_FALSE(window->isLine);
    EXPECT_TRUE(Sent<wire::CS_WKFGMove>().IsEmpty());
}

TEST_F(EnemyMap, TheMarchersPlaceFollowsTheClockAndAMarchOfNoTimeEndsAtOnce) {
    const Handle<EnemyMapWindow> window = OpenMap();
    const Handle<EnemyMapLine> line = window->data.line;
    const Ref<EnemyLandData> beach = Raid().landDatas.GetOr(1);
    const Ref<EnemyLandData> village = Raid().landDatas.GetOr(2);
    int done = 0;
    line->ShowData(beach, village, 5, Unowned([&] { ++done; }));
    // Moves the start of a march of five seconds back by two and a half, so 2500 / 5000 puts the
    // army half way without a wait. It works because SetArmyPos reckons the place from the clock
    // rather than adding up frames.
    line->currentTime = UIUtils::ClientTimeMillisecond() - 2500;
    line->SetArmyPos();
    const Vector2 middle = (line->startPos + line->endPos) * 0.5F;
    EXPECT_NEAR(line->army->AnchoredPosition().x, middle.x, 0.5F);
    EXPECT_NEAR(line->army->AnchoredPosition().y, middle.y, 0.5F);
    EXPECT_EQ(done, 0);
    // A march of no time has no share to reckon, since it would be divided by zero. It ends within
    // ShowData itself: done is already 1 before another frame has run.
    line->ShowData(beach, village, 0, Unowned([&] { ++done; }));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(line->GetIsStart());
    // More frames pass so that a march still counted as running would get the chance to report its
    // end a second time.
    Pilot::Step(2);
    EXPECT_EQ(done, 1) << "a march ends once";
}

TEST_F(EnemyMap, ThePauseHidesOnceItEndsAndClearsItself) {
    const Handle<EnemyMapWindow> window = OpenMap();
    const Handle<ForeignRound> round = ForeignRound::instance;
    ASSERT_TRUE(round);
    EXPECT_TRUE(ForeignRound::CanMove());
    EXPECT_FALSE(round->TextObj->ActiveSelf());
    // The message carries the moment at which the pause ends, not its length. An end ten
    // milliseconds ago therefore means no pause, and nothing is shown for it.
    Push(wire::SC_WKFGStopTime{.time = UIUtils::ClientTimeMillisecond() - 10});
    EXPECT_TRUE(ForeignRound::CanMove()) << "a pause already over";
    EXPECT_FALSE(round->TextObj->ActiveSelf());
    Push(wire::SC_WKFGStopTime{.time = UIUtils::ClientTimeMillisecond() + 3000});
    EXPECT_FALSE(ForeignRound::CanMove());
    EXPECT_TRUE(round->TextObj->ActiveSelf());
    // Of the three seconds two have passed, so the army still rests; two more bring it past the
    // end. No second message comes from the server: the countdown has to notice the end by itself,
    // hide its text and drop stopTime in the manager.
    Pilot::Wait(2);
    EXPECT_FALSE(ForeignRound::CanMove());
    Pilot::Wait(2);
    EXPECT_TRUE(ForeignRound::CanMove());
    EXPECT_FALSE(round->TextObj->ActiveSelf());
    EXPECT_FALSE(Raid().stopTime);
}

// A pause to the end of the server's clock counts its seconds as they are, inside its plate.
TEST_F(EnemyMap, APauseToTheEndOfTimeCountsItsSecondsInsideItsPlate) {
    OpenMap();
    const Handle<ForeignRound> round = ForeignRound::instance;
    ASSERT_TRUE(round);
    Push(wire::SC_WKFGStopTime{.time = std::numeric_limits<std::int64_t>::max()});
    Pilot::Step(2);
    EXPECT_TRUE(round->TextObj->ActiveSelf());
    // The largest 64-bit count of milliseconds is about 9223372036854775 seconds. Taking the clock
    // away from it changes only later digits, so the first six are compared and the rest may vary
    // with the time of the run.
    EXPECT_TRUE(round->text->Text().starts_with("Resting: 922337")) << round->text->Text();
    EXPECT_FALSE(round->text->Overflows()) << round->text->Text();
}

TEST_F(EnemyMap, ARecordsLinesStandOnePerLineAndAMissingOneIsLeftOut) {
    ForeignRecordData record;
    // Each entry is the id of a sentence with the values to be put into it; of these three, 223121
    // is the one that takes a value.
    for (const auto& [id, parm] : List<std::pair<int, List<std::string>>>{
             {223120, {}}, {223121, {"5K copper"}}, {223122, {}}}) {
        record.Add(wire::SC_WKFGRecord{.id = id, .parm = parm});
    }
    EXPECT_EQ(EnemyRecordListItem::Content(record),
              "You found a chest.\nThe chest held 5K copper.\nRaiders ambushed your army.");
    // The two errors are announced before the lines that cause them are read: one for the id that
    // has no tip, the other for the sentence that is short of a value.
    TestLog::ExpectError("tips id");
    TestLog::ExpectError("does not take its values");
    // A line of no tip, and one whose sentence asks for two values and gets one.
    record.Add(wire::SC_WKFGRecord{.id = 999999});
    record.Add(wire::SC_WKFGRecord{.id = 223101, .parm = {"12"}});
    // Two entries were added but only one line break: the id without a tip adds nothing at all,
    // while the sentence that cannot be filled leaves its line empty. The lines before them stay
    // as they were.
    EXPECT_EQ(EnemyRecordListItem::Content(record),
              "You found a chest.\nThe chest held 5K copper.\nRaiders ambushed your army.\n");
}

TEST_F(EnemyMap, ARecordAtATimeBeyondAnyDateShowsItsLinesWithoutAClock) {
    const Handle<EnemyMapWindow> window = OpenMap();
    // A negative time far outside any calendar, so turning it into a clock has to fail. The same
    // value serves below to find the row, as no ordinary record would carry it.
    constexpr std::int64_t Never = -307'846'499'283'268'380;
    TestLog::ExpectError("at no time");
    Push(wire::SC_WKFGRecord{.id = 223120, .time = Never});
    Pilot::Step(2);
    const List<Handle<EnemyRecordListItem>> rows =
        window->data.recordView->listView->node()->GetComponentsInChildren<EnemyRecordListItem>();
    const Handle<EnemyRecordListItem> row = rows.Find([](const Handle<EnemyRecordListItem>& each) {
        return each->recordData && each->recordData->time == Never;
    });
    ASSERT_TRUE(row);
    // The type stands alone in its brackets, with no time beside it, and the sentence is shown all
    // the same: a clock that cannot be written must not cost the player the record.
    EXPECT_EQ(row->infoType->Text(), "[" + EnemyRecordListItem::GetTypeName() + "] ");
    EXPECT_EQ(row->infoContent->Text(), "You found a chest.");
}

// The energy that the server gave while another window hid the map reads as it gave it
// once the map is back, and the end that names it meets the same figure on the bar.
TEST_F(EnemyMap, TheEnergyThatCameWhileTheMapLayHiddenShowsOnceItIsBack) {
    const Handle<EnemyMapWindow> window = OpenMap();
    const std::int64_t end = UIUtils::ClientTimeMillisecond() + 600'000;
    // The 5 arrives with the map in front and is shown at once. It gives the bar an old figure to
    // replace, without which a missed refresh could not be told from a correct one.
    Push(wire::SC_WKFGins{.endTime = end, .energy = 5, .currLandId = 1});
    EXPECT_EQ(window->data.successCondition->Text(), "Energy: 5");
    const Handle<EnemyConsoleWindow> over = UIManager::Instance().OpenWindow<EnemyConsoleWindow>();
    ASSERT_TRUE(over);
    // The 0 arrives while the other window lies over the map. Unless the map reads the energy
    // again when it comes back, the bar would go on showing 5.
    Push(wire::SC_WKFGins{.endTime = end, .energy = 0, .currLandId = 1});
    over->FinishWindow();
    Pilot::Step(2);
    EXPECT_EQ(window->data.successCondition->Text(), "Energy: 0");
    // The end of time lies ten minutes ahead, so the reason can come from the energy alone, and it
    // agrees with the 0 now on the bar.
    Push(wire::SC_WKInsQuit{.insId = 3});
    Pilot::Expect(R"(MsgWindow/~"no energy left")");
}

TEST_F(EnemyMap, TheServersEndTellsWhyAndClosesOnConfirmation) {
    const Handle<EnemyMapWindow> window = OpenMap();
    // Here the army still has energy, so the same message leads to another reason than in the test
    // before. The map closes after the player has confirmed, not when the message arrives.
    Push(wire::SC_WKInsQuit{.insId = 3});
    Pilot::Expect(R"(MsgWindow/~"raiders have left the coast")");
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::WaitUntil([] { return !UIManager::Instance().FindWindow<EnemyMapWindow>(); },
                     "the map to close");
}

// The back key leaves the map as its close button does: it asks first, a cancel keeps the army on
// the coast with nothing sent, and a confirmation sends the quit and closes the map.
TEST_F(EnemyMap, TheBackKeyAsksBeforeLeavingAndSendsTheQuitOnConfirmation) {
    const Handle<EnemyMapWindow> window = OpenMap();
    // The cast is to a reference, so it is the same window that is asked, addressed through its
    // base class as the handling of the key would do.
    static_cast<WindowBase&>(*window).CloseByBackKey();
    Pilot::Expect(R"(MsgWindow/~"Leave the counter-attack?")");
    Pilot::Tap(R"(MsgWindow/"Cancel")");
    Pilot::Step(2);
    EXPECT_TRUE(UIManager::Instance().FindWindow<EnemyMapWindow>()) << "cancelled, the map stays";
    // A quit sent along with the question, instead of after the answer, would show up here.
    EXPECT_TRUE(Sent<wire::CS_WKInsQuit>().IsEmpty());
    static_cast<WindowBase&>(*window).CloseByBackKey();
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::WaitUntil([] { return !UIManager::Instance().FindWindow<EnemyMapWindow>(); },
                     "the map to close");
    // Counted over both rounds: the cancelled question added none, the confirmed one a single
    // quit.
    EXPECT_EQ(Sent<wire::CS_WKInsQuit>().Count(), 1);
}

// A quit that the server refuses keeps the map, and the close button asks again; the back key then
// takes the map away without a question or a second quit.
TEST_F(EnemyMap, AfterARefusedQuitTheBackKeyTakesTheMapAwayWithoutAsking) {
    const Handle<EnemyMapWindow> window = OpenMap();
    // The server has let the army go already, and refuses the map's quit.
    ASSERT_TRUE(Pilot::Await(Raid().Quit()));
    window->CloseBtn();
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    // The first quit is the one made through the manager above, so the map's own is the second. It
    // is counted when it reaches the server, and the steps after it give the refusal time to come
    // back before the map is looked for.
    Pilot::WaitUntil([] { return Sent<wire::CS_WKInsQuit>().Count() == 2; }, "the quit");
    Pilot::Step(3);
    ASSERT_TRUE(UIManager::Instance().FindWindow<EnemyMapWindow>()) << "refused, the map stays";
    window->CloseBtn();
    Pilot::Expect(R"(MsgWindow/~"Leave the counter-attack?")");
    Pilot::Tap(R"(MsgWindow/"Cancel")");
    // The box has to be gone before the key is pressed, so that the check for a MsgWindow at the
    // end speaks of the key alone.
    Pilot::ExpectGone("MsgWindow");
    static_cast<WindowBase&>(*window).CloseByBackKey();
    Pilot::Step(2);
    EXPECT_FALSE(UIManager::Instance().FindWindow<EnemyMapWindow>());
    EXPECT_FALSE(UIManager::Instance().FindWindow<MsgWindow>());
    EXPECT_EQ(Sent<wire::CS_WKInsQuit>().Count(), 2);
}

// A counter-attack entered again shows its map anew, and the back key asks again, whatever a quit
// refused before: it takes the map away unasked only after a refusal of this stay on the coast.
TEST_F(EnemyMap, AMapShownAgainAfterARefusedQuitAsksAgainOnTheBackKey) {
    const Handle<EnemyMapWindow> window = OpenMap();
    ASSERT_TRUE(Pilot::Await(Raid().Quit()));
    window->CloseBtn();
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::WaitUntil([] { return Sent<wire::CS_WKInsQuit>().Count() == 2; }, "the quit");
    Pilot::Step(3);
    ASSERT_TRUE(UIManager::Instance().FindWindow<EnemyMapWindow>()) << "refused, the map stays";
    // Starts a new stay while the map of the old one is still open. The same window is shown
    // again, not a new one, so what it remembers of the refusal must be cleared on showing and not
    // just when it is built.
    ASSERT_TRUE(Pilot::Await(Raid().StartFG(3, 1)));
    Settle();
    UIUtils::BackToEnemyMapWindow(false);
    Pilot::WaitUntil([&] { return window->lists.Count() == 10; }, "the lands");
    Pilot::Step(2);
    static_cast<WindowBase&>(*window).CloseByBackKey();
    Pilot::Expect(R"(MsgWindow/~"Leave the counter-attack?")");
    EXPECT_TRUE(UIManager::Instance().FindWindow<EnemyMapWindow>());
}

}  // namespace
}  // namespace r47
