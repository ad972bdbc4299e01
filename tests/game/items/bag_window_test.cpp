// The bag and the windows around it, played by taps against the sandbox.
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "game/common/city/building_manager.h"
#include "game/common/faces/items.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/items/windows/back_pack_window.h"
#include "game/items/windows/game_resource_suplly_window.h"
#include "net/wire/equipment.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"

namespace r47 {
namespace {

using enum wire::ItemResType;
using sandbox::IdOf;

// These are config ids, one for each kind of item. A cell of the bag and ChosenItemId go by the id
// of the item held instead, so the two must not be compared with each other.
constexpr int GrainSack = 2013;
constexpr int ChestOfChoice = 6002;
constexpr int ZhaoYunFragment = 5001;

ItemManager& Items() { return Manager<ItemManager>(); }
// Asks the manager anew on each call, so a number kept before a tap can be compared with the one
// after it.
int Held(int itemId) { return Items().GetItemNumByConfigId(itemId); }

// The managers of heroes and of the guild are entered along with those of items, because the bag's
// buttons lead into their windows.
struct BagWindow : GameTest {
    BagWindow() { Enter<PlayerManager, HeroTrainManager, ItemManager, DropManager, GangManager>(); }

    // Opens the bag on a tab and taps the cell of an item.
    Handle<BackPackWindow> Choose(int bigKind, int itemId) {
        const Handle<BackPackWindow> bag = Pilot::Await(UIUtils::OpenBackPackByType(bigKind));
        Pilot::Step();
        // A cell knows its item by the id of the thing held, so the config id is first turned into
        // that one.
        const std::int64_t uuid = Items().GetItemBaseByModelID(itemId)->id;
        const List<Handle<Node>> cells = Select("BackPackWindow/cell");
        // The place found in this list is used as the index in the path of the tap, which relies
        // on both counting the cells in the same order.
        const int index = cells.FindIndex([&](const Handle<Node>& cell) {
            return cell->GetComponent<BackPackCellListViewItem>()->ItemID() == uuid;
        });
        // An item without a cell gives a negative index, and the failure names its config id.
        // ASSERT cannot be used, as the method returns the bag.
        EXPECT_GE(index, 0) << itemId;
        Pilot::Tap(Format("BackPackWindow/cell[{0}]", index));
        EXPECT_EQ(bag->ChosenItemId(), Items().GetItemBaseByModelID(itemId)->id);
        return bag;
    }

    // Reads what the sandbox server has received since the test began, oldest first. The tests
    // therefore take Last() for the newest message, or compare counts when they run several
    // rounds.
    template <class T>
    static List<Ref<T>> Sent() {
        return Session().server->Received<T>();
    }
};

// What the bag's buttons open belongs to the guild, the forge and the heroes, which it reaches by
// their jumps.
TEST_F(BagWindow, ItsButtonsOpenTheWindowsOfTheFeaturesThatOwnThem) {
    const struct {
        int bigKind, itemId;
        std::string button, window;
    } cases[] = {
        {5, 3012, "BackPackWindow/viewUseButton", "ChangeGangNameWindow"},
        {3, ZhaoYunFragment, "BackPackWindow/viewOneKeyTakePartBtn", "EquipOneKeyWindow"},
        {3, 5101, "BackPackWindow/ViewSkillButton", "SkillOperationWindow"},
        {4, 4201, "BackPackWindow/viewGemComposeBtn", "GemMakeWindow"},
    };
    for (const auto& c : cases) {
        // The window that the case before opened would still lie over the bag and could take the
        // next taps.
        UIManager::Instance().FinishAllWindow();
        Pilot::Step();
        Choose(c.bigKind, c.itemId);
        Pilot::Tap(c.button);
        Pilot::Expect(c.window);
    }
}

TEST_F(BagWindow, UsingPacksRaisesTheResourceAndEmptiesTheirCell) {
    const int grain = Held(IdOf(Food));
    const Handle<BackPackWindow> bag = Choose(1, GrainSack);
    // Choosing a cell counts as having seen its item, so the mark of something new is cleared
    // before it is used.
    EXPECT_FALSE(Items().GetItemBaseByModelID(GrainSack)->IsNew);
    Pilot::Tap("BackPackWindow/viewUseButton");
    // The dialog starts with all three sacks chosen. At 1,000 each they promise 3,000; one tap to
    // the left leaves two and 2,000, and the tap to the right restores the three that are then
    // used.
    Pilot::Expect("ItemUseDialogWindow/\"3\"");
    // The dialog says what the pack is, and what the chosen count of them gives.
    Pilot::Expect("ItemUseDialogWindow/Describe/\"Gives 1,000 grain.\"");
    Pilot::Expect("ItemUseDialogWindow/GainText/\"+3,000 Grain\"");
    Pilot::Tap("ItemUseDialogWindow/LeftButton");
    Pilot::Expect("ItemUseDialogWindow/GainText/\"+2,000 Grain\"");
    Pilot::Tap("ItemUseDialogWindow/RightButton");
    Pilot::Tap("ItemUseDialogWindow/viewCosumeButton");
    Pilot::WaitUntil([&] { return Held(IdOf(Food)) == grain + 3000; }, "the grain");
    EXPECT_EQ(Held(GrainSack), 0);
    EXPECT_EQ(Sent<wire::CS_UseItem>().Last()->num, 3);
    // With the last sack used its cell disappears, and the choice has to pass to the first cell
    // that remains, or the bag would keep naming an item no longer held.
    Pilot::WaitUntil([&] { return bag->ChosenItemId() == bag->cells.First().item->id; },
                     "the first cell to be chosen");
}

TEST_F(BagWindow, AChoiceBoxGivesThePicksInTheirOrder) {
    Choose(5, ChestOfChoice);
    Pilot::Tap("BackPackWindow/viewUseButton");
    Pilot::Tap("ItemUseDialogWindow/viewCosumeButton");
    Pilot::Expect("BoxView/~\"Choose your rewards\"");
    const int timber = Held(2014);
    const int hastes = Held(2101);
    // The rewards count from 0 and are tapped out of order on purpose: third, then second. The
    // message must list them as tapped, 2101 before 2014. The third tap exceeds the two allowed,
    // so it gets a tip and does not enter the message.
    Pilot::Tap("BoxView/ItemMod[2]");
    Pilot::Tap("BoxView/ItemMod[1]");
    Pilot::Tap("BoxView/ItemMod[3]");
    Pilot::Expect("~\"You may choose only 2.\"");
    Pilot::Tap("BoxView/\"Confirm\"");
    Pilot::WaitUntil([&] { return Held(2014) == timber + 5; }, "the timber");
    EXPECT_EQ(Held(2101), hastes + 3);
    EXPECT_EQ(Sent<wire::CS_UseFreeBox>().Last()->itemIds, (List<int>{2101, 2014}));
    EXPECT_EQ(Held(ChestOfChoice), 2);
}

TEST_F(BagWindow, AChoiceOfOneMovesWithTheTapAndNoChoiceIsNotSent) {
    // Rewrites the chest's row before the box is opened: rewards as id and amount, and after the #
    // how many of them may be taken, here one instead of two.
    TabtoyLoaderExtension::ToItemDefine.Find(ChestOfChoice)->data = "2013:5,2014:5,2101:3#1";
    Choose(5, ChestOfChoice);
    Pilot::Tap("BackPackWindow/viewUseButton");
    Pilot::Tap("ItemUseDialogWindow/viewCosumeButton");
    Pilot::Expect("BoxView/~\"Choose your rewards\"");
    // Confirming with nothing chosen is answered on the spot; the box stays open for the taps that
    // follow.
    Pilot::Tap("BoxView/\"Confirm\"");
    Pilot::Expect("~\"Choose a reward first.\"");
    EXPECT_TRUE(Sent<wire::CS_UseFreeBox>().IsEmpty());

    // With a single pick allowed, the second tap moves the choice instead of being refused, so no
    // tip about the limit may appear. What is sent is the reward tapped last, 2101.
    Pilot::Tap("BoxView/ItemMod[1]");
    Pilot::Tap("BoxView/ItemMod[2]");
    EXPECT_TRUE(Select("~\"You may choose only 1.\"").IsEmpty());
    Pilot::Tap("BoxView/\"Confirm\"");
    Pilot::WaitUntil([] { return !Sent<wire::CS_UseFreeBox>().IsEmpty(); }, "the choice");
    EXPECT_EQ(Sent<wire::CS_UseFreeBox>().Last()->itemIds, (List<int>{2101}));
}

TEST_F(BagWindow, FragmentsComposeTheirHeroOnce) {
    const Handle<BackPackWindow> bag = Choose(3, ZhaoYunFragment);
    Pilot::Tap("BackPackWindow/ViewFragComposeButton");
    Pilot::Tap("MsgWindow/ConfirmBtn");
    // The tip lies under the reveal of the new hero.
    Pilot::Expect("HeroGainWindow/\"Zhao Yun\"");
    // Four fragments are left over, and still the button to compose is gone, so it does not merely
    // depend on holding some.
    EXPECT_EQ(Held(ZhaoYunFragment), 4);
    Pilot::ExpectGone("BackPackWindow/ViewFragComposeButton");
    // The reveal by itself would not prove that the hero was gained, so the list kept by the
    // manager is asked as well.
    EXPECT_TRUE(Manager<HeroTrainManager>().heroList.Exists(
        [](const Ref<Hero>& hero) { return hero->Id() == 1001; }));
}

TEST_F(BagWindow, AShortfallIsMadeUpFromThePacksHeld) {
    const int grain = Held(IdOf(Food));
    // Asks for 1,500 more than is held. A sack gives 1,000, so one would fall short and two are
    // used: the grain rises by 2,000 and one of the three sacks stays.
    UIUtils::OpenResourceSupplyWindow(grain + 1500, Food);
    Pilot::Expect("GameResourceSupllyWindow/~\"Wanted:\"");
    Pilot::Tap("GameResourceSupllyWindow/\"Buy what is missing\"");
    Pilot::Expect("MsgWindow/~\"to gain\"");
    Pilot::Tap("MsgWindow/ConfirmBtn");
    Pilot::Expect("~\"Resources added.\"");
    EXPECT_EQ(Held(IdOf(Food)), grain + 2000);
    EXPECT_EQ(Held(GrainSack), 1);
    // The lord now has 500 more than was wanted, so the same button has nothing left to make up
    // and uses no further sack.
    Pilot::Tap("GameResourceSupllyWindow/\"Buy what is missing\"");
    Pilot::Expect("~\"You have enough already.\"");
}

// A row of the supply window: a lone pack is used at once, a pack bought only on a yes, and
// neither once the lord holds enough.
TEST_F(BagWindow, ASupplyRowUsesALonePackAtOnceAndBuysOnlyOnAYes) {
    // Leaves exactly one sack. With several the player would be asked for a number first; with one
    // there is nothing to choose.
    ASSERT_TRUE(sandbox::Spend(Session(), {{GrainSack, Held(GrainSack) - 1}}));
    Settle();
    const int grain = Held(IdOf(Food));
    UIUtils::OpenResourceSupplyWindow(grain + 1500, Food);
    Pilot::Tap(R"(GameResourceSupllyWindow/"Use")");
    Pilot::WaitUntil([] { return Held(GrainSack) == 0; }, "the lone sack");
    EXPECT_FALSE(UIManager::Instance().FindWindow("ItemUseDialogWindow"));
    EXPECT_EQ(Sent<wire::CS_UseItem>().Last()->num, 1);

    // The number is chosen first, and then the price confirmed.
    Pilot::Tap(R"(GameResourceSupllyWindow/"Buy and use")");
    Pilot::Tap("ItemMarketChooseNumWindow/RightButton");
    Pilot::Tap("ItemMarketChooseNumWindow/buy");
    Pilot::Tap(R"(MsgWindow/"Cancel")");
    Settle();
    // Refusing the price sends nothing and leaves the window of the number open with its choice,
    // so buying can be tapped again at once. The single tap to the right had raised the number to
    // the 2 that is sent in the end.
    EXPECT_TRUE(Sent<wire::CS_BuyAndUseItem>().IsEmpty());
    Pilot::Tap("ItemMarketChooseNumWindow/buy");
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    Pilot::WaitUntil([] { return !Sent<wire::CS_BuyAndUseItem>().IsEmpty(); }, "the purchase");
    EXPECT_EQ(Sent<wire::CS_BuyAndUseItem>().Last()->itemNum, 2);
    EXPECT_FALSE(UIManager::Instance().FindWindow("ItemMarketChooseNumWindow"));
    // Closes the window with the old demand before another is opened, so that the taps below find
    // the new one.
    UIManager::Instance().FindWindow("GameResourceSupllyWindow")->FinishWindow();
    Settle();

    // Gives sacks back so that the row has something to use. The refusal below then comes from the
    // demand of 1, which the lord already meets, and not from a lack of packs.
    sandbox::Grant(Session(), {{GrainSack, 2}});
    Settle();
    UIUtils::OpenResourceSupplyWindow(1, Food);
    for (const char* button :
         {R"(GameResourceSupllyWindow/"Buy and use")", R"(GameResourceSupllyWindow/"Use")"}) {
        Pilot::Tap(button);
        Pilot::Expect(R"(~"You have enough already.")");
        EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow")) << button;
        EXPECT_FALSE(UIManager::Instance().FindWindow("ItemUseDialogWindow")) << button;
    }
    // The same totals as before the second window: neither button sent anything once enough was
    // held.
    EXPECT_EQ(Sent<wire::CS_BuyAndUseItem>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_UseItem>().Count(), 1);
}

// The tabs mark the one chosen, and a badge stands on each kind that holds something new.
TEST_F(BagWindow, TheTabsMarkTheChosenKindAndEachKindWithSomethingNew) {
    const Handle<BackPackWindow> bag = Choose(5, ChestOfChoice);
    // Child 1 is the look of the chosen tab and child 0 that of the others, and each tab must show
    // exactly one of them. The kind is the tab's index, so kind 5 is entry 5.
    for (int tab = 0; tab < bag->ViewKindImgs.Count(); ++tab) {
        EXPECT_EQ(bag->ViewKindImgs[tab]->Child(1)->ActiveSelf(), tab == 5) << tab;
        EXPECT_EQ(bag->ViewKindImgs[tab]->Child(0)->ActiveSelf(), tab != 5) << tab;
    }
    // The marks of all items are cleared first, so that the single one set afterwards accounts for
    // whatever badge is seen.
    for (Ref<ItemBase> item : Items().GetItemsInBag()) {
        item->IsNew = false;
    }
    Items().GetItemBaseByModelID(ZhaoYunFragment)->IsNew = true;
    // The marks were set on the items directly, so the bag is sent to another tab to draw its
    // badges again. The fragment belongs to kind 3, and its badge must show while tab 1 is the one
    // open.
    bag->OnItemKindButtonClicked(bag->ViewKindImgs[1]);
    Pilot::Step();
    // The badges start at kind 1, whereas the tabs start at 0, hence the index of kind - 1.
    for (int kind = 1; kind <= bag->KindRedPointImg.Count(); ++kind) {
        EXPECT_EQ(bag->KindRedPointImg[kind - 1]->ActiveSelf(), kind == 3) << kind;
    }
}

// A chest that takes a key asks to be opened only while the keys are there; without them it
// says so and opens nothing.
TEST_F(BagWindow, AChestAsksForItsKeyAndStaysShutWithoutOne) {
    // The first round leaves one key, the second none. What is spent is worked out from the number
    // held, so it fits whatever the round before used up: with a key gone and none wanted it is 0.
    for (const auto& [keys, opens] : List<std::pair<int, bool>>{{1, true}, {0, false}}) {
        ASSERT_TRUE(sandbox::Spend(Session(), {{6003, Held(6003) - keys}}));
        sandbox::Grant(Session(), {{6001, 2}});
        Settle();
        const int sent = Sent<wire::CS_UseItem>().Count();
        Choose(5, 6001);
        Pilot::Tap("BackPackWindow/viewUseButton");
        // One chest is typed in, because the single key of the first round would not open more
        // than that.
        Pilot::Type("ItemUseDialogWindow/NumInput", "1");
        Pilot::Tap("ItemUseDialogWindow/viewCosumeButton");
        Pilot::Expect(opens ? R"(MsgWindow/~"Open it?")"
                            : R"(MsgWindow/~"You do not have enough.")");
        // Both boxes have a button of this name. In the first it opens the chest and one message
        // follows; in the second it merely closes the notice, so the count stays as it was when
        // the round began.
        Pilot::Tap(R"(MsgWindow/"Confirm")");
        Settle();
        EXPECT_EQ(Sent<wire::CS_UseItem>().Count(), sent + (opens ? 1 : 0)) << keys;
    }
}

// A lone fragment is broken after a question; of several, the count is chosen first.
// Only a hero fragment is taken apart, alone or with the rest, and it is never used; a pack is
// used, a skill book learnt.
TEST_F(BagWindow, OnlyAHeroFragmentOffersTheTakeApartButtons) {
    const struct {
        int bigKind, itemId;
        bool takeApart, use, skill;
    } cases[] = {
        {3, ZhaoYunFragment, true, false, false},
        {1, GrainSack, false, true, false},
        {3, 5101, false, false, true},
    };
    // A fragment that its row would let be used is still only taken apart.
    const Ref<ItemDefine> fragment = TabtoyLoaderExtension::ToItemDefine(ZhaoYunFragment);
    // The row is shared by all that read the config, so its old value is kept and put back at the
    // end. The checks between are EXPECTs, which do not leave the test, so a failed one does not
    // skip the restoring.
    const int usable = std::exchange(fragment->useInBag, 1);
    for (const auto& c : cases) {
        UIManager::Instance().FinishAllWindow();
        Pilot::Step();
        const Handle<BackPackWindow> bag = Choose(c.bigKind, c.itemId);
        EXPECT_EQ(bag->ViewFragTakeApartButton->ActiveSelf(), c.takeApart) << c.itemId;
        EXPECT_EQ(bag->viewOneKeyTakePartBtn->ActiveSelf(), c.takeApart) << c.itemId;
        EXPECT_EQ(bag->viewUseButton->ActiveSelf(), c.use) << c.itemId;
        EXPECT_EQ(bag->ViewSkillButton->ActiveSelf(), c.skill) << c.itemId;
    }
    fragment->useInBag = usable;
}

TEST_F(BagWindow, AFragmentBreaksAfterAQuestionWhenAloneAndByTheCountOtherwise) {
    // The order of the rounds matters: three held and two broken leave one, which is just what the
    // second round needs, so it spends nothing beforehand.
    for (const auto& [held, chosen] : List<IntPair>{{3, 2}, {1, 1}}) {
        ASSERT_TRUE(sandbox::Spend(Session(), {{ZhaoYunFragment, Held(ZhaoYunFragment) - held}}));
        Settle();
        const int sent = Sent<wire::CS_ItemCut>().Count();
        Choose(3, ZhaoYunFragment);
        Pilot::Tap("BackPackWindow/ViewFragTakeApartButton");
        if (held > 1) {
            Pilot::Type("ItemUseDialogWindow/NumInput", ToString(chosen));
            Pilot::Tap("ItemUseDialogWindow/viewCosumeButton");
        } else {
            Pilot::Expect(R"(MsgWindow/~"Break one")");
            Pilot::Tap("MsgWindow/ConfirmBtn");
        }
        // Compared with the count taken at the start of the round, as both rounds share one server
        // and the first cut is still in its list.
        Pilot::WaitUntil([&] { return Sent<wire::CS_ItemCut>().Count() == sent + 1; }, "the cut");
        EXPECT_EQ(Sent<wire::CS_ItemCut>().Last()->num, chosen) << held;
    }
}

// The warehouse's capacity depends on its level, which is why the buildings are entered here
// besides the items.
struct SupplyWindows : GameTest {
    SupplyWindows() { Enter<PlayerManager, ItemManager, BuildingManager>(); }
};

// Either supply window tells the one who opened it, once, which of its close buttons closed it.
TEST_F(SupplyWindows, TellTheirOpenerHowTheyClosed) {
    for (const bool isSend : {true, false}) {
        // Both windows write into this one list. Exactly two entries at the end, each equal to the
        // button used, show that neither window stayed silent or spoke twice.
        List<bool> told;
        UIUtils::OpenResourceSupplyWindow(1'000'000, wire::ItemResType::Food,
                                          Unowned([&](bool sent) { told.Add(sent); }));
        const auto first = UIManager::Instance().FindWindow<GameResourceSupllyWindow>();
        ASSERT_TRUE(first);
        first->OnClose(isSend);
        Settle();
        EXPECT_FALSE(UIManager::Instance().FindWindow<GameResourceSupllyWindow>());

        // The first window takes its callback when it is opened; this one has a field for it,
        // which is set before the window is given its resource.
        const auto second = UIManager::Instance().OpenWindow<GameResourceSuplly2Window>();
        second->CloseAction = Unowned([&](bool sent) { told.Add(sent); });
        second->SetResource(static_cast<int>(wire::ItemResType::Food));
        second->OnClose(isSend);
        Settle();
        EXPECT_FALSE(UIManager::Instance().FindWindow<GameResourceSuplly2Window>());
        EXPECT_EQ(told, (List<bool>{isSend, isSend}));
    }
}

// The second supply window gives the warehouse's capacity at its level: the sample city's is at 6.
TEST_F(SupplyWindows, TheSecondShowsTheWarehousesCapacity) {
    const auto window = UIManager::Instance().OpenWindow<GameResourceSuplly2Window>();
    window->SetResource(static_cast<int>(wire::ItemResType::Wood));
    EXPECT_EQ(window->viewResMaxText->Text(), "300K");
    // The number held is compared with what the manager says and not with a fixed figure, and it
    // is written out in full where the capacity is shortened.
    EXPECT_EQ(window->viewResHaveNumber->Text(),
              ToString(UIUtils::GetItemNumByConfigId(static_cast<int>(wire::ItemResType::Wood))));
}

}  // namespace
}  // namespace r47
