/*
 * Checks the chat from the server's message to the line on screen and back. Incoming lines are
 * sorted into a list per channel, raise events and flags, and have their links expanded into the
 * reader's language; outgoing lines lose typed link markup, while shares are built as marked
 * links. A second group steps the chat-report client against a local server to check login,
 * copying, reconnecting and teardown. The rest covers the link syntax itself, where underscores
 * separate arguments and a leading "i" marks a text id.
 */
#include "game/common/chat/chat_manager.h"

#include <chrono>

#include "app/app_settings.h"
#include "app/game_document.h"
#include "app/language_manager.h"
#include "game/common/chat/chat_shares.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "net/im/im_sdk.h"
#include "platform/channels/sdk_manager.h"
#include "sandbox/chat_report_server.h"
#include "tests/support/game/game_test.h"
#include "texts/chat.h"
#include "ui/badges/red_point_manager.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

using enum wire::ChatChanel;

ChatManager& Chat() { return Manager<ChatManager>(); }

// The speaker is a player, which tells these lines from the welcome that the manager adds itself
// as SysSpk. With link set, the text is expanded on arrival; otherwise it is kept as sent.
Ref<wire::ChatMsgNotice> Line(wire::ChatChanel chanel, std::string msg, bool link = false) {
    return Share(wire::ChatMsgNotice{.chanel = chanel,
                                     .msg = std::move(msg),
                                     .link = link,
                                     .type = wire::SpeakerType::PlayerSpk});
}

List<std::string> TextsOf(const List<Ref<wire::ChatMsgNotice>>& lines) {
    return lines.Select([](const auto& line) { return line->msg; });
}

struct ChatState : GameTest {
    ChatState() { Enter<PlayerManager, ChatManager>(); }
};

// The order matters: the welcome comes after the history, so it is the last line of the world and
// guild lists and the system list gets none.
TEST_F(ChatState, AHistoryReplacesEveryLineAndEndsTheWorldAndGuildListsWithTheWelcome) {
    EXPECT_EQ(Chat().worldChatMsgList.Count(), 4);  // The sample's three and the welcome.
    int world = 0;
    int guild = 0;
    int system = 0;
    int actions = 0;
    Chat().worldMsgEvent.Add(Unowned([&](const auto&) { ++world; }));
    Chat().gangMsgEvent.Add(Unowned([&](const auto&) { ++guild; }));
    Chat().systemMsgEvent.Add(Unowned([&](const auto&) { ++system; }));
    Chat().OnChatAction.Add(Unowned([&] { ++actions; }));

    Push(wire::SC_ChatMsgRecord{.msg = {Line(WorldChanel, "a"), Line(GangChanel, "b"),
                                        Line(SystemChanel, "c"), Line(NullCahnel, "d")}});
    const std::string welcome = Localized(Texts::ChatWelcome);
    EXPECT_EQ(TextsOf(Chat().worldChatMsgList), (List<std::string>{"a", welcome}));
    EXPECT_EQ(TextsOf(Chat().gangMsgList), (List<std::string>{"b", welcome}));
    EXPECT_EQ(TextsOf(Chat().sysMsgList), (List<std::string>{"c"}));
    // Four lines came and two welcomes were added, which makes 6. The line without a channel
    // appears in this list although none of the three channel lists holds it.
    EXPECT_EQ(Chat().allMsgList.Count(), 6);
    EXPECT_EQ(Chat().worldChatMsgList[1]->type, wire::SpeakerType::SysSpk);
    // Events fire for the welcomes too: world and guild twice each, system once, and the general
    // action once for each of the 6 lines.
    EXPECT_EQ((List<int>{world, guild, system, actions}), (List<int>{2, 2, 1, 6}));
    // The history is no news.
    EXPECT_FALSE(Chat().worldFlag || Chat().organizationFlag || Chat().systemFlag);

    // An empty history still clears what was there and adds the welcome again.
    Push(wire::SC_ChatMsgRecord{});
    EXPECT_EQ(TextsOf(Chat().worldChatMsgList), (List<std::string>{welcome}));
    EXPECT_TRUE(Chat().sysMsgList.IsEmpty());
}

// The guild's talk goes with the guild, whichever way the lord leaves it; the world's stays.
struct ChatInAGuild : GameTest {
    ChatInAGuild() { Enter<PlayerManager, RedPointManager, GangManager, ChatManager>(); }

    // Puts one line on each channel so that a test can see one list emptied and the other kept.
    // The assertion leaves only this helper when it fails; the calling test runs on.
    void Talk() {
        Push(wire::SC_ChatMsgNotice{.msg = Line(GangChanel, "to arms")});
        Push(wire::SC_ChatMsgNotice{.msg = Line(WorldChanel, "hail")});
        ASSERT_FALSE(Chat().gangMsgList.IsEmpty());
    }
};

TEST_F(ChatInAGuild, AnExpulsionEmptiesTheGuildsLinesOnly) {
    Talk();
    Push(wire::SC_GangBeKick{});
    EXPECT_TRUE(Chat().gangMsgList.IsEmpty());
    EXPECT_EQ(Chat().worldChatMsgList.Last()->msg, "hail");
}

TEST_F(ChatInAGuild, QuittingEmptiesTheGuildsLinesOnly) {
    Talk();
    // A leader may not quit: the lord hands the lead over first.
    Pilot::Await(Manager<GangManager>().GetMemberList());
    // LeaveGang passes the lead to member 9105; the leaving itself is GangQuit, which would be
    // refused while the lord still leads.
    ASSERT_TRUE(Pilot::Await(Manager<GangManager>().LeaveGang(9105, "Guan Yunchang")));
    ASSERT_TRUE(Pilot::Await(Manager<GangManager>().GangQuit()));
    EXPECT_TRUE(Chat().gangMsgList.IsEmpty());
    EXPECT_EQ(Chat().worldChatMsgList.Last()->msg, "hail");
}

TEST_F(ChatState, ANewLineRaisesTheFlagOfItsChannelOnly) {
    Push(wire::SC_ChatMsgNotice{.msg = Line(GangChanel, "to arms")});
    EXPECT_TRUE(Chat().organizationFlag);
    EXPECT_FALSE(Chat().worldFlag);
    // The guild's flag is already up from the first line, so only the other two can show that a
    // line without a channel raises nothing.
    Push(wire::SC_ChatMsgNotice{.msg = Line(NullCahnel, "nowhere")});
    EXPECT_FALSE(Chat().worldFlag || Chat().systemFlag);
    EXPECT_EQ(Chat().allMsgList.Last()->msg, "nowhere");
    Push(wire::SC_ChatMsgNotice{.msg = Line(SystemChanel, "notice")});
    EXPECT_TRUE(Chat().systemFlag);
    EXPECT_EQ(Chat().gangMsgList.Last()->msg, "to arms");
}

// In "_i13032_Red__" the text id is 13032 and its arguments are "Red" and an empty one. The
// expansion replaces that stretch alone, so the tags or letters around it survive. Text 13268
// comes out the same with or without arguments.
TEST_F(ChatState, LinkedLinesAreExpandedInTheReadersLanguage) {
    const std::string guild = Localized(Texts::ChatJoinGuildLink, "Red", "");
    const std::string shared = Localized(13268);
    for (const auto& [sent, shown] : List<std::pair<std::string, std::string>>{
             {"{a href=joinGang|77}_i13032_Red__{/a}", "{a href=joinGang|77}" + guild + "{/a}"},
             {"{a href=pos|1,2}_i13268_ ( 1,2 ) __{/a}", "{a href=pos|1,2}" + shared + "{/a}"},
             // An argument that is a text id is shown in the reader's words.
             {"x_i13032_i218001_!_y", "x" + Localized(13032, Localized(218001), "!") + "y"},
             // A link to nowhere: what stands around the text stays.
             {"_i13268_", shared},
         }) {
        Push(wire::SC_ChatMsgNotice{.msg = Line(WorldChanel, sent, true)});
        EXPECT_EQ(Chat().worldChatMsgList.Last()->msg, shown) << sent;
    }

    // A plain line is shown as it came, mark-up and all.
    Push(wire::SC_ChatMsgNotice{.msg = Line(WorldChanel, "i13268_x_y")});
    EXPECT_EQ(Chat().worldChatMsgList.Last()->msg, "i13268_x_y");
}

// Expansion is all or nothing. The first line has no id, the second has an argument that starts
// like a text id but holds no number, and the third has "abc" where the id belongs; each is shown
// exactly as sent, tags included.
TEST_F(ChatState, ALineThatCannotBeExpandedKeepsItsText) {
    for (const std::string sent : {"no id at all", "{a href=joinGang|77}_i13032_iRed_{/a}",
                                   "{a href=pos|1,2}_iabc_x_{/a}"}) {
        Push(wire::SC_ChatMsgNotice{.msg = Line(GangChanel, sent, true)});
        EXPECT_EQ(Chat().gangMsgList.Last()->msg, sent);
    }
}

TEST_F(ChatState, APlayersLineGoesOutWithoutLinkMarkupAndComesBackFromTheServer) {
    // Sending strips the link tags but leaves the id between them. Because the line goes out with
    // link false, the returned copy is not expanded either, so a player cannot type a working
    // link.
    EXPECT_TRUE(
        Pilot::Await(Chat().SendMsg("see {a href=report|QUJD}_i11137__{/a} here", WorldChanel)));
    const List<Ref<wire::CS_PlayerChat>> sent = Sent<wire::CS_PlayerChat>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->msg, "see _i11137__ here");
    EXPECT_FALSE(sent[0]->link);
    // The line is not added locally on sending; it appears once the server's notice has been
    // handled.
    Settle();
    EXPECT_EQ(Chat().worldChatMsgList.Last()->msg, "see _i11137__ here");
    EXPECT_FALSE(Chat().worldChatMsgList.Last()->link);
}

// Each send records its time under its channel, shiliSendTime for the guild and worldSendTime for
// the world, and currSendTime follows the channel in use. chatChanel loads that channel's interval
// and last time, so switching does not mix up the pauses.
TEST_F(ChatState, EverySendOfAPlainLineStampsItsChannelWhateverTheAnswer) {
    Chat().chatChanel(GangChanel);
    EXPECT_EQ(Chat().chatIntervalTime, 3);
    EXPECT_TRUE(Pilot::Await(Chat().SendMsg("first", GangChanel)));
    const double stamp = Chat().shiliSendTime;
    EXPECT_GT(stamp, 0);
    EXPECT_EQ(Chat().worldSendTime, 0);
    // One second is well inside the guild's interval of 3, so the next send has to be refused.
    Pilot::Wait(1);
    // Within the channel's pause the server refuses; the pause starts again all the same.
    EXPECT_FALSE(Pilot::Await(Chat().SendMsg("second", GangChanel)));
    EXPECT_GT(Chat().shiliSendTime, stamp);
    EXPECT_EQ(Chat().currSendTime, Chat().shiliSendTime);

    // The system channel and none count as the world's.
    EXPECT_FALSE(Pilot::Await(Chat().SendMsg("third", SystemChanel)));
    EXPECT_EQ(Chat().worldSendTime, Chat().currSendTime);
    // Going back to the world loads its interval of 5 and the time stamped by the system line just
    // above.
    Chat().chatChanel(WorldChanel);
    EXPECT_EQ(Chat().chatIntervalTime, 5);
    EXPECT_EQ(Chat().currSendTime, Chat().worldSendTime);
}

// Asking is not free of effects: the first question answers yes and starts the pause of 5. Once
// 5.5 seconds have passed the answer is yes again, but the pause does not restart, as the
// remaining time stays at or below 0.
TEST_F(ChatState, TheCoolDownStartsAtTheFirstQuestion) {
    Chat().chatChanel(WorldChanel);
    EXPECT_TRUE(Chat().SendMsgOverTime());
    EXPECT_FALSE(Chat().SendMsgOverTime());
    EXPECT_EQ(Chat().SendMsgRemainingTime(), 5);
    Pilot::Wait(5.5F);
    EXPECT_TRUE(Chat().SendMsgOverTime());
    EXPECT_LE(Chat().SendMsgRemainingTime(), 0);
}

// The two shares travel as different messages, so a guild call does not show up among the
// CS_PlayerChat ones.
TEST_F(ChatState, SharedLinksGoOutMarkedAsLinksAndGetNoCopy) {
    EXPECT_TRUE(Pilot::Await(
        Chat().SendShareHref(HrefEnum::pos, "12,34", "i13268_ ( 12,34 ) _", WorldChanel)));
    EXPECT_TRUE(Pilot::Await(Chat().SendJoinGangHref(HrefEnum::joinGang, "77", "i13032_Red_")));
    const List<Ref<wire::CS_PlayerChat>> chats = Sent<wire::CS_PlayerChat>();
    ASSERT_EQ(chats.Count(), 1);
    // The builder puts one underscore on each side of the show text, so a text that already ends
    // in an underscore goes out with two.
    EXPECT_EQ(chats[0]->msg, "{a href=pos|12,34}_i13268_ ( 12,34 ) __{/a}");
    EXPECT_TRUE(chats[0]->link);
    EXPECT_EQ(chats[0]->chanel, WorldChanel);
    const auto joins = Sent<wire::CS_PlayerSendGang2World>();
    ASSERT_EQ(joins.Count(), 1);
    EXPECT_EQ(joins[0]->msg, "{a href=joinGang|77}_i13032_Red__{/a}");
    // Shares leave the send time alone, so they do not use up the player's pause for typed lines.
    EXPECT_EQ(Chat().worldSendTime, 0);
}

// The login stays pending without an answer, and that must not hold up the game's own chat: the
// line is still accepted.
TEST_F(ChatState, WithoutAChatReportServerTheLoginWaitsAndLinesGoToTheGameOnly) {
    Chat().ConnectIMSDK();
    EXPECT_FALSE(Chat().IMSDKLogined());
    EXPECT_TRUE(Chat().IMSDKLogining());
    EXPECT_TRUE(Pilot::Await(Chat().SendMsg("hello", WorldChanel)));
    EXPECT_FALSE(im::IMSDK::Instance().IsConnected());
}

TEST_F(ChatState, EachShareGoesOutAsItsLinkOnItsChannelAndReadsBackInTheReadersWords) {
    const std::string green = "<color=#67D940FF>(210,305)</color>";
    // One share with its raw form on the wire, the channel it must use and the text a reader sees
    // after expansion.
    struct Case {
        std::function<Task<>()> share;
        std::string sent;
        wire::ChatChanel chanel;
        std::string shown;
    };
    // The expected pairs show how names are protected. An underscore would split an argument, so
    // "Dong_Zhuo" is sent with a space; "iron" starts like a text id and gets a leading space. The
    // team link does send a real id, i218000, which each reader sees as the world's name in his
    // own language.
    for (const Case& c : List<Case>{
             {[] {
                  return ChatShares::HelpHref("Dong_Zhuo",
                                              Share(wire::SC_WarnHelpInfoMore{.posx = 210,
                                                                              .posy = 305,
                                                                              .attPlayerId = 20533,
                                                                              .attArmyId = 4,
                                                                              .id = 9}));
              },
              "{a href=help|20533:4:9}_i10677_" + green + "_Dong Zhuo_{/a}", GangChanel,
              "{a href=help|20533:4:9}" + Localized(Texts::ChatHelpLink, green, "Dong Zhuo") +
                  "{/a}"},
             {[] {
                  return ChatShares::MassHref(Share(wire::SC_MassInfo{.posx = 210,
                                                                      .posy = 305,
                                                                      .nameTar = "iron",
                                                                      .playerId = 7,
                                                                      .armyId = 2,
                                                                      .massId = 30}));
              },
              "{a href=mass|7:2:30}_i10670_ iron_" + green + "_{/a}", GangChanel,
              "{a href=mass|7:2:30}" + Localized(Texts::ChatRallyLink, " iron", green) + "{/a}"},
             {[] { return ChatShares::JoinTeamHref(88, 218000, 5200, WorldChanel); },
              "{a href=joinTeam|88}_i13195_i218000_5200_{/a}", WorldChanel,
              "{a href=joinTeam|88}" +
                  Localized(Texts::ChatTeamLink, Localized(Texts::ChatWorldName), "5200") + "{/a}"},
         }) {
        // Past the channels' pauses.
        Pilot::Wait(6);
        // The share runs here and not when the table is built, so each one falls after its own
        // wait.
        Pilot::Await(c.share());
        // Messages of earlier cases are still in this list, so the current one is the last.
        const List<Ref<wire::CS_PlayerChat>> sent = Sent<wire::CS_PlayerChat>();
        ASSERT_FALSE(sent.IsEmpty());
        EXPECT_EQ(sent.Last()->msg, c.sent);
        EXPECT_EQ(sent.Last()->chanel, c.chanel);
        EXPECT_TRUE(sent.Last()->link);
        Settle();
        // Read after Settle, because the shown line exists only once the server has sent it back.
        const auto& lines = c.chanel == GangChanel ? Chat().gangMsgList : Chat().worldChatMsgList;
        EXPECT_EQ(lines.Last()->msg, c.shown);
    }
    // A guild's call goes to the world with a message of its own.
    Pilot::Await(ChatShares::JoinGangHref(501, "Peach_Garden"));
    const List<Ref<wire::CS_PlayerSendGang2World>> calls = Sent<wire::CS_PlayerSendGang2World>();
    ASSERT_EQ(calls.Count(), 1);
    // The text takes a second argument that is sent empty, hence the double underscore before the
    // closing tag.
    EXPECT_EQ(calls[0]->msg, "{a href=joinGang|501}_i13032_Peach Garden__{/a}");
    Settle();
    EXPECT_EQ(
        Chat().worldChatMsgList.Last()->msg,
        "{a href=joinGang|501}" + Localized(Texts::ChatJoinGuildLink, "Peach Garden", "") + "{/a}");
}

TEST_F(ChatState, ATipOfTheTableGoesToTheGuildAsAPlainLine) {
    // The tip is turned into words before it is sent, unlike a link, which carries a text id and
    // is expanded by the reader.
    Pilot::Await(ChatShares::SendTipsToChat(5002, {"Xu Shu"}));
    const List<Ref<wire::CS_PlayerChat>> sent = Sent<wire::CS_PlayerChat>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->msg, UIUtils::ToTipsContent(5002, {"Xu Shu"}));
    EXPECT_EQ(sent[0]->chanel, GangChanel);
    EXPECT_FALSE(sent[0]->link);
}

// The chat-report client stepped by the test, against its stand-in.
struct ChatReportLogin : ChatState {
    // Stepping is switched on before anything connects, so the client moves only when a test calls
    // Step. The base has already entered the game and the members are initialised by now, so the
    // server's address is available.
    ChatReportLogin() {
        sdk.SetStepped(true);
        AppSettings::Value().CurrentPlatform.IMSDKServerUrl = server->Address();
        const auto account = New<AccountInfo>();
        account->UserId = "uid-1";
        account->Token = "token-7";
        SDKManager::accountInfo() = account;
    }
    // The client is a singleton that outlives the fixture, so it is disposed and set back to its
    // normal mode for the tests that follow. The body runs before the members are destroyed, so
    // the server is still there during Dispose.
    ~ChatReportLogin() override {
        sdk.Dispose();
        sdk.SetStepped(false);
    }

    // The limit uses the real clock, not the client's stepped time, so a server that never answers
    // ends the wait after ten seconds. A failed assertion returns from this helper only, and the
    // calling test continues.
    void StepUntil(const std::function<bool()>& holds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!holds()) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "waited too long";
            sdk.Step(0.01);
        }
    }

    im::IMSDK& sdk = im::IMSDK::Instance();
    // A test may drop the server early by clearing this reference, as the one about leaving the
    // game does.
    Ref<sandbox::ChatReportServer> server = New<sandbox::ChatReportServer>();
};

TEST_F(ChatReportLogin, APlainLineIsCopiedOnceTheChannelIsJoinedAndALostLinkSignsInAgain) {
    Chat().ConnectIMSDK();
    // Lines are sent after this point because copies are made once the channel is joined; the
    // game's own chat does not wait for it.
    StepUntil([&] { return Chat().IMSDKLogined(); });
    EXPECT_FALSE(Chat().IMSDKLogining());
    const auto joined = server->Messages<im::JoinChannelRequest>();
    ASSERT_EQ(joined.Count(), 1);
    EXPECT_EQ(joined[0]->channelIds[0]->channelId, "TestInner");

    EXPECT_TRUE(Pilot::Await(Chat().SendMsg("Onward", WorldChanel)));
    // Sent right after the plain line to have a share in play; the copy that arrives must carry
    // "Onward".
    EXPECT_TRUE(Pilot::Await(Chat().SendShareHref(HrefEnum::pos, "1,2", "i13268__")));
    StepUntil([&] { return server->Messages<im::SendMsgRequest>().Count() == 1; });
    const auto copies = server->Messages<im::SendMsgRequest>();
    EXPECT_EQ(copies[0]->content, "Onward");
    EXPECT_TRUE(copies[0]->justReported);

    // A connection that the server closed for good leaves no half login behind: the next showing
    // signs in anew.
    server->Push(static_cast<int>(im::Command::Disconnect),
                 im::CloseConnectNotice{.type = im::DisconnectType::OtherLogin});
    // The client has to notice the closing first, or the next ConnectIMSDK would still find a
    // finished login.
    StepUntil([&] { return !Chat().IMSDKLogined(); });
    Chat().ConnectIMSDK();
    StepUntil([&] { return Chat().IMSDKLogined(); });
    // The server counts from its start, so 2 is the first login plus the one after the disconnect.
    EXPECT_EQ(server->Messages<im::LoginRequest>().Count(), 2);
}

TEST_F(ChatReportLogin, LeavingTheGameEndsTheClientAndItsSlotsEvenBeforeItConnected) {
    // Nothing listens there any more, so the client goes on trying.
    const std::string address = server->Address();
    // The address is read beforehand, since the server is gone after this and the client still
    // needs somewhere to try.
    server = nullptr;
    AppSettings::Value().CurrentPlatform.IMSDKServerUrl = address;
    TestLog::ExpectError("Connection refused");
    Chat().ConnectIMSDK();
    // The first step opens the session and the second lets the attempt run, so that the game is
    // left in the middle of connecting.
    sdk.Step(0.01);
    ASSERT_NE(sdk.Session(), nullptr);
    sdk.Step(0.01);
    GameDocument::Init();
    EXPECT_FALSE(sdk.IsConnected());
    EXPECT_EQ(sdk.Session(), nullptr);
    // No answer reaches the old manager's slots.
    bool raised = false;
    // The handler table can be reached only through this callback, which notes whether one of the
    // three slots is still filled.
    sdk.SetHandler([&](im::IMMsgHandler& handlers) {
        raised = handlers.LoginResponse || handlers.JoinChannelResponse || handlers.Disconnection;
    });
    EXPECT_FALSE(raised);
}

// A rally or help link needs three numbers. "mass|1:2" has two and "help|7" has one, so each
// brings its own tip in place of an action.
TEST_F(ChatState, ARallyOrHelpLinkWithoutItsThreeNumbersSaysItIsGone) {
    for (const auto& [href, tip] : List<std::pair<std::string, std::string>>{
             {"mass|1:2", "rally can no longer"}, {"help|7", "call for help has ended"}}) {
        HrefHub::GoOut(href);
        Pilot::Expect(Format("~\"{0}\"", tip));
        // The tip must be gone before the next round, otherwise one round could pass on the tip of
        // the one before.
        Pilot::Wait(3);
        Pilot::ExpectGone(Format("~\"{0}\"", tip));
    }
    // Neither a type written otherwise nor a link without a type does anything.
    for (const std::string href : {"Mass|1:2", "()", "mass", "mass|1:2:3:4"}) {
        HrefHub::GoOut(href);
        Pilot::Step();
        Pilot::ExpectGone("~\"rally can no longer\"");
    }
}

// An opening tag runs to the next closing brace, so in "{a href={a href=pos|1}}x" the first brace
// ends it and "}x" is left. A tag that is never closed takes the rest of the line with it, and
// closing tags go even without a partner.
TEST(ChatLinks, MarkupThatAPlayerTypesIsTakenOut) {
    for (const auto& [typed, kept] : List<std::pair<std::string, std::string>>{
             {"plain [smile]", "plain [smile]"},
             {"{a href=joinGang|9}_i13032_x_{/a}", "_i13032_x_"},
             {"a{a href=pos|1,2}b{/a}c{/a}", "abc"},
             {"{a href={a href=pos|1}}x", "}x"},
             {"cut {a href=pos|1,2", "cut "},
         }) {
        EXPECT_EQ(StripLinkMarkup(typed), kept) << typed;
    }
}

// ShowArgument turns underscores into spaces and braces into round brackets, and puts a space
// before a leading "i". BuildHref does none of this: "i1_a" passes through as an id with an
// argument, so names have to be cleaned before they reach it.
TEST(ChatLinks, APlayersNameInAShowTextIsNeitherSplitNorReadAsATextId) {
    EXPECT_EQ(HrefHub::ShowArgument("Red_Cliffs"), "Red Cliffs");
    EXPECT_EQ(HrefHub::ShowArgument("iron{x}"), " iron(x)");
    EXPECT_EQ(HrefHub::BuildHref(HrefEnum::kfPos, "7", "i1_a"), "{a href=kfPos|7}_i1_a_{/a}");
}

}  // namespace
}  // namespace r47
