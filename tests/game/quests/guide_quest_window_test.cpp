/*
 * Follows the chapter window, its guide hand and the city's quest panel through the states of a
 * chapter. The demo lord stands in chapter 8 with quests ready to claim, the rookie at the start
 * of chapter 1, and each fixture logs in as one of them. Quest changes are pushed as server
 * messages, or, for the first chapter, caused in the server's own state and brought over by a
 * ping. The window and the panel both draw from the quest manager, so a pushed change shows in
 * either once it is handled.
 */
#include "game/quests/windows/guide_quest_window.h"

#include "app/language_manager.h"
#include "engine/animation/animator.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/faces/quests.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/quests/quests_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "net/server_connector.h"
#include "net/wire/login.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/city/city.h"
#include "sandbox/features/world/world.h"
#include "tests/support/game/game_test.h"
#include "texts/quests.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

struct Chapters : GameTest {
    explicit Chapters(const std::string& lord = "demo") {
        Enter<PlayerManager, ItemManager, DropManager, GuideManager, QuestsManager>(lord);
    }

    // Opens the window the way the game does and steps on twice, so that its rows exist when a
    // test asks for one by quest id.
    Handle<GuideQuestWindow> Open() {
        UIUtils::OpenChapterWindow();
        Pilot::Step(2);
        return UIManager::Instance().FindWindow<GuideQuestWindow>();
    }

    // Hides the Push of the base fixture, which is why the call inside names GameTest. Progress is
    // sent as 1 of 1 in every state, so what changes between pushes is the state.
    static void Push(int questId, QuestsState state) {
        GameTest::Push(wire::SC_QuestsOne{
            .questsId = questId, .state = static_cast<int>(state), .currVal = 1, .maxVal = 1});
    }
};

struct NewLordChapters : Chapters {
    NewLordChapters() : Chapters("rookie") {}
};

TEST_F(Chapters, TheHandPointsAtAClaimBeforeAnyQuestUnderWay) {
    // Puts a quest under way ahead of 60023, which can be claimed, so the hand has to pass over
    // the earlier row.
    Push(60022, QuestsState::Unfinished);
    const Handle<GuideQuestWindow> window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetCurrentGuideObj(), window->GetItemById(60023)->recieveBtn->node());
    // The button follows the state of the quest: the claim button for 60023, the go button for
    // 60022. Quest 60001 belongs to another chapter, has no row here and gives null.
    EXPECT_EQ(UIUtils::GetGuideQuestBtn(60023), window->GetItemById(60023)->recieveBtn->node());
    EXPECT_EQ(UIUtils::GetGuideQuestBtn(60022), window->GetItemById(60022)->goBtn->node());
    EXPECT_FALSE(UIUtils::GetGuideQuestBtn(60001));
    EXPECT_TRUE(window->mask->IsShown());
}

TEST_F(Chapters, WithEveryQuestClaimedTheHandPointsAtTheChaptersReward) {
    // Claims the two quests still outstanding; 60022 already counts as claimed, which makes the
    // three of the chapter.
    Push(60023, QuestsState::Delivered);
    Push(60024, QuestsState::Delivered);
    const Handle<GuideQuestWindow> window = Open();
    EXPECT_EQ(window->GetCurrentGuideObj(), window->data.recieveAllBtn->node());
    EXPECT_TRUE(window->data.recieveAllBtn->node()->ActiveInHierarchy());
    EXPECT_EQ(window->data.questCount->Text(), "(3/3)");
}

TEST_F(NewLordChapters, TheHandPointsAtTheFirstQuestUnderWayAndTheRewardWaits) {
    const Handle<GuideQuestWindow> window = Open();
    EXPECT_EQ(window->GetCurrentGuideObj(), window->GetItemById(60001)->goBtn->node());
    // The chapter's reward button stays hidden while none of the three quests is done.
    EXPECT_FALSE(window->data.recieveAllBtn->node()->ActiveInHierarchy());
    EXPECT_EQ(window->data.questCount->Text(), "(0/3)");
    EXPECT_EQ(window->data.chapter->Text(), Localized(Texts::ChapterNumber, 1));
}

// The first chapter's quests count what the lord has done: the city gate and the granary raised to
// level 2, and bandits slain; the building's quest counts its level, the bandits' the highest
// slain.
TEST_F(NewLordChapters, TheFirstChaptersQuestsCountTheGateTheGranaryAndTheBanditsSlain) {
    // A quest the manager does not hold gives values that no expectation below uses, so a missing
    // quest fails the comparison instead of being read through null.
    const auto progress = [](int questId) {
        const Ref<QuestsData> quest = Manager<QuestsManager>().GetQuestsById(questId);
        return quest ? std::tuple(quest->state, quest->currentValue, quest->maxValue)
                     : std::tuple(QuestsState::Unreceived, -1, -1);
    };
    // Raises the level in the server's state, where the client cannot see it. The ping gives the
    // server a message to answer, and the wait lets the new progress reach the quest manager
    // before it is read.
    const auto raise = [](int buildingType) {
        for (const auto& [land, building] : Session().State<sandbox::City>().buildings) {
            if (building->buildingType == buildingType) {
                building->level = 2;
            }
        }
        ServerConnector::SendToGameSvr(wire::CS_Ping{});
        Settle();
    };
    EXPECT_EQ(progress(60001), std::tuple(QuestsState::Unfinished, 1, 2));
    EXPECT_EQ(progress(60002), std::tuple(QuestsState::Unfinished, 1, 2));
    EXPECT_EQ(progress(60003), std::tuple(QuestsState::Unfinished, 0, 1));

    // Building type 1007 carries 60001 from 1 of 2 to 2 of 2, while 60002 must stay where it was
    // until type 1005 is raised.
    raise(1007);
    EXPECT_EQ(progress(60001), std::tuple(QuestsState::Finished, 2, 2));
    EXPECT_EQ(progress(60002), std::tuple(QuestsState::Unfinished, 1, 2));
    raise(1005);
    EXPECT_EQ(progress(60002), std::tuple(QuestsState::Finished, 2, 2));

    // A wolf is no bandit.
    for (const int kind : {12001, 12003}) {
        // The order of the kinds matters: 12001 comes first and must leave the quest at 0 of 1.
        // After 12003 it is finished, and a wrongly counted wolf could no longer be told apart.
        sandbox::WorldObjects::Killed(
            Session(), wire::SC_ViewMoveOne{.sceneType = 12, .sceneTypeSub = kind, .level = 1});
        ServerConnector::SendToGameSvr(wire::CS_Ping{});
        Settle();
        EXPECT_EQ(progress(60003),
                  std::tuple(kind == 12003 ? QuestsState::Finished : QuestsState::Unfinished,
                             kind == 12003 ? 1 : 0, 1))
            << kind;
    }
}

TEST_F(NewLordChapters, NoGuideQuestButtonWithoutTheWindow) {
    EXPECT_FALSE(UIUtils::GetGuideQuestBtn(60001));
}

// A second tap while the first claim waits sends nothing; the next chapter redraws the window.
TEST_F(Chapters, TheChaptersRewardIsClaimedOnceAndTheNextChapterShows) {
    const Handle<GuideQuestWindow> window = Open();
    // Neither claim is awaited, so the second starts while the first still waits for its answer.
    [[maybe_unused]] const Task<> first = window->RecieveAllReward();
    [[maybe_unused]] const Task<> second = window->RecieveAllReward();
    Pilot::Wait(1);
    const List<Ref<wire::CS_QuestChapterAward>> sent = Sent<wire::CS_QuestChapterAward>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->chapterId, 8);
    // The window stays open and moves from chapter 8 to 9, so the same handle now finds the rows
    // of the new chapter.
    EXPECT_EQ(window->id, 9);
    EXPECT_TRUE(window->GetItemById(60025));
}

TEST_F(Chapters, AQuestOfTheChapterTappedTwiceIsClaimedOnce) {
    const Handle<GuideQuestItem> row = Open()->GetItemById(60023);
    [[maybe_unused]] const Task<> first = row->RecieveBtn();
    [[maybe_unused]] const Task<> second = row->RecieveBtn();
    Pilot::Wait(1);
    const List<Ref<wire::CS_QuestsAward>> sent = Sent<wire::CS_QuestsAward>();
    ASSERT_EQ(sent.Count(), 1);
    // The claim carries a list of ids, and here it holds the tapped quest alone, though 60024
    // could be claimed too.
    EXPECT_EQ(sent[0]->ids, List<int>{60023});
}

TEST_F(Chapters, TheCitysLineNamesTheChaptersCurrentQuest) {
    const Handle<Node> panel = Build(R"(<MainCityQuestPanel/>)");
    Settle();
    const Handle<MainCityGuideQuest> line = panel->GetComponentInChildren<MainCityGuideQuest>();
    ASSERT_TRUE(line->guideObj->ActiveInHierarchy());
    // Quests ready to claim count as done on this line, so it reads 3 of 3 before the claims as
    // well as after them. What the claims change is the text at its end, from 220282 to 220116.
    EXPECT_EQ(line->content->Text(),
              Localized(Texts::ChapterWidgetLine, 8, 3, 3, Localized(220282)));
    // While the chapter's line is shown, the main quest keeps its place hidden.
    EXPECT_FALSE(panel->GetComponentInChildren<MainCityMainQuest>()->commendObj->ActiveSelf());
    Push(60023, QuestsState::Delivered);
    Push(60024, QuestsState::Delivered);
    EXPECT_EQ(line->content->Text(),
              Localized(Texts::ChapterWidgetLine, 8, 3, 3, Localized(220116)));
    // A chapter id of -1 tells the client that no chapter is left, and the line goes away at once.
    GameTest::Push(wire::SC_QuestChapterInfo{.chapterId = -1});
    EXPECT_FALSE(line->guideObj->ActiveSelf());
    // The main quest follows the chapter with the next change of the quests.
    Push(61002, QuestsState::Unfinished);
    EXPECT_TRUE(panel->GetComponentInChildren<MainCityMainQuest>()->commendObj->ActiveSelf());
}

// Once the chapters are done: the arrow beckons while the first main quest is not finished, and
// gives way to its claim.
TEST_F(Chapters, TheCitysMainQuestBeckonsUntilItCanBeClaimed) {
    const Handle<Node> panel = Build(R"(<MainCityQuestPanel/>)");
    // The main quest is shown only after the chapters have ended, so they are ended before its
    // state is pushed.
    GameTest::Push(wire::SC_QuestChapterInfo{.chapterId = -1});
    Push(61001, QuestsState::Finished);
    Settle();
    const Handle<MainCityMainQuest> quest = panel->GetComponentInChildren<MainCityMainQuest>();
    ASSERT_TRUE(quest->commendObj->ActiveSelf());
    EXPECT_EQ(quest->questData->id, 61001);
    EXPECT_TRUE(quest->finishState->ActiveSelf());
    EXPECT_FALSE(quest->guideAnimator->node()->ActiveSelf());

    // The next main quest is still under way.
    Push(61005, QuestsState::Unfinished);
    Push(61001, QuestsState::Delivered);
    Settle();
    ASSERT_TRUE(quest->questData);
    EXPECT_NE(quest->questData->state, QuestsState::Finished);
    EXPECT_FALSE(quest->finishState->ActiveSelf());
    // The arrow and the finish mark exclude each other: the mark stands for a quest to claim, the
    // arrow for one under way, where it plays its Quest state.
    EXPECT_TRUE(quest->guideAnimator->node()->ActiveInHierarchy());
    EXPECT_EQ(quest->guideAnimator->CurrentState(), "Quest");
}

TEST_F(NewLordChapters, TheCitysLineWaitsForTheTutorialsEnd) {
    const Handle<Node> panel = Build(R"(<MainCityQuestPanel/>)");
    Settle();
    // Compared with the guide manager's own answer instead of a fixed value, so the line and the
    // tutorial must agree whichever way that answer falls.
    EXPECT_EQ(panel->GetComponentInChildren<MainCityGuideQuest>()->guideObj->ActiveSelf(),
              Manager<GuideManager>().IsGuideEnd());
}

}  // namespace
}  // namespace r47
