/*
 * Checks the client's copy of the lord's relations: friends, applications, conversations and
 * gifts. A full list replaces the records, single pushes change one at a time, and chat notices
 * raise a record's unread count. The badges are worked out from those same records, so pushing
 * another list is enough to change them. The later tests cover requests that must not be sent and
 * a second lord who starts with no relations.
 */
#include "game/common/chat/friend_manager.h"

#include "game/common/player/player_manager.h"
#include "net/server_connector.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

using enum wire::FriendType;

FriendManager& Friends() { return Manager<FriendManager>(); }

std::int64_t Me() { return Manager<PlayerManager>().mPlayerData()->id; }

// A record may hold several relation numbers at once; 1 is the normal friend and 4 an open
// application. An empty list means no relation, which in a single push removes the record.
Ref<wire::FriendData> Record(std::int64_t id, List<int> types, int online = 1, int newmsg = 0) {
    return Share(
        wire::FriendData{.base = Share(wire::FriendDataBase{
                             .playerId = id, .name = std::to_string(id), .online = online}),
                         .type = std::move(types),
                         .newmsg = newmsg});
}

List<std::int64_t> Ids(const List<Ref<wire::FriendData>>& records) {
    return records.Select([](const Ref<wire::FriendData>& data) { return data->base->playerId; });
}

// The counters are attached after entering, so what the sample's own list raised on the way in is
// not counted.
struct FriendState : GameTest {
    FriendState() {
        Enter<PlayerManager, FriendManager>();
        Friends().updateList.Add(Unowned([this] { ++updates; }));
        Friends().red_NewCheck.Add(Unowned([this] { ++checks; }));
    }

    int updates = 0;
    int checks = 0;
};

TEST_F(FriendState, TheServersListIsTheMirrorAndEachPushChangesOneRecordInItsPlace) {
    EXPECT_FALSE(Friends().friendDatas.IsEmpty()) << "the sample's list came on entering";
    Push(wire::SC_FriendList{.friend_ = {Record(1, {1}), Record(2, {2}), Record(3, {1, 5}, 0)}});
    EXPECT_EQ(Ids(Friends().friendDatas), (List<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(updates, 0) << "a whole list raises nothing";

    // A known id is replaced where it stands, here turning record 2 into a friend, while the
    // unknown id 4 is appended.
    Push(wire::SC_FriendInfoOne{.friend_ = Record(2, {1})});
    EXPECT_EQ(Ids(Friends().friendDatas), (List<std::int64_t>{1, 2, 3}));
    EXPECT_TRUE(Friends().isFriend(2));
    Push(wire::SC_FriendInfoOne{.friend_ = Record(4, {4})});
    EXPECT_EQ(Ids(Friends().friendDatas), (List<std::int64_t>{1, 2, 3, 4}));
    // Without relations record 1 is removed. Id 9 was never held, so nothing changes, yet it is
    // announced like the other three pushes.
    Push(wire::SC_FriendInfoOne{.friend_ = Record(1, {})});
    Push(wire::SC_FriendInfoOne{.friend_ = Record(9, {})});
    EXPECT_EQ(Ids(Friends().friendDatas), (List<std::int64_t>{2, 3, 4}));
    EXPECT_EQ(updates, 4) << "a removal of nobody is announced all the same";
    EXPECT_EQ(checks, 4);

    // Record 3 matches although it has a second relation, while 4 is an application and is left
    // out.
    EXPECT_EQ(Ids(Friends().GetFriendDataByType(FtNormal)), (List<std::int64_t>{2, 3}));
    Push(wire::SC_FriendInfoOne{.friend_ = Record(5, {1}, 1)});
    // Record 5 was added last but is online, so it passes 3, which is offline; 2 and 5 keep their
    // order.
    EXPECT_EQ(Ids(Friends().GetFriendDataByType(FtNormal)), (List<std::int64_t>{2, 5, 3}))
        << "online first";
    // The first number counts those online and the second all of them: 2 and 5 out of 2, 5 and 3.
    EXPECT_EQ(Friends().GetFriendNumByType(FtNormal), (std::pair<int, int>{2, 3}));
    EXPECT_EQ(Friends().GetFriendNumByType(FtEnemy), (std::pair<int, int>{0, 0}));
    EXPECT_FALSE(Friends().isFriend(4));
    EXPECT_FALSE(Friends().isFriend(77));
}

TEST_F(FriendState, AMessageGoesToTheConversationOfTheOtherPartyAndCountsOnlyWhenHeSentIt) {
    Push(wire::SC_FriendList{.friend_ = {Record(7, {1}), Record(8, {1})}});
    // Fetching creates the entry in chatDic, and new lines are kept only for conversations that
    // have one; player 8 is left unfetched for contrast.
    ASSERT_TRUE(Pilot::Await(Friends().Send_CS_FriendChatInfo(7)));
    // The sample may already hold lines with player 7, so the check compares with this count and
    // not with a fixed number.
    const int before = Friends().chatDic[7].Count();
    List<std::pair<std::int64_t, std::int64_t>> raised;
    Friends().newFriendMsg.Add(
        Unowned([&](std::int64_t from, std::int64_t to) { raised.Add({from, to}); }));

    // The lord's own line is filed under the receiver, since that is the other party, and leaves
    // the unread count alone.
    Push(wire::SC_FriendNewChat{.chatData = Share(wire::FriendChatData{
                                    .sender = Me(), .receivePlayer = 7, .msg = "mine"})});
    EXPECT_EQ(Friends().chatDic[7].Count(), before + 1);
    EXPECT_EQ(Friends().GetFriendDataById(7)->newmsg, 0);
    Push(wire::SC_FriendNewChat{
        .chatData = Share(wire::FriendChatData{.sender = 7, .receivePlayer = Me(), .msg = "his"})});
    EXPECT_EQ(Friends().chatDic[7].Last()->msg, "his");
    EXPECT_EQ(Friends().GetFriendDataById(7)->newmsg, 1);
    // Not fetched: counted but not kept.
    Push(wire::SC_FriendNewChat{
        .chatData = Share(wire::FriendChatData{.sender = 8, .receivePlayer = Me()})});
    EXPECT_FALSE(Friends().chatDic.ContainsKey(8));
    EXPECT_EQ(Friends().GetFriendDataById(8)->newmsg, 1);
    // All three lines raise the event, even the one not kept, with the sender first and the
    // receiver second.
    EXPECT_EQ(raised.Count(), 3);
    EXPECT_EQ(raised[0], (std::pair<std::int64_t, std::int64_t>{Me(), 7}));

    // A conversation held is never asked for again.
    const int asked = Sent<wire::CS_FriendChatInfo>().Count();
    EXPECT_TRUE(Pilot::Await(Friends().Send_CS_FriendChatInfo(7)));
    EXPECT_EQ(Sent<wire::CS_FriendChatInfo>().Count(), asked);

    // Marking as read works without a fetched conversation, as the unread count lives on the
    // record.
    EXPECT_TRUE(Pilot::Await(Friends().Send_CS_FriendChatRead(8)));
    EXPECT_EQ(Friends().GetFriendDataById(8)->newmsg, 0);
}

TEST_F(FriendState, TheBadgesFollowUnreadMessagesApplicationsAndClaimableGifts) {
    Push(wire::SC_FriendList{.friend_ = {Record(1, {1})}});
    EXPECT_FALSE(Friends().red_MainBtn());
    EXPECT_EQ(Friends().redType(), FtNormal);

    // The unread messages light the button, and redType takes the first relation listed: {5, 1}
    // opens the near ones and not the friends.
    Push(wire::SC_FriendList{.friend_ = {Record(1, {1}), Record(2, {5, 1}, 1, 2)}});
    EXPECT_TRUE(Friends().red_MainBtn());
    EXPECT_EQ(Friends().redType(), FtNear);
    Push(wire::SC_FriendList{.friend_ = {Record(2, {}, 1, 2)}});
    EXPECT_EQ(Friends().redType(), FtNormal) << "a record without relations opens the friends";

    // An application lights the button by itself, without an unread message.
    Push(wire::SC_FriendList{.friend_ = {Record(3, {4})}});
    EXPECT_TRUE(Friends().red_AddFriend());
    EXPECT_TRUE(Friends().red_MainBtn());

    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    const Ref<wire::FriendData> giver = Record(4, {1});
    // The time is when a gift expires. At this moment the second is already past, the first has
    // one second left and the third has five, so the expected order is 3, then 1.
    giver->giftInfo = {Share(wire::FriendGiftData{.id = 1, .type = 1, .time = now + 1000}),
                       Share(wire::FriendGiftData{.id = 2, .type = 2, .time = now - 1}),
                       Share(wire::FriendGiftData{.id = 3, .type = 2, .time = now + 5000})};
    Push(wire::SC_FriendList{.friend_ = {giver}});
    EXPECT_TRUE(Friends().red_Gift());
    const auto gifts = Friends().giftDatas();
    ASSERT_EQ(gifts.Count(), 2);
    EXPECT_EQ(gifts[0]->GiftInfo->id, 3) << "the one that stays longest first";
    EXPECT_EQ(gifts[1]->PlayerId, 4);
    EXPECT_EQ(Friends().GetFriendDataById(4)->giftInfo.Count(), 2)
        << "the expired one left its record";
    // Six seconds outlast the longest gift's five, so both remaining gifts expire and leave the
    // record as well.
    Pilot::Wait(6);
    EXPECT_FALSE(Friends().red_Gift());
    EXPECT_TRUE(Friends().GetFriendDataById(4)->giftInfo.IsEmpty());
}

// An empty list of players is answered with false on the client and no message goes out. A search
// is judged by its result instead: false for a name nobody has, true for one that is found.
TEST_F(FriendState, RequestsWithoutPlayersSendNothing) {
    EXPECT_FALSE(Pilot::Await(Friends().Send_CS_FriendApply({})));
    EXPECT_FALSE(Pilot::Await(Friends().Send_CS_FriendDealApply({}, 0)));
    EXPECT_TRUE(Sent<wire::CS_FriendApply>().IsEmpty());
    EXPECT_TRUE(Sent<wire::CS_FriendDealApply>().IsEmpty());
    EXPECT_FALSE(Pilot::Await(Friends().Send_CS_SearchFriend("Nobody At All")));
    EXPECT_TRUE(Pilot::Await(Friends().Send_CS_SearchFriend("Gan Xingba")));
}

// The stand-in's relations are each lord's own: a new lord comes with no friend, conversation or
// gift of the sample lord's, and so with no badge on the friends' button.
TEST_F(FriendState, TheServerGivesANewLordNoneOfTheSampleLordsRelations) {
    // The sample lord starts with a badge, so its absence below comes from the change of lord.
    EXPECT_TRUE(Friends().red_MainBtn());
    Enter<PlayerManager, FriendManager>("new lord");
    // The list is requested explicitly and must succeed, so the empty result is the server's
    // answer and not a list that has yet to arrive.
    ASSERT_TRUE(Pilot::Await(Friends().Send_CS_FriendList()));
    EXPECT_TRUE(Friends().friendDatas.IsEmpty());
    EXPECT_FALSE(Friends().red_MainBtn());
}

}  // namespace
}  // namespace r47
