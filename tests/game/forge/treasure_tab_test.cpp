// The exclusive treasure tab, its attribute rows, and the windows that show and change a treasure,
// against the sandbox's sample account: Guan Yu wears the seal at its first star, three quarters
// up.
#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_handbook_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_cells.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_paths.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "game/forge/blacksmith_manager.h"
#include "game/forge/windows/hero2_treasure_view.h"
#include "game/forge/windows/magical_view.h"
#include "game/forge/windows/treasure_info_window.h"
#include "game/forge/windows/treasure_make_window.h"
#include "game/heroes/windows/hero2_window.h"
#include "net/wire/common.h"
#include "net/wire/equipment.h"
#include "sandbox/features/items/items.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

constexpr int GuanYu = 1003;
constexpr int MaChao = 1006;
constexpr int Ruby = 4211;

ItemManager& Items() { return Manager<ItemManager>(); }
// Takes the hero from the manager at the time of the call, so each Show below gets the current
// one.
Ref<Hero> HeroOf(int id) { return Manager<HeroTrainManager>().GetHeroById(id); }

// Adds the handbook's manager to those the treasure views read. Most tests draw a view, act on it,
// and then draw it again to see what the server's answer changed.
struct TreasureTab : GameTest {
    TreasureTab() {
        Enter<PlayerManager, HeroTrainManager, ItemManager, BlackSmithManager,
              HeroHandbookManager>();
    }

    // The tab's rows and stars exist as soon as it is made, so some tests use a single row without
    // ever showing a hero.
    static Handle<Hero2treasureView> Tab() {
        return AC_UI::Container()->GetAsset<Hero2treasureView>("Hero2treasureView",
                                                               UICanvasRoot::Instance()->root);
    }

    // Sets the stack to this number; it does not add to it. The account has to hold a ruby stack
    // already, because the message needs its id.
    static void HoldRubies(int count) {
        Push(
            wire::SC_ItemUpdateNum{.itemId = Items().GetItemBaseByModelID(Ruby)->id, .num = count});
    }

    // Finds a treasure of this model that no hero wears, marked by hero id 0. The filter matters
    // because a copy of the same model may be on a hero.
    static Ref<ItemBase> FreeTreasure(int modelId) {
        return Items().GetItemBaseListByConfigId(modelId).Find(
            [](const Ref<ItemBase>& item) { return item->itemData->heroId == 0; });
    }
};

// Covers the two sides of the lookups: a result found is kept and handed out again, while a failed
// one is not remembered and reports its error each time.
TEST_F(TreasureTab, LookupsAreKeptAndFailuresAskAgain) {
    const Ref<EquipOnlyCatchData> first = Hero2treasureView::GetData(1, 1);
    EXPECT_EQ(Hero2treasureView::GetData(1, 1), first);
    // Compares addresses, so a list built afresh with equal contents would not pass.
    EXPECT_EQ(&Hero2treasureView::GetHeroListOfTreasure(1),
              &Hero2treasureView::GetHeroListOfTreasure(1));
    // The second round is the point of the loop: had the first failure been stored, no error would
    // be logged this time.
    for (int call = 0; call < 2; ++call) {
        // Announced before the call that logs it, so that the error counts as expected.
        TestLog::ExpectError("找不到id=2 star = 3 的equipOnly");
        EXPECT_FALSE(Hero2treasureView::GetData(2, 3));
        TestLog::ExpectError("the data of the item which id=7 is wrong(data == 7)");
        EXPECT_FALSE(
            Hero2treasureView::GetTreasureDataOfItem(Share(ItemDefine{.id = 7, .data = "7"})));
    }
    EXPECT_EQ(Hero2treasureView::GetDelfaultTreasureOfHero(MaChao), 2);
}

TEST_F(TreasureTab, LevelsUpOnceOrTenTimesAgainstWhatTheBagHolds) {
    const Handle<Hero2treasureView> tab = Tab();
    tab->Show(HeroOf(GuanYu));
    EXPECT_TRUE(tab->normalObj.First()->ActiveSelf());
    EXPECT_FALSE(tab->maxPropObj.First()->ActiveSelf());
    // The first star runs from 100 to 300, and 250 is three quarters of the way: (250 - 100) / 200
    // = 0.75.
    EXPECT_EQ(tab->props[0]->valTxt->Text(), "250");
    // Held against needed: five rubies cover one step of two, but not the twenty that ten steps
    // take, hence green here and red below.
    EXPECT_EQ(tab->oneTimeConsume->Num->Text(), "<color=green>5</color>/2");
    EXPECT_EQ(tab->tenTimeConsume->Num->Text(), "<color=red>5</color>/20");
    tab->OnUpClick(10);
    Pilot::Expect("\"You hold too few materials.\"");
    // The shortage is found by the client, and no request leaves.
    EXPECT_TRUE(Sent<wire::CS_EquipOnlyUp>().IsEmpty());
    tab->OnUpClick(1);
    Pilot::Expect("\"The treasure has grown stronger.\"");
    const Ref<wire::CS_EquipOnlyUp> sent = Sent<wire::CS_EquipOnlyUp>().Last();
    EXPECT_EQ(sent->isQuick, 0);
    EXPECT_EQ(sent->itemId, Hero2treasureView::GetTreasureOnHero(GuanYu)->id);
    // One step fills every attribute: the star-up and its cost take the level-up's place.
    tab->Show(HeroOf(GuanYu));
    EXPECT_FALSE(tab->normalObj.First()->ActiveSelf());
    EXPECT_TRUE(tab->maxPropObj.First()->ActiveSelf());
    ASSERT_EQ(tab->CostCells().Count(), 1);
    // The star-up is paid with another material, of which twelve are held and two needed.
    EXPECT_EQ(tab->CostCells()[0]->GetItemNameText()->Text(), "<color=green>12</color>/2");
    for (const Handle<Hero2treasureBasePrrop>& row : tab->props) {
        EXPECT_TRUE(row->isFull) << row->key;
    }
}

TEST_F(TreasureTab, AFractionalCostIsShownCutAndCheckedRoundedUp) {
    // Ma Chao's tally costs 2.5 rubies a step.
    Pilot::Await(Items().DressItem(FreeTreasure(43021), MaChao));
    const Handle<Hero2treasureView> tab = Tab();
    HoldRubies(2);
    tab->Show(HeroOf(MaChao));
    // 2.5 is cut to 2 for display, and the colour follows the cut number, so two rubies look
    // sufficient. The check rounds up to 3 and still refuses them.
    EXPECT_EQ(tab->oneTimeConsume->Num->Text(), "<color=green>2</color>/2");
    // The multiplication comes before the cut: ten times 2.5 is 25, not ten times 2.
    EXPECT_EQ(tab->tenTimeConsume->Num->Text(), "<color=red>2</color>/25");
    tab->OnUpClick(1);
    Pilot::Expect("\"You hold too few materials.\"");
    HoldRubies(3);
    // The tab is not drawn again in between; the click itself looks at what the bag holds now.
    tab->OnUpClick(1);
    Pilot::Expect("\"The treasure has grown stronger.\"");
    // One request in all, so the attempt with two rubies sent nothing.
    EXPECT_EQ(Sent<wire::CS_EquipOnlyUp>().Count(), 1);
}

TEST_F(TreasureTab, AHeroWithoutOneSeesHisOwnGreyAndEmpty) {
    const Handle<Hero2treasureView> tab = Tab();
    tab->Show(HeroOf(MaChao));
    EXPECT_TRUE(tab->haveNoTreasureShowpObjs.First()->ActiveSelf());
    EXPECT_FALSE(tab->haveTreasureShowpObjs.First()->ActiveSelf());
    // The stars' block is two levels above the first star, and it is hidden as a whole.
    EXPECT_FALSE(tab->stars.First()->Parent()->Parent()->ActiveSelf());
    for (const Handle<Hero2treasureBasePrrop>& row : tab->props) {
        // The rows stay visible for a treasure he does not have, with zero in place of a value.
        EXPECT_EQ(row->valTxt->Text(), "0");
        EXPECT_FALSE(row->isFull);
    }
    // Both actions are reachable without a treasure, so each has to check for one and answer with
    // its own words.
    tab->OnUpClick(1);
    Pilot::Expect("\"This hero wears no treasure to level up.\"");
    Pilot::Await(tab->OnStarUpClick());
    Pilot::Expect("\"This hero wears no treasure to raise a star.\"");
}

TEST_F(TreasureTab, AStarUpTurnsTheSealIntoTheNextAndARefusalSaysSo) {
    const Handle<Hero2treasureView> tab = Tab();
    tab->Show(HeroOf(GuanYu));
    // Here the request does go out: the attributes stand at three quarters, and the refusal comes
    // from the server's side.
    Pilot::Await(tab->OnStarUpClick());
    // Not full yet: the server refuses.
    Pilot::Expect("\"The treasure could not gain a star.\"");
    // One step brings 250 to the full 300, which is the condition for the star.
    tab->OnUpClick(1);
    Pilot::Step();
    tab->Show(HeroOf(GuanYu));
    Pilot::Await(tab->OnStarUpClick());
    Pilot::Expect("\"The treasure has gained a star.\"");
    // A star-up changes the model of the worn treasure, so code that looks for the old model after
    // it would not find this one.
    EXPECT_EQ(Hero2treasureView::GetTreasureOnHero(GuanYu)->ModelID(), 43012);
    tab->Show(HeroOf(GuanYu));
    // 300 was the top of the first star's range; the value reached is carried over into the
    // second.
    EXPECT_EQ(tab->props[0]->valTxt->Text(), "300");
    // The presentation keeps the input away until the stars have popped.
    Pilot::Wait(3);
    // The first two stars are lit and the rest dark, whatever number of stars the tab has.
    for (int i = 0; i < tab->stars.Count(); ++i) {
        EXPECT_EQ(tab->stars[i]->ActiveSelf(), i < 2) << i;
    }
}

// Uses the full hero window, because the mask in question is the window's and the tab only borrows
// it for the presentation.
TEST_F(TreasureTab, TheMaskGoesWhenTheWindowClosesDuringTheStarUpPresentation) {
    const Handle<Hero2Window> window = UIManager::Instance().OpenWindow<Hero2Window>();
    window->Show(true);
    // Switches the window to the treasure page, after which the tab can be found below it.
    window->DynamicCall({"5"});
    Pilot::Step();
    const Handle<Hero2treasureView> tab = window->node()
                                              ->FindDescendant("Hero2treasureView(Clone)")
                                              ->GetComponent<Hero2treasureView>();
    // Fills the attributes first, since the star-up would otherwise be refused and no presentation
    // would run.
    tab->OnUpClick(1);
    Pilot::Step(3);
    Pilot::Await(tab->OnStarUpClick());
    Pilot::Step();
    // The awaited call has returned, yet the presentation is still running and holds the mask.
    // Without this check the end of the test would prove nothing.
    ASSERT_TRUE(window->maskObj->ActiveSelf());
    window->FinishWindow();
    // Longer than the presentation takes, so a mask that is still up afterwards was left behind.
    Pilot::Wait(4);
    EXPECT_FALSE(window->maskObj->ActiveSelf());
}

// The gauge is the star plus the part of its range that is filled: at star 1, 200 gives 1 + (200 -
// 100) / 200 = 1.5. Values below the range stay at 1, and a full row stops at 1.999, just short of
// the next star's start.
TEST_F(TreasureTab, RowsGaugeTheValueInsideTheStarsRange) {
    const Handle<Hero2treasureBasePrrop> row = Tab()->props[0];
    const Ref<EquipOnlyCatchData> data = Hero2treasureView::GetData(1, 1);  // Attack 100..300.
    const struct {
        int val;
        float slider;
        bool full;
    } cases[] = {{0, 1, false}, {100, 1, false}, {200, 1.5F, false}, {300, 1.999F, true}};
    for (const auto& each : cases) {
        // The row is given neither hero nor treasure, which it has to accept, as the gauge needs
        // just the range and the value.
        row->Show(6, nullptr, nullptr, data, each.val);
        EXPECT_FLOAT_EQ(row->SliderVal, each.slider) << each.val;
        EXPECT_EQ(row->isFull, each.full) << each.val;
    }
}

// A row remembers what it last showed. The same hero and treasure with another value give a change
// and a running number; another hero gives neither.
TEST_F(TreasureTab, ARowOfTheSameTreasureShowsTheChangeAndRunsToIt) {
    const Handle<Hero2treasureBasePrrop> row = Tab()->props[0];
    const Ref<EquipOnlyCatchData> data = Hero2treasureView::GetData(1, 1);
    const Ref<Hero> hero = HeroOf(GuanYu);
    const Ref<ItemBase> seal = Hero2treasureView::GetTreasureOnHero(GuanYu);
    const Handle<Label> change = row->node()->FindDescendant("AddNum")->GetComponent<Label>();
    // The first call sets the value to compare with, and has nothing before it to show a change
    // from.
    row->Show(6, hero, seal, data, 120);
    Pilot::Step();
    EXPECT_FALSE(change->node()->ActiveSelf());
    EXPECT_FALSE(row->Animating());
    // 135 against the remembered 120 gives +15.
    row->Show(6, hero, seal, data, 135);
    Pilot::Step();
    EXPECT_TRUE(change->node()->ActiveSelf());
    EXPECT_EQ(change->Text(), "+15");
    EXPECT_EQ(change->color(), Colors::Green);
    EXPECT_TRUE(row->Animating());
    // Long enough for the number to run to its end; the text is then the final value.
    Pilot::Wait(1);
    EXPECT_FALSE(row->Animating());
    EXPECT_EQ(row->valTxt->Text(), "135");
    // Another hero settles at once, with no change shown.
    row->Show(6, HeroOf(1004), seal, data, 150);
    Pilot::Step();
    EXPECT_FALSE(change->node()->ActiveSelf());
    EXPECT_FALSE(row->Animating());
}

TEST_F(TreasureTab, TheChangeWindowOffersTheFreeOnesOfTheHerosTreasureTheBestFirst) {
    // The server's bag gets a seal of the second star, and Zhang Fei one of the third.
    sandbox::Bag& bag = Session().State<sandbox::Bag>();
    // The free one should be offered; the one on hero 1004 should not, although its model is the
    // highest of all.
    for (const auto& [uuid, modelId, heroId] :
         {std::tuple<std::int64_t, int, int>{9001, 43012, 0}, {9002, 43013, 1004}}) {
        const auto record =
            Share(wire::SC_ItemAddUpdate{.id = uuid,
                                         .modelId = modelId,
                                         .heroId = heroId,
                                         .count = 1,
                                         .equipOnly = Share(wire::EquipOnlyInfo{.star = 2})});
        bag.items.Add(uuid, record);
        Push(*record);
    }
    const List<int> models = Hero2TreasureChangeWindow::Candidates(GuanYu).Select(
        [](const Ref<ItemBase>& item) { return static_cast<int>(item->ModelID()); });
    // The second star comes before the spare first one. Guan Yu's own seal is absent too, because
    // it is being worn.
    EXPECT_EQ(models, (List<int>{43012, 4301}));
    const Handle<Hero2TreasureChangeWindow> window =
        UIManager::Instance().OpenWindow<Hero2TreasureChangeWindow>(PopUp);
    window->Show(HeroOf(GuanYu));
    Pilot::Step();
    // There is nothing to confirm until a candidate is chosen, so the button is hidden.
    EXPECT_FALSE(window->buttonObj->ActiveSelf());
    window->OnSelect(9001);
    EXPECT_TRUE(window->buttonObj->ActiveSelf());
    Pilot::Await(window->OnChangeClick());
    EXPECT_EQ(Sent<wire::CS_ItemDress>().Last()->heroId, GuanYu);
    EXPECT_EQ(Hero2treasureView::GetTreasureOnHero(GuanYu)->id, 9001);
    // The window closes itself once the change has been made.
    EXPECT_FALSE(window->node()->ActiveInHierarchy());
}

TEST_F(TreasureTab, AHeroWithNothingToWearIsToldSo) {
    // Puts on the tally that was free, which leaves the window with nothing to offer.
    Pilot::Await(Items().DressItem(FreeTreasure(43021), MaChao));
    const Handle<Hero2TreasureChangeWindow> window =
        UIManager::Instance().OpenWindow<Hero2TreasureChangeWindow>(PopUp);
    window->Show(HeroOf(MaChao));
    Pilot::Expect("\"You hold no treasure that this hero can wear.\"");
}

TEST_F(TreasureTab, TheInfoWindowTakesTheTreasureOff) {
    const Ref<ItemBase> seal = Hero2treasureView::GetTreasureOnHero(GuanYu);
    const Handle<TreasureInfoWindow> window =
        UIManager::Instance().OpenWindow<TreasureInfoWindow>(PopUp);
    window->Show(seal);
    EXPECT_EQ(window->power->Text(), std::to_string(seal->itemData->equipOnly->power));
    // False means taking off, which goes out as a dress request for hero 0.
    Pilot::Await(window->OnDress(false));
    EXPECT_EQ(Sent<wire::CS_ItemDress>().Last()->heroId, 0);
    EXPECT_FALSE(Hero2treasureView::GetTreasureOnHero(GuanYu));
    // With the treasure off, the window closes.
    EXPECT_FALSE(window->node()->ActiveInHierarchy());
}

// The order depends on the hero given and on the bag. The hero's own treasures lead, then those
// that can be made; hero 0 stands for opening the list without a hero.
TEST_F(TreasureTab, TheMakeListPutsTheHerosOwnThenWhatCanBeMadeThenOwnedHeroes) {
    const Handle<TreasureMakeWindow> window =
        UIManager::Instance().OpenWindow<TreasureMakeWindow>(PopUp);
    // The same window is shown again each time, so a selection made in one call can be followed
    // through the next ones.
    const auto order = [&](int hero) {
        window->Show(hero);
        return window->Shown().Select(
            [](const Ref<TreasureListViewData>& entry) { return entry->def->id; });
    };
    // 101 the seal (can be made), 102 the tally (can be made), 103 the seal's second star (not).
    EXPECT_EQ(order(GuanYu)[2], 102);
    // His own tally leads, then 101 goes before 103 because it can be made.
    EXPECT_EQ(order(MaChao), (List<int>{102, 101, 103}));
    // The first opening chose the first entry, and the choice stays.
    EXPECT_EQ(window->SelecedId(), 101);
    // From the blacksmith the makeable come first, and the selection stays as the bag changes.
    EXPECT_EQ(order(0).Last(), 103);
    window->SetSelecedId(103);
    // The seal takes two rubies, so with one it can no longer be made. The list is sorted anew and
    // the tally moves to the front, but the selection goes by entry id and stays.
    HoldRubies(1);
    EXPECT_EQ(window->SelecedId(), 103);
    EXPECT_EQ(order(0).First(), 102);
}

// A recipe's ways to its materials are a list among the texts, read as data: with the console's
// language debugging on, which puts each text's id in front of the texts shown, the seal's recipe
// still shows the ways to its whetstones and its rubies, each with its one path.
TEST_F(TreasureTab, TheWaysToTheMaterialsStayWhileTheTextsIdsAreShown) {
    // A switch shared by the whole program, so it is set back as soon as the paths have been
    // gathered.
    LanguageManager::debugMod() = true;
    const Handle<TreasureMakeWindow> window =
        UIManager::Instance().OpenWindow<TreasureMakeWindow>(PopUp);
    window->Show(GuanYu);
    window->SetSelecedId(101);
    List<int> paths;
    for (const Handle<ItemGotoView>& way : window->gotos) {
        // The window keeps a fixed set of these views and hides the ones a recipe does not use, so
        // hidden ones are left out.
        if (way->node()->ActiveInHierarchy()) {
            paths.Add(static_cast<int>(
                way->node()->GetComponentsInChildren<ItemDetailVIewItem>().Count()));
        }
    }
    LanguageManager::debugMod() = false;
    // Two materials with one path each. A text id read as part of the data would change these
    // counts.
    EXPECT_EQ(paths, (List<int>{1, 1}));
}

// The costs follow the bag without a new Show: each ruby message is enough to redraw them.
TEST_F(TreasureTab, MakingNeedsEveryMaterialInItsAmount) {
    const Handle<TreasureMakeWindow> window =
        UIManager::Instance().OpenWindow<TreasureMakeWindow>(PopUp);
    window->Show(GuanYu);
    window->SetSelecedId(101);  // Ten whetstones and two rubies.
    HoldRubies(2);
    // Exactly the needed number is enough and is drawn green.
    EXPECT_EQ(window->costList[1]->GetItemNameText()->Text(), "<color=green>2/2</color>");
    HoldRubies(1);
    EXPECT_EQ(window->costList[1]->GetItemNameText()->Text(), "<color=red>1/2</color>");
    window->OnMakeClicked();
    Pilot::Expect("\"You hold too few materials to make this treasure.\"");
    EXPECT_TRUE(Sent<wire::CS_ItemMake>().IsEmpty());
    HoldRubies(2);
    // The account already owns seals of this model, so the result is judged by the difference.
    const int seals = Items().GetItemBaseListByConfigId(4301).Count();
    window->OnMakeClicked();
    // The click returns before the making is over; the wait covers the answer and the
    // presentation, after which the mask has to be down.
    Pilot::Wait(5);
    const Ref<wire::CS_ItemMake> sent = Sent<wire::CS_ItemMake>().Last();
    EXPECT_EQ(sent->index, 101);
    EXPECT_EQ(sent->mode, 0);
    EXPECT_EQ(Items().GetItemBaseListByConfigId(4301).Count(), seals + 1);
    EXPECT_FALSE(window->Mask->ActiveSelf());
}

// Goes through the states a treasure can have for a hero: not held, worn by him, and held but not
// on him. The page is shown for several heroes in turn, so its cells are reused and have to drop
// their earlier marks.
TEST_F(TreasureTab, TheHandbookPageListsEveryStarOfTheHerosTreasuresAndTellsTheirState) {
    const Handle<MagicalView> page =
        AC_UI::Container()->GetAsset<MagicalView>("MagicalView", UICanvasRoot::Instance()->root);
    // Makes a new entry that carries just the hero's definition, shows it, and returns the stars
    // in the order listed.
    const auto show = [&](int hero) {
        const auto entry = New<HeroHandbookClientData>();
        entry->Config = TabtoyLoaderExtension::ToHeroDefine(hero);
        page->Show(entry);
        return page->currentList().Select(
            [](const Ref<EquipOnlyDefine>& row) { return row->star; });
    };
    EXPECT_EQ(show(GuanYu), (List<int>{3, 2, 1}));
    ASSERT_TRUE(page->selectItem());
    // The first entry, the highest star, is chosen on opening; nobody holds it, hence the words
    // below.
    EXPECT_EQ(page->selectItem()->index(), 0);
    EXPECT_TRUE(page->selectItem()->Selected());
    EXPECT_EQ(page->text_state->Text(), "Not held yet");
    // A reference to the first line's cells, kept while the page is shown for other heroes. It
    // goes on pointing at the same cells with new contents.
    const List<Handle<MagicalViewItem>>& cells =
        page->listview->ShownRows().First().As<MagicalViewLineItem>()->mItemList;
    // The first star is worn by him, and another lies in the bag.
    cells[2]->OnBtnClick();
    EXPECT_EQ(page->selectItem(), cells[2]);
    EXPECT_FALSE(cells[0]->Selected());
    // He both wears one and has a spare in the bag; being worn takes precedence.
    EXPECT_EQ(page->text_state->Text(), "Worn by this hero");
    EXPECT_TRUE(cells[2]->obj_peidai->ActiveSelf());
    EXPECT_FALSE(cells[2]->obj_suo->ActiveSelf());
    EXPECT_TRUE(cells[0]->obj_suo->ActiveSelf());
    EXPECT_EQ(page->attributes[0].text_num->Text(), "100");  // Attack, the lowest id first.
    EXPECT_EQ(page->attributes[1].text_num->Text(), "60");   // Defence.
    show(1004);
    // The same seal for another hero: it is held, but the mark for wearing has to be gone from
    // this reused cell.
    cells[2]->OnBtnClick();
    EXPECT_EQ(page->text_state->Text(), "Held, not worn by this hero");
    EXPECT_FALSE(cells[2]->obj_peidai->ActiveSelf());
    // Ma Chao's tally has two stars: one row, its third cell hidden.
    EXPECT_EQ(show(MaChao), (List<int>{2, 1}));
    EXPECT_FALSE(cells[2]->node()->ActiveSelf());
    // A hero that no treasure names, as a server's tables may leave one out, has an empty page.
    const auto unnamed = New<HeroHandbookClientData>();
    // The definition is built by hand with an id that no treasure refers to.
    unnamed->Config = Share(HeroDefine{.id = 1099});
    page->Show(unnamed);
    EXPECT_TRUE(page->currentList().IsEmpty());
    // The earlier selection has to be dropped, as it would point at an entry of the previous hero.
    EXPECT_FALSE(page->selectItem());
    EXPECT_FALSE(page->text_state->node()->ActiveSelf());
}

}  // namespace
}  // namespace r47
