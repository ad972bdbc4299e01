/*
 * Tests the friend windows: conversations and relations, requests and searches, gifts, the
 * intimacy table, the chooser and the layout of the private chat. Each test opens the window it
 * needs, calls the handlers that its buttons would call, and reads both the nodes and the messages
 * gathered by Sent. Those messages add up over a test, so a later count includes the earlier ones.
 * The server's answers arrive while the Pilot waits, which is why most checks of lists and texts
 * follow a wait. Handlers that are awaited run to their end; those called twice without awaiting
 * test the guard against a second tap.
 */
#include "app/language_manager.h"
#include "engine/canvas/label.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "game/chat/friends/windows/friend_add_window.h"
#include "game/chat/friends/windows/friend_chat.h"
#include "game/chat/friends/windows/friend_choose_window.h"
#include "game/chat/friends/windows/friend_gift_window.h"
#include "game/chat/friends/windows/friend_main_window.h"
#include "game/chat/windows/chat_content_size_fitter.h"
#include "game/common/chat/friend_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "net/server_connector.h"
#include "tests/game/chat/shown_tips.h"
#include "tests/support/game/game_test.h"
#include "texts/chat.h"
#include "ui/framework/tips_item_msg.h"
#include "ui/framework/tips_msg.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using enum wire::FriendType;

FriendManager& Friends() { return Manager<FriendManager>(); }

// Reads the node's own switch, not whether its parents are on. As a plain function it can also be
// handed to Select, which turns a list of buttons into a list of bools.
bool Shown(const Handle<Node>& node) { return node->ActiveSelf(); }

struct FriendScreens : GameTest {
    FriendScreens() { Enter<PlayerManager, ItemManager, FriendManager>(); }

    // InitData chooses the relation to expand, and FtNull expands none. The wait gives the friend
    // list and the first conversation time to arrive, so callers can read currentFriend straight
    // away.
    static Handle<FriendMainWindow> OpenMain(wire::FriendType type) {
        const auto window = UIManager::Instance().OpenWindow<FriendMainWindow>(PopUp);
        window->InitData(type);
        Pilot::Wait(1);
        return window;
    }
};

// Opening the window on a friend counts as reading him: his four lines are shown, one read message
// goes to the server, and the unread count held by FriendManager drops to 0.
TEST_F(FriendScreens, TheCityOpensOnTheUnreadFriendAndReadingHimClearsHisCount) {
    EXPECT_TRUE(Friends().red_MainBtn());
    ASSERT_EQ(Friends().redType(), FtNormal) << "Zhao Zilong's first relation";
    const Handle<FriendMainWindow> window = OpenMain(Friends().redType());
    ASSERT_TRUE(window->currentFriend);
    EXPECT_EQ(window->currentFriend->base->name, "Zhao Zilong");
    EXPECT_EQ(window->tData.text_Title->Text(), Localized(Texts::FriendChatTitle, "Zhao Zilong"));
    EXPECT_EQ(window->tData.chatContent->Shown().Count(), 4);
    EXPECT_EQ(Sent<wire::CS_FriendChatRead>().Count(), 1);
    EXPECT_EQ(Friends().GetFriendDataById(9102)->newmsg, 0);
    // The title of the expanded relation counts its online players.
    EXPECT_EQ(window->tData.treeItem[0]->text_name->Text(),
              Format("<color=#FF983D>{0}</color> 2<color=#c6c6c6>/3</color>",
                     Localized(Texts::FriendTitleFriends)));
}

// Starts with no relation expanded, because tapping the title that is already open folds it. Each
// tap in the loop is on a new title and so opens one.
TEST_F(FriendScreens, EachRelationShowsItsOwnActions) {
    const Handle<FriendMainWindow> window = OpenMain(FtNull);
    const FriendMainWindow::TransformData& t = window->tData;
    const List<Handle<Node>> buttons = {t.btn_look,         t.btn_addFriend,  t.btn_addBack,
                                        t.btn_deleteFriend, t.btn_deleteChat, t.btn_deleteBack,
                                        t.btn_deleteEnemy};
    // The bools follow the order of the buttons above: look, add friend, add to the black list,
    // then the four deletes for friend, chat, black list and enemy. Each relation shows exactly
    // one of the deletes, its own.
    for (const auto& [type, shown] : List<std::pair<wire::FriendType, List<bool>>>{
             {FtNormal, {true, false, true, true, false, false, false}},
             {FtBlack, {true, true, false, false, false, true, false}},
             {FtEnemy, {true, true, true, false, false, false, true}},
             {FtNear, {true, false, false, false, true, false, false}}}) {
        window->OnTreeClicked(type);
        Pilot::Wait(1);
        ASSERT_TRUE(window->currentFriend) << static_cast<int>(type);
        EXPECT_EQ(buttons.Select(Shown), shown) << static_cast<int>(type);
        // The list is one node that moves among the titles. With the tapped title at index 2, the
        // titles before it keep places 0 and 1, and the list must stand at 3.
        const int title = window->tData.treeItem.FindIndex(
            [type](const Handle<FriendTitleItem>& item) { return item->friendType == type; });
        EXPECT_EQ(window->tData.friendListview->node()->SiblingIndex(), title + 1)
            << "right under its title";
    }
    // The expanded title again folds the tree and empties the conversation side.
    window->OnTreeClicked(FtNear);
    Pilot::Wait(1);
    EXPECT_FALSE(window->currentFriend);
    EXPECT_FALSE(Shown(window->tData.friendListview->node()));
    EXPECT_TRUE(Shown(window->tData.chatTips));
    EXPECT_EQ(buttons.Select(Shown), (List<bool>{false, false, false, false, false, false, false}));
}

// Two friends are chosen in a row, and the answer for the first comes after the second is already
// open. The late answer must change neither the title nor the lines.
TEST_F(FriendScreens, AConversationThatComesLateDoesNotReplaceTheFriendChosenSince) {
    const Handle<FriendMainWindow> window = OpenMain(FtNormal);
    const Ref<wire::FriendData> huang = Friends().GetFriendDataById(9104);
    const Ref<wire::FriendData> zhao = Friends().GetFriendDataById(9102);
    // Huang's conversation is not held: its fetch waits for the server.
    window->OnItemClicked(huang);
    window->OnItemClicked(zhao);
    Pilot::Wait(1);
    EXPECT_EQ(window->currentFriend, zhao);
    EXPECT_EQ(window->tData.text_Title->Text(), Localized(Texts::FriendChatTitle, "Zhao Zilong"));
    EXPECT_EQ(window->tData.chatContent->Shown().Count(), Friends().chatDic[9102].Count());
    // The line must also go to the friend on screen. If the late answer had moved the window's
    // target back, the words meant for Zhao would reach Huang.
    window->tData.chatInput->SetText("to you");
    Pilot::Await(window->OnClick_Send());
    ASSERT_EQ(Sent<wire::CS_FriendChat>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_FriendChat>()[0]->playerId, 9102);
}

// Spaces alone count as nothing to send and bring a tip. Spaces around words are kept, both in the
// message sent and in the line that comes back.
TEST_F(FriendScreens, ALineIsSentOnceAsTypedAndABlankOneNotAtAll) {
    const Handle<FriendMainWindow> window = OpenMain(FtNormal);
    window->tData.chatInput->SetText("   ");
    Pilot::Await(window->OnClick_Send());
    EXPECT_TRUE(Sent<wire::CS_FriendChat>().IsEmpty());
    Pilot::Wait(0.1F);
    EXPECT_TRUE(ShownTips().Contains(Localized(Texts::ChatNothingToSend)));
    window->tData.chatInput->SetText(" hold the ford ");
    // The second call comes before the first has finished, so only one message may leave. The
    // input is empty by the end of the wait.
    window->OnClick_Send();
    window->OnClick_Send();
    Pilot::Wait(1);
    const List<Ref<wire::CS_FriendChat>> sent = Sent<wire::CS_FriendChat>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->msg, " hold the ford ");
    EXPECT_EQ(sent[0]->chatType, wire::FriendChatType::FctNormal);
    EXPECT_FALSE(sent[0]->link);
    EXPECT_EQ(window->tData.chatInput->Text(), "");
    EXPECT_EQ(window->tData.chatContent->Shown().Last()->msg, " hold the ford ")
        << "the server's echo";
}

// Removing an enemy sends its message at once. Removing from the black list opens a question
// first, and only the Confirm button sends it.
TEST_F(FriendScreens, RemovingFromTheBlackListAsksFirstAndTheOthersGoAtOnce) {
    const Handle<FriendMainWindow> window = OpenMain(FtEnemy);
    window->OnClick_Delete();
    Pilot::Wait(1);
    ASSERT_EQ(Sent<wire::CS_FriendDelete>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_FriendDelete>()[0]->type, FtEnemy);
    EXPECT_TRUE(Friends().GetFriendDataByType(FtEnemy).IsEmpty()) << "the server's push";

    window->OnTreeClicked(FtBlack);
    Pilot::Wait(1);
    window->OnClick_Delete();
    Pilot::Wait(1);
    // Still the one message from the enemy's removal; the second is added after the tap on
    // Confirm.
    EXPECT_EQ(Sent<wire::CS_FriendDelete>().Count(), 1) << "nothing before the answer";
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::Wait(1);
    ASSERT_EQ(Sent<wire::CS_FriendDelete>().Count(), 2);
    EXPECT_EQ(Sent<wire::CS_FriendDelete>()[1]->type, FtBlack);
}

// The label has room for two digits: 99 is written out and 100 becomes "99+". A count of 0 hides
// the mark altogether.
TEST_F(FriendScreens, AnUnreadCountShowsUpToNinetyNine) {
    const Handle<FriendMainWindow> window = OpenMain(FtNormal);
    const Handle<FriendItem> row =
        window->tData.friendListview->node()->GetComponentInChildren<FriendItem>();
    ASSERT_TRUE(row);
    for (const auto& [count, text] : List<std::pair<int, std::string>>{{100, "99+"}, {99, "99"}}) {
        // The count is changed in the row's data directly, so the mark has to be refreshed by hand
        // afterwards.
        row->itemData->newmsg = count;
        row->UpdateRedPoint();
        EXPECT_TRUE(Shown(row->img_red));
        EXPECT_EQ(row->text_red->Text(), text);
    }
    row->itemData->newmsg = 0;
    row->UpdateRedPoint();
    EXPECT_FALSE(Shown(row->img_red));
}

TEST_F(FriendScreens, RequestsAreAcceptedAndSearchesOfNothingOrOneselfAskNothing) {
    const auto window = UIManager::Instance().OpenWindow<FriendAddWindow>(PopUp);
    // Panel 1 searches, 2 lists suggestions and 3 holds the requests. The window opens on the
    // requests when some are waiting, and the check below that their panel is shown also proves
    // that the red mark was set.
    window->ShowUI(Friends().red_AddFriend() ? 3 : 2);
    Pilot::Wait(1);
    ASSERT_TRUE(Shown(window->tData.panel_apply->node()));
    EXPECT_EQ(window->tData.panel_apply->applyList.Count(), 2);
    // All requests are answered in one message that carries both ids, not in one message each.
    // With the list empty, a second call sends nothing.
    Pilot::Await(window->tData.panel_apply->OnAllAccept());
    Pilot::Wait(1);
    ASSERT_EQ(Sent<wire::CS_FriendDealApply>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_FriendDealApply>()[0]->playerId.Count(), 2);
    EXPECT_TRUE(window->tData.panel_apply->applyList.IsEmpty());
    EXPECT_TRUE(Shown(window->tData.panel_apply->tips));
    Pilot::Await(window->tData.panel_apply->OnAllAccept());
    EXPECT_EQ(Sent<wire::CS_FriendDealApply>().Count(), 1) << "nobody left to answer";

    window->ShowUI(1);
    Pilot::Wait(1);
    const Handle<FriendAddPanel_Find> find = window->tData.panel_find;
    ASSERT_TRUE(Shown(find->node()));
    // An empty name and the player's own name are both turned down before anything is sent, so no
    // search message exists until a real name is typed.
    for (const std::string& name :
         List<std::string>{"", Manager<PlayerManager>().mPlayerData()->name}) {
        find->input_search->SetText(name);
        Pilot::Await(find->OnSearch());
    }
    EXPECT_TRUE(Sent<wire::CS_SearchFriend>().IsEmpty());
    find->input_search->SetText("Gan Xingba");
    Pilot::Await(find->OnSearch());
    EXPECT_EQ(find->listview->Count(), 1);
    EXPECT_FALSE(Shown(find->tips));
}

TEST_F(FriendScreens, AskingAllSuggestedKeepsThemListedAsAsked) {
    const auto window = UIManager::Instance().OpenWindow<FriendAddWindow>(PopUp);
    window->ShowUI(2);
    Pilot::Wait(1);
    const Handle<FriendAddPanel_Add> add = window->tData.panel_add;
    ASSERT_TRUE(Shown(add->node()));
    ASSERT_TRUE(add->listdata);
    // Noted before anyone is asked, since the last check needs the number of suggestions there
    // were at the start.
    const int suggested = add->listdata->Count();
    Pilot::Await(add->OnOnekeyAdd());
    Pilot::Wait(0.1F);
    ASSERT_EQ(Sent<wire::CS_FriendApply>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_FriendApply>()[0]->playerId.Count(), suggested);
    // Asking everybody keeps the rows in place and only swaps the add button for the text that
    // says they were asked.
    EXPECT_EQ(add->listview->Count(), suggested);
    for (const Handle<FriendAddItem>& row :
         add->listview->node()->GetComponentsInChildren<FriendAddItem>()) {
        EXPECT_FALSE(Shown(row->btn_add));
        EXPECT_TRUE(Shown(row->text_yishenqing));
    }
    // One asked alone leaves the list.
    const Handle<FriendAddItem> first =
        add->listview->node()->GetComponentInChildren<FriendAddItem>();
    // Asking through a single row takes that player out of the list: with 5 suggested, 4 are left.
    Pilot::Await(first->OnAdd());
    EXPECT_EQ(add->listdata->Count(), suggested - 1);
}

TEST_F(FriendScreens, OnlyGiftsStillClaimableAreClaimed) {
    // Gift times are compared with the server's clock in milliseconds, so 1000 more than now is
    // one second ahead. The wait of 1.5 seconds further down then passes it.
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    // Huang's gift runs out in a second, Zhao's in an hour.
    Friends().GetFriendDataById(9104)->giftInfo[0]->time = now + 1000;
    const auto window = UIManager::Instance().OpenWindow<FriendGiftWindow>(PopUp);
    window->InitUI(Share(wire::SC_GetFriendDayPanel{.todayGet = 3, .todayMax = 50}), 1);
    Pilot::Wait(0.1F);
    ASSERT_TRUE(window->listData);
    ASSERT_EQ(window->listData->Count(), 2);
    EXPECT_EQ(window->tData.text_tips->Text(), Localized(Texts::FriendGiftsToday, 3, 50));
    EXPECT_TRUE(Shown(window->tData.btn_kuizeng));
    // Kept so that the list can be put back later with the expired gift still in it. The claim of
    // all gifts then has to leave that gift out by itself.
    const auto gifts = *window->listData;
    Pilot::Wait(1.5F);
    // The row of the expired one asks nothing.
    const Handle<FriendGiftItem> expired =
        window->tData.listsview->node()->GetComponentsInChildren<FriendGiftItem>().Find(
            [](const Handle<FriendGiftItem>& row) {
                return row->getData && row->getData->PlayerId == 9104;
            });
    // The row may already be gone once its gift has expired. If it is still there, tapping it must
    // send nothing.
    if (expired) {
        Pilot::Await(expired->OnGetGift());
        EXPECT_TRUE(Sent<wire::CS_FriendGetGift>().IsEmpty());
    }
    window->listData = gifts;
    Pilot::Await(window->OneKeyShouqu());
    const List<Ref<wire::CS_FriendGetGift>> sent = Sent<wire::CS_FriendGetGift>();
    ASSERT_EQ(sent.Count(), 1);
    ASSERT_EQ(sent[0]->gift.Count(), 1) << "the expired gift stays out of the claim";
    EXPECT_EQ(sent[0]->gift[0]->playerId, 9102);

    // Switching to the other side of the window drops the list of gifts to claim and hides the
    // button.
    window->tData.toggle_kuizeng->SetOn(true);
    EXPECT_FALSE(Shown(window->tData.btn_kuizeng));
    EXPECT_FALSE(window->listData);
}

// Both tasks of a pair are started before either is awaited, so the second begins while the first
// still waits for the server. Awaiting them one after the other would not test the guard.
TEST_F(FriendScreens, AGiftOrAllGiftsTappedTwiceAreClaimedOnce) {
    const auto window = UIManager::Instance().OpenWindow<FriendGiftWindow>(PopUp);
    window->InitUI(Share(wire::SC_GetFriendDayPanel{.todayGet = 3, .todayMax = 50}), 1);
    Pilot::Wait(0.1F);
    const Handle<FriendGiftItem> row =
        window->tData.listsview->node()->GetComponentsInChildren<FriendGiftItem>().Find(
            [](const Handle<FriendGiftItem>& item) { return item->getData != nullptr; });
    ASSERT_TRUE(row);
    const Task<> once = row->OnGetGift();
    const Task<> twice = row->OnGetGift();
    Pilot::Await(once);
    Pilot::Await(twice);
    EXPECT_EQ(Sent<wire::CS_FriendGetGift>().Count(), 1);

    Pilot::Wait(0.1F);
    // One gift must be left after the single claim, or claiming all would have nothing to send and
    // the count below would prove nothing.
    ASSERT_TRUE(window->listData && !window->listData->IsEmpty());
    const Task<> first = window->OneKeyShouqu();
    const Task<> second = window->OneKeyShouqu();
    Pilot::Await(first);
    Pilot::Await(second);
    // Two in all: one for the single gift and one for the rest.
    EXPECT_EQ(Sent<wire::CS_FriendGetGift>().Count(), 2);
}

// An intimacy of 100 is the very start of the second level, so this also checks that a level
// includes its lower bound: row 1 is marked in green and row 0 stays white.
TEST_F(FriendScreens, TheIntimacyLevelsReadTheirRangesAndMarkTheOneHeld) {
    const auto window = UIManager::Instance().OpenWindow<FriendGiftDescWindow>(PopUp);
    window->ShowUI(100);
    Pilot::Wait(0.1F);
    ASSERT_EQ(window->giftList.Count(), 4);
    const List<Handle<FriendGiftDescItem>> rows =
        window->list->node()->GetComponentsInChildren<FriendGiftDescItem>();
    ASSERT_EQ(rows.Count(), 4);
    const std::string range = Localized(Texts::FriendLoveRange);
    // Each range ends one below the start of the next level: starts of 0, 100, 500 and 2000 give
    // 99, 499 and 1999 as ends. The last level has no end and gets a plus sign.
    EXPECT_EQ(
        rows.Select([](const Handle<FriendGiftDescItem>& row) { return row->text_gift->Text(); }),
        (List<std::string>{range + "0~99", range + "100~499", range + "500~1999",
                           range + "2000+"}));
    // The bonus is a whole number, so 250 divided by 100 shows as 2.
    EXPECT_EQ(rows[1]->text_buff->Text(), Localized(Texts::FriendLoveBonus, 2)) << "250 / 100";
    EXPECT_EQ(rows[1]->text_title->color(), Color::FromBytes(0x33, 0xFF, 0x33));
    EXPECT_EQ(rows[0]->text_title->color(), Color::FromBytes(0xFF, 0xFF, 0xFF));
}

TEST_F(FriendScreens, TheChooserTopsThePicksUpToTheMostFromTheTop) {
    // Adds an online friend with an intimacy of 500, so that two can be chosen and their order is
    // known: 9108 stands above 9102.
    Push(wire::SC_FriendInfoOne{
        .friend_ = Share(wire::FriendData{.base = Share(wire::FriendDataBase{
                                              .playerId = 9108, .name = "Gan Xingba", .online = 1}),
                                          .type = {1},
                                          .love = 500})});
    List<std::int64_t> chosen;
    const auto window = UIManager::Instance().OpenWindow<FriendChooseWindow>(PopUp);
    // At most 2 may be chosen, and 9104 is left out of the list. The callback receives the ids
    // when the invitation is made.
    window->ShowUI(Texts::FriendInviteTitle, 2, {9104},
                   Unowned([&](List<std::int64_t> ids) { chosen = ids; }));
    Pilot::Wait(0.1F);
    EXPECT_EQ(
        window->listData.Select([](const Ref<wire::FriendData>& f) { return f->base->playerId; }),
        (List<std::int64_t>{9108, 9102}))
        << "online, closest first, Huang left out";
    const List<Handle<FriendChooseItem>> cells =
        window->tData.listview->node()->Parent()->GetComponentsInChildren<FriendChooseItem>();
    ASSERT_GE(cells.Count(), 2);
    // Picks the second row, 9102, by hand. Inviting all then fills the one free place from the top
    // of the list with 9108, and the pick made by hand stays first in the result.
    cells[1]->OnItemClick();
    EXPECT_EQ(window->tData.text_tips->Text(), Localized(Texts::FriendChosen, 1, 2));
    window->OnAllInvite();
    EXPECT_EQ(chosen, (List<std::int64_t>{9102, 9108}));
}

// Picks are taken up to the most, that one included; one more is refused with a word and left
// unpicked.
// A gift whose time is up this very moment is no longer claimed: a word, and nothing is sent.
TEST_F(FriendScreens, AGiftRunsOutAtItsVeryTime) {
    const auto window = UIManager::Instance().OpenWindow<FriendGiftWindow>(PopUp);
    window->InitUI(Share(wire::SC_GetFriendDayPanel{.todayGet = 3, .todayMax = 50}), 1);
    Pilot::Wait(0.1F);
    const Handle<FriendGiftItem> row =
        window->tData.listsview->node()->GetComponentsInChildren<FriendGiftItem>().Find(
            [](const Handle<FriendGiftItem>& each) { return static_cast<bool>(each->getData); });
    ASSERT_TRUE(row);
    // The end is set to the present moment. By the time the claim compares, the clock shows that
    // time or a later one, and either must count as expired.
    row->getData->GiftInfo->time = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    Pilot::Await(row->OnGetGift());
    Pilot::Expect(Format("\"{0}\"", Localized(Texts::FriendGiftExpired)));
    EXPECT_TRUE(Sent<wire::CS_FriendGetGift>().IsEmpty());
}

// A claimed free gift shows the free gift's reward, 10 friendship; a gift of any other kind the
// gold gift's, 30.
TEST_F(FriendScreens, AClaimedGiftShowsTheFreeRewardForKindOneAndTheGoldOneForAnyOther) {
    const auto window = UIManager::Instance().OpenWindow<FriendGiftWindow>(PopUp);
    window->InitUI(Share(wire::SC_GetFriendDayPanel{.todayGet = 3, .todayMax = 50}), 1);
    Pilot::Wait(0.1F);
    // Claims the gift of one friend after giving it the wanted kind, and returns the numbers on
    // the reward tips that are visible at that moment. It returns a value, so a missing row is
    // reported with EXPECT and answered with an empty list.
    const auto claim = [&](std::int64_t from, int kind) {
        const Handle<FriendGiftItem> row =
            window->tData.listsview->node()->GetComponentsInChildren<FriendGiftItem>().Find(
                [&](const Handle<FriendGiftItem>& each) {
                    return each->getData && each->getData->PlayerId == from;
                });
        EXPECT_TRUE(row) << from;
        if (!row) {
            return List<std::string>{};
        }
        row->getData->GiftInfo->type = kind;
        Pilot::Await(row->OnGetGift());
        // One step lets the tips appear. They have to be read now, before they fade.
        Pilot::Step();
        List<std::string> counts;
        for (const Handle<TipsItem>& tip :
             UICanvasRoot::Instance()->tipsItemMsg->node()->GetComponentsInChildren<TipsItem>()) {
            // Tips that are not visible may still hold a number from earlier, so only those that
            // are really on screen are counted.
            if (tip->node()->ActiveInHierarchy()) {
                counts.Add(Trim(tip->num->Text()));
            }
        }
        // Lets the tips go before the next claim, or the 10 of the first gift would be read again
        // beside the 30 of the second.
        Pilot::Wait(3);
        return counts;
    };
    EXPECT_EQ(claim(9102, 1), List<std::string>{"10"});
    EXPECT_EQ(claim(9104, 3), List<std::string>{"30"});
}

// With a most of 1, the first pick is taken and fills the count. The second is refused with a tip
// and changes neither the mark on its cell, nor the text, nor the list of picks.
TEST_F(FriendScreens, TheChooserTakesPicksUpToTheMostAndNoMore) {
    Push(wire::SC_FriendInfoOne{
        .friend_ = Share(wire::FriendData{.base = Share(wire::FriendDataBase{
                                              .playerId = 9108, .name = "Gan Xingba", .online = 1}),
                                          .type = {1},
                                          .love = 500})});
    const auto window = UIManager::Instance().OpenWindow<FriendChooseWindow>(PopUp);
    window->ShowUI(Texts::FriendInviteTitle, 1, {9104}, Unowned([](List<std::int64_t>) {}));
    Pilot::Wait(0.1F);
    const List<Handle<FriendChooseItem>> cells =
        window->tData.listview->node()->Parent()->GetComponentsInChildren<FriendChooseItem>();
    ASSERT_GE(cells.Count(), 2);
    cells[0]->OnItemClick();
    EXPECT_TRUE(cells[0]->selected());
    EXPECT_EQ(window->tData.text_tips->Text(), "Chosen: 1/1");
    cells[1]->OnItemClick();
    Pilot::Expect(R"("No more friends can be chosen.")");
    EXPECT_FALSE(cells[1]->selected());
    EXPECT_EQ(window->tData.text_tips->Text(), "Chosen: 1/1");
    EXPECT_EQ(window->selectItems.Count(), 1);
}

TEST_F(FriendScreens, ThePrivateChatStacksItsRowsFromTheTopAndDatesAPauseOfTenMinutes) {
    const Handle<ChatContentSizeFitter> fitter =
        Build("<Node class=\"ChatContentSizeFitter\" top=\"10\" bottom=\"10\" size=\"300 0\"/>")
            ->GetComponent<ChatContentSizeFitter>();
    for (const int height : {40, 60, 20}) {
        fitter->AddChild(Build(Format("<Node size=\"300 {0}\"/>", height)));
    }
    // The heights add up to 120, and the margins of 10 above and below make 140. Nothing is added
    // between the rows.
    EXPECT_EQ(fitter->mHeight(), 140);
    // Positions are those of the rows' centres, measured from the middle of the 140. The top edge
    // is at 70, so the first centre is at 70 - 10 - 20 = 40, the second at 70 - 10 - 40 - 30 = -10
    // and the third at 70 - 10 - 100 - 10 = -50.
    EXPECT_EQ(fitter->Children().Select(
                  [](const Handle<Node>& child) { return child->AnchoredPosition().y; }),
              (List<float>{40, -10, -50}));

    const Handle<FriendMainWindow> window = OpenMain(FtNormal);
    const Handle<FriendChat> chat = window->tData.chatContent;
    const std::int64_t start = 1'700'000'000'000;
    const auto at = [&](std::int64_t after) {
        return Share(wire::FriendChatData{.sender = 9102, .msg = "m", .time = start + after});
    };
    // Collects, row by row, whether the time is shown above the line.
    const auto dated = [&] {
        List<bool> shown;
        for (const Handle<FriendChatItem>& row :
             chat->node()->GetComponentsInChildren<FriendChatItem>()) {
            shown.Add(row->showTime);
        }
        return shown;
    };
    // The first line is dated. The second comes exactly 600000 ms later and is not, as the pause
    // has to be longer than ten minutes; the third, 600001 ms after the second, is.
    chat->SetChatList({at(0), at(600'000), at(600'001 + 600'000)});
    EXPECT_EQ(dated(), (List<bool>{true, false, true}));
    const int minute = 60'000;
    // The pause is measured from the last dated line, not from the line before. The line at 18
    // minutes is only 9 after its neighbour but 18 after the dated one at 0, so it is dated; the
    // one at 21 is 3 after that and is not.
    chat->SetChatList({at(0), at(9 * minute), at(18 * minute), at(21 * minute)});
    EXPECT_EQ(dated(), (List<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace r47
