/*
 * Checks the tutorial's progress, the report of its end to the account platform, and the waits
 * that game messages satisfy. The mandatory guide is kept as one number, and events as a bit mask
 * with an unlock list beside it. MustGuide and EventGuide ask the server and are awaited, while a
 * push changes the state directly. The waits need GlobalEventDispatcher::Init before the first
 * message.
 */
#include "game/common/tutorial/guide_manager.h"

#include "app/app_settings.h"
#include "app/language_manager.h"
#include "game/tutorial/global_event_dispatcher.h"
#include "net/wire/army.h"
#include "net/wire/city.h"
#include "net/wire/common.h"
#include "net/wire/quests.h"
#include "net/wire/tutorial.h"
#include "platform/channels/sdk_manager.h"
#include "tests/support/game/game_test.h"
#include "tests/support/platform/platform_test.h"
#include "texts/platform.h"
#include "texts/tutorial.h"
#include "ui/utils/game_facts.h"

namespace r47 {
namespace {

GuideManager& Guide() { return Manager<GuideManager>(); }

struct GuideProgress : GameTest {
    GuideProgress() { Enter<GuideManager>(); }
};

TEST_F(GuideProgress, EachMilestoneHoldsFromItsGroupOn) {
    EXPECT_FALSE(GuideManager::IsRunning());
    const std::pair<int, bool (GuideManager::*)() const> flipsAt[] = {
        {10901, &GuideManager::ToBattleScence},     {10903, &GuideManager::ToGuideScence},
        {20107, &GuideManager::IsGuideMonsterHide}, {20108, &GuideManager::IsGuideBuildUnlock},
        {20111, &GuideManager::IsGuideEnd},         {20111, &GuideManager::IsFirstSearch}};
    // Each query is read on both sides of its group and has to change, in whichever direction. The
    // last pair starts at 20110 after the one before ended at 20111, so MustGuide has to accept an
    // earlier group too.
    for (const auto& [group, query] : flipsAt) {
        ASSERT_TRUE(Pilot::Await(Guide().MustGuide(group - 1)));
        const bool before = (Guide().*query)();
        ASSERT_TRUE(Pilot::Await(Guide().MustGuide(group)));
        EXPECT_NE((Guide().*query)(), before) << group;
    }
}

TEST_F(GuideProgress, AnEventIsDoneByItsBitOrByTheUnlockList) {
    std::int64_t maskSeen = -1;
    Guide().OnEventGuideChange.Add(Unowned([&] { maskSeen = Guide().eventId; }));
    Push(wire::SC_SaveEventNewPlayer{.schedule = std::numeric_limits<std::int64_t>::min() | 2});
    // The listener runs before the new mask is stored: it has replaced the -1 with the old mask,
    // 0.
    EXPECT_EQ(maskSeen, 0);
    // The mask has bits 1 and 63 set. Id 65 comes to bit 1 as well, since 65 - 64 = 1, and 0 and
    // -5 count as done although no bit is set for them. Bit 63 is the sign, and it does not make
    // id 63 done.
    for (const int id : {-5, 0, 1, 65}) {
        EXPECT_TRUE(Guide().CompleteEvent(id)) << id;
    }
    EXPECT_FALSE(Guide().CompleteEvent(2));
    EXPECT_FALSE(Guide().CompleteEvent(63));

    // Now the unlock list answers for 63, and the empty list pushed next takes that away again.
    Pilot::Await(Guide().EventGuide(63));
    EXPECT_TRUE(Guide().CompleteEvent(63));
    Push(wire::SC_FunctionUnlock{});
    EXPECT_FALSE(Guide().CompleteEvent(63));
}

TEST_F(GuideProgress, RefusalsAndSilenceChangeNothing) {
    EXPECT_TRUE(Pilot::Await(Guide().GetGuideReward()));
    EXPECT_FALSE(Pilot::Await(Guide().GetGuideReward()));

    TestLog::AllowErrors();
    // The server leaves these two requests unanswered. MustGuide then returns false and the guide
    // still counts as ended. EventGuide returns true all the same but records nothing, so its
    // result does not tell whether the event was saved.
    Stage::Server().withheld = {wire::CS_SaveMustNewPlayer::Id, wire::CS_FunctionUnlock::Id};
    EXPECT_FALSE(Pilot::Await(Guide().MustGuide(10101)));
    EXPECT_TRUE(Guide().IsGuideEnd());
    EXPECT_TRUE(Pilot::Await(Guide().EventGuide(7)));
    EXPECT_FALSE(Guide().CompleteEvent(7));
}

TEST_F(GuideProgress, AnswersTheUnlockRules) {
    EXPECT_EQ(facts::mandatoryGuideProgress(), 20111);
    EXPECT_FALSE(facts::isUnlockRecorded(7));
    EXPECT_TRUE(Pilot::Await(facts::recordUnlock(7)));
    EXPECT_TRUE(facts::isUnlockRecorded(7));
}

using GuideEndReport = PlatformTest;

TEST_F(GuideEndReport, TheAccountPlatformHearsOfTheEndOnlyAtTheReportedGroupUnderItsChineseName) {
    // The lord comes in as the other tests' do, without a sign-in of the platform's.
    servers->game->checkToken = nullptr;
    GameTest::Enter<GuideManager>();
    SDKManager::accountInfo() = New<AccountInfo>();
    SDKManager::accountInfo()->UserId = "u7";
    const auto reports = [&] { return platform.Received("report/tutorial"); };
    // The groups around the reported one come first, each with a few steps for a report to arrive,
    // so that an early one would be seen.
    for (const int schedule : {20108, 20110, 20111}) {
        GameTest::Push(wire::SC_SaveMustNewPlayer{.schedule = schedule});
        Pilot::Step(5);
        EXPECT_TRUE(reports().IsEmpty()) << schedule;
    }
    // Group 20109 sets off the report, but the tutorialId in it is 20111.
    GameTest::Push(wire::SC_SaveMustNewPlayer{.schedule = 20109});
    Pilot::WaitUntil([&] { return !reports().IsEmpty(); }, "the tutorial's report");
    EXPECT_EQ(reports().Last().data.ToString(),
              R"({"userId":"u7","success":true,"tutorialId":"20111","content":"新手完成"})");
}

using PeerKeys = GameTest;

TEST_F(PeerKeys, TheEndStepNameAndTheSdkTestMessageAreTheSameBytesInEveryLanguage) {
    for (const LanguageType type : {LanguageType::Ch, LanguageType::En, LanguageType::Zh}) {
        EXPECT_EQ(LanguageManager::ToLanguage(Texts::GuideEndStepName, type), "新手完成")
            << static_cast<int>(type);
        EXPECT_EQ(LanguageManager::ToLanguage(Texts::SdkTestMessage, type), "调用测试")
            << static_cast<int>(type);
    }
}

using GlobalEvents = GameTest;

TEST_F(GlobalEvents, AMessageSatisfiesTheWaitsThatNameIt) {
    GlobalEventDispatcher::Init();
    Stage::Connect();
    const auto upgrade = [](wire::BuildingUpgradeRetCode code) {
        return wire::SC_BuildingUpgrade{code, Share(wire::BuildingData{.buildingType = 7})};
    };
    // A wait is a name, alone or with a parameter after a colon. Alone it is satisfied even by an
    // upgrade without building data; with a parameter, that has to agree too. An unsuccessful
    // state or return code does not satisfy even the bare name.
    const std::tuple<AnyMessage, std::string, bool> cases[] = {
        {wire::SC_OperState{.msgId = 3005, .state = 1}, "ScOperStateSuccess:3005", true},
        {wire::SC_OperState{.msgId = 3005, .state = 2}, "ScOperStateSuccess", false},
        {upgrade(wire::BuildingUpgradeRetCode::UpSuceess), "ScBuildingUpgrade:7", true},
        {upgrade({}), "ScBuildingUpgrade", false},
        {wire::SC_BuildingUpgrade{.retCode = wire::BuildingUpgradeRetCode::UpSuceess},
         "ScBuildingUpgrade", true},
        {wire::SC_QuestsOne{.questsId = 4}, "ScQuestsOne", true},
        {wire::SC_QuestsOne{.questsId = 4}, "ScQuestsOne:5", false},
        {wire::SC_QuestsOne{.questsId = 4}, "ScQuestMainFinishOne:4", false},
        {wire::SC_TrainingResult{}, "ScTrainingResult", true},
        {wire::SC_TrainingResult{}, "ScTrainingResult:3", false},
        {wire::SC_Build{}, "ScBuild:r47.wire.SC_Build", true},
    };
    for (const auto& [message, waitText, expected] : cases) {
        // Stays false if the message raises no event at all, so a case that expects false covers
        // that too.
        bool satisfied = false;
        // Set puts this round's handler in place of the last one, whose local is gone.
        GlobalEventDispatcher::OnGlobalEvent().Set(
            Unowned([&](GlobalEventType type, const Any& parameter) {
                satisfied = GlobalEventDispatcher::Matches(waitText, type, parameter);
            }));
        Push(message);
        EXPECT_EQ(satisfied, expected) << waitText;
    }
}

TEST_F(GlobalEvents, KnowWhichMessageRaisesThem) {
    using GlobalEventDispatcher::CheckMsgRelationship;
    // Has to be on before Init, which then builds the table of events and message ids and logs its
    // size.
    AppSettings::Value().BuildEventMsgIdRelationship = true;
    GlobalEventDispatcher::Init();
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "InitEventTypeToMsgId count: 18"));
    EXPECT_TRUE(CheckMsgRelationship(GlobalEventType::ScQuestsOne, 5501));
    EXPECT_FALSE(CheckMsgRelationship(GlobalEventType::ScQuestsOne, 5516));
    EXPECT_FALSE(CheckMsgRelationship(GlobalEventType::None, 0));
}

}  // namespace
}  // namespace r47
