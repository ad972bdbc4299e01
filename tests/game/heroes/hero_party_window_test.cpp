// The banquet against the sample account: the chance of a recruit, gifts and their pushes, the
// guest already won, and the lists the server sends.
#include "game/heroes/windows/hero_party_window.h"

#include "config/tables/heroes.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/label.h"
#include "game/common/heroes/bar_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "net/wire/heroes.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// A costTime of -1 stands for a guest already won; the tests give 3 to those still to be had.
Ref<wire::PartyHeroInfo> Guest(int heroId, int feel, int costTime) {
    return Share(wire::PartyHeroInfo{.heroId = heroId, .feel = feel, .costTime = costTime});
}

struct BanquetWindow : GameTest {
    BanquetWindow() { Enter<PlayerManager, HeroTrainManager, ItemManager, BarManager>(); }

    static Handle<HeroPartyWindow> Open() {
        const Handle<HeroPartyWindow> window = UIManager::Instance().OpenWindow<HeroPartyWindow>();
        Settle();
        Pilot::Step();
        return window;
    }
};

// The expected chances fit 20 + 80 * (feel - 500) / (need - 500), cut to a whole number and capped
// at 100. For 620 of 1200 that is 20 + 80 * 120 / 700 = 33.7, so 33; 999 of 1000 gives 99.84 and
// must show 99, since a certain recruit needs the full favour.
TEST(BanquetChance, RisesFromTwentyAtFiveHundredAndStopsAtAHundred) {
    const struct {
        int feel;
        int need;
        int chance;
    } cases[] = {{500, 1000, 20},   {750, 1000, 60},   {999, 1000, 99},
                 {1000, 1000, 100}, {1400, 1000, 100}, {620, 1200, 33}};
    for (const auto& [feel, need, chance] : cases) {
        EXPECT_EQ(HeroPartyWindow::RecruitChance(feel, need), chance) << feel << "/" << need;
    }
}

TEST_F(BanquetWindow, TheGuestListGoesFromTheWorthiestPoolDown) {
    const List<int> ids =
        HeroPartyWindow::GuestPool().Select([](const Ref<HeroDefine>& hero) { return hero->id; });
    // Comparing lists checks the order as well as the members.
    EXPECT_EQ(ids, (List<int>{1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012}));
}

TEST_F(BanquetWindow, AGiftGoesToTheChosenGuestAndItsPushKeepsTheChoice) {
    const Handle<HeroPartyWindow> window = Open();
    ASSERT_TRUE(window->mes());
    // The second guest is chosen because a fallback to the first could then not pass for a kept
    // choice.
    ASSERT_GE(window->leftList.Count(), 2);
    const int second = window->leftList[1].HeroConfig->id;
    window->SetSelectedHeroID(second);
    const int before = window->GetHeroFeel(second);

    Pilot::Tap("HeroPartyWindow/\"Give\"");
    Pilot::WaitUntil([&] { return window->GetHeroFeel(second) > before; }, "the guest's favour");
    const Ref<wire::CS_PartyHeroGift> gift = Sent<wire::CS_PartyHeroGift>().Last();
    EXPECT_EQ(gift->heroId, second);
    EXPECT_EQ(gift->itemNum, 1);
    EXPECT_EQ(window->SelectedHeroID(), second);
    Pilot::Expect(Format("HeroPartyWindow/vFeelNumText/\"{0}/{1}\"", window->GetHeroFeel(second),
                         window->leftList[1].HeroConfig->needFeel));
}

TEST_F(BanquetWindow, AListWithoutTheChosenGuestChoosesTheFirst) {
    const Handle<HeroPartyWindow> window = Open();
    // This guest must be missing from the next list, or the choice would stand and the fallback go
    // untested.
    window->SetSelectedHeroID(window->leftList.Last().HeroConfig->id);
    Push(wire::SC_PartyInfo{.info = {Guest(1009, 100, 3), Guest(1010, 200, 3)}});
    EXPECT_EQ(window->SelectedHeroID(), 1009);
    // A guest without a hero row is left out, and said once.
    TestLog::ExpectError("The server sent a hero that no table knows: 77");
    // The unknown 77 comes first, so the fallback has to take the first guest that is left, 1010,
    // and not the first one sent.
    Push(wire::SC_PartyInfo{.info = {Guest(77, 100, 3), Guest(1010, 200, 3)}});
    EXPECT_EQ(window->leftList.Count(), 1);
    EXPECT_EQ(window->SelectedHeroID(), 1010);
}

TEST_F(BanquetWindow, AGuestWonAlreadyTakesNoGiftsAndCannotBeAskedAgain) {
    const Handle<HeroPartyWindow> window = Open();
    Push(wire::SC_PartyInfo{.info = {Guest(1009, 1000, -1), Guest(1010, 200, 3)}});
    EXPECT_TRUE(window->isHeroInvited);
    EXPECT_FALSE(window->isGoldEnougth);
    // Every give button and the recruit button are grey and deaf.
    List<Handle<ButtonEffect>> buttons = {window->rescurtBtnEffect};
    for (const Handle<PartyItemsListViewItems>& cell : window->ItemToGiveItems) {
        buttons.Add(cell->giveButtonEffect);
    }
    for (const Handle<ButtonEffect>& button : buttons) {
        // Without this stop a missing graphic would be dereferenced on the next line.
        ASSERT_TRUE(button->graphic);
        EXPECT_FALSE(button->graphic->raycastTarget);
    }
    // The handlers are called directly because a tap cannot reach a deaf button; each must refuse
    // by itself and send nothing.
    Pilot::Await(window->GiveItemToHero(4531));
    Pilot::Expect("~\"The guest will take nothing more today.\"");
    Pilot::Await(window->OnRecruitClicked());
    EXPECT_TRUE(Sent<wire::CS_PartyHeroGift>().IsEmpty());
    EXPECT_TRUE(Sent<wire::CS_GetPartyHero>().IsEmpty());
}

TEST_F(BanquetWindow, TheRecruitAsksBelowFullFavourAndNotAtIt) {
    const Handle<HeroPartyWindow> window = Open();
    const struct {
        int feel;
        std::string_view answer;
    } cases[] = {
        {400, "~\"does not favour you enough\""},
        {620, "MsgWindow/~\"the chance is 39%\""},
    };
    // 400 lies below the 500 at which the chance starts, so it gets a plain refusal. 620 gives 20
    // + 80 * 120 / 500 = 39.2 for a need of 1000, shown as 39%.
    for (const auto& [feel, answer] : cases) {
        Push(wire::SC_PartyInfo{.info = {Guest(1009, feel, 3)}});
        // Not awaited: at 620 the call is held by the question in MsgWindow, which is answered
        // after the loop.
        window->OnRecruitClicked();
        Pilot::Expect(answer);
        Pilot::Step(60);
    }
    Pilot::Tap("MsgWindow/\"Cancel\"");
    EXPECT_TRUE(Sent<wire::CS_GetPartyHero>().IsEmpty());
    // At full favour no question stands in the way, so the call can be awaited to its end and the
    // request is sent.
    Push(wire::SC_PartyInfo{.info = {Guest(1009, 1000, 3)}});
    Pilot::Await(window->OnRecruitClicked());
    EXPECT_EQ(Sent<wire::CS_GetPartyHero>().Last()->heroId, 1009);
}

TEST_F(BanquetWindow, AnEmptyListClosesTheWindowWithItsTip) {
    const Handle<HeroPartyWindow> window = Open();
    Push(wire::SC_PartyInfo{});
    Pilot::Expect("~\"No guests sit at the banquet now.\"");
    // The tip is looked for first; the window then gets two frames to leave the stack.
    Pilot::Step(2);
    EXPECT_FALSE(window->IsOnStack());
}

}  // namespace
}  // namespace r47
