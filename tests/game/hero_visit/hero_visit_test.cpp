// The hero-visit event against the sample account: the lord is in the second of three stages,
// with two of its four targets done and one of them claimed.
#include "engine/canvas/graphic.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/hero_visit/tigger_hero_manager.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/hero_visit/windows/tigger_hero_city_btn.h"
#include "game/hero_visit/windows/tigger_hero_rank_window.h"
#include "game/hero_visit/windows/tigger_hero_window.h"
#include "net/wire/common.h"
#include "net/wire/seasonal.h"
#include "tests/support/game/game_test.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/widgets/choice_widgets.h"

namespace r47 {
namespace {

TiggerHeroManager& Visits() { return Manager<TiggerHeroManager>(); }

struct HeroVisit : GameTest {
    HeroVisit() { Enter<PlayerManager, ItemManager, DropManager, TiggerHeroManager>(); }

    // The panel is awaited first because ShowData needs it. The step afterwards gives the window a
    // frame to draw before a test reads its rows.
    static Handle<TiggerHeroWindow> Open() {
        const Ref<wire::SC_TiggerHeroPanel> panel = Pilot::Await(TiggerHeroManager::GetPanel());
        const Handle<TiggerHeroWindow> window =
            UIManager::Instance().OpenWindow<TiggerHeroWindow>();
        window->ShowData(panel);
        Pilot::Step();
        return window;
    }

    // The tests index these rows by position, in the order of the stage's targets: row 1 is target
    // 202.
    static List<Handle<TiggerHeroItem>> Rows(const Handle<TiggerHeroWindow>& window) {
        return window->data.questGrid->ItemUsed.Select(
            [](const Handle<Node>& row) { return row->GetComponent<TiggerHeroItem>(); });
    }

    // The index of each row's picture switch, which is compared with the constants of
    // TiggerHeroItem such as Claimed or Ahead.
    static List<int> Marks(const Handle<TiggerHeroWindow>& window) {
        return Rows(window).Select(
            [](const Handle<TiggerHeroItem>& row) { return row->data.recieveSelect->index; });
    }

    // Goes through the toggle's own click, as a tap would. An id that no toggle has clicks nothing
    // and only lets a frame pass, so a wrong id shows up in the checks that follow.
    static void Choose(const Handle<TiggerHeroWindow>& window, int stageId) {
        for (const auto& [id, toggle] : window->toggles()) {
            if (id == stageId) {
                toggle->OnClick();
            }
        }
        Pilot::Step();
    }
};

TEST_F(HeroVisit, TheManagerKeepsTheButtonAndPassesOnEachPanelBeforeItIsReturned) {
    // Entering the managers is enough to have the button's data; nothing is requested for it here.
    ASSERT_TRUE(Visits().btnData);
    EXPECT_EQ(Visits().btnData->id, 2);
    EXPECT_EQ(Visits().btnData->state, 1);
    int heard = 0;
    Visits().OnPanelChange.Add(Unowned([&](const Ref<wire::SC_TiggerHeroPanel>& panel) {
        EXPECT_EQ(panel->id, 2);
        ++heard;
    }));
    const Ref<wire::SC_TiggerHeroPanel> panel = Pilot::Await(TiggerHeroManager::GetPanel());
    // The listener has already been called when the awaited panel is returned, so whoever listens
    // sees the new panel before the caller does.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(panel->targetInfo.Count(), 4);
    // The first target's reward was claimed already.
    EXPECT_FALSE(Pilot::Await(TiggerHeroManager::GetConReward(201)));
}

TEST_F(HeroVisit, TheLordsStageShowsItsProgressAndTheOthersTheirTablesTargets) {
    const Handle<TiggerHeroWindow> window = Open();
    ASSERT_EQ(window->toggles().Count(), 3);
    EXPECT_TRUE(window->toggles()[1].second->IsSelected());
    // A target counts as done whether or not its reward was taken: one Claimed and one Claimable
    // make two of four.
    EXPECT_EQ(window->data.questCount->Text(), "(2/4)");
    EXPECT_EQ(window->data.rewardBtnSelect->index, TiggerHeroWindow::NotAllDone);
    EXPECT_EQ(Marks(window), (List<int>{TiggerHeroItem::Claimed, TiggerHeroItem::Claimable,
                                        TiggerHeroItem::InProgress, TiggerHeroItem::InProgress}));
    // Looks only for the progress number inside the text, so the wording around it is left open.
    EXPECT_EQ(Rows(window)[2]->data.num->Text().find("420") != std::string::npos, true);
    EXPECT_TRUE(window->data.inStageTime->ActiveSelf());

    // A stage passed: the table's targets, marked passed, with no progress.
    Choose(window, 1);
    EXPECT_EQ(window->selectedPanel->id, 1);
    // Three rows here against four in the lord's own stage, since the rows come from the table of
    // stage 1 and not from the server's panel.
    EXPECT_EQ(Marks(window),
              (List<int>{TiggerHeroItem::Passed, TiggerHeroItem::Passed, TiggerHeroItem::Passed}));
    EXPECT_EQ(Rows(window).First()->data.num->Text(), "");
    EXPECT_TRUE(window->data.finishTime->ActiveSelf());
    EXPECT_EQ(window->data.timeTxt->Text(), "");

    // A stage ahead names the stage before it, even across groups.
    Choose(window, 3);
    // The table gives stage 3 two targets, and both are marked Ahead whatever the lord has done in
    // stage 2.
    EXPECT_EQ(Marks(window), (List<int>{TiggerHeroItem::Ahead, TiggerHeroItem::Ahead}));
    EXPECT_TRUE(window->data.lockTime->ActiveSelf());
    EXPECT_EQ(window->data.lockTime->GetComponentInChildren<Label>()->Text(),
              "Opens once \"Guan Yu rides in\" is done.");
    // Before the event's first stage there is none to name.
    window->inStageMes = Share(wire::SC_TiggerHeroPanel{});
    // With an empty panel the lord is in no stage, so stage 1, which was passed a moment ago, now
    // counts as one still ahead.
    Choose(window, 1);
    EXPECT_EQ(window->data.lockTime->GetComponentInChildren<Label>()->Text(),
              "Opens when the event begins.");

    // Back on the lord's own stage, the server's panel again.
    Pilot::Await(TiggerHeroManager::GetPanel());
    Choose(window, 2);
    // The panel just fetched has replaced the empty one assigned above. For the lord's own stage
    // the window selects that panel and not one made from the tables.
    EXPECT_EQ(window->selectedPanel, window->inStageMes);
    EXPECT_EQ(window->data.questCount->Text(), "(2/4)");
}

TEST_F(HeroVisit, ATargetsClaimRedrawsFromTheNewPanelAndARefusalSaysSo) {
    const Handle<TiggerHeroWindow> window = Open();
    // Row 1 is the only one marked Claimable: row 0 has been claimed and rows 2 and 3 are still in
    // progress.
    Rows(window)[1]->RecieveBtn();
    Settle();
    Pilot::Step();
    EXPECT_EQ(Sent<wire::CS_TiggerHeroConReward>().Last()->conId, 202);
    EXPECT_EQ(Marks(window)[1], TiggerHeroItem::Claimed);
    // Claiming one target leaves the window open, while claiming the whole stage closes it.
    EXPECT_TRUE(window->node()->ActiveInHierarchy());

    // By now target 202 has been claimed, so this second try is the one refused, and the lord is
    // told so in a message.
    Rows(window)[1]->RecieveBtn();
    Settle();
    Pilot::Expect("\"The reward could not be claimed.\"");
}

TEST_F(HeroVisit, ATargetsClaimTappedTwiceIsSentOnce) {
    const Handle<TiggerHeroWindow> window = Open();
    // Counted before the taps, so the check measures only what they add.
    const int before = Sent<wire::CS_TiggerHeroConReward>().Count();
    Rows(window)[1]->RecieveBtn();
    // No Settle between the two taps: the second has to fall while the first is still unanswered.
    // With one in between, this would be the refused claim of the test above.
    Rows(window)[1]->RecieveBtn();
    Settle();
    EXPECT_EQ(Sent<wire::CS_TiggerHeroConReward>().Count(), before + 1);
}

TEST_F(HeroVisit, TheStagesClaimGrantsItsTargetsLeftAndClosesTheWindow) {
    const Handle<TiggerHeroWindow> window = Open();
    // The stage's own items, then those of the one target done but not claimed.
    const List<IntPair> stage = Manager<DropManager>().GetFixedtems(23602);
    const List<IntPair> target = Manager<DropManager>().GetFixedtems(23611);
    // The order is part of the check, with the stage's items first. Of the four targets only 202
    // adds its items: 201 was claimed already, and the other two are not done.
    List<IntPair> both = stage;
    both.AddRange(target);
    EXPECT_EQ(window->GetAllRewards(), both);

    // The server keeps back its answer to this request, so the reply pushed below is the only one
    // that the claim gets.
    Session().server->withheld.Add(wire::CS_TiggerHeroReward::Type.msgId);
    // Started but not awaited yet. Awaiting it here would wait for an answer that is sent only by
    // the next line.
    const Task<> claim = window->RecieveLast();
    Push(wire::SC_OperState{.state = 1});
    Pilot::Await(claim);
    // The window goes only after the claim has finished, so frames have to pass before it is
    // looked for.
    Pilot::Step(2);
    EXPECT_FALSE(UIManager::Instance().FindWindow<TiggerHeroWindow>());
    EXPECT_EQ(Sent<wire::CS_TiggerHeroReward>().Last()->id, 2);
}

TEST_F(HeroVisit, TheRankingListsTwentyPlacesAndTheLordsOwnWithItsClaim) {
    const Handle<TiggerHeroRankWindow> window =
        UIManager::Instance().OpenWindow<TiggerHeroRankWindow>(PopUp);
    window->Show(1, 1);
    Settle();
    Pilot::Step();
    EXPECT_EQ(Sent<wire::CS_TiggerHeroFinishRank>().Last()->level, 1);
    // The list is filled up to twenty rows even though fewer lords have finished.
    ASSERT_EQ(window->rows().Count(), 20);
    const Handle<TiggerHeroRankItem> first = window->rows().First();
    // The first place shows an icon in place of its number. Row index 3 is the first checked with
    // a number, and it reads "4", the index plus one.
    EXPECT_TRUE(first->threeIcon[0]->ActiveSelf());
    EXPECT_FALSE(first->indexTxt->node()->ActiveSelf());
    EXPECT_TRUE(window->rows()[3]->indexTxt->node()->ActiveSelf());
    EXPECT_EQ(window->rows()[3]->indexTxt->Text(), "4");
    // After the eighteen finishers, the places stand vacant with their rewards.
    EXPECT_EQ(window->rows()[18]->nameText->Text(), "Vacant");
    // Index 18 is the nineteenth place, the first one past the finishers.
    EXPECT_EQ(window->rows()[18]->timeText->Text(), "");
    EXPECT_FALSE(window->rows()[18]->rewards().IsEmpty());

    EXPECT_EQ(window->myRankIndex, 6);
    EXPECT_TRUE(window->myRankItem->node()->ActiveSelf());
    EXPECT_EQ(window->myRankItem->nameText->Text(), "Lord of Xinye");
    // The button stays on screen after the claim, but its graphic no longer takes taps; that flag
    // is what tells a claimed reward from an open one here.
    const auto deaf = [&] {
        return !window->gotBtn->node()->GetComponent<Graphic>()->raycastTarget;
    };
    EXPECT_FALSE(deaf());

    window->OnGetRewardClick();
    Settle();
    Pilot::Step(2);
    EXPECT_EQ(Sent<wire::CS_TiggerHeroRankReward>().Last()->level, 1);
    // The same button that took taps before the claim is deaf after it, without the window being
    // opened again.
    EXPECT_TRUE(deaf());

    // A stage that no one has finished.
    window->Show(3, 3);
    Settle();
    Pilot::Step();
    EXPECT_TRUE(window->emptyObj->ActiveSelf());
    // The lord's row was visible for stage 1, so showing another stage has to hide it again in the
    // same window.
    EXPECT_FALSE(window->myRankItem->node()->ActiveSelf());
}

// A lord at the head of the finishers has the first place for his own row too.
TEST_F(HeroVisit, TheFirstFinisherHasTheFirstPlaceForHisOwnRow) {
    // Without this the server's own ranking would answer the request too, and could overwrite the
    // one pushed below.
    Stage::Server().withheld.Add(wire::CS_TiggerHeroFinishRank::Type.msgId);
    const Handle<TiggerHeroRankWindow> window =
        UIManager::Instance().OpenWindow<TiggerHeroRankWindow>(PopUp);
    window->Show(1, 1);
    Settle();
    // The server counts places from 0, so a myrank of 0 is the first place and not the lack of
    // one. It becomes 0 + 1 = 1 in myRankIndex, and the row is shown.
    Push(wire::SC_TiggerHeroFinishRank{
        .rank = {Share(wire::TiggerHeroFinish{.level = 1,
                                              .playerData = {Share(wire::PlayerTiggerRankData{
                                                  .name = "Lord of Xinye", .time = 1000})},
                                              .myrank = 0,
                                              .reward = 1})}});
    Pilot::Step();
    EXPECT_EQ(window->myRankIndex, 1);
    EXPECT_TRUE(window->myRankItem->node()->ActiveSelf());
    EXPECT_EQ(window->myRankItem->nameText->Text(), "Lord of Xinye");
}

TEST_F(HeroVisit, APlaceWithoutARewardRowIsLoggedAndGivesNone) {
    // Level 1 has no reward row for place 40. The lookup logs that and returns nothing, so its
    // callers have to check the result.
    TestLog::ExpectError("找不到level=1 index = 40的数据");
    EXPECT_FALSE(TiggerHeroRankWindow::GetRewrdDefByLevelAndIndex(1, 40));
}

TEST_F(HeroVisit, TheCityButtonsRedPointGoesOnceTheEventIsOpenedFromIt) {
    const Handle<Node> host = Node::Create("visit", UICanvasRoot::Instance()->root);
    // The host stays inactive while the component is added and its fields are filled, so all of
    // them are set by the time it is switched on.
    host->SetActive(false);
    // The button is a child, so it can be hidden while the host with the component stays active.
    const Handle<Node> button = Node::Create("btn", host);
    button->AddComponent<Button>();
    const Handle<TiggerHeroCityBtn> city = host->AddComponent<TiggerHeroCityBtn>();
    city->nameTxt = Node::Create("name", host)->AddComponent<Label>();
    city->countDown = Node::Create("time", host)->AddComponent<Label>();
    city->btn = button;
    city->redPoint = Node::Create("badge", host);
    host->SetActive(true);
    // States 0 and 1 both show the button with its red point; state 2 hides both.
    const struct {
        int state;
        bool shown;
        bool badge;
    } cases[] = {{0, true, true}, {1, true, true}, {2, false, false}};
    for (const auto& each : cases) {
        city->ShowData(Share(wire::SC_TiggerHeroBtn{.id = 2, .state = each.state}));
        EXPECT_EQ(button->ActiveSelf(), each.shown) << each.state;
        EXPECT_EQ(city->redPoint->ActiveSelf(), each.badge) << each.state;
    }
    EXPECT_EQ(city->nameTxt->Text(), "Guan Yu rides in");
    // No data at all hides the button too, as state 2 does.
    city->ShowData(nullptr);
    EXPECT_FALSE(button->ActiveSelf());

    // A push redraws it at once; the window opened from it takes the point off state 0.
    Push(wire::SC_TiggerHeroBtn{.id = 2, .state = 0});
    // Nothing called ShowData for this push: the component listens for the message itself, and
    // brings back the point that the empty data came before.
    EXPECT_TRUE(city->redPoint->ActiveSelf());
    Pilot::Await(TiggerHeroManager::GetPanel());
    city->OpenPanel();
    Settle();
    Pilot::Step();
    ASSERT_TRUE(UIManager::Instance().FindWindow<TiggerHeroWindow>());
    // The same data with state 0 that gave the red point above is drawn again. Only the opening in
    // between differs, so that is what takes the point away.
    city->ShowData(city->btnData);
    EXPECT_FALSE(city->redPoint->ActiveSelf());
}

// The stand-in's event is each lord's own: a new lord comes to it in its first stage with nothing
// done, and stands on no ranking, with no reward of a place to claim.
TEST_F(HeroVisit, ANewLordComesToTheFirstStageWithNothingDoneAndNoPlace) {
    // Enters the game a second time, under another account, in place of the sample lord that the
    // fixture's constructor brought in.
    Enter<PlayerManager, ItemManager, DropManager, TiggerHeroManager>("new lord");
    ASSERT_TRUE(Visits().btnData);
    EXPECT_EQ(Visits().btnData->id, 1);
    EXPECT_EQ(Visits().btnData->state, 0);
    const Ref<wire::SC_TiggerHeroPanel> panel = Pilot::Await(TiggerHeroManager::GetPanel());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->id, 1);
    // Each tuple holds a target's id, state and progress. The ids begin at 101 here, where the
    // sample lord's second stage begins at 201.
    EXPECT_EQ(panel->targetInfo.Select([](const Ref<wire::TiggerHeroTargetInfo>& target) {
        return std::tuple(target->id, target->state, target->cur);
    }),
              (List<std::tuple<int, int, int>>{{101, 0, 0}, {102, 0, 0}, {103, 0, 0}}));

    const Handle<TiggerHeroRankWindow> window =
        UIManager::Instance().OpenWindow<TiggerHeroRankWindow>(PopUp);
    window->Show(1, 1);
    Settle();
    Pilot::Step();
    // The ranking itself is still listed in full; only the lord's own row is missing.
    EXPECT_EQ(window->rows().Count(), 20);
    EXPECT_FALSE(window->myRankItem->node()->ActiveSelf());
    // With no place there is nothing to claim, and the call reports that by returning false.
    EXPECT_FALSE(Pilot::Await(TiggerHeroManager::ClaimRankReward(1)));
}

}  // namespace
}  // namespace r47
