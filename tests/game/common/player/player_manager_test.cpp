/*
 * Drives the lord's data with server pushes and checks what the manager keeps, announces and works
 * out. The PlayerPushes fixture enters the manager before each body; a test then pushes a message,
 * or changes the sandbox's account and calls Settle, and reads the manager or its events. Pushes
 * differ in how they treat what is held: a profile push touches just the parts it carries, kill
 * levels add up, and buffs and first awards are replaced whole.
 */
#include "game/common/player/player_manager.h"

#include <limits>

#include "config/tables/player.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/host/json.h"
#include "engine/host/settings.h"
#include "engine/scene/time.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/soldier.h"
#include "net/wire/army.h"
#include "net/wire/common.h"
#include "net/wire/login.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

using enum wire::ItemResType;
using sandbox::IdOf;

PlayerManager& Player() { return Manager<PlayerManager>(); }

int Amount(wire::ItemResType type) { return Player().ResourceDataDic[type]->Num(); }

using PlayerEntry = GameTest;

TEST_F(PlayerEntry, WaitsForBothTheProfileAndTheOpeningDay) {
    EXPECT_FALSE(PlayerManager::IsServerDataInitComplete());
    GameDocument::SetFactories({GameDocument::Make<PlayerManager>});
    Stage::Connect();
    const AnyMessage pushes[] = {wire::SC_PlayerBaseInfo{.playerData = New<wire::PlayerData>()},
                                 wire::SC_OpenServerTime{}};
    for (const int first : {0, 1}) {
        // Init starts each round with managers that have received nothing, so the second order is
        // tested as strictly as the first.
        GameDocument::Init();
        Push(wire::SC_PlayerPower{.power = 5});
        Push(pushes[first]);
        EXPECT_FALSE(Player().InitCompleted());
        // 1 - first picks the other push: 0 then 1 in the first round, 1 then 0 in the second.
        Push(pushes[1 - first]);
        EXPECT_TRUE(Player().InitCompleted());
    }
}

TEST_F(PlayerEntry, ANewRoleStartsSmall) {
    Enter<PlayerManager>("newcomer");
    EXPECT_EQ(Player().mPlayerData()->playerLevel, 1);
    EXPECT_EQ(Player().CreateRoleTimeInDay, 1);
    EXPECT_EQ(Amount(Gold), 200);
}

struct PlayerPushes : GameTest {
    PlayerPushes() { Enter<PlayerManager>(); }
};

TEST_F(PlayerPushes, AProfilePushAnnouncesOnlyThePartsThatItCarries) {
    std::string heard;
    Player().playerDataEvent.Add(Unowned([&] { heard += "profile "; }));
    Player().currencyEvent.Add(Unowned([&] { heard += "currency "; }));
    Player().resourceEvent.Add(Unowned([&] { heard += "resources "; }));
    Player().OnPlayerOrSourceChange.Add(Unowned([&] { heard += "any"; }));

    const int food = Amount(Food);
    sandbox::Grant(Session(), {{IdOf(Food), 100}});
    // Settle lets the grant reach the manager before the events are read.
    Settle();
    EXPECT_EQ(std::exchange(heard, ""), "profile currency resources any");

    Push(wire::SC_PlayerBaseInfo{.currency = Share(wire::Currency{.gold = 500})});
    EXPECT_EQ(heard, "currency any");
    EXPECT_EQ(Amount(Gold), 500);
    EXPECT_EQ(Amount(Food), food + 100);
    EXPECT_EQ(Player().mPlayerData()->name, "Lord of Xinye");
}

TEST_F(PlayerPushes, ARecordForACurrencyTakesOverItsEntry) {
    // Held across both pushes to show that the entry is updated in place and not swapped for a new
    // one.
    const Ref<ResourceInfoItem> gold = Player().ResourceDataDic[Gold];
    const int wood = Amount(Wood);
    // Gold comes twice in this push, and the record's 700 wins over the currency's 500. Wood has
    // no record here and keeps its amount.
    Push(wire::SC_PlayerBaseInfo{
        .currency = Share(wire::Currency{.gold = 500}),
        .resource = Share(wire::ResourceInfo{
            .resData = {Share(wire::ResourceData{.resType = Gold, .num = 700})}})});
    EXPECT_EQ(gold->Num(), 700);
    EXPECT_EQ(Amount(Wood), wood);

    Push(wire::SC_PlayerBaseInfo{.currency = Share(wire::Currency{.gold = 900})});
    EXPECT_EQ(gold->data->num, 900);
}

TEST_F(PlayerPushes, TheSandboxSpendsAllOrNothingAndRaisesTheLevelWithItsRewards) {
    const int gold = Amount(Gold);
    const int level = Player().mPlayerData()->playerLevel;
    int rewardedGold = 0;
    // The next level's items are pairs of id and amount. Adding up the gold ones gives the part of
    // the reward that lands in the balance checked below.
    for (const IntPair& item : ParseExcelStringTool::GetIntVec2(
             TabtoyLoaderExtension::ToPlayerLevelDefine(level + 1)->item)) {
        rewardedGold += item.x == IdOf(Gold) ? item.y : 0;
    }
    ASSERT_GT(rewardedGold, 0);
    // Two costs of one resource are added up: gold + 1 is more than there is, so the whole
    // spending fails and the final balance shows no trace of it.
    EXPECT_FALSE(sandbox::Spend(Session(), {{IdOf(Gold), gold}, {IdOf(Gold), 1}}));
    EXPECT_TRUE(sandbox::Spend(Session(), {{IdOf(Gold), 40}, {IdOf(Tili), 6}}));
    // The test sets up no account platform to tell the level.
    TestLog::ExpectError("ClientId is null");
    sandbox::Grant(Session(), {{IdOf(PlayerExp), 5000}});
    Settle();
    EXPECT_EQ(Amount(Gold), gold - 40 + rewardedGold);
    EXPECT_EQ(Player().mPlayerData()->action, 90);
    EXPECT_EQ(Player().mPlayerData()->playerLevel, level + 1);
}

TEST_F(PlayerPushes, BuffsCountDownFromTheirArrival) {
    const auto buff = [](int id, int time) {
        return Share(wire::CommonBuffData{.buffId = id, .time = time});
    };
    Push(wire::SC_CommonBuffList{.buffData = {buff(1, 60)}});
    // This push drops buff 1, and of its two entries for buff 2 the later one, with 1 second,
    // counts. After 3 seconds that leaves 1 - 3 = -2: a buff that has run out stays active here
    // and its time goes below zero.
    Push(wire::SC_CommonBuffList{.buffData = {buff(2, 60), buff(2, 1)}});
    Pilot::Wait(3);
    EXPECT_FALSE(Player().GetBuffLastTime(1).active);
    EXPECT_TRUE(Player().GetBuffLastTime(2).active);
    EXPECT_NEAR(Player().GetBuffLastTime(2).secondsLeft, -2, 0.2);
}

TEST_F(PlayerPushes, TheServersDayTurnsAtMidnight) {
    constexpr std::int64_t Day = 86'400'000;
    Push(wire::SC_OpenServerTime{.day = 7});
    // Whole-number division drops the part of the day gone by, and one day more gives the coming
    // midnight in UTC. The push comes before the clock is held, so 7 belongs to the day that ends
    // there.
    const std::int64_t midnight = (Time::UnixMilliseconds() / Day + 1) * Day;
    Time::UseManualClock(midnight - 1);
    EXPECT_EQ(Player().GetOpenServerDays(), 7);
    Time::UseManualClock(midnight);
    EXPECT_EQ(Player().GetOpenServerDays(), 8);
}

TEST_F(PlayerPushes, KillLevelsAccumulateAndFirstAwardsAreReplaced) {
    for (const int type : {1, 2}) {
        Push(wire::SC_KillMonsterLv{.xiaohao = {Share(wire::Xiaohao{type, 3})}});
        Push(wire::SC_MapFirstAward{.mons = {type}, .citys = {9}});
    }
    // Level 3 is on record for type 1 and survives the push for type 2, so the next level, 4, is
    // open and 5 is not. A type without a record takes even 99.
    EXPECT_TRUE(Player().CanAttackMonster(1, 4));
    EXPECT_FALSE(Player().CanAttackMonster(1, 5));
    EXPECT_TRUE(Player().CanAttackMonster(3, 99));

    // A first award is still to be had while the id is missing from the list. The second push
    // removed monster 1, and monsters and cities are looked up apart, so 2 is free as a city.
    EXPECT_TRUE(Player().IsFirstAward(1, true));
    EXPECT_FALSE(Player().IsFirstAward(2, true));
    EXPECT_TRUE(Player().IsFirstAward(2, false));
    EXPECT_FALSE(Player().IsFirstAward(9, false));
}

using LordMilestones = GameTest;

TEST_F(LordMilestones, ADamagedRecordStartsAnewAndTheLevelsReachedAreReported) {
    constexpr std::string_view Key = "GameEventData_10001";
    for (const char* stored : {"{oops", "[1]", " \r ", R"({"playerLevel":"many"})"}) {
        StoredSettings::SetString(Key, stored);
        Enter<PlayerManager>();
        const Json list = Json::Parse(StoredSettings::GetString(Key));
        const Json& levels = list["playerLevel"];
        ASSERT_EQ(levels.Items().Count(), 20) << stored;
        // The sample lord is at level 22.
        EXPECT_TRUE(levels[3]["isSend"].AsBool()) << stored;
        EXPECT_FALSE(levels[4]["isSend"].AsBool()) << stored;
        EXPECT_EQ(list["buildingLevel"].Items().Count(), 10) << stored;
    }
}

using LordSoldiers = GameTest;

TEST_F(LordSoldiers, TheSummaryCountsEachStateOfEachSoldier) {
    Enter<PlayerManager, SoldierManager>();
    List<int> heard;
    Player().soldierInfoEvent.Add(
        Unowned([&](const List<Ref<Soldier>>& idle) { heard.Add(idle.Count()); }));
    Player().injuredSoldierEvent.Add(
        Unowned([&](const List<Ref<Soldier>>& injured) { heard.Add(injured.Count()); }));
    const auto bean = [](int id, int count) { return Share(wire::SoldBean{id, count}); };
    // Soldier 101 is both idle and injured, and GetAllSoldier merges the two lists by id: its
    // entry gets 300 and 20. Soldier 301 is injured only and so counts 0 active, the same as an
    // unknown id.
    Push(wire::SC_SoldInfo{.soldInfo = {bean(101, 300), bean(201, 50)},
                           .soldInjured = {bean(101, 20), bean(301, 7)}});
    EXPECT_EQ(heard, (List<int>{2, 2}));
    EXPECT_EQ(Player().idleSoldier[1]->num, 50);
    const Dict<int, TypedSoldier> all = Player().GetAllSoldier();
    EXPECT_EQ(all[101].Idle, 300);
    EXPECT_EQ(all[101].Injured, 20);
    EXPECT_EQ(Player().GetActiveSoldierNumById(201), 50);
    EXPECT_EQ(Player().GetActiveSoldierNumById(301), 0);
    EXPECT_EQ(Player().GetActiveSoldierNumById(99999), 0);
}

using LordLevels = GameTest;

TEST_F(LordLevels, AGainWalksTheLevelTable) {
    // Levels 1, 2 and 3 take 80, 180 and 320; the table ends at 40.
    struct Case {
        int startLevel;
        std::int64_t startExp, addExp;
        int endLevel;
        float startPercent, endPercent;
    };
    // A gain fills the current level and the rest carries on: 40 + 300 = 340, less 80 and 180,
    // leaves 80 of level 3's 320. A start below zero counts as 0, so -50 with 40 gives 40 / 80. A
    // start beyond its level counts as full, which moves on to level 2 with nothing left over. In
    // the last case the plain sum would not fit 64 bits, yet the walk must end full at level 40.
    const Case cases[] = {{1, 40, 0, 1, 0.5F, 0.5F},
                          {1, 40, 40, 2, 0.5F, 0},
                          {1, 40, 300, 3, 0.5F, 80 / 320.0F},
                          {1, 0, 0, 1, 0, 0},
                          {40, 0, 1'000'000, 40, 0, 1},
                          // What a server may send: a level no table knows, experience below
                          // zero, past its level's or at the end of the numbers.
                          {99'999, 4'294'967'296, 10, 99'999, 0, 0},
                          {1, -50, 40, 1, 0, 0.5F},
                          {1, 4'294'967'296, 0, 2, 1, 0},
                          {1, 40, std::numeric_limits<std::int64_t>::max(), 40, 0.5F, 1}};
    for (const Case& c : cases) {
        const auto output =
            PlayerManager::CalculatePlayerLevelOutput(c.startLevel, c.startExp, c.addExp);
        EXPECT_EQ(output.StartLevel, c.startLevel);
        EXPECT_FLOAT_EQ(output.StartPercent, c.startPercent);
        EXPECT_EQ(output.EndLevel, c.endLevel) << c.startLevel << " + " << c.addExp;
        EXPECT_FLOAT_EQ(output.EndPercent, c.endPercent) << c.startLevel << " + " << c.addExp;
    }
    EXPECT_EQ(PlayerManager::GetLevelExp(41), -1);
    EXPECT_EQ(PlayerManager::CalculatePlayerLevelOutput(2, 90, 0).ToString(),
              "StartLevel = 2\nStartPercent = 0.5\nEndLevel = 2\nEndPercent = 0.5");
}

TEST_F(PlayerPushes, TheDailyBoxesGoByTheRowsOfTheVipTable) {
    EXPECT_EQ(Player().GetNewVipList(), (List<int>{4}));
    EXPECT_TRUE(Player().IsVipNew());
    // Bits 0 and 5 are set, and their positions are what the list returns.
    Push(wire::SC_VipInfo{.vipInfo = Share(wire::VipInfo{.dailyTime = 0b100001})});
    EXPECT_EQ(Player().GetNewVipList(), (List<int>{0, 5}));
    Push(wire::SC_VipInfo{.vipInfo = Share(wire::VipInfo{})});
    EXPECT_FALSE(Player().IsVipNew());
}

TEST_F(PlayerPushes, AKickOutSaysWhyAndHangsUp) {
    const std::pair<wire::KickoutEnum, std::string_view> reasons[] = {
        {wire::KickoutEnum::KoeCloseServer, "maintenance"},
        {wire::KickoutEnum::KoeLoginOther, "another device"},
        {wire::KickoutEnum::KoeFangChenMi, "as long as you may"},
        {wire::KickoutEnum::KoeKickOutPlayer, "disconnected"}};
    for (const auto& [reason, text] : reasons) {
        wire::KickoutEnum heard{};
        Player().OnKickOut.Add(Unowned([&](wire::KickoutEnum why) { heard = why; }));
        Push(wire::SC_Kickout{.reason = reason, .text = "not shown"});
        EXPECT_EQ(heard, reason);
        Pilot::Expect(Format("MsgWindow/~\"{0}\"", text));
        Pilot::ExpectGone("~\"not shown\"");
        // The handler refers to this round's local, so it is removed before the round ends. The
        // connection is made anew because the kick-out closed it.
        Player().OnKickOut.Clear();
        Stage::Connect();
    }
}

}  // namespace
}  // namespace r47
