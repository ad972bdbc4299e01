/*
 * Takes the login through its stages, from signing in over the list of servers to entering one and
 * creating a role, against a sandboxed platform and game server. LoginTest sets up a LoginManager
 * that the tests reach through Login(); most of them sign in, set a fault or edit the platform's
 * state, ask for the list and then look at the chosen server or at the requests the sandbox
 * recorded. Requests that nobody awaits need a Settle before they are counted. Beside this stand
 * tests of plain rules for names, phone numbers, notices and flags, which need no server.
 */
#include "platform/login/login_manager.h"

#include <fstream>

#include "app/game_document.h"
#include "config/tables/login.h"
#include "config/tabtoy_loader.h"
#include "net/wire/login.h"
#include "platform/channels/password_login.h"
#include "platform/channels/sdk_manager.h"
#include "platform/login/create_role_window.h"
#include "platform/login/login_windows.h"
#include "platform/login/register_windows.h"
#include "platform/login/server_window.h"
#include "sandbox/game_server.h"
#include "tests/support/platform/platform_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using sandbox::PlatformFault;
using ServerInfo = LoginManager::ServerInfo;

// Makes an entry of the server list. It has no address, so it serves for sorting and choosing but
// not for connecting.
Ref<ServerInfo> Listed(std::string index, std::string state = "3", std::string recommend = "0") {
    return Share(ServerInfo{.serverIndex = std::move(index),
                            .serverName = "Realm",
                            .serverState = std::move(state),
                            .recommend = std::move(recommend)});
}

List<std::string> Indices(const List<Ref<ServerInfo>>& servers) {
    return servers.Select([](const Ref<ServerInfo>& server) { return server->serverIndex; });
}

struct LoginTest : PlatformTest {
    LoginTest() {
        // The factories have to be set before Init, which makes the documents from them.
        GameDocument::SetFactories({GameDocument::Make<LoginManager>});
        GameDocument::Init();
    }

    static LoginManager& Login() { return Manager<LoginManager>(); }

    // Does what the login window leads to, without the window: the account of the answer is stored
    // where the login looks for it. The assertion leaves just this helper when it fails, not the
    // test that called it.
    static void SignIn(const std::string& name = "demo", const std::string& password = "demo") {
        const auto answer = Pilot::Await(PlatformInterface::Login(name, password));
        SDKManager::accountInfo() = AccountFromLogin(name, password, answer);
        ASSERT_TRUE(SDKManager::accountInfo());
    }

    // The platform has handled every request that was sent.
    static void Settle() { Pilot::Wait(1); }

    // Counts what has arrived at the platform, so call Settle first.
    int Uploads() const { return platform.Received("upload_user_info").Count(); }
};

TEST_F(LoginTest, ServersAreSortedAsTextGroupedAndTheLastOneIsChosen) {
    int changes = 0;
    Login().OnServerChange.Add(Unowned([&] { ++changes; }));
    Login().platformData = {.last = "100", .servers = {"9"}};
    // Sorted downwards as text, "9" comes before "100" and "100" before "10"; as numbers they
    // would be 100, 10, 9. A recommend of 1 does not put server 10 into the recommended group,
    // while the 3 of server 100 does.
    Login().AnalysisServerList({Listed("10", "3", "1"), Listed("9"), Listed("100", "0", "3")});

    EXPECT_EQ(Indices(Login().serverDic[LoginManager::AllServerGroup]),
              (List<std::string>{"9", "100", "10"}));
    EXPECT_EQ(Indices(Login().serverDic[LoginManager::RecommendedGroup]), List<std::string>{"100"});
    EXPECT_EQ(Indices(Login().serverDic[LoginManager::MyServerGroup]), List<std::string>{"9"});
    // Also one under repair, when the player entered it last.
    EXPECT_EQ(Login().server()->serverIndex, "100");
    // Choosing a server while the list is read raises no event; SetServer below does.
    EXPECT_EQ(changes, 0);

    Login().platformData = {};
    Login().AnalysisServerList({Listed("5")});
    // Without servers of the player's own the group is left out altogether, not kept empty.
    EXPECT_FALSE(Login().serverDic.ContainsKey(LoginManager::MyServerGroup));
    Login().SetServer(Listed("5"));
    EXPECT_EQ(changes, 1);
}

TEST_F(LoginTest, WithoutALastServerANewGoodOneIsChosen) {
    const auto choose = [](List<Ref<ServerInfo>> servers) {
        const Ref<ServerInfo> chosen = LoginManager::FindNewGoodServer(servers);
        return chosen ? chosen->serverIndex : "none";
    };
    // A recommend of 1 or 3 marks a server as new. Among the new ones the state 2 beats the state
    // 1, and server 7 loses despite its state 3 because it is not new.
    EXPECT_EQ(choose({Listed("9", "2", "1"), Listed("8", "1", "1"), Listed("7", "3", "0")}), "9");
    // With no new server the first of the list is taken.
    EXPECT_EQ(choose({Listed("9", "3", "0"), Listed("8", "3", "2")}), "9");
    EXPECT_EQ(choose({}), "none");

    HashSet<std::string> drawn;
    // Servers 3 and 1 are equally good, so chance decides, and server 2 must not turn up. If both
    // are equally likely, 60 draws miss one of them with a chance of 2 in 2^60.
    for (int i = 0; i < 60; ++i) {
        drawn.Add(choose({Listed("3", "3", "1"), Listed("2", "1", "1"), Listed("1", "3", "3")}));
    }
    // The set promises no order, so the result is sorted before it is compared.
    List<std::string> each = drawn.ToList();
    each.Sort();
    EXPECT_EQ(each, (List<std::string>{"1", "3"}));
}

TEST_F(LoginTest, TheServerRecordIsSentBackOnlyAfterItWasRead) {
    SignIn();
    // The server list still arrives, but the player's record does not. Sending one now would
    // overwrite the servers stored on the platform with a list that lacks them.
    platform.SetFault("get_user_info", PlatformFault::Unavailable);
    ASSERT_TRUE(Pilot::Await(Login().GetServerList()));
    ASSERT_TRUE(Login().server());
    Login().UploadServerInfo();
    Settle();
    EXPECT_EQ(Uploads(), 0);
    // The choice is still noted locally, although nothing was sent.
    EXPECT_EQ(Login().platformData.last, Login().server()->serverIndex);

    platform.SetFault("get_user_info", PlatformFault::None);
    platform.Edit([](sandbox::PlatformState& state) {
        state.FindUser(&sandbox::PlatformUser::userId, "demo")
            ->slots.Set(1, R"({"servers":["2"]})");
    });
    ASSERT_TRUE(Pilot::Await(Login().GetServerList()));
    EXPECT_EQ(Indices(Login().serverDic[LoginManager::MyServerGroup]), List<std::string>{"2"});
    Login().UploadServerInfo();
    Login().UploadServerInfo();
    Settle();
    // The second call finds the record unchanged and sends nothing.
    EXPECT_EQ(Uploads(), 1);
    const std::string index = Login().server()->serverIndex;
    // The chosen server is added behind the "2" that was read, so the earlier entry survives the
    // upload.
    EXPECT_EQ(platform.Received("upload_user_info").Last().data["dataContent"].AsString(),
              R"({"last":")" + index + R"(","servers":["2",")" + index + R"("]})");
}

TEST_F(LoginTest, ARecordThatIsNoJsonIsReadAsEmpty) {
    SignIn();
    platform.Edit([](sandbox::PlatformState& state) {
        state.FindUser(&sandbox::PlatformUser::userId, "demo")->slots.Set(1, "{last: 3");
    });
    // A broken record does not stop the list: it is logged, the player counts as having no
    // servers, and a server is chosen all the same.
    ASSERT_TRUE(Pilot::Await(Login().GetServerList()));
    EXPECT_TRUE(Logged("is no JSON record"));
    EXPECT_TRUE(Login().platformData.servers.IsEmpty());
    EXPECT_EQ(Login().serverDic[LoginManager::AllServerGroup].Count(), 4);
    EXPECT_TRUE(Login().server());
}

TEST_F(LoginTest, ARefusedListIsShownAndChangesNothing) {
    SignIn();
    platform.SetFault("serverlist", PlatformFault::Refusal);
    EXPECT_FALSE(Pilot::Await(Login().GetServerList()));
    Pilot::Expect(R"(~"being maintained")");
    EXPECT_TRUE(Login().serverDic[LoginManager::AllServerGroup].IsEmpty());
    EXPECT_FALSE(Login().server());
}

TEST_F(LoginTest, AListThatCannotBeHadCanBeAskedForAgain) {
    SignIn();
    // Each round also shows that the failure before it left nothing behind that blocks a new
    // request.
    for (const PlatformFault fault : {PlatformFault::HangUp, PlatformFault::Unavailable,
                                      PlatformFault::MalformedJson, PlatformFault::WrongShape}) {
        platform.SetFault("serverlist", fault);
        EXPECT_FALSE(Pilot::Await(Login().GetServerList())) << ToString(fault);
    }
    platform.SetFault("serverlist", PlatformFault::None);
    const std::string trusted = PlatformAPISetting::Value().LoginServerInfo->Url;
    // No fault is set here: the list is turned down because of where it comes from. The setting is
    // shared, so the old address is put back afterwards.
    PlatformAPISetting::Value().LoginServerInfo->Url = platform.UntrustedUrl();
    EXPECT_FALSE(Pilot::Await(Login().GetServerList()));
    EXPECT_FALSE(Login().server());

    PlatformAPISetting::Value().LoginServerInfo->Url = trusted;
    platform.SetFault("serverlist", PlatformFault::NoServers);
    // A list without servers is a valid answer, unlike the failures above; there is just nothing
    // to choose and no group to show.
    EXPECT_TRUE(Pilot::Await(Login().GetServerList()));
    EXPECT_FALSE(Login().server());
    EXPECT_FALSE(Login().serverDic.ContainsKey(LoginManager::AllServerGroup));
}

TEST_F(LoginTest, AnAddressThatIsNoneIsExplained) {
    SignIn();
    platform.SetFault("serverlist", PlatformFault::BadAddress);
    // The list itself is accepted. The bad address comes to light on connecting, and the player
    // gets a message before any login is sent.
    ASSERT_TRUE(Pilot::Await(Login().GetServerList()));
    Pilot::Await(Login().ConnectServer());
    Pilot::Expect(R"(MsgWindow/~"could not be entered")");
    EXPECT_TRUE(Stage::Server().Received<wire::CS_Login>().IsEmpty());
}

TEST_F(LoginTest, ALoginThatTheServerRefusesIsExplained) {
    SignIn();
    // Returning true means the request is dealt with; false leaves it to the server's usual
    // handling, so that all but the login works as normal.
    Stage::Server().intercept = Unowned([](sandbox::Session& session, AnyMessage request) {
        if (!request.Is<wire::CS_Login>()) {
            return false;
        }
        session.Push(wire::SC_Login{.retCode = wire::LoginRetcodeEnum::ScreOnlinePlayersIsFull});
        return true;
    });
    // Sets a server directly, without asking for the list, at the port where the sandbox listens.
    Login().SetServer(Share(ServerInfo{
        .serverIndex = "3", .serverIpPort = Format("127.0.0.1:{0}", Stage::Server().Port())}));
    Login().ConnectServer();
    Pilot::Expect(R"(MsgWindow/~"could not be entered")");
    EXPECT_EQ(Stage::Server().Received<wire::CS_Login>().Last()->serverIndex, "3");
}

TEST_F(LoginTest, RoleCreationRefusalsAreToldAndTheWindowStays) {
    // Without the token check the newcomer can connect at once, with no account on the platform.
    Stage::Server().checkToken = nullptr;
    Stage::ConnectAs("newcomer");
    for (const auto& [name, tip] : {std::pair{"CaoCao", "already taken"},
                                    {"", "needs a name"},
                                    {"TooLongAName", "too long"}}) {
        Login().CreateRole(name, 0);
        Pilot::Expect(Format(R"(~"{0}")", tip));
    }
    // The avatar is passed as an index and sent as a name: 0 becomes "Role01".
    EXPECT_EQ(Stage::Server().Received<wire::CS_CreateRole>().Last()->avatar, "Role01");
}

TEST_F(LoginTest, RandomNamesJoinAFirstPartAndOneForTheSex) {
    const List<Ref<NameDefine>>& rows = TabtoyLoader::Config().Name;
    // A first part may come from any row of the language, whatever its sex; the second part has to
    // come from a row of the wanted sex.
    const auto isFirst = [&](const std::string& part) {
        return rows.Exists([&](const auto& row) { return row->language == 1 && row->one == part; });
    };
    for (const int sex : {1, 2}) {
        const std::string name = LoginManager::GetRandomName(sex, 1);
        const Ref<NameDefine> second = rows.Find([&](const auto& row) {
            return row->language == 1 && row->sex == sex && name.ends_with(row->two);
        });
        ASSERT_TRUE(second) << name;
        // What is left in front of the second part has to be a first part, so the name is exactly
        // these two joined.
        EXPECT_TRUE(isFirst(name.substr(0, name.size() - second->two.size()))) << name;
        EXPECT_TRUE(CreateRoleWindow::IsStrEnable(name)) << name;
    }
    // No row has the language 6, and an empty list of rows gives an empty name too.
    EXPECT_EQ(LoginManager::GetRandomName(1, 6), "");
    EXPECT_EQ(LoginManager::GetNameStr(true, {}), "");
}

TEST(RoleNames, FollowTheRule) {
    // The limit is seven characters, not bytes: seven Chinese characters pass although UTF-8 takes
    // 21 bytes for them. Wide digits and kana are refused like spaces and signs.
    const std::pair<const char*, bool> cases[] = {
        {"Abcd1", true}, {"七个汉字的名字", true}, {"Seven77", true}, {"Eight888", false},
        {"", false},     {"a b", false},           {"a_b", false},    {"１２", false},
        {"かな", false}, {"Zhao!", false},
    };
    for (const auto& [name, allowed] : cases) {
        EXPECT_EQ(CreateRoleWindow::IsStrEnable(name), allowed) << name;
    }
}

TEST(PhoneNumbers, FollowTheMainlandRule) {
    // A number has eleven digits, so those of ten and twelve fail; 138 is a valid start and 128 is
    // not.
    for (const auto& [phone, valid] : {std::pair{"13812345678", true},
                                       {"12812345678", false},
                                       {"1381234567", false},
                                       {"138123456789", false}}) {
        EXPECT_EQ(BindAcountWindow::IsPhoneNumber(phone), valid) << phone;
    }
}

TEST(NoticeBlocks, AreCutIntoPiecesWithTheRestLast) {
    // Measures the pieces in characters, the unit in which the text is cut.
    const auto lengths = [](int total) {
        return NoticeView::SubStrToList(std::string(total, 'a'), 5000)
            .Select([](const std::string& piece) { return Length(piece); });
    };
    EXPECT_EQ(lengths(12000), (List<int>{5000, 5000, 2000}));
    // An exact multiple leaves no empty piece at the end, yet an empty text still gives one empty
    // piece.
    EXPECT_EQ(lengths(10000), (List<int>{5000, 5000}));
    EXPECT_EQ(lengths(5000), List<int>{5000});
    EXPECT_EQ(lengths(5001), (List<int>{5000, 1}));
    EXPECT_EQ(lengths(0), List<int>{0});
    EXPECT_EQ(NoticeView::SubStrToList("刘备关羽", 3), (List<std::string>{"刘备关", "羽"}));
}

TEST_F(LoginTest, AServersFlagsAreNamedInOrder) {
    // The text is read as a number that adds up flags: 3 holds two of them, 4 the third and 7 all
    // three. An empty text or one that is no number counts as no flags.
    const std::pair<const char*, const char*> cases[] = {
        {"3", "Recommended•New"},
        {"4", "Hot"},
        {"7", "Recommended•New•Hot"},
        {"0", ""},
        {"", ""},
        {"many", ""},
    };
    for (const auto& [recommend, text] : cases) {
        EXPECT_EQ(ServerListViewItem::StateText(recommend), text) << recommend;
    }
}

TEST_F(LoginTest, AChannelSignInThatFailedBindsNothing) {
    SignIn();
    const auto window = UIManager::Instance().OpenWindow<FirebaseBindWindow>();
    // A failed sign-in arrives either as an account with the failed token or as no account at all,
    // and neither may reach the platform.
    window->DoBindAccount(Share(AccountInfo{.Token = AccountInfo::FailedToken}),
                          ChannelType::Google);
    Pilot::Expect(R"(~"nothing was bound")");
    window->DoBindAccount(nullptr, ChannelType::Google);
    // Gives a request sent by mistake the time to arrive, or the check below would pass too early.
    Settle();
    EXPECT_TRUE(platform.Received("touristsBindAccount").IsEmpty());
}

// Neither the log nor the data folder shows a password or a token.
TEST_F(LoginTest, SecretsAreKeptOutOfSight) {
    const std::string password = "plum-blossom-7";
    platform.Edit([&](sandbox::PlatformState& state) { state.AddUser("guanyu", password); });
    const auto window = UIManager::Instance().OpenWindow<LoginWindow>();
    window->loginView->GetComponent<LoginView>()->Login("guanyu", password);
    ASSERT_TRUE(Login().orvLoginUserInput);
    // The stored password can be read back in full, so the search below is about the form in which
    // it lies on disk.
    EXPECT_EQ(StoredPassword::Read(LoginManager::LoginPassKey), password);
    SignIn("guanyu", password);
    ASSERT_TRUE(Pilot::Await(Login().GetServerList()));
    Login().UploadServerInfo();
    Login().SetServer(Share(ServerInfo{
        .serverIndex = "3", .serverIpPort = Format("127.0.0.1:{0}", Stage::Server().Port())}));
    // Enters the server as well, so that the token has been through every step before the search
    // begins.
    Login().ConnectServer();
    Pilot::Expect("CreateRoleWindow");
    Settle();

    const std::string token = SDKManager::accountInfo()->Token;
    EXPECT_FALSE(Logged(password));
    EXPECT_FALSE(Logged(token));
    // Searches every file below the test folder as raw bytes, whatever its format, for both
    // secrets.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TestFolder())) {
        if (entry.is_regular_file()) {
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(file), {}};
            EXPECT_FALSE(Contains(bytes, password)) << entry.path();
            EXPECT_FALSE(Contains(bytes, token)) << entry.path();
        }
    }
}

}  // namespace
}  // namespace r47
