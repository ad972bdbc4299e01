/*
 * Drives the captive manager with pushed server messages and with the player's own requests, then
 * checks the prison it mirrors and what it tells its listeners. The tests about messages first
 * register an actor, which gathers what it is told in a list that they count or clear between
 * steps. Requests are answered later, so those tests wait or step before they look. The last two
 * do without the listener: one opens the captive window, the other checks the arithmetic of the
 * ransom bounds alone.
 */
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "game/common/city/building_manager.h"
#include "game/common/player/player_manager.h"
#include "game/court/captive_manager.h"
#include "game/court/windows/captive_windows.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

CaptiveManager& Captives() { return Manager<CaptiveManager>(); }

// Hears what the manager tells it.
class Ear : public Object, public ISimActor {
public:
    void Tell(const Any& message, const Handle<ISimActor>&) override { heard.Add(message); }
    List<Any> heard;

    int Count(auto is) const { return heard.Where(is).Count(); }
};

Ref<wire::CaptiveData> Captive(std::int64_t id,
                               wire::CaptiveState state = wire::CaptiveState::CtNull,
                               std::string owner = "Cao") {
    return Share(wire::CaptiveData{.enemyHeroId = 1013,
                                   .state = state,
                                   .runOffTime = 600,
                                   .runTime = 900,
                                   .enemyName = std::move(owner),
                                   .generateId = id,
                                   .star = 10});
}

struct Prison : GameTest {
    Prison() { Enter<PlayerManager, BuildingManager, CaptiveManager>(); }

    // The ear is both listener and sender, so the manager's answer to the registration is already
    // in heard when a test gets it. Totals must allow for that, by clearing the list or filtering
    // by type.
    static Ref<Ear> Listening() {
        auto ear = New<Ear>();
        Captives().Tell(MesListener{.Listener = ear, .IsAdd = true}, ear);
        return ear;
    }
};

TEST_F(Prison, APrisonWhoseIdsRepeatKeepsTheLaterRecordAndTellsOfIt) {
    const Ref<Ear> ear = Listening();
    Push(wire::SC_CaptiveInfo{
        .captiveData = {Captive(5, wire::CaptiveState::CtNull, "old"), Captive(6),
                        Captive(5, wire::CaptiveState::CtRansom, "new")},
        .prisonerMax = 4});
    // Ids 5, 6 and 5 again leave two entries, and the second 5 takes the place of the first.
    const Ref<CaptivDataIfoEntity>& mirror = Captives().Data();
    ASSERT_TRUE(mirror);
    ASSERT_EQ(mirror->AllData.Count(), 2);
    EXPECT_EQ(mirror->Find(5)->CaptiveData->enemyName, "new");
    // The push is told once as a whole, not once for each of its three records.
    EXPECT_EQ(ear->Count([](const Any& m) { return m.Is<Ref<CaptivDataIfoEntity>>(); }), 1);
}

TEST_F(Prison, RegisteringTwiceKeepsOneListenerAndAnswersBoth) {
    const Ref<Ear> ear = Listening();
    Captives().Tell(MesListener{.Listener = ear, .IsAdd = true}, ear);
    EXPECT_EQ(ear->Count([](const Any& m) { return m.Is<CaptiveManager::Mes>(); }), 2);
    // Drops the two answers to registering, so the totals below count only what the pushes cause.
    ear->heard.Clear();
    Push(wire::SC_CaptiveInfo{.captiveData = {Captive(1)}});
    EXPECT_EQ(ear->heard.Count(), 1);
    // A result other than a beheading tells nobody anything.
    Push(wire::SC_CaptiveResult{.generateId = 1, .ctrType = 2});
    EXPECT_EQ(ear->heard.Count(), 1);
    Push(wire::SC_CaptiveResult{.generateId = 1, .ctrType = 3});
    EXPECT_TRUE(Captives().Data()->AllData.IsEmpty());
    // The beheading, ctrType 3, adds two messages to the one from the push: 1 + 2 = 3.
    EXPECT_EQ(ear->heard.Count(), 3);
}

TEST_F(Prison, AnAcceptedBeheadingRunsItsCountdownFromTheReply) {
    // The sample prison holds Tao Gongzu, held with nothing under way.
    const Ref<Ear> ear = Listening();
    Captives().Tell(wire::CS_Captive{.ctrlType = CaptiveMethod::Excut, .generateId = 70004}, ear);
    // The answer comes some time after the request, so the state is read only once
    // CaptiveMethodBack has been heard.
    Pilot::WaitUntil(
        [&] { return ear->heard.Exists([](const Any& m) { return m.Is<CaptiveMethodBack>(); }); },
        "the outcome");
    const Ref<CaptivDataEntity> captive = Captives().Data()->Find(70004);
    EXPECT_EQ(captive->CaptiveData->state, wire::CaptiveState::CtCutHead);
    EXPECT_EQ(captive->CaptiveData->ctrlWholeTime, 30);
    EXPECT_EQ(captive->CutHeadLeft(), 30);
    // One more than the countdown's 30, so it has run out by the next line. That line asks the
    // mirror again, because captive still holds on to the old entry.
    Pilot::Wait(31);
    EXPECT_FALSE(Captives().Data()->Find(70004));
}

TEST_F(Prison, ARefusedWithdrawalSaysNothingAndARefusedStopSaysSo) {
    const Ref<Ear> ear = Listening();
    // Cao Mengde has no ransom on him and no beheading under way: both are refused.
    Captives().Tell(wire::CS_Captive{.ctrlType = CaptiveMethod::CancelRansom, .generateId = 70001},
                    ear);
    // Gives the refusal time to arrive; checked at once, the missing text would prove nothing.
    Pilot::Step(5);
    Pilot::ExpectGone("~\"That could not be done.\"");
    Captives().Tell(wire::CS_Captive{.ctrlType = CaptiveMethod::CancelCutHead, .generateId = 70001},
                    ear);
    Pilot::Expect("~\"That could not be done.\"");
    // Both refusals do reach the ear as failed results; the withdrawal is silent only on the
    // screen. The type is tested first because the message is then read as that type.
    EXPECT_EQ(ear->Count([](const Any& m) {
        return m.Is<CaptiveMethodBack>() && !m.As<CaptiveMethodBack>().IsSuc;
    }),
              2);
}

TEST_F(Prison, TheWindowShowsTheCountAndTheGroupOfTheChosenCaptivesState) {
    const Handle<CaptiveWindow> window = UIManager::Instance().OpenWindow<CaptiveWindow>();
    // The model is loaded on opening and again after another captive is chosen, so the window is
    // looked at only when loading has ended.
    Pilot::WaitUntil([&] { return !window->LoadingModel(); }, "the model");
    EXPECT_EQ(window->View->PrisonerMaxText->Text(), "4/6");
    EXPECT_EQ(window->SelectedHero(), window->Heroes()[0]);
    const auto shown = [&](const Handle<Button>& button) {
        return button->node()->ActiveInHierarchy();
    };
    EXPECT_TRUE(shown(window->View->ExcutButton));
    EXPECT_FALSE(shown(window->View->WaitForRansomButton));
    window->SetSelectedHero(window->Heroes()[1]);
    Pilot::WaitUntil([&] { return !window->LoadingModel(); }, "the model");
    EXPECT_TRUE(shown(window->View->WaitForRansomButton));
    EXPECT_FALSE(shown(window->View->ExcutButton));
    EXPECT_FALSE(window->View->CutHeadTimeText->node()->ActiveInHierarchy());
}

TEST_F(Prison, TheRansomLiesBetweenItsTruncatedBounds) {
    // Fractions are cut off, not rounded: 120.9 gives 120 where rounding would give 121.
    EXPECT_EQ(CaptiveRansonWindow::Bounds("(+ 120.9 0)", "(+ 480.2 0)", 0, 0),
              (std::pair<int, int>{120, 480}));
    // The third argument feeds cellLevelMoney and the fourth heroStarMoney: 2 * 100 = 200 and 1000
    // + 5 = 1005.
    EXPECT_EQ(CaptiveRansonWindow::Bounds("(* 2 heroStarMoney)", "(+ cellLevelMoney 5)", 1000, 100),
              (std::pair<int, int>{200, 1005}));
    // Bounds that cross are taken the right way round.
    EXPECT_EQ(CaptiveRansonWindow::Bounds("(+ 500 0)", "(+ 300 0)", 0, 0),
              (std::pair<int, int>{300, 500}));
}

}  // namespace
}  // namespace r47
