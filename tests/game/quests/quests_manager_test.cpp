#include "game/common/quests/quests_manager.h"

#include "devtools/drive/stage.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/facts.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/signals.h"
#include "net/server_connector.h"
#include "net/wire/army.h"
#include "sandbox/features/city/city.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "ui/badges/badge_facts.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

struct QuestsModel : GameTest {
    explicit QuestsModel(const std::string& lord = "demo") {
        Enter<PlayerManager, ItemManager, DropManager, QuestsManager>(lord);
    }

    static QuestsManager& Quests() { return Manager<QuestsManager>(); }

    static List<int> Ids(const List<Ref<QuestsData>>& quests) {
        return quests.Select([](const Ref<QuestsData>& quest) { return quest->id; });
    }
};

struct NewLordQuests : QuestsModel {
    NewLordQuests() : QuestsModel("rookie") {}
};

wire::SC_QuestsOne Quest(int id, QuestsState state, int current = 0, int target = 1) {
    return {.questsId = id, .state = static_cast<int>(state), .currVal = current, .maxVal = target};
}

// Claimable first, then those under way by their order and id; a main tab never lists a claimed
// quest, the daily one keeps it at the end.
TEST_F(QuestsModel, ListsClaimableFirstAndDropClaimedOnlyFromTheMainTab) {
    EXPECT_EQ(Ids(Quests().AnalysisQuests(1)),
              (List<int>{61001, 61005, 61006, 61002, 61003, 61004}));
    EXPECT_EQ(Ids(Quests().AnalysisQuests(2)), (List<int>{62002, 62003, 62004, 62001, 62005}));
    Push(Quest(61001, QuestsState::Delivered));
    EXPECT_EQ(Ids(Quests().AnalysisQuests(1)), (List<int>{61005, 61006, 61002, 61003, 61004}));
    // Random quests of one state go by their quality, the highest first.
    EXPECT_EQ(Ids(Quests().AnalysisQuests(3)), (List<int>{63002, 63004, 63001, 63003}));
}

TEST_F(QuestsModel, AQuestWithoutARowIsHeldButListedAndCountedNowhere) {
    const int main = Quests().NewCount(1);
    TestLog::ExpectError("a quest that no table knows");
    Push(Quest(99999, QuestsState::Finished));
    ASSERT_TRUE(Quests().GetQuestsById(99999));
    EXPECT_EQ(Quests().GetListsByType(0).Count(), 0);
    EXPECT_EQ(Quests().NewCount(1), main);
}

TEST_F(QuestsModel, ARandomQuestOfLevelZeroReadsItsFirstLevel) {
    Push(wire::SC_QuestsOne{.questsId = 63001, .state = 1, .level = 0, .maxVal = 2});
    const Ref<QuestsData> quest = Quests().GetQuestsById(63001);
    ASSERT_TRUE(quest->questsLvDefine);
    EXPECT_EQ(quest->questsLvDefine->level, 1);
    EXPECT_EQ(quest->DescId(), quest->questsLvDefine->dataexplainId);
    Push(wire::SC_QuestsOne{.questsId = 63001, .state = 1, .level = 3, .maxVal = 6});
    EXPECT_EQ(quest->questsLvDefine->level, 3);
    EXPECT_EQ(quest->RewardId(), quest->questsLvDefine->reward);
}

// The badges: two finished main quests (the palace's and the heroes' levels that the lord's city
// and heroes have reached), a daily and (past the seventh chapter) a random one, and the chest of
// 40 points with 45 points held, and still with 40 held, but not with 39.
TEST_F(QuestsModel, CountsWhatCanBeClaimedForTheBadges) {
    EXPECT_EQ(badges::newMainQuestCount(), 5);
    EXPECT_EQ(badges::newQuestCount(1), 2);
    EXPECT_EQ(badges::newQuestCount(2), 2);
    EXPECT_EQ(badges::newQuestCount(3), 1);
    Push(wire::SC_QuestChapterInfo{.chapterId = 7});
    EXPECT_EQ(Quests().NewMainCount(), 4);
    Push(wire::SC_QuestsDaily{.fenshu = 40});
    EXPECT_EQ(Quests().NewMainCount(), 4);
    EXPECT_EQ(Quests().NewCount(2), 2);
    Push(wire::SC_QuestsDaily{.fenshu = 39});
    EXPECT_EQ(Quests().NewMainCount(), 3);
    EXPECT_EQ(Quests().NewCount(2), 1);
}

// A push of another quest's progress comes before the server's answer to a claim, which it
// refuses: the claim is not taken for granted.
TEST_F(QuestsModel, AClaimIsAnsweredByTheQuestItNamesAlone) {
    const Task<bool> claim = Quests().QuestsAward(61002);
    Session().Push(Quest(61003, QuestsState::Delivered, 2, 2));
    EXPECT_FALSE(Pilot::Await(claim));
    EXPECT_EQ(Quests().GetQuestsById(61003)->state, QuestsState::Delivered);
    EXPECT_TRUE(Pilot::Await(Quests().QuestsAward(61001)));
    EXPECT_EQ(Quests().GetQuestsById(61001)->state, QuestsState::Delivered);
}

TEST_F(QuestsModel, AClaimOfAQuestUnderWayIsRefused) {
    EXPECT_FALSE(Pilot::Await(Quests().QuestsAward(61002)));
    EXPECT_EQ(Quests().GetQuestsById(61002)->state, QuestsState::Unfinished);
}

TEST_F(QuestsModel, AChestClaimedIsMarkedOnlyWhenTheServerTakesIt) {
    int told = 0;
    Quests().OnDailyValueChange.Add(Unowned([&] { ++told; }));
    EXPECT_FALSE(Pilot::Await(Quests().QuestDailyAward(60)));
    EXPECT_EQ(Quests().dailys[60]->state, 0);
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(Pilot::Await(Quests().QuestDailyAward(40)));
    EXPECT_EQ(Quests().dailys[40]->state, 1);
    EXPECT_EQ(told, 1);
}

TEST_F(QuestsModel, DailyPointsTellOnlyWhenTheyChange) {
    int told = 0;
    Quests().OnDailyValueChange.Add(Unowned([&] { ++told; }));
    Push(wire::SC_QuestsDaily{.fenshu = 45,
                              .gear = {Share(wire::QuestsDaily{.score = 20, .state = 0})}});
    EXPECT_EQ(told, 0);
    EXPECT_EQ(Quests().dailys[20]->state, 0);
    Push(wire::SC_QuestsDaily{.fenshu = 50, .gear = {Share(wire::QuestsDaily{.score = 200})}});
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Quests().maxDailyValue, 200);
    EXPECT_FLOAT_EQ(Quests().progress(), 0.25F);
}

// The server counts the main hall's quest by the palace's level, after any request: under way
// below its sixth level, to be claimed at it.
TEST_F(NewLordQuests, TheMainHallsQuestCountsThePalacesLevel) {
    const Ref<QuestsData> quest = Quests().GetQuestsById(61001);
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->currentValue, 1);
    EXPECT_EQ(quest->maxValue, 6);
    sandbox::City& city = Stage::Server().AccountOf("rookie")->State<sandbox::City>();
    const Ref<wire::BuildingData> palace = city.buildings.Values().Find(
        [](const Ref<wire::BuildingData>& building) { return building->buildingType == 1001; });
    ASSERT_TRUE(palace);
    for (const auto& [level, state] : List<std::pair<int, QuestsState>>{
             {5, QuestsState::Unfinished}, {6, QuestsState::Finished}}) {
        palace->level = level;
        Pilot::Await(Quests().QuestsAward(62001));
        Settle();
        EXPECT_EQ(quest->currentValue, level);
        EXPECT_EQ(quest->state, state) << level;
    }
}

// "Train 500 soldiers" counts the soldiers that the lord trains, bought at once or when a batch
// ends on the server's clock: under way below its figure, to be claimed at it.
TEST_F(QuestsModel, TheTrainingQuestCountsTheSoldiersTrained) {
    constexpr int BladeCamp = 103;
    constexpr int Blades = 102;
    const Ref<QuestsData> quest = Quests().GetQuestsById(61002);
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->currentValue, 320);
    EXPECT_EQ(quest->maxValue, 500);
    ASSERT_TRUE(Pilot::Await(SoldierCampManager::Train(BladeCamp, Blades, 79, 1)));
    Settle();
    EXPECT_EQ(quest->currentValue, 399);
    const Ref<wire::SC_Training> batch =
        Pilot::Await(SoldierCampManager::Train(BladeCamp, Blades, 101, 0));
    ASSERT_TRUE(batch && batch->result > 0);
    Settle();
    EXPECT_EQ(quest->currentValue, 399) << "a batch counts once it ends";
    EXPECT_EQ(quest->state, QuestsState::Unfinished);
    Pilot::Wait(static_cast<float>(batch->trainData->trainTime) + 1);
    Settle();
    EXPECT_EQ(quest->currentValue, 500);
    EXPECT_EQ(quest->state, QuestsState::Finished);
}

// "Finish two researches" counts each research that the lord finishes, when it ends on the
// server's clock.
TEST_F(QuestsModel, TheResearchQuestCountsTheResearchesFinished) {
    constexpr int HorseBreeding = 1004;
    const Ref<QuestsData> quest = Quests().GetQuestsById(61003);
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->currentValue, 1);
    EXPECT_EQ(quest->maxValue, 2);
    const Ref<wire::SC_LearnScience> started = Pilot::Await(Request<wire::SC_LearnScience>(
        wire::CS_LearnScience{.scienceId = HorseBreeding, .mode = 1}, OnFailure::GiveNull));
    ASSERT_TRUE(started && started->scienceData);
    const float seconds =
        static_cast<float>(started->scienceData->needTime - UIUtils::ClientTimeMillisecond()) /
        1000;
    Pilot::Wait(seconds - 2);
    Settle();
    EXPECT_EQ(quest->currentValue, 1) << "a research counts once it ends";
    EXPECT_EQ(quest->state, QuestsState::Unfinished);
    Pilot::Wait(3);
    Settle();
    EXPECT_EQ(quest->currentValue, 2);
    EXPECT_EQ(quest->state, QuestsState::Finished);
}

// A palace that the server raises on its own clock, as when an upgrade ends, is counted at once,
// with no request of the lord's.
TEST_F(NewLordQuests, TheMainHallsQuestFollowsAnUpgradeThatEndsOnTheServersClock) {
    sandbox::GameServer& server = Stage::Server();
    const Ref<sandbox::Account> account = server.AccountOf("rookie");
    server.SessionOf(account)->After(
        5, Unowned([](sandbox::Session& session) {
            for (const auto& [land, building] : session.State<sandbox::City>().buildings) {
                if (building->buildingType == 1001) {
                    building->level = 2;
                }
            }
        }));
    const int sent = server.received.Count();
    ASSERT_TRUE(Stage::StepToNextDue());
    Settle();
    EXPECT_EQ(server.received.Count(), sent);
    EXPECT_EQ(Quests().GetQuestsById(61001)->currentValue, 2);
}

TEST_F(NewLordQuests, ThePointsBarIsEmptyUntilAChestIsKnown) {
    Push(wire::SC_QuestsDaily{.fenshu = 30});
    Quests().dailys.Clear();
    Quests().maxDailyValue = 0;
    EXPECT_EQ(Quests().progress(), 0);
}

TEST_F(QuestsModel, ChaptersBelowTheCurrentOneAreComplete) {
    for (const auto& [current, asked, complete] : List<std::tuple<int, int, bool>>{
             {0, 7, false}, {7, 7, false}, {8, 7, true}, {-1, 7, true}, {-1, 9, true}}) {
        Push(wire::SC_QuestChapterInfo{.chapterId = current});
        EXPECT_EQ(Quests().IsChapterComplete(asked), complete) << current << " " << asked;
    }
}

TEST_F(QuestsModel, AQuestBelongsToTheChapterThatListsItsWholeId) {
    EXPECT_EQ(facts::chapterOfQuest(60001), 1);
    EXPECT_EQ(facts::chapterOfQuest(60027), 9);
    EXPECT_EQ(facts::chapterOfQuest(6000), 0);
    EXPECT_EQ(facts::chapterOfQuest(600011), 0);
}

// A quest no longer held is complete when its chapter lies behind, and not in the current one.
TEST_F(QuestsModel, AChapterQuestNoLongerHeldIsCompleteOnlyInAChapterPassed) {
    EXPECT_TRUE(facts::isChapterQuestComplete(60005));
    EXPECT_FALSE(facts::isChapterQuestComplete(60025));
    EXPECT_TRUE(facts::isChapterQuestComplete(60023));
    EXPECT_TRUE(facts::isChapterQuestInState(60023, 2));
    EXPECT_FALSE(facts::isChapterQuestInState(60025, 0));
    Push(wire::SC_QuestChapterInfo{.chapterId = -1});
    EXPECT_TRUE(facts::isChapterQuestComplete(60025));
}

TEST_F(QuestsModel, ANewChapterIsSignalledWithItsQuests) {
    int raised = 0;
    signals::questChapterChanged.Listen(Unowned([&] { ++raised; }));
    Push(wire::SC_QuestChapterInfo{.chapterId = 9});
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Quests().chapterQuestIds, (List<int>{60025, 60026, 60027}));
    EXPECT_EQ(facts::currentChapter(), 9);
    // Once every chapter is done the last list stays.
    Push(wire::SC_QuestChapterInfo{.chapterId = -1});
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Quests().chapterQuestIds.Count(), 3);
}

TEST_F(QuestsModel, TheChapterWidgetShowsTheClaimableQuestFirst) {
    EXPECT_EQ(Quests().GetCurrentGuideQuest()->id, 60023);
    EXPECT_EQ(Quests().GetCurrentCompleteGuideQuest(), (IntPair{3, 3}));
    Push(Quest(60023, QuestsState::Delivered));
    Push(Quest(60024, QuestsState::Delivered));
    EXPECT_EQ(Quests().GetCurrentGuideQuest()->id, 60022);
    Push(wire::SC_QuestChapterInfo{.chapterId = 0});
    EXPECT_FALSE(Quests().GetCurrentGuideQuest());
}

TEST_F(NewLordQuests, AChapterGuideFindsTheRunningQuestAndForgetsTheDoneOnes) {
    ASSERT_EQ(Quests().chapterQuestIds, (List<int>{60001, 60002, 60003}));
    const Ref<QuestsDefine> wall = Quests().GetCurrentChapterByGuideInfo("7", "1007");
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->id, 60001);
    EXPECT_FALSE(Quests().GetCurrentChapterByGuideInfo("7", "1003"));
    Push(Quest(60001, QuestsState::Delivered));
    const Ref<QuestsDefine> map = Quests().GetCurrentChapterByGuideInfo("8", "WorldMapUIWindow");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->id, 60003);
    EXPECT_EQ(Quests().chapterQuestIds, (List<int>{60002, 60003}));
}

// What the tutorial's conditions read of the quests.

TEST_F(QuestsModel, AQuestsStateIsKnownOnlyWhileItIsHeld) {
    EXPECT_EQ(facts::questState(60023), 2);
    EXPECT_EQ(facts::questState(61002), 1);
    EXPECT_EQ(facts::questState(99998), std::nullopt);
    Push(wire::SC_QuestsDel{.ids = {60023}});
    EXPECT_EQ(facts::questState(60023), std::nullopt);
}

TEST_F(QuestsModel, AQuestsValueIsItsProgressAndZeroWhenNotHeld) {
    EXPECT_EQ(facts::questValue(61002), 320);
    Push(Quest(61002, QuestsState::Unfinished, 410, 500));
    EXPECT_EQ(facts::questValue(61002), 410);
    EXPECT_EQ(facts::questValue(99998), 0);
}

// Delivered is what the server lists as such, whether the quest is still held or not.
TEST_F(QuestsModel, AQuestIsDeliveredOnlyOnceTheServerListsItSo) {
    EXPECT_FALSE(facts::isQuestDelivered(60022));
    Push(wire::SC_QuestMainFinishOne{.mainId = 60022});
    Push(wire::SC_QuestsDel{.ids = {60022}});
    EXPECT_TRUE(facts::isQuestDelivered(60022));
    EXPECT_FALSE(facts::isQuestDelivered(60023));
}

TEST_F(NewLordQuests, AChapterGuideGivesTheQuickOpenOfTheQuestThatNamesThePlace) {
    EXPECT_EQ(facts::chapterGuideQuickOpen("7", "1007"), (List<std::string>{"3:1", "7:1007"}));
    EXPECT_EQ(facts::chapterGuideQuickOpen("8", "WorldMapUIWindow"),
              (List<std::string>{"2:12003:1", "8:WorldMapUIWindow"}));
    EXPECT_TRUE(facts::chapterGuideQuickOpen("7", "1003").IsEmpty());
    Push(Quest(60001, QuestsState::Finished, 1, 1));
    EXPECT_TRUE(facts::chapterGuideQuickOpen("7", "1007").IsEmpty());
}

TEST_F(QuestsModel, AChapterRewardOpensTheNextChapter) {
    EXPECT_FALSE(Pilot::Await(Quests().GetChapterReward(7)));
    EXPECT_TRUE(Pilot::Await(Quests().GetChapterReward(8)));
    EXPECT_EQ(Quests().chapterId, 9);
    EXPECT_EQ(Quests().GetQuestsById(60024)->state, QuestsState::Delivered);
    EXPECT_EQ(Quests().GetQuestsById(60025)->state, QuestsState::Unfinished);
}

}  // namespace
}  // namespace r47
