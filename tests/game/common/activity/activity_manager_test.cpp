/*
 * Checks how the server's activity list becomes the client's view of what is running. The fixture
 * adds known rows to the config table, and the tests push lists whose run times lie around the
 * current clock. From the stored instances the manager answers by id, by sub type, for the
 * activity centre and for shop goods that sell during an activity. Since a new list replaces the
 * old one, a later push also changes all those answers.
 */
#include "game/common/activity/activity_manager.h"

#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "tests/support/game/game_test.h"
#include "ui/utils/activities.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

ActivityManager& Activities() { return Manager<ActivityManager>(); }

std::int64_t Now() { return UIUtils::ClientTimeMillisecond(); }

// Times are in milliseconds on the same clock as Now(). The begin and end bound the whole run,
// while closeTime belongs to the smaller window inside it and stays 0 unless a test needs to tell
// listings apart.
Ref<wire::ActivityInfo> Info(int id, std::int64_t begin, std::int64_t end,
                             std::int64_t closeTime = 0) {
    return Share(wire::ActivityInfo{
        .actId = id, .state = 4, .closeTime = closeTime, .bigBeginTime = begin, .bigEndTime = end});
}

void AddRow(ActivityDefine row) { TabtoyLoader::Config().Activity.Add(Share(std::move(row))); }

// Rows 901 and 902 share sub type 40 but differ in type, and 903 sits on another panel, which
// separates the centre's two filters. Rows 911 and 912 both list item 72 in parm, so one can be
// closed while the other still sells it.
struct ActivityList : GameTest {
    ActivityList() {
        Enter<ActivityManager>();
        AddRow({.id = 901, .panelType = 4, .type = 1, .typeSub = 40});
        AddRow({.id = 902, .panelType = 4, .type = 2, .typeSub = 40});
        AddRow({.id = 903, .panelType = 1, .type = 1, .typeSub = 41});
        AddRow({.id = 911, .typeSub = ActivityManager::RmbActiveSubType, .parm = "71:72"});
        AddRow({.id = 912, .typeSub = ActivityManager::RmbActiveSubType, .parm = "72:73"});
        TabtoyLoaderExtension::Bake();
    }

    // Inside the fixture this name hides the container template, which is why the tests below
    // write r47::List for the container.
    static void List(std::initializer_list<Ref<wire::ActivityInfo>> data) {
        Push(wire::SC_ActivityList{.data = data});
    }
};

// The clock moves while a message is handled, so the times are set once the list is in.
TEST_F(ActivityList, AnActivityIsOpenFromTheBeginningOfItsRunUntilJustBeforeItsEnd) {
    List({Info(901, 0, 0), Info(903, 0, 0)});
    const std::int64_t now = Now();
    const auto& listed = Activities().activityInstancesList;
    // The begin is inclusive and the end exclusive: 901 starts exactly now and has one millisecond
    // left, while 903 ends exactly now and counts as closed.
    listed[0]->infoData->bigBeginTime = now;
    listed[0]->infoData->bigEndTime = now + 1;
    listed[1]->infoData->bigBeginTime = now - 1000;
    listed[1]->infoData->bigEndTime = now;
    EXPECT_TRUE(Activities().IsActivityOpen(901));
    EXPECT_FALSE(Activities().IsActivityOpen(903));
    EXPECT_TRUE(UIUtils::CheckActivityIsOpen(901));
    EXPECT_FALSE(UIUtils::CheckActivityIsOpen(903));
    // The two questions treat ids outside the list differently: the utility answers yes for 10086,
    // while the manager answers no for 904 and gives it a close time of 0.
    EXPECT_TRUE(UIUtils::CheckActivityIsOpen(10086));
    EXPECT_FALSE(Activities().IsActivityOpen(904));
    EXPECT_EQ(Activities().ActiveCloseTime(904), 0);
}

TEST_F(ActivityList, OnlyTheFirstOfTwoListingsOfAnIdCountsButTheSubTypeSkipsClosedOnes) {
    const std::int64_t now = Now();
    // The close times 7, 8 and 9 mark which listing was picked. By id the first 901 wins although
    // its run is over; by sub type 40 the expired one is skipped and the second 901, marked 8,
    // comes before 902. The margins are wide enough that a moving clock does not matter.
    List({Info(901, now - 60'000, now - 30'000, 7), Info(901, now - 1000, now + 60'000, 8),
          Info(902, now - 1000, now + 60'000, 9)});
    EXPECT_FALSE(Activities().IsActivityOpen(901));
    EXPECT_EQ(Activities().ActiveCloseTime(901), 7);
    const Ref<ActivityInstance> running = Activities().GetActivityBySubType(40);
    ASSERT_TRUE(running);
    EXPECT_EQ(running->infoData->closeTime, 8);
    EXPECT_TRUE(UIUtils::CheckActivityIsOpenBySubType(40));
    EXPECT_FALSE(UIUtils::CheckActivityIsOpenBySubType(41));
    // The period comes from the same running instance, so it shows the second listing's times and
    // not those of the expired one.
    const std::optional<facts::Period> period = facts::activityPeriod(40);
    ASSERT_TRUE(period);
    EXPECT_EQ(period->begin, now - 1000);
    EXPECT_EQ(period->end, now + 60'000);
}

TEST_F(ActivityList, EachListReplacesTheLastAndIsAnnounced) {
    int heard = 0;
    Activities().push_refresh = Unowned([&] { ++heard; });
    const std::int64_t now = Now();
    List({Info(901, now, now + 60'000), Info(903, now, now + 60'000)});
    EXPECT_EQ(Activities().activityInstancesList.Count(), 2);
    // An empty list is a valid message: it clears the instances and still calls push_refresh,
    // which brings the count to 2.
    List({});
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(Activities().activityInstancesList.IsEmpty());
    EXPECT_FALSE(Activities().IsActivityOpen(901));
    EXPECT_TRUE(Activities().GetAmazingActivity().IsEmpty());
}

// An activity of the server's that no table knows is said once, as the server's error, and left
// out of the list; the others of the list stand.
TEST_F(ActivityList, AnActivityThatNoTableKnowsIsLeftOutAndSaidOnce) {
    TestLog::AllowErrors();
    const std::int64_t now = Now();
    List({Info(54, now, now + 60'000), Info(901, now, now + 60'000)});
    EXPECT_EQ(TestLog::Lines(LogLevel::Error),
              r47::List<std::string>{"The server sent an activity that no table knows: 54"});
    const auto ids = Activities().activityInstancesList.Select(
        [](const Ref<ActivityInstance>& instance) { return instance->Id(); });
    EXPECT_EQ(ids, r47::List<int>{901});
    EXPECT_FALSE(Activities().IsActivityOpen(54));
    EXPECT_TRUE(Activities().IsActivityOpen(901));
    EXPECT_EQ(Activities().GetAmazingActivity().Count(), 1);
    // The unknown id must be dropped before a table lookup can log its own missing-key warning, or
    // the same problem would be reported twice.
    EXPECT_FALSE(TestLog::Has(LogLevel::Warning, "字典里找不到Key"));
}

TEST_F(ActivityList, TheCentreTakesRowsOfItsPanelThatAreNotOfTheSecondType) {
    const std::int64_t now = Now();
    // Row 903 fails on its panel and 902 on its type. Both listings of 901 stay, even the one with
    // an empty run, so the centre neither checks times nor removes duplicates.
    List({Info(903, now, now + 1), Info(902, now, now + 1), Info(901, now, now + 1),
          Info(901, 0, 0)});
    const auto ids = Activities().GetAmazingActivity().Select(
        [](const Ref<ActivityInstance>& instance) { return instance->Id(); });
    EXPECT_EQ(ids, (r47::List<int>{901, 901}));
}

// The run of 901 is 0 to 0 here, so the small window is judged by its own two times. Both edges
// are inclusive: a close or a next opening equal to now still counts as open, and closed is what
// lies strictly between them.
TEST_F(ActivityList, TheSmallWindowIsOpenBeforeItsCloseOrFromItsNextOpening) {
    List({Info(901, 0, 0)});
    const Ref<wire::ActivityInfo> info = Activities().activityInstancesList[0]->infoData;
    const auto small = [&](std::int64_t close, std::int64_t next) {
        const std::int64_t now = Now();
        info->closeTime = now + close;
        info->nextOpenTime = now + next;
        return Activities().IsActivitySmllPartOpen(901);
    };
    EXPECT_TRUE(small(0, 10));
    EXPECT_FALSE(small(-1, 10));
    EXPECT_TRUE(small(-1, 0));
    EXPECT_FALSE(Activities().IsActivitySmllPartOpen(903));
}

TEST_F(ActivityList, TimeLimitedGoodsSellWhileAnActivityThatListsThemIsOpen) {
    // Collects the ids of the rows with the time-limited sub type; CanShopItemSold relies on them
    // to know which goods are bound to an activity.
    Activities().InitRmbShopItem();
    EXPECT_EQ(*Activities().RmbActiveId, (r47::List<int>{911, 912}));
    const std::int64_t now = Now();
    List({Info(911, now - 60'000, now - 30'000), Info(912, now - 60'000, now + 60'000)});
    // Item 72 is listed by closed 911 and open 912, and one open activity is enough. Item 71
    // belongs to 911 alone and is refused, while 74 is in neither row and so is not limited at
    // all.
    EXPECT_TRUE(Activities().CanShopItemSold(72));
    EXPECT_TRUE(Activities().CanShopItemSold(73));
    EXPECT_FALSE(Activities().CanShopItemSold(71));
    EXPECT_TRUE(Activities().CanShopItemSold(74));
    List({});
    EXPECT_FALSE(Activities().CanShopItemSold(73));
}

TEST_F(ActivityList, APackOfferedAgainKeepsItsPlace) {
    int heard = 0;
    Activities().action_updateShopTrigger = Unowned([&] { ++heard; });
    const auto pack = [](int id, int bought) {
        return Share(wire::RMBShopInfo{.id = id, .buyNum = bought});
    };
    // Handling these packs logs an error that names this table, so it has to be expected before
    // the first push.
    TestLog::ExpectError("RmbShopTimeDefine");
    Push(wire::SC_RMBShopTrigger{.infos = {pack(5, 0), pack(6, 0)}});
    Push(wire::SC_RMBShopTriggerOne{.info = pack(5, 1)});
    Push(wire::SC_RMBShopTriggerOne{.info = pack(8, 0)});
    // Each pack is folded into one number, id * 10 + buyNum: pack 5 bought once gives 51 in its
    // old first place, and the new pack 8 is appended as 80.
    const auto bought = Activities().shopTriggerList.Select(
        [](const Ref<ClientShopTriggerInfo>& info) { return info->id * 10 + info->info->buyNum; });
    EXPECT_EQ(bought, (r47::List<int>{51, 60, 80}));
    // The two single offers raise the action; a whole list, filled or empty, replaces the packs
    // silently.
    EXPECT_EQ(heard, 2);
    Push(wire::SC_RMBShopTrigger{});
    EXPECT_TRUE(Activities().shopTriggerList.IsEmpty());
    EXPECT_EQ(heard, 2);
}

TEST_F(ActivityList, TheSampleWeekRunsElevenCentreEntries) {
    // This count depends on the sample data, so adding or removing centre activities there changes
    // the expected eleven.
    ASSERT_TRUE(Pilot::Await(Activities().RequestActivityList()));
    EXPECT_EQ(Activities().GetAmazingActivity().Count(), 11);
    EXPECT_TRUE(UIUtils::CheckActivityIsOpen(1101));
    EXPECT_EQ(Sent<wire::CS_ActivityList>().Count(), 1);
}

}  // namespace
}  // namespace r47
