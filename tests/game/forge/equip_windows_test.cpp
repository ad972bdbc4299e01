// The gear tab and the equipment window against the sandbox's sample account.
#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "game/common/heroes/equip_attr_name_and_num.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "game/forge/blacksmith_manager.h"
#include "game/forge/windows/equip_cells.h"
#include "game/forge/windows/equip_gem_view.h"
#include "game/forge/windows/equip_pages.h"
#include "game/forge/windows/equip_window.h"
#include "game/forge/windows/gem_make_window.h"
#include "game/forge/windows/hero2_equip_view.h"
#include "game/forge/windows/hero_equip_window.h"
#include "net/wire/common.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

constexpr int GuanYu = 1003;
constexpr int LiaoHua = 1010;

ItemManager& Items() { return Manager<ItemManager>(); }
// Looks the hero up anew on each call, so a test that reads through it after a server message sees
// the manager's current hero and not one kept from before.
Ref<Hero> HeroOf(int id) { return Manager<HeroTrainManager>().GetHeroById(id); }

// The value is a float because attributes may be fractional; the truncation test below depends on
// values such as 10.4 and 2.3.
Ref<wire::Propertys> Prop(int key, float value) {
    return Share(wire::Propertys{.key = key, .value = value});
}

// Enters the four managers before each test body, since the helpers look pieces and heroes up
// through them. The tests then call a view's or window's own methods, play the server's part with
// Push, read the client's requests back with Sent, and use Pilot to let the interface advance and
// to check the words on screen.
struct Gear : GameTest {
    Gear() { Enter<PlayerManager, HeroTrainManager, ItemManager, BlackSmithManager>(); }

    // Puts the tab straight under the root canvas with no window around it, so a test has to call
    // Show itself before the tab has a hero.
    static Handle<Hero2EquipView> Tab() {
        return AC_UI::Container()->GetAsset<Hero2EquipView>("Hero2EquipView",
                                                            UICanvasRoot::Instance()->root);
    }

    // Opens the window on a piece found by model, with Guan Yu as its hero. The pages used below
    // are 1 for strengthening, 2 for levelling, 3 for enchanting and 10 for gems. They are this
    // window's own numbers: HeroEquipWindow shows no page for 3.
    static Handle<EquipWindow> Open(int modelId, int page) {
        const Ref<ItemBase> piece = Items().GetItemBaseByModelID(modelId);
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. The
        // model number in the message tells which piece the account lacks.
        EXPECT_TRUE(piece) << modelId;
        const Handle<EquipWindow> window = UIManager::Instance().OpenWindow<EquipWindow>(PopUp);
        window->ShowData(piece, HeroOf(GuanYu), page);
        Pilot::Step();
        return window;
    }
};

// The first list is what is worn now, the second what would replace it. A key missing on one side
// counts as zero there: key 8 goes from 3 to nothing and gives -3, key 9 from nothing to 12 and
// gives +12. Differences are cut toward zero, so 2.3 - 5 = -2.7 reads -2.
TEST(GearChanges, AreTruncatedSignedAndLeavePowerOut) {
    const List<EquipChange> changes =
        Hero2EquipView::Changes({Prop(6, 10), Prop(7, 5), Prop(502, 100), Prop(8, 3)},
                                {Prop(6, 10.4F), Prop(7, 2.3F), Prop(502, 180), Prop(9, 12)});
    // Stops the test here on a wrong size, since the loop below indexes four entries.
    ASSERT_EQ(changes.Count(), 4);
    // Key 6 rises by 0.4, which is cut to 0 yet still counts as a rise with a plus sign: the
    // direction does not come from the cut number being above zero.
    const struct {
        int key;
        std::string text;
        bool rose;
    } expected[] = {{6, "+0", true}, {7, "-2", false}, {8, "-3", false}, {9, "+12", true}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(changes[i].propKey, expected[i].key);
        EXPECT_EQ(changes[i].text, expected[i].text) << expected[i].key;
        EXPECT_EQ(changes[i].rose, expected[i].rose);
        EXPECT_EQ(changes[i].index, i);
        // The two lists name five keys between them, and 502 is dropped before the entries are
        // numbered. The total each entry carries is therefore 4, and the indexes run from 0 to 3
        // without a gap.
        EXPECT_EQ(changes[i].count, 4);
    }
    // A change in 502 alone gives an empty list, not an entry without text.
    EXPECT_TRUE(Hero2EquipView::Changes({Prop(502, 1)}, {Prop(502, 9)}).IsEmpty());
}

// Follows one hero from bare to fully dressed and back. The offered list holds at most one piece
// for a position, and both the button's visibility and the request rest on it.
TEST_F(Gear, DressingAllPrefersTheHerosKindThenTheHigherLevel) {
    const Handle<Hero2EquipView> tab = Tab();
    tab->Show(HeroOf(LiaoHua));
    // Asks the tab afresh when called and reduces the pieces to their models, so that a failure
    // prints readable numbers.
    const auto models = [&] {
        return tab->GetCanChangeItems().Select(
            [](const Ref<ItemBase>& item) { return static_cast<int>(item->ModelID()); });
    };
    // The bronze sword of another kind comes after the iron one of his and has the higher level;
    // the dragon steed of another kind gives way to the later cloth one of his.
    EXPECT_EQ(models(), (List<int>{40103, 40207, 40409, 40513, 40601}));
    EXPECT_TRUE(tab->OneKeyDress->ActiveSelf());
    EXPECT_FALSE(tab->OneKeyDisDress->ActiveSelf());

    // Waits for the whole exchange, the server's answer included; the checks after it read the bag
    // as the answer left it.
    Pilot::Await(tab->OnOneKeyDress());
    EXPECT_EQ(Sent<wire::CS_ItemDressAll>().Last()->heroId, LiaoHua);
    EXPECT_EQ(Items().GetItemOnHero(LiaoHua).Count(), 5);
    EXPECT_TRUE(tab->GetCanChangeItems().IsEmpty());
    EXPECT_FALSE(tab->OneKeyDress->ActiveSelf());
    // The two counts are added because an entry may already have left the queue for the screen by
    // now; either one alone would depend on timing.
    EXPECT_GT(tab->equipUpShow->Queued() + tab->equipUpShow->Flying(), 0);

    Pilot::Await(tab->OnOneKeyDisDress());
    // Dressing and undressing use the same message, so the last one sent is the undressing. A hero
    // id of 0 in it means that the pieces go to the bag.
    const Ref<wire::CS_ItemDressAll> undress = Sent<wire::CS_ItemDressAll>().Last();
    EXPECT_EQ(undress->heroId, 0);
    // The request carries ids, which are turned into positions to show that it covers the five
    // slots just filled. There is no 3, since nothing was put on there.
    const List<int> positions = undress->ids.Select(
        [](std::int64_t uuid) { return Items().GetItemBaseByID(uuid)->ItemDefine()->position; });
    EXPECT_EQ(positions, (List<int>{1, 2, 4, 5, 6}));
    EXPECT_TRUE(Items().GetItemOnHero(LiaoHua).IsEmpty());
}

// Covers the failing path of the dress-all: the redraw that is held back during the request has to
// be allowed again when the server says no.
TEST_F(Gear, ARefusedDressAllSaysSoAndRedraws) {
    const Handle<Hero2EquipView> tab = Tab();
    tab->Show(HeroOf(LiaoHua));
    // With its answer withheld, the request stays open until the test pushes one, which makes the
    // state in between visible.
    Session().server->withheld.Add(wire::CS_ItemDressAll::Type.msgId);
    // The task is kept and not awaited, because no answer will come until the refusal is pushed
    // below.
    const Task<> dressing = tab->OnOneKeyDress();
    Pilot::Step();
    EXPECT_FALSE(tab->canRefresh);
    Push(wire::SC_OperState{.state = 2});
    Pilot::Await(dressing);
    // If a refusal left this false, the tab would go on ignoring changes after the failed attempt.
    EXPECT_TRUE(tab->canRefresh);
    Pilot::Expect("\"The gear could not be put on.\"");
}

// The worn pieces form a ring: 40107, 40205, 40309 and round to 40107. Starting at 40205, two
// steps right pass the end and reach 40107, and one step left returns over the same edge to 40309.
TEST_F(Gear, TheWindowStepsThroughTheWornPiecesAndPassesOverOnesTakenOff) {
    const Handle<EquipWindow> window = Open(40205, 0);
    ASSERT_EQ(window->itemList.Count(), 3);
    EXPECT_TRUE(window->leftBtnObj->ActiveSelf());
    window->OnRightClick();
    EXPECT_EQ(window->itemBase->ModelID(), 40309);
    window->OnRightClick();
    EXPECT_EQ(window->itemBase->ModelID(), 40107);
    window->OnLeftClick();
    // The id is read first, since the lookup by model depends on the piece still being held.
    EXPECT_EQ(window->itemBase->ModelID(), 40309);
    // The helm goes back to the bag behind the window's back: it is passed over.
    const std::int64_t helm = Items().GetItemBaseByModelID(40205)->id;
    Push(wire::SC_ItemDelete{.itemId = helm});
    window->OnRightClick();
    EXPECT_EQ(window->itemBase->ModelID(), 40107);
    // Right of 40107 would be the helm 40205. As it is gone, the step goes one further and lands
    // on 40309.
    window->OnRightClick();
    EXPECT_EQ(window->itemBase->ModelID(), 40309);
}

// Ten is far beyond the number of pages, so a window that treated the page as a place in a list
// would lose it on the redraw.
TEST_F(Gear, ABagChangeKeepsThePageByItsNumber) {
    const Handle<EquipWindow> window = Open(40107, 10);
    EXPECT_TRUE(window->equipGemPanel->node()->ActiveSelf());
    EXPECT_EQ(window->pageIndex, 10);
    // The change concerns rubies and not the sword on show, yet it makes the window redraw, and
    // that redraw is what could reset the page.
    Push(wire::SC_ItemUpdateNum{.itemId = Items().GetItemBaseByModelID(4211)->id, .num = 9});
    EXPECT_TRUE(window->equipGemPanel->node()->ActiveSelf());
    EXPECT_EQ(window->pageIndex, 10);
    // Text that is not a number falls back to the information page.
    window->OnSelect("not a page");
    EXPECT_TRUE(window->infoPanel->node()->ActiveSelf());
}

// A socket that the quality lacks writes its level where the other rows write theirs, on the row's
// middle line, not under an empty line of gem texts.
TEST_F(Gear, TheGemPagesMissingSocketsWriteTheirLevelOnTheRowsMiddleLine) {
    const Handle<EquipGemView> page = Open(40107, 10)->equipGemPanel;
    // Gives the rows' layout time to settle before positions are measured.
    Pilot::Step(2);
    int missing = 0;
    for (const Handle<EquipGemListItem>& row : page->Rows()) {
        // A row writes in one of two labels, depending on whether its socket exists. Both have to
        // sit on the same line of the row.
        const Handle<Label> text = row->notOpenObj->ActiveSelf() ? row->notOpenTxt : row->desTxt;
        // A row may show neither text, and a hidden label's rectangle says nothing about the
        // layout.
        if (!text->node()->ActiveInHierarchy()) {
            continue;
        }
        // Counted after the visibility check, so the total covers rows whose level text was really
        // measured. Without it the test could pass on a piece that has all its sockets.
        missing += row->notOpenObj->ActiveSelf() ? 1 : 0;
        EXPECT_NEAR(Canvases::ScreenRect(text->node()).Center().y,
                    Canvases::ScreenRect(row->node()).Center().y, 1)
            << text->Text();
    }
    EXPECT_GT(missing, 0) << "the piece lacks a socket";
}

TEST_F(Gear, StrengtheningStopsAtTheCapOfTheQuality) {
    // A blue helm strengthens to 3: at 2 it shows 2 of 3 now and 3 next.
    const Handle<EquipWindow> window = Open(40205, 1);
    const Handle<EquipStengthenPanel> page = window->strengthPanel;
    // The cost is still drawn at 2 of 3, as one step remains.
    EXPECT_TRUE(page->ConsumObj->ActiveSelf());
    Pilot::Await(page->EquipQHUpLevel(0));
    EXPECT_EQ(Items().GetItemBaseByModelID(40205)->itemData->equip->qhLevel, 3);
    // At the cap there is no further step to pay for, so the cost disappears.
    EXPECT_FALSE(page->ConsumObj->ActiveSelf());
    // The mask that blocks input during the request has to be gone once the answer is in.
    EXPECT_FALSE(UICanvasRoot::Instance()->MaskGo->ActiveSelf());
    // A second attempt at the cap ends with a word for the player.
    Pilot::Await(page->EquipQHUpLevel(0));
    Pilot::Expect("\"Strengthened to the full.\"");
}

TEST_F(Gear, TheStrengtheningPagesStarsStandCentredUnderTheirPieces) {
    // A blue helm at 2 of 3: fewer stars than the box the page gives them.
    const Handle<EquipStengthenPanel> page = Open(40205, 1)->strengthPanel;
    Pilot::Step(2);
    for (const auto& [stars, piece] :
         {std::pair(page->curStar, page->curItem), std::pair(page->nextStar, page->nextItem)}) {
        // Only the horizontal centres are compared, because the stars stand below the piece.
        EXPECT_NEAR(Canvases::ScreenRect(stars->node()).Center().x,
                    Canvases::ScreenRect(piece->node()).Center().x, 1);
        // The dark stars mark the full cap of three, so their width is that of the whole row. A
        // wider box could be centred itself and still have its stars off to one side.
        EXPECT_NEAR(Canvases::ScreenRect(stars->node()).width,
                    Canvases::ScreenRect(stars->dark).width, 1)
            << "as wide as the stars";
    }
}

// The window's stars are copies of their own: a strengthening that the server gives past the cap of
// the quality lights the three of a blue helm and no more, and one below zero none.
TEST_F(Gear, TheWindowsLitStarsStopAtTheCapOfTheQuality) {
    // This is the client's own record, held by reference: writing to it changes what the next
    // opened window reads, without a message from the server.
    const Ref<wire::EquipInfo> equip = Items().GetItemBaseByModelID(40205)->itemData->equip;
    // Levels 4 and 1000 are held to the cap of 3, 2 stays as it is, and -1 lights none. The dark
    // stars stay at 3 throughout, since they show the cap and not the level.
    for (const auto& [level, lit] :
         {std::pair(4, 3), std::pair(1000, 3), std::pair(2, 2), std::pair(-1, 0)}) {
        equip->qhLevel = level;
        // A new window for each level, so that its stars are drawn from the value just written.
        const Handle<EquipWindow> window = Open(40205, 1);
        const Handle<EquipStars> stars = window->strengthPanel->info->stars;
        EXPECT_EQ(stars->lightCount(), lit) << level;
        EXPECT_EQ(stars->darkCount(), 3) << level;
        // The window is closed and given a step to go before the next turn opens the same type
        // again.
        window->FinishWindow();
        Pilot::Step();
    }
}

// The mask belongs to the root canvas and not to the window. Closing the window therefore does not
// take the mask along, and the page has to release it even when it goes away in the middle of a
// request.
TEST_F(Gear, TheMaskGoesWhenThePageClosesDuringItsWait) {
    const Handle<EquipWindow> window = Open(40107, 3);
    const Handle<EquipMagicPanel> page = window->magicPanel;
    // No slot is chosen yet, so this attempt ends in a word.
    const Task<> enchanting = page->FMClick();
    Pilot::Expect("\"Choose a slot first.\"");
    window->infoPanel->ShowData(Items().GetItemBaseByModelID(40107), HeroOf(GuanYu));
    // Without an answer the second attempt stays in its wait, which is the moment at which the
    // window has to be closed.
    Session().server->withheld.Add(wire::CS_EquipFumo::Type.msgId);
    Pilot::Tap("EquipWindow/magicPage/fmRows/fmRow");
    const Task<> second = page->FMClick();
    Pilot::Step();
    // Proves that the mask was up before the close; otherwise the last check would hold for a mask
    // that never appeared.
    EXPECT_TRUE(UICanvasRoot::Instance()->MaskGo->ActiveSelf());
    window->FinishWindow();
    Pilot::Step(2);
    EXPECT_FALSE(UICanvasRoot::Instance()->MaskGo->ActiveSelf());
}

TEST_F(Gear, ALevelUpShowsTheNextLevelAndARefusalLeavesIt) {
    const Handle<EquipWindow> window = Open(40107, 2);
    const Handle<EquipLvUpPanel> page = window->lvPanel;
    EXPECT_EQ(page->curLv->Text(), "Lv.10");
    EXPECT_EQ(page->nextLv->Text(), "Lv.11");
    // The sandbox would grant the level, so its answer is held back and a refusal pushed in its
    // place.
    Session().server->withheld.Add(wire::CS_EquipUpLv::Type.msgId);
    const Task<> refused = page->EquipUpLevel(0);
    Push(wire::SC_OperState{.state = 3});
    Pilot::Await(refused);
    EXPECT_EQ(page->curLv->Text(), "Lv.10");
    // From here the sandbox answers again, and the same call goes through.
    Session().server->withheld.Remove(wire::CS_EquipUpLv::Type.msgId);
    Pilot::Await(page->EquipUpLevel(0));
    EXPECT_EQ(page->curLv->Text(), "Lv.11");
    // Level 12 goes to a new grade, and the piece becomes the next item of its data.
    EXPECT_EQ(page->nextLv->Text(), "Lv.12");
}

// Gear rises only below the heroes' level cap: a piece at the cap is refused with a word.
TEST_F(Gear, GearStopsAtTheHeroesLevelCap) {
    const Handle<EquipWindow> window = Open(40107, 2);
    const Handle<EquipLvUpPanel> page = window->lvPanel;
    ASSERT_EQ(page->curLv->Text(), "Lv.10");
    // The cap is the player's level plus this allowance. Subtracting it below gives a cap of
    // exactly 10, then 11, whatever the table holds.
    const int over = TabtoyLoader::GlobalConfig()->heroOverPlayerLevel;
    Manager<PlayerManager>().mPlayerData()->playerLevel = 10 - over;
    // Confirms the sum before relying on it: the piece at level 10 now stands exactly at the cap,
    // and being equal is already too high to rise.
    ASSERT_EQ(Hero::ToCanLevelUpMaxLevel(), 10);
    Pilot::Await(page->EquipUpLevel(0));
    Pilot::Expect(R"("Gear cannot rise above your heroes’ level cap.")");
    // The client refuses by itself, before anything goes to the server.
    EXPECT_TRUE(Sent<wire::CS_EquipUpLv>().IsEmpty());
    // One player level more lifts the cap to 11, so the piece at 10 has room for one step.
    Manager<PlayerManager>().mPlayerData()->playerLevel = 11 - over;
    Pilot::Await(page->EquipUpLevel(0));
    EXPECT_EQ(Sent<wire::CS_EquipUpLv>().Count(), 1);
    EXPECT_EQ(page->curLv->Text(), "Lv.11");
}

TEST_F(Gear, GemsComposeAsManyAsTheStackAllows) {
    // Five rubies, three to a fine one: one at most, which is where the chooser starts.
    const Ref<ItemBase> rubies = Items().GetItemBaseByModelID(4211);
    const Handle<GemMakeWindow> window = UIManager::Instance().OpenWindow<GemMakeWindow>(PopUp);
    window->Show(rubies->id);
    Pilot::Step();
    EXPECT_EQ(window->slider->Max(), 1);
    EXPECT_EQ(window->slider->Num.Value(), 1);
    // Needed against held for the chosen number: one fine ruby takes three of the five.
    EXPECT_EQ(window->lowGem->vNum->Text(), "3/5");
    EXPECT_EQ(window->hightGem->vNum->Text(), "1");
    // None chosen is a word, and nothing is sent.
    window->slider->Num.SetValue(0);
    Pilot::Await(window->OnConfirm());
    Pilot::Expect(R"("Choose how many to make.")");
    EXPECT_TRUE(Sent<wire::CS_GemMake>().IsEmpty());
    window->slider->Num.SetValue(1);
    Pilot::Await(window->OnConfirm());
    EXPECT_EQ(Sent<wire::CS_GemMake>().Last()->num, 1);
    EXPECT_EQ(Items().GetItemNumByConfigId(4212), 1);
    // Making one used up three of the five rubies.
    EXPECT_EQ(Items().GetItemNumByConfigId(4211), 2);
}

// --- the heroes-and-gear window ---------------------------------------------------------------

struct HeroGear : Gear {
    // The handle may be empty or its window inactive, as the window closes itself when there are
    // no heroes.
    static Handle<HeroEquipWindow> OpenHeroGear() {
        const Handle<HeroEquipWindow> window = UIManager::Instance().OpenWindow<HeroEquipWindow>();
        Pilot::Step();
        return window;
    }

    static void Choose(const Handle<HeroEquipWindow>& window, int heroId) {
        window->SelectedHeroId.SetValue(heroId);
        Pilot::Step();
    }

    // Builds the server's message for moving a piece by copying its record and changing the wearer
    // alone. Hero 0 puts it in the bag. Working on a copy leaves the client's record alone until
    // the message is pushed.
    static wire::SC_ItemAddUpdate WornBy(const ItemBase& piece, int heroId) {
        wire::SC_ItemAddUpdate record = *piece.itemData;
        record.heroId = heroId;
        return record;
    }

    // Returns the one active page, or an empty handle when none is shown, and reports a failure if
    // two are active together.
    static Handle<Node> ShownPage(const Handle<HeroEquipWindow>& window) {
        const Handle<Node> pages[] = {
            window->equipInfoPanel->node(), window->equipLvUpPanel->node(),
            window->equipStengthenPanel->node(), window->equipMagicPanel->node()};
        Handle<Node> shown;
        for (const Handle<Node>& page : pages) {
            if (page->ActiveSelf()) {
                EXPECT_FALSE(shown) << "two pages at once";
                shown = page;
            }
        }
        return shown;
    }
};

TEST_F(HeroGear, OpensOnTheFirstHeroAndShowsThePageOfHisWeapon) {
    const Handle<HeroEquipWindow> window = OpenHeroGear();
    const List<Ref<Hero>>& heroes = Manager<HeroTrainManager>().heroList;
    EXPECT_EQ(window->SelectedHeroId.Value(), heroes.First()->Id());
    EXPECT_EQ(window->SelectedEquipPos.Value(), 1);

    // The row is found by the text on it, so the level is read from the hero and not written out
    // here.
    Pilot::Tap(Format("HeroEquipWindow/\"Guan Yu Lv.{0}\"", HeroOf(GuanYu)->dynamicData()->level));
    EXPECT_EQ(window->SelectedHeroId.Value(), GuanYu);
    // Collects the marked heads over the whole list, to show that the earlier hero lost his mark
    // when this one was tapped.
    const List<Handle<HeroEquipHead>> marked =
        window->heroListView->node()->GetComponentsInChildren<HeroEquipHead>().Where(
            [](const Handle<HeroEquipHead>& head) { return head->selectItem->ActiveSelf(); });
    ASSERT_EQ(marked.Count(), 1);
    EXPECT_EQ(marked.First()->heroId(), GuanYu);

    // The pages by the toggles' values; a value that names none shows none.
    const std::pair<int, Handle<Node>> cases[] = {
        {HeroEquipWindow::Info, window->equipInfoPanel->node()},
        {HeroEquipWindow::LevelUp, window->equipLvUpPanel->node()},
        {HeroEquipWindow::Strengthen, window->equipStengthenPanel->node()},
        {HeroEquipWindow::Enchant, window->equipMagicPanel->node()},
        {3, nullptr},
    };
    // No step is taken between the cases: the pages switch as soon as the value is set.
    for (const auto& [page, node] : cases) {
        window->SelectedRightToggle.SetValue(page);
        EXPECT_EQ(ShownPage(window), node) << page;
    }
    // The last case left no page open, so the information page is chosen again before its piece is
    // read.
    window->SelectedRightToggle.SetValue(HeroEquipWindow::Info);
    EXPECT_EQ(window->equipInfoPanel->curItem->ModelID(), 40107);
    EXPECT_FALSE(window->emptyTip->ActiveSelf());

    // A hero with nothing on shows no page, and says so.
    Choose(window, LiaoHua);
    EXPECT_EQ(ShownPage(window), nullptr);
    EXPECT_TRUE(window->emptyTip->ActiveSelf());
}

TEST_F(HeroGear, ShownAgainOrAfterABagChangeItDrawsWhatTheHeroNowWears) {
    const Handle<HeroEquipWindow> window = OpenHeroGear();
    const int first = Manager<HeroTrainManager>().heroList.First()->Id();
    // Read anew at each use, because a redraw changes what the row holds.
    const auto weapon = [&] { return window->EquipUiitems.First()->equip; };
    const Ref<ItemBase> sword = Items().GetItemBaseByModelID(40103);
    ASSERT_TRUE(sword);
    // Whatever he wears in the weapon's slot goes back to the bag, and the bronze sword goes on.
    const auto swap = [&] {
        // The slot may be empty. If it is not, its piece is taken off first, so that two weapons
        // are never on the hero together.
        if (const Ref<ItemBase> worn = weapon()) {
            Push(WornBy(*worn, 0));
        }
        // Looked up again by id so that the copied record is the current one.
        Push(WornBy(*Items().GetItemBaseByID(sword->id), first));
    };

    // Hidden during the swap, the window has to catch up when it is shown again.
    window->SetActive(false);
    swap();
    window->SetActive(true);
    Pilot::Step();
    ASSERT_TRUE(weapon());
    EXPECT_EQ(weapon()->id, sword->id);
    EXPECT_EQ(window->equipInfoPanel->curItem->id, sword->id);

    // Taken off while the window is up.
    Push(WornBy(*Items().GetItemBaseByID(sword->id), 0));
    Pilot::Step();
    EXPECT_FALSE(weapon());
    EXPECT_TRUE(window->emptyTip->ActiveSelf());
}

// The attributes have two sources, and a tapped candidate goes before the worn piece. The test
// covers the worn piece, then a tapped one, then a slot with neither.
TEST_F(HeroGear, TheAttributesDescribeTheTappedCandidateElseTheWornPiece) {
    const Handle<HeroEquipWindow> window = OpenHeroGear();
    Choose(window, GuanYu);
    const Handle<HeroEquipAttribute> panel =
        window->node()->GetComponentInChildren<HeroEquipAttribute>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->heroRows().Count(), 4);
    // The first of the four rows is property 1 and shows the hero's current value.
    EXPECT_EQ(panel->heroRows().First()->Num->Text(),
              std::to_string(HeroOf(GuanYu)->GetCurrAttrVal(static_cast<wire::propKey>(1))));
    const Ref<ItemBase> worn = Items().GetItemBaseByModelID(40107);
    EXPECT_EQ(panel->equipRows().Count(), worn->itemData->equip->props.Count());

    // Only the bag's pieces for the slot are candidates.
    const int weapons =
        Items()
            .GetItemsInBag()
            .Where([](const Ref<ItemBase>& item) { return item->ItemDefine()->position == 1; })
            .Count();
    // The panel's first candidate is used below, so there has to be one.
    ASSERT_GT(weapons, 0);
    EXPECT_EQ(panel->candidates().Count(), weapons);

    panel->OnChangeEquipClicked();
    Pilot::Expect("\"Choose a piece first.\"");
    panel->OnEquipSelectClick(panel->candidates().First()->node());
    const Ref<ItemBase> tapped = panel->GetSelectedEquip();
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->ItemDefine()->position, 1);
    // A piece may come without gear data, in which case no rows are expected.
    EXPECT_EQ(panel->equipRows().Count(),
              tapped->itemData->equip ? tapped->itemData->equip->props.Count() : 0);

    // A slot with nothing on and nothing in the bag.
    Choose(window, LiaoHua);
    // A piece still marked as tapped would go on filling the rows, so it is cleared to let the
    // empty slot show.
    panel->selectedEquip = nullptr;
    window->SelectedEquipPos.SetValue(3);
    EXPECT_TRUE(panel->equipRows().IsEmpty());
}

TEST_F(HeroGear, ClosesAtOnceWithoutHeroes) {
    // Emptied before the window opens, because the opening picks the first hero of this list.
    Manager<HeroTrainManager>().heroList.Clear();
    const Handle<HeroEquipWindow> window = OpenHeroGear();
    // Accepts both an empty handle and a window that is no longer active.
    EXPECT_FALSE(window && window->node()->ActiveInHierarchy());
}

}  // namespace
}  // namespace r47
