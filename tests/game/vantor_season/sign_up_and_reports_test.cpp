// The season's sign-up against the stand-in, and the report and reward windows: what each stage
// shows, what the sure button sends, the one request that a passed end time asks, and what the
// report and the rewards show.
#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/drop_manager.h"
#include "game/common/player/player_manager.h"
#include "game/vantor/season/heroes_war_history_window.h"
#include "game/vantor/season/heroes_war_reward_window.h"
#include "game/vantor/season/heroes_war_window.h"
#include "game/vantor/vantor_manager.h"
#include "net/wire/heroes.h"
#include "tests/support/game/game_test.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/time_texts.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {
namespace {

VantorManager& Season() { return Manager<VantorManager>(); }

// The managers are entered in the constructor because the helpers and the test bodies reach for
// them at once. A test that needs another sample lord calls Enter again itself.
struct VantorSignUp : GameTest {
    VantorSignUp() {
        Enter<PlayerManager, BuildingManager, HeroTrainManager, SoldierManager, DropManager,
              VantorManager>("signing up");
    }

    // Writes the record first and draws afterwards, since ShowUI is given nothing and takes the
    // stage from the manager. endIn is in milliseconds from now: 3600 * 1000 ends the stage in an
    // hour, and -5000 makes it one that ended five seconds ago. Both id lists left empty stand for
    // a lord who has not signed up.
    static Handle<HeroesWarWindow> Show(int stage, std::int64_t endIn, List<int> heroIds = {},
                                        List<int> soldIds = {}) {
        Season().data_HeroesWarPanel =
            Share(wire::SC_HeroesWarPanel{.stage = stage,
                                          .stageEndTime = UIUtils::ClientTimeMillisecond() + endIn,
                                          .heroIds = std::move(heroIds),
                                          .soldIds = std::move(soldIds),
                                          .jionNum = 27});
        const Handle<HeroesWarWindow> window =
            UIManager::Instance().OpenWindow<HeroesWarWindow>(PopUp);
        window->ShowUI();
        return window;
    }

    // Takes the ids from the front of the lord's hero list. With fewer heroes than count the
    // result is simply shorter, so a test that depends on the number has to check it.
    static List<int> OwnHeroes(int count) {
        List<int> ids;
        for (const Ref<Hero>& hero : Manager<HeroTrainManager>().heroList) {
            if (ids.Count() < count) {
                ids.Add(hero->dynamicData()->heroId);
            }
        }
        return ids;
    }
};

TEST_F(VantorSignUp, EachStageShowsItsCountdownButtonsOrTip) {
    struct Case {
        int stage;
        bool timeout, sure, enter, enterEnabled, tips;
    };
    // The first flag after the stage is the countdown, then the sure button, the way in, whether
    // that way in can be pressed, and the tip. Stage 2 and stage 3 differ in the fourth flag
    // alone: the way in is shown in both but can be pressed only in stage 3.
    for (const Case& test : List<Case>{{1, true, true, false, false, false},
                                       {2, true, false, true, false, false},
                                       {3, true, false, true, true, false},
                                       {4, false, false, false, false, true},
                                       {5, false, false, false, false, true}}) {
        // The end lies an hour ahead in each case, so no stage runs out during the checks and a
        // greyed way in comes from the stage, not from a passed end.
        const Handle<HeroesWarWindow> window = Show(test.stage, 3600 * 1000LL);
        EXPECT_EQ(window->ui.obj_timeout->ActiveSelf(), test.timeout) << test.stage;
        EXPECT_EQ(window->ui.btn_sure->ActiveSelf(), test.sure) << test.stage;
        EXPECT_EQ(window->ui.btn_enter->node()->ActiveSelf(), test.enter) << test.stage;
        // Checked in the stages that hide the button too: there it must also be unpressable, not
        // just out of sight.
        EXPECT_EQ(window->ui.btn_enter->node()->GetComponent<Button>()->Interactable(),
                  test.enterEnabled)
            << test.stage;
        EXPECT_EQ(window->ui.obj_Tips->ActiveSelf(), test.tips) << test.stage;
        // Closed before the next case, so that what one stage switched on cannot be carried into
        // the next through a window left open.
        window->FinishWindow();
    }
}

// The time left is drawn in digits of pictures that read as a written time: "02:12:34", each digit
// no wider than a digit of type is, the two of each group side by side.
TEST_F(VantorSignUp, TheTimeLeftReadsAsATimeWithItsDigitsSetClose) {
    // 2 * 3600 + 12 * 60 + 34 is 7954 seconds. The 400 milliseconds on top leave some room for the
    // clock to run on before the digits are read, without the seconds falling from 34 to 33.
    const Handle<HeroesWarWindow> window = Show(1, (2 * 3600 + 12 * 60 + 34) * 1000LL + 400);
    Pilot::Step(2);
    std::string shown;
    for (const auto* group : {&window->ui.time_H, &window->ui.time_m, &window->ui.time_s}) {
        ASSERT_EQ(group->Count(), 2);
        for (const Handle<SpriteNumChar>& digit : *group) {
            // The digit is read from the last character of the sprite's name, so the sprites must
            // be named with their digit at the end. A digit without a sprite adds '?', which makes
            // the comparison fail with a readable text instead of reading through a null sprite.
            shown += digit->Icon->ShownSprite() ? digit->Icon->ShownSprite()->name.back() : '?';
        }
        shown += ':';
        const Rect first = Canvases::ScreenRect((*group)[0]->node());
        const Rect second = Canvases::ScreenRect((*group)[1]->node());
        EXPECT_LE(first.width, 0.6F * first.height);
        // The gap runs from the right edge of the first digit to the left edge of the second. Up
        // to two units either way are accepted, so a slight overlap passes as well.
        EXPECT_NEAR(second.x - first.Max().x, 0, 2);
    }
    // The loop puts a colon after every group, the seconds included, hence the one at the end.
    EXPECT_EQ(shown, "02:12:34:");
}

TEST_F(VantorSignUp, AnEmptyLineUpOpensForEditingWithOnlyTheFirstSlotsEmptyLook) {
    const Handle<HeroesWarWindow> window = Show(1, 3600 * 1000LL);
    // With no heroes and no soldiers in the record there is nothing to look at, so the window
    // starts in editing, which changeQueue marks, and offers the automatic filling.
    EXPECT_TRUE(window->changeQueue);
    EXPECT_TRUE(window->ui.btn_autohero->ActiveSelf());
    EXPECT_TRUE(window->items_hero[0]->node()->ActiveSelf());
    EXPECT_TRUE(window->items_hero[0]->obj_empty->ActiveSelf());
    // The second slot is hidden altogether, rather than shown with an empty look like the first.
    EXPECT_FALSE(window->items_hero[1]->node()->ActiveSelf());
    EXPECT_EQ(window->ui.currentNum->Text(), "27");
}

TEST_F(VantorSignUp, TheSureButtonFirstOnlyOpensTheLineUpAndThenSendsItInSlotOrder) {
    const List<int> heroes = OwnHeroes(1);
    // Without a hero the line-up would not be a complete one, and the window would not start
    // closed for editing as the next checks need.
    ASSERT_EQ(heroes.Count(), 1);
    const Handle<HeroesWarWindow> window = Show(1, 3600 * 1000LL, heroes, {101});
    EXPECT_FALSE(window->changeQueue);
    EXPECT_FALSE(window->ui.btn_autohero->ActiveSelf());
    // One button does two things, chosen by changeQueue: while it is false a press turns editing
    // on, and while it is true a press sends the line-up and turns editing off again.
    Pilot::Await(window->OnSure());
    EXPECT_TRUE(window->changeQueue);
    EXPECT_TRUE(Sent<wire::CS_HeroesWarJion>().IsEmpty()) << "only the editing is opened";
    window->OnAutoAddSold();
    Pilot::Await(window->OnSure());
    const List<Ref<wire::CS_HeroesWarJion>> sent = Sent<wire::CS_HeroesWarJion>();
    ASSERT_EQ(sent.Count(), 1);
    // Lists are equal only in the same order, so this holds the request to the order of herolist
    // as well as to its heroes.
    EXPECT_EQ(sent[0]->heroIds, window->herolist.Select([](const Ref<Hero>& hero) {
        return hero->dynamicData()->heroId;
    }));
    // Compared by number alone. The check after it keeps two empty lists from passing as a match.
    EXPECT_EQ(sent[0]->soldIds.Count(), window->soldlist.Count());
    EXPECT_FALSE(sent[0]->soldIds.IsEmpty());
    EXPECT_FALSE(window->changeQueue);
}

// Fill soldiers takes every type that the lord's camps can train, a type that he has none of among
// them: more soldiers first, each slot with his count of its type, "0" where he has none.
TEST_F(VantorSignUp, FillSoldiersTakesTheTypesTheLordCanTrainEachWithHisCountZeroIfNone) {
    // The constructor has already entered as "signing up"; this second Enter changes to the sample
    // lord whose camps and soldiers the expected names and counts belong to.
    Enter<PlayerManager, BuildingManager, HeroTrainManager, SoldierManager, DropManager,
          VantorManager>("wanderer");
    const Handle<HeroesWarWindow> window = Show(1, 3600 * 1000LL);
    window->OnAutoAddSold();
    List<std::pair<std::string, std::string>> shown;
    for (const Handle<HeroesWar_Sold>& slot : window->items_sold) {
        // Slots that were not filled stay inactive and are passed over, so the list below also
        // proves that no third type was taken.
        if (slot->node()->ActiveSelf()) {
            shown.Add({slot->text_name->Text(), slot->text_num->Text()});
        }
    }
    // The order is part of the check: the type with 400 soldiers stands before the one with none.
    EXPECT_EQ(shown, (List<std::pair<std::string, std::string>>{{"Recruit blade", "400"},
                                                                {"Recruit archer", "0"}}));
}

// The server counts the lords of one season: a lord's sign-up counts once, and in what every
// other lord is then told.
TEST_F(VantorSignUp, ASignUpCountsTheLordOnceForEveryLordOfTheServer) {
    ASSERT_TRUE(Pilot::Await(Season().Send_CS_HeroesWarPanel()));
    EXPECT_EQ(Season().data_HeroesWarPanel->jionNum, 27);
    // The second round sends the same line-up again. A count that went up with each request would
    // read 29 there, while one kept by lord stays at 28.
    for (int time = 0; time < 2; ++time) {
        ASSERT_TRUE(Pilot::Await(Season().Send_CS_HeroesWarJion(OwnHeroes(1), {101})));
        EXPECT_EQ(Season().data_HeroesWarPanel->jionNum, 28) << time;
    }
    // Entering as another lord shows that the count is held by the server and not by the first
    // lord's record: this one has not signed up, yet is told 28.
    Enter<PlayerManager, BuildingManager, HeroTrainManager, SoldierManager, DropManager,
          VantorManager>("wanderer");
    ASSERT_TRUE(Pilot::Await(Season().Send_CS_HeroesWarPanel()));
    EXPECT_EQ(Season().data_HeroesWarPanel->jionNum, 28);
}

// The sign-up closes at one time of the season's own, asked early or late; then the season waits
// ten minutes for its war, and a line-up sent in that wait changes nothing.
TEST_F(VantorSignUp, TheSignUpClosesAtOneTimeAndTheSeasonThenWaitsTenMinutesForTheWar) {
    ASSERT_TRUE(Pilot::Await(Season().Send_CS_HeroesWarPanel()));
    const std::int64_t closes = Season().data_HeroesWarPanel->stageEndTime;
    EXPECT_EQ(Season().data_HeroesWarPanel->stage, 1);
    // The sign-up runs two hours, 7200e3 milliseconds, from the first request. Five seconds either
    // way allow for the time that the request itself takes.
    EXPECT_NEAR(static_cast<double>(closes - Time::UnixMilliseconds()), 7200e3, 5e3);
    // Half an hour on, an end worked out afresh from the time of asking would have moved by
    // 1,800,000 milliseconds. The equality below allows no difference at all.
    Time::SkipRealTime(1800);
    ASSERT_TRUE(Pilot::Await(Season().Send_CS_HeroesWarPanel()));
    EXPECT_EQ(Season().data_HeroesWarPanel->stage, 1);
    EXPECT_EQ(Season().data_HeroesWarPanel->stageEndTime, closes);

    // What is left is in milliseconds and the skip takes seconds, hence the division. After the
    // half hour already skipped some 5400 seconds remain, and the one added goes past the close.
    Time::SkipRealTime(static_cast<double>(closes - Time::UnixMilliseconds()) / 1000 + 1);
    // The request is answered though it comes too late, so the refusal shows in the record alone:
    // stage 2, no heroes, and the count still at 27.
    ASSERT_TRUE(Pilot::Await(Season().Send_CS_HeroesWarJion(OwnHeroes(1), {101})));
    EXPECT_EQ(Season().data_HeroesWarPanel->stage, 2);
    // Ten minutes are counted from the close, not from this request, which came about a second
    // after it.
    EXPECT_EQ(Season().data_HeroesWarPanel->stageEndTime, closes + 600'000);
    EXPECT_TRUE(Season().data_HeroesWarPanel->heroIds.IsEmpty());
    EXPECT_EQ(Season().data_HeroesWarPanel->jionNum, 27);
}

// When a season is over the next opens its sign-up afresh, with no line-up, and that sign-up too
// closes at one time of its own season however often it is asked.
TEST_F(VantorSignUp, TheNextSeasonOpensItsOwnSignUpThatClosesAtOneTime) {
    // A line-up is sent first so that there is one to be dropped when the season turns.
    ASSERT_TRUE(Pilot::Await(Season().Send_CS_HeroesWarJion(OwnHeroes(1), {101})));
    const std::int64_t closes = Season().data_HeroesWarPanel->stageEndTime;
    EXPECT_FALSE(Season().data_HeroesWarPanel->heroIds.IsEmpty());
    // The sign-up, the wait, the war, the settling and the season over.
    constexpr std::int64_t Turn = (7200 + 600 + 3600 + 600 + 600) * 1000LL;
    // Turn adds up to 12,600 seconds. The next sign-up opens at closes + Turn less its own 7200
    // seconds, which is 5400 seconds after the first close. The last - 1 stops one second short of
    // that, still within stage 5.
    Time::SkipRealTime(
        static_cast<double>(closes + Turn - 7200'000 - Time::UnixMilliseconds()) / 1000 - 1);
    ASSERT_TRUE(Pilot::Await(Season().Send_CS_HeroesWarPanel()));
    EXPECT_EQ(Season().data_HeroesWarPanel->stage, 5);
    EXPECT_FALSE(Season().data_HeroesWarPanel->heroIds.IsEmpty()) << "the line-up of the season";

    // From one second before the turn to one second after it. Nothing but the time has changed, so
    // the new stage and the empty line-up come from the turn alone.
    Time::SkipRealTime(2);
    ASSERT_TRUE(Pilot::Await(Season().Send_CS_HeroesWarPanel()));
    EXPECT_EQ(Season().data_HeroesWarPanel->stage, 1);
    EXPECT_EQ(Season().data_HeroesWarPanel->stageEndTime, closes + Turn);
    EXPECT_TRUE(Season().data_HeroesWarPanel->heroIds.IsEmpty());
    // An hour into the two hours of the new sign-up a line-up is still taken, and taking it leaves
    // the end where it was.
    Time::SkipRealTime(3600);
    ASSERT_TRUE(Pilot::Await(Season().Send_CS_HeroesWarJion(OwnHeroes(1), {101})));
    EXPECT_EQ(Season().data_HeroesWarPanel->stage, 1);
    EXPECT_EQ(Season().data_HeroesWarPanel->stageEndTime, closes + Turn);
    EXPECT_FALSE(Season().data_HeroesWarPanel->heroIds.IsEmpty());
}

TEST_F(VantorSignUp, ALineUpWithoutSoldiersIsRefusedWithATipAndNothingSent) {
    // A hero without soldiers counts as no finished line-up, so the window opens for editing at
    // once, and the one press of the sure button below is already an attempt to send.
    const Handle<HeroesWarWindow> window = Show(1, 3600 * 1000LL, OwnHeroes(1));
    EXPECT_TRUE(window->changeQueue);
    Pilot::Await(window->OnSure());
    EXPECT_TRUE(Sent<wire::CS_HeroesWarJion>().IsEmpty());
    EXPECT_TRUE(window->changeQueue);
}

TEST_F(VantorSignUp, AnOpenWarWhoseEndHasPassedGreysTheWayInAndAsksNothing) {
    // Stage 3 with its end still ahead can be entered, as the table of stages above shows. Here
    // the end alone makes the difference.
    const Handle<HeroesWarWindow> window = Show(3, -5000);
    EXPECT_TRUE(window->ui.btn_enter->node()->ActiveSelf());
    EXPECT_FALSE(window->ui.btn_enter->node()->GetComponent<Button>()->Interactable());
    Pilot::Wait(2);
    EXPECT_TRUE(Sent<wire::CS_HeroesWarPanel>().IsEmpty());
}

TEST_F(VantorSignUp, ASignUpWhoseEndHasPassedAsksForThePanelOnceAndNotAgainForTheSameEnd) {
    const Handle<HeroesWarWindow> window = Show(1, -5000);
    // Kept from the record because Show works it out from the clock. The second record must carry
    // the very same value, or it would count as a new end.
    const std::int64_t passed = window->panelData->stageEndTime;
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_HeroesWarPanel>().Count(), 1);
    // A server whose stage has not moved on gives the same passed end once more.
    Season().data_HeroesWarPanel =
        Share(wire::SC_HeroesWarPanel{.stage = 1, .stageEndTime = passed, .jionNum = 27});
    window->ShowUI();
    Pilot::Wait(3);
    // Sent keeps the requests of the whole test, so a count still at 1 means that the second
    // drawing asked nothing.
    EXPECT_EQ(Sent<wire::CS_HeroesWarPanel>().Count(), 1);
}

TEST_F(VantorSignUp, TheReportTalliesEveryCampAndBandsEveryOtherLine) {
    // The record names camp 1 alone, yet three tallies are drawn: a camp missing from it reads as
    // zeros, and txts is indexed by the camp's id.
    HeroesWarHistoryWindow::OpenWindow(Share(wire::KC_HeroesWarReport{
        .winfail = {Share(wire::HeroesWarFail{.campId = 1, .winNum = 4, .failNum = 2})},
        .reports = {Share(wire::HeroesWarReport{.tcode = 207201, .arg = {"Zhang Fei", "Shu"}}),
                    Share(wire::HeroesWarReport{.tcode = 207202, .arg = {"Lu Meng"}}),
                    Share(wire::HeroesWarReport{.tcode = 207203})}}));
    const Handle<HeroesWarHistoryWindow> window =
        UIManager::Instance().FindWindow<HeroesWarHistoryWindow>();
    ASSERT_TRUE(window);
    ASSERT_EQ(window->txts.Count(), 3);
    EXPECT_EQ(window->txts[0]->Text(), "Won 0 · Lost 0");
    EXPECT_EQ(window->txts[1]->Text(), "Won 4 · Lost 2");
    const auto& rows = window->view->Rows();
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows[0]->content->Text(), "Zhang Fei took the city for the camp of Shu.");
    // One value was given for a text with two places. Neither is filled, so {0} stays as well,
    // although its value was there.
    EXPECT_EQ(rows[1]->content->Text(), "{0} was driven back from the walls by {1}.")
        << "a line short of its values reads as it stands";
    // Counting from 0, the odd rows have the band: row 1 of the three here.
    EXPECT_EQ(List<bool>({rows[0]->bgImg->Enabled(), rows[1]->bgImg->Enabled(),
                          rows[2]->bgImg->Enabled()}),
              List<bool>({false, true, false}));
    // The time stands in the brackets of the session's language.
    const std::string time = rows[0]->time->Text();
    // Seven characters are the two brackets and five between them, as in "[12:34]".
    EXPECT_TRUE(time.starts_with("[") && time.ends_with("]") && time.size() == 7) << time;
    LanguageManager::SetLanguageSource(Unowned([] { return LanguageType::Ch; }));
    // The row has to be given its time again, since a text already drawn does not follow a change
    // of language by itself.
    rows[0]->SetDateTimeNew(0);
    EXPECT_TRUE(rows[0]->time->Text().starts_with("【")) << rows[0]->time->Text();
}

TEST_F(VantorSignUp, TheWinAndLossTabShowsItsOwnPageAndTheOthersShareTheBlocks) {
    HeroesWarRewardWindow::OpenWindow();
    const Handle<HeroesWarRewardWindow> window =
        UIManager::Instance().FindWindow<HeroesWarRewardWindow>();
    ASSERT_TRUE(window);
    // The first tab is open from the start, before anything is selected.
    EXPECT_TRUE(window->data.ScoreAndReview->ActiveSelf());
    EXPECT_EQ(window->data.rewardGrid->ItemUsed.Count(), 3);
    window->data.toggle->Select(1);
    EXPECT_FALSE(window->data.ScoreAndReview->ActiveSelf());
    EXPECT_TRUE(window->data.WinAndLose->ActiveSelf());
    EXPECT_FALSE(window->data.winGrid->ItemUsed.IsEmpty());
    window->data.toggle->Select(2);
    EXPECT_TRUE(window->data.ScoreAndReview->ActiveSelf());
    // Filled again on return, the shared grid holds three blocks as before. Blocks added to the
    // old ones would give a higher count.
    EXPECT_EQ(window->data.rewardGrid->ItemUsed.Count(), 3);
}

}  // namespace
}  // namespace r47
