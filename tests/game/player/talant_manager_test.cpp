/*
 * Checks the talent rules and data without a window. The fixture enters a game with a sample lord,
 * the tests push talent, VIP or full page messages, and the manager is then asked for levels,
 * points, open pages and the reasons that bar a next level. Further tests cover previews, requests
 * answered by the sandbox server, and how a save is encoded and an entry text is split.
 */
#include "game/player/talant_manager.h"

#include "game/common/player/player_manager.h"
#include "net/codec.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

using enum TalantManager::TalentActiveState;

TalantManager& Talents() { return Manager<TalantManager>(); }

struct TalentPushes : GameTest {
    // The sample lord is at level 22 and VIP 4, and has learnt 101 to 3, 102 to 2 and 301 to 2 on
    // page 1, which is in use with 12 points.
    TalentPushes() { Enter<PlayerManager, TalantManager>(); }

    // A talent that the page does not hold reads as level 0, so this can be asked before anything
    // was learnt.
    static int LevelOf(int talentId, int groupId = 1) {
        return Talents().GetTalentDataById(groupId, talentId)->level;
    }
    // Only builds the message, so that the same one can be pushed as from the server or handed to
    // a preview.
    static Ref<wire::SC_TalentData> Learnt(int talentId, int level, int points, int groupId = 1) {
        return Share(wire::SC_TalentData{
            .talentData = Share(wire::TalentData{.talentId = talentId, .level = level}),
            .groupId = groupId,
            .talentPoint = points});
    }
};

TEST_F(TalentPushes, TheStaticDataDescribesLevelZeroByTheFirstLevel) {
    const TalentStaticData& talent = Talents().TalentStaticData[101];
    // Level 0 borrows the first level's effect, so that an unlearnt talent can be described, but
    // it keeps its own level and adds no power.
    EXPECT_EQ(talent.TalentLevelDefines[0]->additiveid, talent.TalentLevelDefines[1]->additiveid);
    EXPECT_EQ(talent.TalentLevelDefines[0]->level, 0);
    EXPECT_EQ(talent.TalentLevelDefines[0]->totalPower, 0);
}

TEST_F(TalentPushes, TheNextLevelIsBarredByTheMaximumTheLordAndThePrerequisites) {
    struct Case {
        int talentId;
        List<TalantManager::TalentActiveState> states;
    };
    // 103 needs 101 and 102 at 3; 105 is at its maximum once learnt, and needs lord level 25;
    // 204 needs either 202 or 203 at 3.
    const Case before[] = {{101, {Active}}, {103, {PreCondition}}, {204, {PreCondition}}};
    for (const Case& c : before) {
        EXPECT_EQ(Talents().GetIsActive(1, c.talentId), c.states) << c.talentId;
    }
    // Each push meets one open condition: 102 joins 101 at level 3 for talent 103, 104 opens the
    // way to 105, and 203 alone is enough for 204.
    Push(*Learnt(102, 3, 11));
    Push(*Learnt(104, 1, 10));
    Push(*Learnt(203, 3, 9));
    // Active can stand beside a bar: 105 has its prerequisite, but the lord is at 22 and not 25. A
    // caller must therefore look at the whole list, whose order is compared here too.
    const Case after[] = {{103, {Active}},
                          {105, {PlayerLevel, Active}},
                          {204, {Active}},
                          {101, {Active}},
                          {202, {PreCondition}}};
    for (const Case& c : after) {
        EXPECT_EQ(Talents().GetIsActive(1, c.talentId), c.states) << c.talentId;
    }
    Push(*Learnt(105, 1, 8));
    EXPECT_EQ(Talents().GetIsActive(1, 105), (List<TalantManager::TalentActiveState>{
                                                 MaxLevel, Active, PreCondition, PlayerLevel}));
}

TEST_F(TalentPushes, PagesOpenByTheLordsLevelAndVipLevel) {
    EXPECT_EQ(Talents().GetActiveGroups(), (List<int>{1, 2}));
    // Page 3 needs both conditions. At first VIP 4 is enough but level 22 is not; now level 30 is
    // enough but VIP 0 is not.
    Push(wire::SC_VipInfo{.vipInfo = Share(wire::VipInfo{.level = 0})});
    Manager<PlayerManager>().mPlayerData()->playerLevel = 30;
    EXPECT_EQ(Talents().GetActiveGroups(), (List<int>{1, 2}));
    Push(wire::SC_VipInfo{.vipInfo = Share(wire::VipInfo{.level = 3})});
    EXPECT_EQ(Talents().GetActiveGroups(), (List<int>{1, 2, 3}));
}

TEST_F(TalentPushes, APushForAPageOrTalentThatIsMissing) {
    TestLog::ExpectError("正在刷新玩家未拥有的天赋页的天赋");
    // The lord has no page 7, so the push is logged as an error and must not create the page.
    Push(*Learnt(101, 5, 0, 7));
    EXPECT_FALSE(Talents().IsTalentGroupExist(7));

    // A talent the page lacks is taken, and the points are the server's, not one fewer.
    Push(*Learnt(201, 1, 4));
    EXPECT_EQ(LevelOf(201), 1);
    EXPECT_EQ(Talents().GeTalentDatasByGroupId(1)->Point, 4);
    EXPECT_EQ(LevelOf(999), 0);
}

TEST_F(TalentPushes, LeavingAPreviewKeepsWhatTheServerSentMeanwhile) {
    // The copy has to be deep and taken before the preview, or the previewed level would show up
    // in the original as well.
    Talents().AllDataOrigin = Talents().DeepCloneAllData();
    Talents().PreviewOneInfo(Learnt(101, 4, 11));
    // A push during a preview goes into both sets: 302 is still there after the original is put
    // back, while the previewed level of 101 is gone.
    Push(*Learnt(302, 1, 11));
    EXPECT_EQ(LevelOf(101), 4);

    Talents().AllData = Talents().AllDataOrigin;
    EXPECT_EQ(LevelOf(101), 3);
    EXPECT_EQ(LevelOf(302), 1);

    // A full push replaces both, and drops the pages that it does not name.
    Talents().PreviewOneInfo(Learnt(101, 4, 10));
    Push(wire::SC_TalentsInfo{.group = {Share(wire::TalentGroupData{.groupId = 2, .use = 1})}});
    Talents().AllData = Talents().AllDataOrigin;
    EXPECT_FALSE(Talents().IsTalentGroupExist(1));
    EXPECT_EQ(Talents().GeTalentDatasByGroupId(2)->InUse, 1);
}

TEST_F(TalentPushes, TheRequestsAreRefusedOrTakenByTheServer) {
    EXPECT_FALSE(Pilot::Await(Talents().ToggleGroup(9)));
    EXPECT_TRUE(Pilot::Await(Talents().ToggleGroup(2)));
    Settle();
    EXPECT_EQ(Talents().GeTalentDatasByGroupId(2)->InUse, 1);
    EXPECT_EQ(Talents().GeTalentDatasByGroupId(1)->InUse, 0);
    EXPECT_TRUE(Pilot::Await(Talents().ResetTanlent(1)));
    Settle();
    EXPECT_EQ(LevelOf(101), 0);
    // The reset gives back one point for each level: the 12 left plus 3, 2 and 2 make 19. The page
    // need not be in use for this.
    EXPECT_EQ(Talents().GeTalentDatasByGroupId(1)->Point, 19);
}

TEST(TalentWire, ASaveListsEveryLevelInTheOrderLearnt) {
    // A talent is listed once for each level learnt, so 101 appears twice. It fits in one byte,
    // while 205 is above 127 and takes two, which makes the list four bytes long.
    EXPECT_EQ(Encode(wire::CS_LearnMoreTalent{.groupId = 2, .talentId = {101, 101, 205}}),
              std::string("\x08\x02\x12\x04\x65\x65\xcd\x01", 8));
    // An entry needs a number on both sides of the colon, or it gives no pair at all. A third
    // part, as in 101:3:9, is ignored.
    for (const char* entry : {"7:", ":3", "", "x:2"}) {
        EXPECT_FALSE(TalantManager::GetSpitedTuple(entry)) << entry;
    }
    EXPECT_EQ(TalantManager::GetSpitedTuple("101:3:9"), std::pair(101, 3));
}

}  // namespace
}  // namespace r47
