/*
 * Checks the city overview window and its neighbours (the warehouse, hero dispatch, harvest cards
 * and county city) through their pure helpers and through live windows. Tests on the Overview
 * fixture enter the managers, then feed them in two ways: by pushing server messages, or by
 * editing the managers' records in place and triggering a redraw. Actions start requests or
 * animations, so a test settles, steps or waits before it reads labels and active flags. The
 * harvest and county tests also edit the sandbox city's state, which decides what the replies
 * carry. The derived fixtures reuse the entered managers and add their own lookup and opening
 * helpers.
 */
#include "app/language_manager.h"
#include "config/tables/army.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/army/science_manager.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/faces/main_city.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/additive_type_define.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/items/windows/items_gain_window.h"
#include "game/main_city/windows/hero_select_to_dispatch_window.h"
#include "game/main_city/windows/overview_building.h"
#include "game/main_city/windows/overview_hero.h"
#include "game/main_city/windows/overview_res.h"
#include "game/main_city/windows/overview_science.h"
#include "game/main_city/windows/overview_solder.h"
#include "game/main_city/windows/overview_window.h"
#include "game/main_city/windows/roll_item_window.h"
#include "game/main_city/windows/second_city_window.h"
#include "game/main_city/windows/warehouse_window.h"
#include "net/server_connector.h"
#include "net/wire/city.h"
#include "net/wire/heroes.h"
#include "net/wire/player.h"
#include "sandbox/features/city/city.h"
#include "tests/support/game/game_test.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/choice_widgets.h"
#include "ui/widgets/panels.h"

namespace r47 {
namespace {

using enum wire::ItemResType;

// The fill time's hours take their word from the language file.
using OverviewResTexts = StageTest;

TEST_F(OverviewResTexts, RoundTheRateHalfToEvenAndWriteTheFillTime) {
    // The first two rates fall exactly on a half, since 0.125 and 0.375 are exact in binary: 112.5
    // goes down to the even 112 and 137.5 up to the even 138. 0.126 gives 112.6 and rounds up in
    // the plain way. Rounding halves upwards would turn the first into 113.
    const std::pair<float, std::string> rates[] = {
        {0.125F, "112%"}, {0.375F, "138%"}, {0.126F, "113%"}, {0, "100%"}, {-0.2F, "80%"}};
    for (const auto& [rate, text] : rates) {
        EXPECT_EQ(OverviewResItem::AddRateText(rate), text) << rate;
    }
    // 1500 / 1000.001 is 1.4999985 hours: one hour and 29 whole minutes.
    EXPECT_EQ(OverviewResItem::FillTimeText(1500, 1000), "1h29m");
    // 3000 / 1000.001 lies just under 3 hours, so the whole hours are 2, and here no minutes are
    // written. The word for hours depends on the language, which is why only the digit and the
    // missing 'm' are checked.
    EXPECT_NE(OverviewResItem::FillTimeText(3000, 1000).find('2'), std::string::npos);
    EXPECT_EQ(OverviewResItem::FillTimeText(3000, 1000).find('m'), std::string::npos);
    // A store that shrinks has no time at which it is full, and neither has one without capacity.
    // Both give dashes instead of a negative or zero time.
    EXPECT_EQ(OverviewResItem::FillTimeText(3000, -40), "--");
    EXPECT_EQ(OverviewResItem::FillTimeText(0, 500), "--");
}

// Commas part the tabs and colons part the fields of one tab. Fields after the second are dropped,
// as "extra" is, and an id with nothing after its colon still yields a tab with an empty name, so
// a tab is not lost for want of a caption.
TEST(OverviewWindow, ReadsItsTabsFromOneText) {
    const auto tabs = OverviewWindow::ParseTabs("1:Resources,3:Research:extra,9:");
    ASSERT_EQ(tabs.Count(), 3);
    EXPECT_EQ(tabs[0], std::make_pair(1, std::string("Resources")));
    EXPECT_EQ(tabs[1], std::make_pair(3, std::string("Research")));
    EXPECT_EQ(tabs[2], std::make_pair(9, std::string()));
}

TEST(DispatchHeroInfoPreview, PreviewsTheBonusByTheBuildingsFormula) {
    EXPECT_EQ(DispatchHeroInfoPreview::PreviewAdditive(150, 100, 0.1F, 0.02F), 17);
    // A second argument of zero gives no bonus at all, and 0.0005 already counts as zero: the last
    // case yields 0 although the attribute is 150 and both factors are 1.
    EXPECT_EQ(DispatchHeroInfoPreview::PreviewAdditive(150, 0, 0.1F, 0.02F), 0);
    EXPECT_EQ(DispatchHeroInfoPreview::PreviewAdditive(150, 0.0005F, 1, 1), 0);
}

TEST(OverViewSolderItem, CountsTheUpkeepOfIdleSoldiersOnly) {
    EXPECT_EQ(OverViewSolderItem::Upkeep(0.5F, 30), 15);
    // 0.3 * 9 is 2.7, and the fraction is cut off, not rounded, so the upkeep is 2.
    EXPECT_EQ(OverViewSolderItem::Upkeep(0.3F, 9), 2);
    EXPECT_EQ(OverViewSolderItem::Upkeep(2, 0), 0);
}

// Fixture with the managers that the overview's panels read. The order of a typical test is to
// edit a record, push a bonus so that open panels redraw, and then read the rows.
struct Overview : GameTest {
    Overview() {
        Enter<PlayerManager, BuffManager, ItemManager, BuildingManager, ScienceManager,
              SoldierManager, HeroTrainManager>();
    }

    // Pushes a list holding one bonus, which replaces the bonuses known before, so two calls do
    // not add up. valuePer counts in ten-thousandths: 2500 is a rate of 0.25. value is the flat
    // amount added after the rate.
    static void Bonus(int type, int value, int valuePer) {
        Push(wire::SC_Additives{
            .all = {Share(wire::Additive{.type = type, .value = value, .valuePer = valuePer})}});
    }

    // Hands out the manager's own record, not a copy. Writing to it changes what the next redraw
    // computes, but sends no notice by itself.
    static Ref<wire::ResourceData> Food() {
        return Manager<PlayerManager>().ResourceDataDic[wire::ItemResType::Food]->data;
    }

    static Handle<OverviewWindow> Open() {
        const Handle<OverviewWindow> window = UIManager::Instance().OpenWindow<OverviewWindow>();
        // MainGate selects the first tab. Without settling afterwards, a test would read the
        // window in the middle of its slide.
        window->MainGate();
        Settle();
        return window;
    }
};

TEST_F(Overview, NetProductionTakesBothBonusesAndClampsTheRateAtMinusOne) {
    const Ref<wire::ResourceData> food = Food();
    food->baseProduce = 1000;
    food->consume = 300;
    Bonus(AdditiveTypeDefine::ProduceFood, 50, 2500);
    // The rate applies to the base alone: 1000 * 1.25 is 1250, then the flat 50 is added and the
    // consumption of 300 taken off, which leaves 1000.
    EXPECT_FLOAT_EQ(OverviewResItem::GetResProduce(wire::ItemResType::Food, 0), 1250 + 50 - 300);
    Bonus(AdditiveTypeDefine::Produce, 0, -30000);
    // The push replaced the food bonus, so the rate is -30000 / 10000 = -3 with no 0.25 left in
    // it. GetAddRate reports it unclamped; GetResProduce does the clamping. At -1 the base
    // production becomes 0, and the consumption of 300 is still taken off, giving -300.
    EXPECT_FLOAT_EQ(OverviewResItem::GetAddRate(wire::ItemResType::Food), -3);
    EXPECT_FLOAT_EQ(OverviewResItem::GetResProduce(wire::ItemResType::Food, 0), -300);
    // Copper has no bonus of its own, and takes the general one alone.
    Bonus(AdditiveTypeDefine::Produce, 7, 1000);
    EXPECT_FLOAT_EQ(OverviewResItem::GetAddRate(wire::ItemResType::Copper), 0.1F);
    EXPECT_EQ(OverviewResItem::GetAddValue(wire::ItemResType::Copper), 7);
}

// The tabs' numbers tie to the panels: 1 resources, 2 buildings, 3 research, 4 heroes, 5 soldiers.
// A number without a panel still counts as a new selection, so the old panel is hidden and nothing
// takes its place.
TEST_F(Overview, SwitchesPanelsOnlyForANewTabAndSlidesInEvenForAnUnknownOne) {
    const Handle<OverviewWindow> window = Open();
    EXPECT_EQ(window->SelectedType(), 1);
    EXPECT_TRUE(window->OverviewRes->node()->ActiveSelf());
    window->OnToggleSelected(4);
    Settle();
    EXPECT_FALSE(window->OverviewRes->node()->ActiveSelf());
    EXPECT_TRUE(window->OverViewHero->node()->ActiveSelf());
    // The position 5 is a marker. If choosing tab 4 again started the slide, x would jump to
    // SlideFrom and the marker would be gone.
    window->rightTra->SetLocalPosition({5, 0, 0});
    window->OnToggleSelected(4);
    EXPECT_EQ(window->rightTra->LocalPosition().x, 5) << "the same tab slides nothing";
    window->OnToggleSelected(9);
    // Read before settling on purpose: the slide has been placed at its start but has not yet
    // moved. After a Settle the value would be the end of the slide.
    EXPECT_EQ(window->rightTra->LocalPosition().x, OverviewWindow::SlideFrom);
    for (const Handle<Node>& panel : {window->OverviewRes->node(), window->OverViewBuilding->node(),
                                      window->OverViewScience->node(), window->OverViewHero->node(),
                                      window->OverViewSolder->node()}) {
        EXPECT_FALSE(panel->ActiveSelf()) << panel->name;
    }
    // Opened again, the first tab is the one shown and nothing changes.
    window->OnToggleSelected(1);
    window->MainGate();
    EXPECT_TRUE(window->OverviewRes->node()->ActiveSelf());
}

TEST_F(Overview, ResourceRowsFollowTheBonusesWhileTheirTabIsShown) {
    const Handle<OverviewWindow> window = Open();
    const Ref<wire::ResourceData> food = Food();
    food->baseProduce = 0;
    food->consume = 0;
    // A bonus of nothing, pushed only because the row redraws on the bonus message. The two zeros
    // written to the record above would otherwise not reach the labels.
    Bonus(AdditiveTypeDefine::AdditiveNull, 0, 0);
    const Handle<OverviewResItem> row =
        window->OverviewRes->node()->GetComponentInChildren<OverviewResItem>();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ResType, wire::ItemResType::Food);
    // No consumption shows as dashes rather than "-0", while a net production of 0 is still
    // written as a number, in red, and with no fill time beside it.
    EXPECT_EQ(row->SoldierUse->Text(), "- -");
    EXPECT_TRUE(row->Produce->Text().starts_with("0")) << row->Produce->Text();
    EXPECT_EQ(row->Produce->color(), ColorUtils::RED);
    EXPECT_EQ(row->LastTime->Text(), "");
    food->consume = 40;
    food->baseProduce = 100;
    // Base 100 with a rate of 0.1 makes 110, less the 40 consumed leaves 70 an hour, so the row
    // turns white. The rate label shows 100% plus the bonus, hence "110%".
    Bonus(AdditiveTypeDefine::ProduceFood, 0, 1000);
    EXPECT_TRUE(row->SoldierUse->Text().starts_with("-40")) << row->SoldierUse->Text();
    EXPECT_EQ(row->AddRate->Text(), "110%");
    EXPECT_EQ(row->Produce->color(), ColorUtils::WHITE);
    // Hidden, the tab no longer follows.
    window->OnToggleSelected(2);
    food->consume = 0;
    Bonus(AdditiveTypeDefine::ProduceFood, 0, 2000);
    // The second push would have made this "120%". The old text shows that the hidden panel let
    // the message pass.
    EXPECT_EQ(row->AddRate->Text(), "110%");
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

// Receives the answer of the picker. The optional stays empty until the picker returns, which
// keeps "not answered yet" apart from the answer 0, meaning nobody.
struct Choice : Object {
    std::optional<int> heroId;
};

// Starts the picker and stores its result when it ends. The test does not await it, so the
// coroutine outlives the call. Both references are taken by value and live in its frame, where a
// reference to a caller's local could dangle.
Task<> Choose(Ref<wire::BuildingData> building, Ref<Choice> choice) {
    choice->heroId = co_await UIUtils::ShowSelectHeroWindowsForDispatch(building);
}

struct Dispatch : Overview {
    // Looks the building up anew at each call, so a test that reads it after a server reply sees
    // what the manager holds then. The building with id 106 is of type 1003, the type whose config
    // the tests below use.
    static Ref<wire::BuildingData> Academy() {
        return Manager<BuildingManager>().CityBuildingDic[106]->buildingData;
    }
};

TEST_F(Dispatch, ThePreviewFollowsTheChoiceAndTheWindowAnswersWhomItConfirmed) {
    const auto choice = New<Choice>();
    Choose(Academy(), choice);
    Settle();
    const Handle<HeroSelectToDispatchWindow> window =
        UIManager::Instance().FindWindow<HeroSelectToDispatchWindow>();
    ASSERT_TRUE(window);
    // The current side shows the officer in office, 1005, and the next side shows 0 as long as
    // nobody is picked.
    EXPECT_EQ(window->CurrentHeroInfoPreview->CurHeroId(), 1005);
    EXPECT_EQ(window->NextHeroInfoPreview->CurHeroId(), 0);
    // The selection is one value shared by the item views, not a field of the window, so writing
    // it stands for a tap on a hero. The preview picks the change up only once the window has run,
    // hence the Settle before it is read.
    DispatchSelectHeroItemView::SelectedHeroId() = 1003;
    Settle();
    EXPECT_EQ(window->NextHeroInfoPreview->CurHeroId(), 1003);
    window->OnClickConfirm();
    Settle();
    EXPECT_EQ(choice->heroId, 1003);
    // The answer is delivered and the window is gone, so a later FindWindow cannot return this
    // one.
    EXPECT_FALSE(UIManager::Instance().FindWindow<HeroSelectToDispatchWindow>());
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

// Builds four prizes whose pos equals their index in the list, from 0 to 3. The order matters to
// the tests of the reveal, which compare the cards with it.
Ref<wire::SC_HandRes> LuckTable() {
    wire::SC_HandRes harvest;
    const std::pair<int, int> prizes[] = {{13, 20'000}, {14, 15'000}, {16, 5'000}, {10, 50}};
    for (int pos = 0; pos < 4; ++pos) {
        harvest.luck.Add(Share(wire::HandResLuck{
            .itemId = prizes[pos].first, .itemNum = prizes[pos].second, .pos = pos}));
    }
    return Share(std::move(harvest));
}

// Lays the same prizes into the sandbox as the window is shown, so that a reply to a pick names a
// prize on the table. The prizes already won are cleared, or the first pick would not start from a
// fresh round.
struct HarvestLuck : Overview {
    HarvestLuck() {
        sandbox::City& city = Session().State<sandbox::City>();
        city.luck = LuckTable()->luck;
        city.luckWon.Clear();
    }

    // Shows a table directly, without a harvest message. It hides the Open of the base fixture,
    // which opens the overview window.
    static Handle<RollItemWindow> Open() {
        const Handle<RollItemWindow> window = UIManager::Instance().OpenWindow<RollItemWindow>();
        window->Show(LuckTable());
        Settle();
        return window;
    }

    // Lists the item ids on the cards from left to right in itemList, with 0 for a card that has
    // been given no prize yet.
    static List<int> Shown(const Handle<RollItemWindow>& window) {
        return window->itemList.Select([](const Handle<RollItemItem>& card) {
            return card->lukGot() ? card->lukGot()->itemId : 0;
        });
    }
};

TEST_F(HarvestLuck, APickTurnsTheWonCardAndThenTheOthersInTheReplysOrder) {
    const Handle<RollItemWindow> window = Open();
    EXPECT_FALSE(window->isTest);
    window->OnCardClicked(window->itemList[2]);
    EXPECT_EQ(window->state, RollItemWindow::Asking);
    // A second click while the first is being asked must change nothing. Were it taken, card 1
    // would also be sent as a pick, and the won prize might not land on card 2.
    window->OnCardClicked(window->itemList[1]);
    Pilot::WaitUntil([&] { return window->state == RollItemWindow::Revealed; }, "the reveal");
    // The sandbox gives the card of the lowest place: grain.
    EXPECT_EQ(Shown(window), (List<int>{14, 16, 13, 10}));
    // The prize won, item 13, goes to the clicked card 2. The remaining prizes keep the reply's
    // order 14, 16, 10 and fill the free cards 0, 1 and 3, which gives 14, 16, 13, 10. Only the
    // won card carries the mark of a prize taken, although the others lie face up too.
    EXPECT_TRUE(window->itemList[2]->isOpened);
    EXPECT_TRUE(window->itemList[2]->Goted->ActiveSelf());
    EXPECT_FALSE(window->itemList[0]->Goted->ActiveSelf());
    // The index counts the picks made and chooses the price: after one pick the cards show the
    // cost of roll 1, no longer that of roll 0.
    EXPECT_EQ(window->rollIndex, 1);
    EXPECT_EQ(window->itemList[0]->costName->Text(), ToString(RollItemWindow::RollCost(1)));
    EXPECT_TRUE(window->showWhenWaitClick[0]->ActiveSelf());
}

TEST_F(HarvestLuck, AnotherPickShufflesTheCardsLeftAndAShownTableStartsAfresh) {
    const Handle<RollItemWindow> window = Open();
    window->OnCardClicked(window->itemList[0]);
    Pilot::WaitUntil([&] { return window->state == RollItemWindow::Revealed; }, "the reveal");
    window->OnAginClicked();
    Pilot::WaitUntil([&] { return window->state == RollItemWindow::WaitingForPick; },
                     "the shuffle");
    // Which card lands where is random, so the places are sorted before the comparison. The three
    // cards left must hold 0, 1 and 2 once each: a place used twice would put two cards on top of
    // each other. The opened card keeps out of the shuffle and stays face up.
    List<int> places;
    for (const Handle<RollItemItem>& card : window->itemList) {
        EXPECT_EQ(card->isFront, card->isOpened);
        if (!card->isOpened) {
            places.Add(card->index);
        }
    }
    places.Sort();
    EXPECT_EQ(places, (List<int>{0, 1, 2}));
    // The same cards, shown again from the pool, lie face down and unwon.
    window->Show(LuckTable());
    for (const Handle<RollItemItem>& card : window->itemList) {
        EXPECT_FALSE(card->isOpened || card->isFront || card->Goted->ActiveSelf());
    }
}

TEST_F(HarvestLuck, ARefusedPickClosesTheWindow) {
    // With no prizes left in the sandbox, the pick is refused. The table shown to the window is
    // still full, so the refusal has to come from the reply and not from a check in the window.
    Session().State<sandbox::City>().luck.Clear();
    const Handle<RollItemWindow> window = Open();
    window->OnCardClicked(window->itemList[1]);
    Settle();
    EXPECT_FALSE(UIManager::Instance().FindWindow<RollItemWindow>());
}

TEST_F(HarvestLuck, AHarvestWithValidCardsOpensTheTable) {
    Enter<PlayerManager, BuffManager, ItemManager, BuildingManager, GuideManager>();
    // A prize with the amount 0 is no valid card. A harvest made up of such prizes opens nothing,
    // while the full table pushed next does.
    wire::SC_HandRes empty{.luck = {Share(wire::HandResLuck{.itemId = 13, .itemNum = 0})}};
    Push(empty);
    EXPECT_FALSE(UIManager::Instance().FindWindow<RollItemWindow>());
    Push(*LuckTable());
    EXPECT_TRUE(UIManager::Instance().FindWindow<RollItemWindow>());
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

// Fixture for the window of a county city, one of the smaller cities with camps and resources of
// its own. The sandbox answers for it under its city id.
struct CountyCity : Overview {
    static constexpr int Wancheng = 6001;

    // Goes through the same call as the game does instead of opening the window directly, so the
    // result may be null and the first test asserts on it.
    static Handle<SecondCityWindow> Open() {
        UIUtils::OpenSmallCity(Wancheng);
        Settle();
        return UIManager::Instance().FindWindow<SecondCityWindow>();
    }

    // The button is shown or hidden as a whole through the parent of its image, so the image's own
    // flag would not tell whether collecting is offered.
    static bool Collectable(const Handle<SecondCityWindow>& window) {
        return window->resButtons[0]->resImg->node()->Parent()->ActiveSelf();
    }
};

TEST(SecondCityWindow, OffersTheResourcesOnceTheWaitHasPassed) {
    // The times are in milliseconds and the wait in seconds: 60 seconds are 60'000 ms. The bound
    // is inclusive, so 59'999 is too early and exactly 60'000 is enough.
    EXPECT_FALSE(SecondCityWindow::CanCollect(0, 59'999, 60));
    EXPECT_TRUE(SecondCityWindow::CanCollect(0, 60'000, 60));
    EXPECT_TRUE(SecondCityWindow::CanCollect(0, 61'000, 60));
}

TEST_F(CountyCity, CampsCountDownWhatTheyTrainAndOtherwiseShowTheirBuilding) {
    const Handle<SecondCityWindow> window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->CityName->Text(), "Wancheng");
    const Handle<SecondCitySoldierCamp> blades = window->camps[0];
    // A camp's index in the window is not its place in the city: index 0 stands at 103 and index 3
    // at 102. Data for a camp must be matched by pos.
    EXPECT_EQ(blades->pos, 103);
    EXPECT_GT(blades->TrainTime(), 0);
    EXPECT_NE(blades->campName->Text(), blades->campNameStr);
    const Handle<SecondCitySoldierCamp> cavalry = window->camps[3];
    EXPECT_EQ(cavalry->pos, 102);
    // -1 stands for no training, and the label then falls back to the building's name kept in
    // campNameStr. While a camp trains, the same label carries other text.
    EXPECT_EQ(cavalry->TrainTime(), -1);
    EXPECT_EQ(cavalry->campName->Text(), cavalry->campNameStr);
    EXPECT_FALSE(cavalry->campNameStr.empty());
    // A camp that trains nothing counts as idle, and a state for another city changes nothing.
    const auto idle = Share(wire::SC_CitySimulate{
        .cityId = Wancheng, .camps = {Share(wire::CitySimulateCamp{.pos = 103, .soldId = 0})}});
    // The lookup does return the record of an idle camp, with soldId 0. Finding a record is
    // therefore no proof of training; the soldier's id has to be looked at too.
    EXPECT_EQ(SecondCitySoldierCamp::GetCampData(103, idle)->soldId, 0);
    // This state has no camps at all. Taken for this city, it would stop the countdown of the camp
    // at 103, so the running time afterwards shows that the city's id was compared.
    Push(wire::SC_CitySimulate{.cityId = 6002});
    EXPECT_GT(blades->TrainTime(), 0);
    Push(*idle);
    EXPECT_EQ(blades->TrainTime(), -1);
    EXPECT_EQ(blades->campName->Text(), blades->campNameStr);
}

TEST_F(CountyCity, ACollectionReportsWhatItGaveAndWaitsForTheCityToProduceAgain) {
    const Handle<SecondCityWindow> window = Open();
    EXPECT_TRUE(Collectable(window));
    window->OnResGot();
    Settle();
    EXPECT_TRUE(UIManager::Instance().FindWindow<ItemsGainWindow>());
    EXPECT_FALSE(Collectable(window));
    // The report of the first collection has to be closed before the second try, or the last check
    // would find the old window and could not tell whether a new one was opened.
    UIManager::Instance().FindWindow<ItemsGainWindow>()->FinishWindow();
    Settle();
    window->OnResGot();
    Settle();
    EXPECT_FALSE(UIManager::Instance().FindWindow<ItemsGainWindow>());
}

TEST_F(CountyCity, AsksForTheCityAtMostOnceInThreeSeconds) {
    const Handle<SecondCityWindow> window = Open();
    // The start time serves as a marker of which answer the window holds. Each change in the
    // sandbox gives it a new value, and the window sees that value only if a request really went
    // out.
    const std::int64_t first = window->mes->startTime;
    Session().State<sandbox::City>().countyStart[Wancheng] = first + 5000;
    window->AskSecondCampData();
    Settle();
    window->AskSecondCampData();
    Settle();
    EXPECT_EQ(window->mes->startTime, first + 5000);
    Session().State<sandbox::City>().countyStart[Wancheng] = first + 9000;
    window->AskSecondCampData();
    Settle();
    // The request within the three seconds was dropped, so the window still holds first + 5000
    // although the sandbox has moved on to first + 9000.
    EXPECT_EQ(window->mes->startTime, first + 5000);
    // A little more than the three seconds, so that the next request falls clearly outside the
    // interval.
    Pilot::Wait(3.1F);
    window->AskSecondCampData();
    Settle();
    EXPECT_EQ(window->mes->startTime, first + 9000);
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

// Makes a hero from a wire record, outside the manager's list. The combat power is not a plain
// field but an entry among the properties, and has to be given under its key for the sort by power
// to find it.
Ref<Hero> SampleHero(int heroId, int power, int level) {
    return New<Hero>(Share(wire::HeroInfoOne{
        .heroId = heroId,
        .level = level,
        .props = {Share(wire::Propertys{.key = static_cast<int>(wire::propKey::CombatPower),
                                        .value = static_cast<float>(power)})}}));
}

List<int> Ids(const List<Ref<Hero>>& heroes) {
    return heroes.Select([](const Ref<Hero>& hero) { return hero->Id(); });
}

// Takes the keys in reading order and stores them the other way round: each insert at 0 pushes the
// earlier ones back, so the most significant key ends up last. That is the order SortByKeys
// expects, as its weights grow with the index.
List<HeroPropertySortData> Keys(std::initializer_list<int> mostSignificantFirst, int direction) {
    List<HeroPropertySortData> keys;
    for (const int id : mostSignificantFirst) {
        keys.Insert(0, {.Id = id, .Vector = direction});
    }
    return keys;
}

TEST_F(Overview, HeroesSortByAChainOfKeysEachOutweighingThoseBelow) {
    // Guan Yu and Zhang Fei are of quality 11, Zhuge Liang of 9, Liao Hua of 5.
    const List<Ref<Hero>> heroes = {SampleHero(1003, 500, 10), SampleHero(1005, 500, 20),
                                    SampleHero(1010, 900, 5), SampleHero(1004, 500, 30)};
    // Key 502 is the power, -3 the quality and -1 the level; direction -1 sorts downwards and 1
    // upwards. In the first case 1003 meets 1005 with equal power, wins on quality (+3) and loses
    // on level (-1), so +2 puts it ahead. The last case has a key, -4, that separates nobody:
    // after 1010 the heroes tie on power and keep their given order 1003, 1005, 1004.
    const struct {
        std::initializer_list<int> keys;
        int direction;
        List<int> order;
    } cases[] = {
        {{502, -3, -1}, -1, {1010, 1004, 1003, 1005}},
        {{-3, 502, -1}, -1, {1004, 1003, 1005, 1010}},
        {{502, -3, -1}, 1, {1005, 1003, 1004, 1010}},
        {{-4, 502}, -1, {1010, 1003, 1005, 1004}},
    };
    for (const auto& c : cases) {
        List<Ref<Hero>> sorted = heroes;
        List<HeroPropertySortData> keys = Keys(c.keys, c.direction);
        OverViewHero::SortByKeys(sorted, keys);
        EXPECT_EQ(Ids(sorted), c.order) << c.direction;
        // The sort writes the weights into the keys as powers of three. Each exceeds the sum of
        // those below, 9 against 3 + 1, so lower keys together cannot overturn a higher one.
        // Weights of 1, 2 and 3 would let two lower keys cancel the top one.
        const List<int> weights = {1, 3, 9};
        for (int i = 0; i < keys.Count(); ++i) {
            EXPECT_EQ(keys[i].Wight, weights[i]);
        }
    }
    EXPECT_EQ(OverViewHero::KeyName(-4), "");
    EXPECT_EQ(OverViewHero::KeyName(-2), "Stars");
}

TEST_F(Overview, TheHeroesTabMakesTheChosenKeyFirstAndATurnRestoresTheDefaultChain) {
    const Handle<OverviewWindow> window = Open();
    window->OnToggleSelected(4);
    Settle();
    const Handle<OverViewHero> heroes = window->OverViewHero;
    const auto ids = [&] {
        return heroes->PropertySort.Select([](const HeroPropertySortData& k) { return k.Id; });
    };
    // Stored with the least significant first: level, quality, power. The list is read from its
    // end to find what the heroes are sorted by.
    EXPECT_EQ(ids(), (List<int>{-1, -3, 502}));
    // The drop-down lists the most significant first: power, quality, level.
    heroes->OnSlidSelected(1);
    EXPECT_EQ(ids(), (List<int>{-1, 502, -3}));
    EXPECT_EQ(heroes->OrderSlide->MainLable->Text(), "Quality");
    heroes->OnSortDirChange();
    EXPECT_EQ(heroes->SortDir(), 1);
    // Turning the direction drops the choice of quality and rebuilds the default chain, with the
    // new direction in its keys.
    EXPECT_EQ(ids(), (List<int>{-1, -3, 502}));
    EXPECT_EQ(heroes->PropertySort[0].Vector, 1);
}

TEST_F(Overview, SoldiersSortByArmThenTraitsAndEachHeadTurnsItsKey) {
    const Handle<OverviewWindow> window = Open();
    window->OnToggleSelected(5);
    Settle();
    const Handle<OverViewSolder> soldiers = window->OverViewSolder;
    Dict<int, OverViewSolderData> data;
    // The ids go in unsorted, so that the orders below can only come from the sort and not from
    // the order of insertion.
    for (const int id : {401, 103, 201, 101}) {
        data.Add(id, {.SolderId = id, .Soldier = TabtoyLoaderExtension::ToSoldierDefine(id)});
    }
    const auto order = [&] {
        return soldiers->GetSortedList(data).Select(
            [](const OverViewSolderData& d) { return d.SolderId; });
    };
    EXPECT_EQ(order(), (List<int>{101, 103, 201, 401}));
    soldiers->OnLevelSortClicked();
    // The first tap on this head makes its key lead, and the second gives the exact mirror of the
    // list, 101 first and 103 last.
    EXPECT_EQ(order(), (List<int>{103, 401, 201, 101}));
    soldiers->OnLevelSortClicked();
    EXPECT_EQ(order(), (List<int>{101, 201, 401, 103}));
    soldiers->OnTypeSortClicked();
    // The default order began with 101 of the first arm. One tap on the type head turns that key,
    // so the last arm's 401 now leads.
    EXPECT_EQ(order().First(), 401);
}

// The soldiers' traits are a list among the texts, which the console's display of the texts' ids
// would spoil: with the ids shown, a soldier's row keeps the marks of his traits.
TEST_F(Overview, ASoldiersTraitMarksStandAlsoWithTheTextsIdsShown) {
    const Handle<OverviewWindow> window = Open();
    window->OnToggleSelected(5);
    Settle();
    const List<Handle<OverViewSolderItem>> rows =
        window->OverViewSolder->node()->GetComponentsInChildren<OverViewSolderItem>();
    ASSERT_FALSE(rows.IsEmpty());
    const OverViewSolderData soldier = {.SolderId = 101,
                                        .Soldier = TabtoyLoaderExtension::ToSoldierDefine(101)};
    // Fills the row afresh at each call, because the marks are written when the soldier is set.
    // Reading the old labels after switching the ids on would compare the first result with
    // itself. Only active slots count, as a row has slots that a soldier with few traits leaves
    // hidden.
    const auto marks = [&] {
        rows.First()->SetSolderData(soldier);
        List<std::string> names;
        for (const Handle<Node>& slot : rows.First()->SoldierTypes) {
            if (slot->ActiveSelf()) {
                names.Add(slot->Child(0)->GetComponent<Label>()->Text());
            }
        }
        return names;
    };
    const List<std::string> plain = marks();
    ASSERT_FALSE(plain.IsEmpty());
    LanguageManager::debugMod() = true;
    EXPECT_EQ(marks(), plain);
}

// The tabs and the heroes' chain of sorting keys are lists among the texts, read as data too: with
// the ids shown, the window opens on its tabs and the heroes sort by their keys, where the ids
// spoiled both lists and the window could not open.
TEST_F(Overview, ItsTabsAndTheHeroesSortingKeysStandAlsoWithTheTextsIdsShown) {
    LanguageManager::debugMod() = true;
    const Handle<OverviewWindow> window = Open();
    window->OnToggleSelected(4);
    Settle();
    // The ids are copied out while the display is still on, so the last check judges the chain as
    // it was read in that mode, not one read again after the switch.
    const List<int> keys = window->OverViewHero->PropertySort.Select(
        [](const HeroPropertySortData& key) { return key.Id; });
    LanguageManager::debugMod() = false;
    EXPECT_EQ(
        window->Toggles->Items
            .Where([](const Handle<ToggleListItem>& tab) { return tab->node()->ActiveSelf(); })
            .Count(),
        5);
    EXPECT_EQ(keys, (List<int>{-1, -3, 502}));
}

TEST_F(Overview, TheBuildingsTabLeavesOutHonoursAndLockedTypesAndShowsTheUpgrade) {
    const List<Ref<CityBuilding>> shown = OverViewBuilding::ShownBuildings();
    ASSERT_FALSE(shown.IsEmpty());
    // Starts at the largest int so that the first building passes. From there each level may equal
    // the one before but not exceed it, which means highest level first.
    int previous = std::numeric_limits<int>::max();
    for (const Ref<CityBuilding>& building : shown) {
        const int type = building->buildingData->buildingType;
        EXPECT_NE(type, 1012);
        EXPECT_NE(type, 1013);
        EXPECT_TRUE(Manager<BuildingManager>().IsUnlock(type)) << type;
        EXPECT_LE(building->buildingData->level, previous);
        previous = building->buildingData->level;
    }
    // Both arguments must allow a slot: four types have none even with 1 as the first argument,
    // and with 0 even type 1001, which otherwise has one, gets none.
    EXPECT_TRUE(OverViewBuildingItem::HasOfficerSlot(1, 1001));
    for (const int type : {1016, 1017, 1018, 1019}) {
        EXPECT_FALSE(OverViewBuildingItem::HasOfficerSlot(1, type)) << type;
    }
    EXPECT_FALSE(OverViewBuildingItem::HasOfficerSlot(0, 1001));

    const Handle<OverviewWindow> window = Open();
    window->OnToggleSelected(2);
    Settle();
    // Finds a row by its building's id and not by position, since the list is ordered by level and
    // a level may change under the test. Rows that hold no building are passed over.
    const auto rowOf = [&](int landId) {
        return window->OverViewBuilding->node()
            ->GetComponentsInChildren<OverViewBuildingItem>()
            .Find([&](const Handle<OverViewBuildingItem>& row) {
                return row->_building && row->_building->buildingData->id == landId;
            });
    };
    // needTime is a moment on the server's clock in milliseconds, not a duration, so the 90
    // seconds left are added to the server's present time. The local clock could put the end in
    // the past.
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    Push(wire::SC_RefreshOneBuild{
        .build = Share(wire::BuildingData{.id = 106,
                                          .buildingType = 1003,
                                          .level = 4,
                                          .state = {wire::BuildingState::BdstUpgrade},
                                          .generalId = 1005,
                                          .totalTime = 600,
                                          .needTime = now + 90'000})});
    Pilot::Step();
    const Handle<OverViewBuildingItem> academy = rowOf(106);
    ASSERT_TRUE(academy);
    EXPECT_TRUE(academy->InLevelUpState->node()->ActiveSelf());
    // The upgrade button is hidden through its parent while the upgrade runs, and the officer's
    // head is shown through its parent as well. Checking the inner nodes' own flags would miss
    // both.
    EXPECT_FALSE(academy->LevelUpButton->node()->Parent()->ActiveSelf());
    EXPECT_NE(academy->LevelUpTime->Text(), "--");
    EXPECT_TRUE(academy->HeroHead->node()->Parent()->ActiveSelf());
    EXPECT_EQ(academy->HeroName->Text(), "Zhuge Liang");
    // This record has neither a state nor an officer. The row must drop the countdown and go back
    // to the empty officer's slot, so nothing of the former record may linger.
    Push(wire::SC_RefreshOneBuild{
        .build = Share(wire::BuildingData{.id = 106, .buildingType = 1003, .level = 5})});
    Pilot::Step();
    EXPECT_EQ(rowOf(106)->LevelUpTime->Text(), "--");
    EXPECT_TRUE(rowOf(106)->HeroAdd->node()->ActiveSelf());
}

// The Palace takes an officer: its empty slot says so within the slot, and a tap on the words opens
// the picker of the heroes to appoint.
TEST_F(Overview, AnEmptyOfficerSlotSaysWhatItIsForAndATapOnItOpensThePicker) {
    const Handle<OverviewWindow> window = Open();
    window->OnToggleSelected(2);
    Settle();
    const Handle<OverViewBuildingItem> palace =
        window->OverViewBuilding->node()->GetComponentsInChildren<OverViewBuildingItem>().Find(
            [](const Handle<OverViewBuildingItem>& row) {
                return row->_building && row->_building->buildingData->id == 101;
            });
    ASSERT_TRUE(palace);
    // The caption belongs to an empty slot only. If the sandbox city gave this building an
    // officer, the rest of the test would fail for a reason that has nothing to do with the
    // caption.
    ASSERT_EQ(palace->_building->buildingData->generalId, 0);
    const Handle<Node> slot = palace->HeroAdd->node()->Parent();
    ASSERT_TRUE(slot->ActiveInHierarchy());
    const Handle<Label> caption = palace->HeroAdd->node()->GetComponentsInChildren<Label>().Find(
        [](const Handle<Label>& label) { return label->Text() == "Appoint an officer"; });
    ASSERT_TRUE(caption);
    const Rect words = Canvases::ScreenRect(caption->node());
    const Rect box = Canvases::ScreenRect(slot);
    // The overlap of the two rectangles equals the words' own rectangle only if the words lie
    // wholly inside the slot.
    EXPECT_EQ(box.Intersection(words), words) << "within the slot";

    // A tap on the caption as seen on the screen, not a call of the handler, so it also fails if
    // something lies over the words or they do not pass the tap on.
    Pilot::Tap("OverviewWindow/\"Appoint an officer\"");
    Settle();
    EXPECT_TRUE(UIManager::Instance().FindWindow<HeroSelectToDispatchWindow>());
}

TEST_F(Overview, WarehouseRowsShowTheCapacityAndTheNetProductionInRedBelowOne) {
    const Ref<wire::ResourceData> food = Food();
    food->capacity = 0;
    food->baseProduce = 1;
    food->consume = 0;
    Bonus(AdditiveTypeDefine::ProduceFood, 0, -1000);
    // A resource that the server keeps no record of.
    Manager<PlayerManager>().ResourceDataDic.Remove(wire::ItemResType::Copper);
    const Handle<WarehouseWindow> window = UIManager::Instance().OpenWindow<WarehouseWindow>();
    Settle();
    ASSERT_EQ(window->wareHouseResItems.Count(), 5);
    const Handle<WareHouseResItem> grain = window->wareHouseResItems[0];
    // No capacity leaves the label empty rather than showing 0. The net production is 1 * 0.9 =
    // 0.9, which is written with a leading 0 and coloured red because it is below one.
    EXPECT_EQ(grain->protectRes->Text(), "");
    EXPECT_TRUE(grain->produceHour->Text().starts_with("0")) << grain->produceHour->Text();
    EXPECT_EQ(grain->produceHour->color(), ColorUtils::RED);
    food->consume = 100;
    // The record was changed in place without a message, so the rows are filled again by hand. 0.9
    // - 100 is -99.1, hence the text starting with "-99".
    window->Init();
    EXPECT_TRUE(window->wareHouseResInfoItems[0]->produceHour->Text().starts_with("-99"));
    // Copper's rows, without a record, stay as they were.
    EXPECT_EQ(window->wareHouseResItems[4]->currRes->Text(), "--");
    EXPECT_EQ(window->wareHouseResInfoItems[4]->iconName->Text(), "");
}

TEST_F(Overview, TheWarehouseOpenedAgainShowsTheCapacityOfNow) {
    const Handle<WarehouseWindow> window = UIManager::Instance().OpenWindow<WarehouseWindow>();
    Settle();
    window->FinishWindow();
    Settle();
    // Changed while the window is closed, so the new figure can appear only if opening fills the
    // rows again instead of showing the labels left from the first time.
    Food()->capacity = 2'000'000;
    const Handle<WarehouseWindow> again = UIManager::Instance().OpenWindow<WarehouseWindow>();
    Settle();
    EXPECT_EQ(again->wareHouseResItems[0]->protectRes->Text(), "2000000");
}

TEST_F(Dispatch, LeavingOrClosingTheWindowChoosesNobody) {
    const auto left = New<Choice>();
    Choose(Academy(), left);
    Settle();
    UIManager::Instance().FindWindow<HeroSelectToDispatchWindow>()->OnClickExit();
    Settle();
    // The check for 0, not for an empty optional, also shows that the awaiting coroutine was
    // resumed. A picker that closed without answering would leave the caller waiting for good.
    EXPECT_EQ(left->heroId, 0);
    const auto closed = New<Choice>();
    Choose(Academy(), closed);
    Settle();
    // A hero is picked but not confirmed. Closing the window must still answer 0, so the shared
    // selection may not be taken for the result.
    DispatchSelectHeroItemView::SelectedHeroId() = 1003;
    UIManager::Instance().FindWindow<HeroSelectToDispatchWindow>()->FinishWindow();
    Pilot::Step(3);
    EXPECT_EQ(closed->heroId, 0);
}

TEST_F(Dispatch, AnAppointedOfficerGivesWhatThePreviewPromisedAndFreesTheOneBefore) {
    HeroTrainManager& heroes = Manager<HeroTrainManager>();
    const auto config = TabtoyLoaderExtension::ToBuildingConfigDefine(1003);
    // Works out the preview for a hero from his intellect and the three numbers of the building's
    // config, the same figures that the server's bonus is compared with.
    const auto promised = [&](int heroId) {
        return DispatchHeroInfoPreview::PreviewAdditive(
            heroes.GetHeroById(heroId)->GetCurrAttrVal(wire::propKey::Intellect), config->numA,
            config->numB, config->numC);
    };
    // The officer already in place is checked first, so that the formula is known to hold before
    // the appointment changes anything.
    EXPECT_EQ(Academy()->additive, promised(1005));
    const int newcomer = HeroSelectToDispatchWindow::IdleHeroesFor(config)[0]->Id();
    Pilot::Await(Manager<BuildingManager>().DispatchHero(newcomer, Academy()->id));
    Settle();
    EXPECT_EQ(Academy()->generalId, newcomer);
    EXPECT_EQ(Academy()->additive, promised(newcomer));
    EXPECT_EQ(heroes.GetHeroById(newcomer)->dynamicData()->state, wire::HeroState::Dispatch);
    // One building has one officer: appointing the newcomer sets the former one back to idle, so
    // he can be picked again elsewhere.
    EXPECT_EQ(heroes.GetHeroById(1005)->dynamicData()->state, wire::HeroState::Idle);
    // A hero who is away already is not appointed.
    Pilot::Await(Manager<BuildingManager>().DispatchHero(newcomer, 101));
    Settle();
    EXPECT_NE(Manager<BuildingManager>().CityBuildingDic[101]->buildingData->generalId, newcomer);
}

TEST_F(Dispatch, ListsOnlyIdleHeroesByTheAttributeThatCounts) {
    const auto config = TabtoyLoaderExtension::ToBuildingConfigDefine(1003);
    List<Ref<Hero>> idle = HeroSelectToDispatchWindow::IdleHeroesFor(config);
    ASSERT_FALSE(idle.IsEmpty());
    for (int i = 0; i < idle.Count(); ++i) {
        EXPECT_EQ(idle[i]->dynamicData()->state, wire::HeroState::Idle);
        if (i > 0) {
            // Equal values may stand next to each other, so the order is checked as not rising
            // rather than as falling.
            EXPECT_GE(idle[i - 1]->GetCurrAttrVal(wire::propKey::Intellect),
                      idle[i]->GetCurrAttrVal(wire::propKey::Intellect));
        }
    }
    // Sends each hero away in the manager's own records before the picker opens. With nobody idle,
    // the window still opens and shows its empty notice instead of a list.
    for (const Ref<Hero>& hero : Manager<HeroTrainManager>().heroList) {
        hero->dynamicData()->state = wire::HeroState::Visiting;
    }
    const auto choice = New<Choice>();
    Choose(Academy(), choice);
    Settle();
    EXPECT_TRUE(
        UIManager::Instance().FindWindow<HeroSelectToDispatchWindow>()->EmptyObj->ActiveSelf());
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

TEST_F(Overview, ResearchRowsCountDownWhatIsLearntAndShowDashesOtherwise) {
    const Handle<OverviewWindow> window = Open();
    window->OnToggleSelected(3);
    Settle();
    const auto rows = [&] {
        return window->OverViewScience->node()->GetComponentsInChildren<OverViewScienceItem>();
    };
    ASSERT_FALSE(rows().IsEmpty());
    const Handle<OverViewScienceItem> first = rows()[0];
    ASSERT_TRUE(first->_data);
    EXPECT_EQ(first->LastTime->Text(), "--");
    EXPECT_FALSE(first->SpeedUp->ActiveSelf());
    // The research is started by hand in the row's own data: the flag, and the end as a moment on
    // the server's clock 125 seconds ahead. The edit itself tells nobody, so DataChange is raised
    // to make the rows redraw.
    first->_data->learning = true;
    first->_data->levelUpTime = ServerConnector::GameSvrTime().ClientTimeMillisecond() + 125'000;
    Manager<ScienceManager>().DataChange.Invoke();
    Pilot::Step();
    EXPECT_NE(first->LastTime->Text(), "--");
    EXPECT_TRUE(first->SpeedUp->ActiveSelf());
    EXPECT_TRUE(first->State->node()->ActiveSelf());
    const std::string shown = first->LastTime->Text();
    // Two seconds exceed one tick of a countdown in seconds, so the text has to change. That no
    // event is raised in between shows that the row counts by itself.
    Pilot::Wait(2);
    EXPECT_NE(first->LastTime->Text(), shown);
}

}  // namespace
}  // namespace r47
