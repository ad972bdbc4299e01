/*
 * Checks the window that lends a hero to a guild quest. It is opened by name with the quest's
 * number as text, offers the idle heroes of the training manager and has the first of them chosen
 * from the start. Submitting passes quest and hero to a fact that answers whether the hero was
 * taken, and that answer decides whether the window closes.
 */
#include "game/common/facts.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "game/guild/windows/gang_hero_window.h"
#include "net/wire/heroes.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct HeroHelp : GameTest {
    HeroHelp() { Enter<PlayerManager, HeroTrainManager>(); }
};

TEST_F(HeroHelp, OnlyIdleHeroesAreOfferedAndTheFirstIsChosen) {
    using wire::HeroState;
    const auto hero = [](int id, HeroState state) {
        return Share(wire::HeroInfoOne{.heroId = id, .level = 10, .state = state});
    };
    // The hero at war is sent first in the list, so a window that chose the first hero without
    // looking at his state would fail.
    Push(wire::SC_HerosInfo{.props = {hero(1005, HeroState::JoinWar), hero(1003, HeroState::Idle),
                                      hero(1004, HeroState::Idle)}});
    UIManager::Instance().OpenWindowByStrAndParam("GangHeroWindow", {"7001"});
    const Handle<GangHeroWindow> window = UIManager::Instance().FindWindow<GangHeroWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->questId, 7001);
    // The expected heroes are filtered from the manager's own list, so the check holds whatever
    // order or other heroes the manager has.
    const List<Ref<Hero>> idle = Manager<HeroTrainManager>().heroList.Where(
        [](const Ref<Hero>& h) { return h->dynamicData()->state == wire::HeroState::Idle; });
    EXPECT_EQ(window->data.count->ItemUsed.Count(), idle.Count());
    EXPECT_FALSE(idle.Exists([](const Ref<Hero>& h) { return h->dynamicData()->heroId == 1005; }));
    ASSERT_TRUE(window->hero);
    EXPECT_EQ(window->hero, idle[0]);
    EXPECT_FALSE(window->data.noObj->ActiveSelf());
    // An empty list must also drop the hero chosen before, or a submit could still send him.
    window->SetItems({});
    EXPECT_TRUE(window->data.noObj->ActiveSelf());
    EXPECT_FALSE(window->hero);
}

// The chosen hero goes to the quest, and the window closes once the server has taken him.
TEST_F(HeroHelp, TheChosenHeroIsSentAndTheWindowClosesOnlyWhenTakenIn) {
    List<std::pair<int, int>> sent;
    bool taken = false;
    // The answer reads the flag at the time of each call, so the same handler first refuses and
    // later accepts.
    facts::gangHeroHelp.Answer(Unowned([&](int quest, int hero) {
        sent.Add({quest, hero});
        return Tasks::FromResult(taken);
    }));
    UIManager::Instance().OpenWindowByStrAndParam("GangHeroWindow", {"7001"});
    const Handle<GangHeroWindow> window = UIManager::Instance().FindWindow<GangHeroWindow>();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->hero);
    const int chosen = window->hero->Id();
    window->SubmitBtn();
    Settle();
    // Refused: the window stays, keeps its chosen hero and can be submitted again.
    EXPECT_TRUE(UIManager::Instance().FindWindow<GangHeroWindow>());
    taken = true;
    window->SubmitBtn();
    Settle();
    // Both attempts are recorded with the same quest and hero, so the refusal changed neither.
    EXPECT_EQ(sent, (List<std::pair<int, int>>{{7001, chosen}, {7001, chosen}}));
    EXPECT_FALSE(UIManager::Instance().FindWindow<GangHeroWindow>());
}

}  // namespace
}  // namespace r47
