/*
 * Tests the chat window, the chat manager behind it and the small city preview as a player meets
 * them. The fixture enters the managers, opens the window and lets it settle. A test then feeds
 * server messages in through Push, or calls the window's own methods. What follows is read from
 * three places: the manager's lists and flags, the nodes on screen, and the messages gathered by
 * Sent. That gathering runs on through a whole test, so later counts include earlier sends.
 */
#include "game/chat/windows/chat_window.h"

#include "app/language_manager.h"
#include "engine/canvas/label.h"
#include "engine/widgets/input_field.h"
#include "game/chat/windows/chat_views.h"
#include "game/common/chat/chat_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "tests/game/chat/shown_tips.h"
#include "tests/support/game/game_test.h"
#include "texts/chat.h"
#include "ui/framework/tips_msg.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/emoji_text.h"

namespace r47 {
namespace {

using enum wire::ChatChanel;

ChatManager& Chat() { return Manager<ChatManager>(); }

// Builds a line that a player speaks, as the server would deliver it. The speaker's id decides on
// which side the line is drawn, and link says whether the game itself built the mark-up in it; it
// is false unless a test asks for it.
Ref<wire::ChatMsgNotice> Spoken(wire::ChatChanel chanel, std::string msg, std::int64_t playerId,
                                bool link = false) {
    return Share(wire::ChatMsgNotice{
        .chanel = chanel,
        .msg = std::move(msg),
        .link = link,
        .type = wire::SpeakerType::PlayerSpk,
        .player = Share(wire::ChatPlayer{.name = "Sun Zhongmou", .playerId = playerId})});
}

// The managers are entered before the window opens, because the window fills its lists from
// ChatManager. The wait of one second lets the window finish opening before a test reads its
// nodes.
struct ChatScreen : GameTest {
    ChatScreen() {
        Enter<PlayerManager, BuildingManager, GangManager, ChatManager>();
        window = UIManager::Instance().OpenWindow<ChatWindow>();
        Pilot::Wait(1);
    }

    int Shown(const Handle<RecyclingList>& list) const { return list->Count(); }

    Handle<ChatWindow> window;
};

// The window starts on the world channel. A guild line therefore adds no row to the world list and
// only lights the guild's flag, while a world line adds its row at once and lights nothing, its
// tab being the one already open.
TEST_F(ChatScreen, ALineOfAnotherChannelLightsItsTabAndChoosingTheTabPutsItOut) {
    ASSERT_TRUE(window);
    EXPECT_EQ(Shown(window->worldlistView), Chat().worldChatMsgList.Count());
    // Taken as the base, so that the later checks hold whatever number of world lines the session
    // began with.
    const int world = Shown(window->worldlistView);
    Push(wire::SC_ChatMsgNotice{.msg = Spoken(GangChanel, "to arms", 20417)});
    EXPECT_EQ(Shown(window->worldlistView), world);
    EXPECT_TRUE(window->flag_shili->ActiveSelf());
    EXPECT_FALSE(window->flag_world->ActiveSelf());
    Push(wire::SC_ChatMsgNotice{.msg = Spoken(WorldChanel, "hail", 20417)});
    EXPECT_EQ(Shown(window->worldlistView), world + 1);
    EXPECT_FALSE(window->flag_world->ActiveSelf());

    // Tab 2 is the guild's. Opening it has to clear the flag in the manager as well as the one on
    // screen, and to swap the world's panel for the guild's.
    window->OpenTab(2);
    EXPECT_FALSE(Chat().organizationFlag);
    EXPECT_FALSE(window->flag_shili->ActiveSelf());
    EXPECT_TRUE(window->go_shili->ActiveSelf());
    EXPECT_FALSE(window->go_World->ActiveSelf());
    window->OpenTab(3);
    EXPECT_FALSE(window->go_chatInput->ActiveSelf()) << "nobody writes on the system channel";
    EXPECT_EQ(Chat().chatChanel(), SystemChanel);
    // A call without arguments brings the window back to the world channel, and the input that the
    // system channel had hidden comes back with it.
    window->DynamicCall({});
    EXPECT_EQ(Chat().chatChanel(), WorldChanel);
    EXPECT_TRUE(window->go_chatInput->ActiveSelf());
}

// A gangId of 0 means that the player belongs to no guild. The guild's tab still opens then, but
// with the lock in place of both list and input. Going back to tab 1 must restore the input, or
// the player could not write to the world either.
TEST_F(ChatScreen, OutsideAGuildItsTabShowsTheLockAndNoInput) {
    Manager<PlayerManager>().mPlayerData()->gangId = 0;
    window->OpenTab(2);
    EXPECT_TRUE(window->go_lockShili->ActiveSelf());
    EXPECT_FALSE(window->go_chatInput->ActiveSelf());
    EXPECT_FALSE(window->shililistView->node()->ActiveSelf());
    window->OpenTab(1);
    EXPECT_TRUE(window->go_chatInput->ActiveSelf());
}

TEST_F(ChatScreen, ASendIsRefusedWithItsTipAndNothingGoesOut) {
    // The tip for a locked world names the building and the level asked, so the expected text is
    // made from the localized name of building 1001 followed by the level, 99 in the case below.
    const std::string palace = Localized(
        Manager<BuildingManager>().GetBuildingDataById(1001, false)->StaticData()->nameId);
    struct Case {
        std::string typed;
        wire::ChatChanel chanel;
        int unlock;
        std::int64_t gangId;
        std::string tip;
    };
    // Each case breaks one rule and keeps the others, so its tip can come from that rule alone.
    // The blank line has an open world and a guild, the world line lacks only the level, and the
    // guild line lacks only the guild.
    for (const Case& c : List<Case>{
             {"  ", WorldChanel, 0, 501, Localized(Texts::ChatNothingToSend)},
             {"hi", WorldChanel, 99, 501, Localized(Texts::ChatWorldLocked, palace + "99")},
             {"hi", GangChanel, 0, 0, Localized(Texts::ChatNoGuild)},
         }) {
        Chat().unlockChatBuildingLv = c.unlock;
        Manager<PlayerManager>().mPlayerData()->gangId = c.gangId;
        window->OpenChannel(c.chanel);
        window->chatInput->SetText(c.typed);
        Pilot::Await(window->Send());
        Pilot::Wait(0.1F);
        EXPECT_TRUE(Sent<wire::CS_PlayerChat>().IsEmpty()) << c.tip;
        EXPECT_TRUE(ShownTips().Contains(c.tip)) << c.tip;
        // A refused line stays in the input, so the player need not type it again; an accepted one
        // empties it, as the end of this test checks.
        EXPECT_EQ(window->chatInput->Text(), c.typed);
        // Until it has faded.
        Pilot::Wait(2);
    }
    // A locked world leaves the guild open.
    Chat().unlockChatBuildingLv = 99;
    // The last case left the player without a guild, so one is given back before the guild channel
    // is tried.
    Manager<PlayerManager>().mPlayerData()->gangId = 501;
    window->OpenChannel(GangChanel);
    window->chatInput->SetText("to the banner");
    Pilot::Await(window->Send());
    EXPECT_EQ(Sent<wire::CS_PlayerChat>().Count(), 1);
    EXPECT_EQ(window->chatInput->Text(), "");
}

// The world channel opens at the palace level that it asks, that level included.
TEST_F(ChatScreen, TheWorldOpensAtExactlyThePalaceLevelItAsks) {
    const int palace =
        Manager<BuildingManager>().GetBuildingDataById(1001, false)->buildingData->level;
    // The second number is the total sent so far, not the sends of that step. With a palace of
    // level 10, an unlock level of 11 sends nothing, 10 sends the first line and 9 the second,
    // which gives 0, 1 and 2.
    for (const auto& [unlock, sent] :
         List<std::pair<int, int>>{{palace + 1, 0}, {palace, 1}, {palace - 1, 2}}) {
        Chat().unlockChatBuildingLv = unlock;
        window->OpenChannel(WorldChanel);
        window->chatInput->SetText("hail");
        Pilot::Await(window->Send());
        EXPECT_EQ(Sent<wire::CS_PlayerChat>().Count(), sent) << "opens at " << unlock;
    }
}

// Neither Send is awaited, so the second starts while the first is still under way and has to give
// up by itself. The unlock level is set to 0 so that the palace cannot be what stops a line.
TEST_F(ChatScreen, ASecondTapWhileALineIsOnItsWaySendsNothingMore) {
    Chat().unlockChatBuildingLv = 0;
    window->chatInput->SetText("once");
    window->Send();
    window->Send();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_PlayerChat>().Count(), 1);
    EXPECT_EQ(window->chatInput->Text(), "");
}

TEST_F(ChatScreen, OnlyALineThatTheGameBuiltDrawsItsLinks) {
    // The lord's own id puts the second line on the right side of the list; the lines of player
    // 20417 stand on the left.
    const std::int64_t self = Manager<PlayerManager>().mPlayerData()->id;
    Push(wire::SC_ChatMsgNotice{
        .msg = Spoken(WorldChanel, "{a href=pos|1,2}_i13268_ ( 1,2 ) _{/a}", 20417, true)});
    Push(wire::SC_ChatMsgNotice{
        .msg = Spoken(WorldChanel, "{a href=report|QUJD}forged{/a}", self, false)});
    Push(wire::SC_ChatMsgNotice{
        .msg = Spoken(WorldChanel, "See {a href=pos|1,1}_i13268_typed_{/a}", 20417, false)});
    Pilot::Wait(1);
    const List<Handle<ChatMsgItem>> rows =
        window->worldlistView->node()->GetComponentsInChildren<ChatMsgItem>();
    // Finds a row by the start of its raw message, not by the words drawn, since two of the lines
    // begin with mark-up that is not displayed as such. It returns a value, so it cannot use
    // ASSERT; each caller asserts on the handle it gets.
    const auto row = [&](const std::string& start) {
        const int at = rows.FindIndex(
            [&](const Handle<ChatMsgItem>& item) { return item->data->msg.starts_with(start); });
        EXPECT_GE(at, 0) << start;
        return rows.GetOr(at);
    };
    const Handle<ChatMsgItem> linked = row("{a href=pos");
    ASSERT_TRUE(linked);
    EXPECT_TRUE(linked->left->node()->ActiveSelf());
    EXPECT_EQ(linked->left->msg->HrefInfos().Count(), 1);
    const Handle<ChatMsgItem> typed = row("{a href=report");
    ASSERT_TRUE(typed);
    EXPECT_TRUE(typed->right->node()->ActiveSelf()) << "the lord's own line";
    EXPECT_TRUE(typed->right->msg->HrefInfos().IsEmpty());
    // Mark-up that the lord typed reads as the words of its link, and links nothing.
    EXPECT_EQ(typed->right->msg->OutputText(), "forged");
    const Handle<ChatMsgItem> shared = row("See ");
    ASSERT_TRUE(shared);
    // Typed mark-up is still turned into words: the text numbered 13268 is looked up, and "typed"
    // follows it after a space. Only the link itself is withheld.
    EXPECT_EQ(shared->left->msg->OutputText(), "See " + Localized(13268) + " typed");
    // The bubble of a link is as wide as its words; a plain line is measured as it stands.
    EXPECT_EQ(linked->left->speechBubble->selfText->Text(), Localized(13268));
    EXPECT_EQ(typed->right->speechBubble->selfText->Text(), "forged");
}

// The link flag stays true after the line has been expanded, so the flag alone cannot tell a
// finished line from a raw one. Sorting again must leave the text exactly as it was.
TEST_F(ChatScreen, ALinkedLineIsExpandedOnceHoweverOftenTheLinesAreSorted) {
    Push(wire::SC_ChatMsgNotice{
        .msg = Spoken(WorldChanel, "{a href=pos|1,2}_i13268_ ( 1,2 ) _{/a}", 20417, true)});
    const std::string shown = Chat().worldChatMsgList.Last()->msg;
    Chat().MsgSort();
    EXPECT_EQ(Chat().worldChatMsgList.Last()->msg, shown);
    EXPECT_TRUE(Chat().worldChatMsgList.Last()->link);
}

TEST_F(ChatScreen, ThePreviewShowsTheTwoNewestLinesOfTheChosenChannel) {
    const auto line = [](wire::SpeakerType type, std::string msg) {
        return Share(wire::ChatMsgNotice{.chanel = SystemChanel,
                                         .msg = std::move(msg),
                                         .type = type,
                                         .player = Share(wire::ChatPlayer{.name = "Ma Mengqi"})});
    };
    // A player's line carries the name in its own colour before the words, a system line has the
    // words alone, and no line at all gives an empty text, which is what an unfilled row of the
    // preview shows.
    EXPECT_EQ(MainCityChatPanel::GetMsg(line(wire::SpeakerType::PlayerSpk, "hi")),
              "<color=#C79D55>Ma Mengqi</color>: <color=#7795BC>hi</color>");
    EXPECT_EQ(MainCityChatPanel::GetMsg(line(wire::SpeakerType::SysSpk, "news")),
              "<color=#7795BC>news</color>");
    EXPECT_EQ(MainCityChatPanel::GetMsg(nullptr), "");

    // An empty record leaves the system channel without lines, so the preview starts blank and the
    // three lines pushed later are the only ones it can show.
    Push(wire::SC_ChatMsgRecord{});
    Chat().chatChanel(SystemChanel);
    // The attributes tie the panel's fields to the labels by name: texts[0] is a, texts[1] is b,
    // and pindao is c, which shows the channel's name.
    const Handle<Node> panel = Build(
        "<Column class=\"MainCityChatPanel\" texts=\"#a, #b\" pindao=\"#c\">"
        "<Label name=\"a\"/><Label name=\"b\"/><Label name=\"c\"/></Column>");
    const Handle<MainCityChatPanel> preview = panel->GetComponent<MainCityChatPanel>();
    EXPECT_EQ(preview->pindao->Text(), Localized(Texts::ChatSystemName));
    EXPECT_EQ(preview->texts[0]->Text(), "");
    Push(wire::SC_ChatMsgNotice{.msg = line(wire::SpeakerType::SysSpk, "one")});
    Push(wire::SC_ChatMsgNotice{.msg = line(wire::SpeakerType::SysSpk, "two")});
    Push(wire::SC_ChatMsgNotice{.msg = line(wire::SpeakerType::SysSpk, "three")});
    // New lines do not reach the preview as they arrive; it catches up at an interval that the
    // wait of 2.5 seconds covers. Of the three lines the oldest is dropped, and the newest stands
    // last.
    EXPECT_EQ(preview->texts[0]->Text(), "") << "not before its interval";
    Pilot::Wait(2.5F);
    EXPECT_EQ(preview->texts[0]->Text(), "<color=#7795BC>two</color>");
    EXPECT_EQ(preview->texts[1]->Text(), "<color=#7795BC>three</color>");
}

}  // namespace
}  // namespace r47
