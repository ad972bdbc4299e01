/*
 * Checks the client's calls to the account platform, from the exact text of a request to the
 * reading of good, broken and refused answers. Most tests start a call, let Pilot::Await run it to
 * its end, and then look at the output, at the request the sandbox platform recorded or at the
 * log. LogIn comes first wherever a later call needs its token. Settings, scripted answers and
 * faults stay in force once set, so the order of steps within a test matters. The last two tests
 * cover texts: those sent in several languages, and those looked up by result code.
 */
#include "platform/account/platform_api.h"

#include "app/language_manager.h"
#include "engine/host/crypto.h"
#include "net/server_connector.h"
#include "net/wire/login.h"
#include "platform/account/customer_service.h"
#include "tests/support/platform/platform_test.h"

namespace r47 {
namespace {

using sandbox::PlatformFault;
using testing::HasSubstr;
using testing::StartsWith;
namespace Api = PlatformInterface;

struct PlatformApiTest : PlatformTest {
    static PlatformApi::Login::Output LogIn(std::string name = "demo", std::string pass = "demo") {
        return Pilot::Await(Api::Login(name, pass));
    }

    static PlatformApi::ServerList::Output ListServers(const PlatformApi::Login::Output& login) {
        return Pilot::Await(
            Api::Serverlist("r47", "z", login.userId, login.token, "pc", 0, "", "1"));
    }

    // The last request, once the platform has answered it without a network issue.
    template <class Output>
    std::string Sent(const Task<Output>& task) {
        // Awaiting first makes sure the request is recorded before Last reads it. Tasks must be
        // started one at a time, or Last could give another's request.
        EXPECT_FALSE(Api::HasNetworkIssue(Pilot::Await(task)));
        const sandbox::PlatformRequest request = platform.Received().Last();
        // An empty version still leaves its two spaces, as in `report/login  {"userId":null}`.
        return Format("{0} {1} {2}", request.urlKey, request.version, request.data.ToString());
    }

    // A reference, so that what a test changes here is what the calls read.
    PlatformAPISetting& setting = PlatformAPISetting::Value();
};

TEST_F(PlatformApiTest, PostsOneSignedEnvelope) {
    sandbox::HttpCall seen;
    const auto server = sandbox::HttpServer::Start([&](const sandbox::HttpCall& call) {
        seen = call;
        // The answer has no retCode, and IsSuccess still holds for it below.
        return sandbox::HttpReply{.body = "{}"};
    });
    setting.LoginServerInfo->Url = server->Url();
    setting.ClientId = "id";
    setting.ClientSecret = "key";
    setting.Channel = ChannelType::Google;

    EXPECT_TRUE(Api::IsSuccess(Pilot::Await(Api::ReportUserServer("刘备", "3"))));
    server->Stop();

    // The signed text is the client id, the data, the version, the salt and the secret, joined
    // without separators: `id`, the JSON, `2.0.2`, the salt, `key`. The data is signed as plain
    // JSON, before it is escaped into a string for the body.
    const std::string sign = Md5Hex(R"(id{"userId":"刘备","serverIndex":"3"}2.0.2rivercranekey)");
    EXPECT_EQ(seen.path, "/reportUserServer");
    EXPECT_EQ(seen.contentType, "application/json;charset=utf-8");
    // The whole body is compared as text, so the order of its members counts too. The secret takes
    // part only through the signature and is not a member itself.
    EXPECT_EQ(seen.body, R"({"data":"{\"userId\":\"刘备\",\"serverIndex\":\"3\"}","sign":")" +
                             sign +
                             R"(","clientId":"id","version":"2.0.2","salt":"rivercrane",)"
                             R"("channel":"Google","platform":"Android"})");
}

TEST_F(PlatformApiTest, RequestsKeepTheOrderTypesAndNullsOfTheirMembers) {
    EXPECT_EQ(Sent(Api::Login("a", "b")), R"(login 1.0.1 {"passportId":"a","password":"b",)"
                                          R"("channelID":"","thirdUserId":"","thirdToken":""})");
    // A missing value is sent as null; the member is not left out.
    EXPECT_EQ(Sent(Api::ReportLogin(std::nullopt)), R"(report/login  {"userId":null})");
    EXPECT_EQ(
        Sent(Api::ReportTutorial("u", true, "20111", "")),
        R"(report/tutorial  {"userId":"u","success":true,"tutorialId":"20111","content":""})");
    // The last three members are not arguments of the call, and go out as null within the data.
    EXPECT_EQ(Sent(Api::Password("a", "b", "c", 7)),
              R"(password 1.0.1 {"passportId":"a","password":"b","newPassword":"c",)"
              R"("verifyCode":7,"clientId":null,"version":null,"sign":null})");
    // The phone is passed before the email but written after it, so swapped arguments would show
    // here.
    EXPECT_EQ(Sent(Api::RetrievePassword("a", "tel", "", "c", "7")),
              R"(retrieve_pwd 1.0.1 {"passportId":"a","email":"","phone":"tel",)"
              R"("newPassword":"c","verCode":"7"})");
    EXPECT_EQ(Sent(Api::BindingIdcard("n", "1", "u")),
              R"(certification 1.0.1 {"realName":"n","cardValue":"1","cardType":"ID_card",)"
              R"("userId":"u"})");
    // The server's number is the last argument but the fourth member, and it stays a number
    // without quotes.
    EXPECT_EQ(Sent(Api::SubmitQuestion("u", "t", "n", "title", "q", "p", 3)),
              R"(submit_question 1.0.2 {"userId":"u","userToken":"t","userName":"n",)"
              R"("serverIndex":3,"quTitle":"title","question":"q","phoneType":"p"})");
}

TEST_F(PlatformApiTest, AnAccountIsRegisteredLoggedInAndGivenServersAndStorage) {
    // The platform's own texts as an English session reads them.
    Api::GetLanguageType() = [] { return static_cast<int>(LanguageType::En); };
    constexpr int Code = sandbox::PlatformState::VerificationCode;
    // The code is right but has not been asked for yet, so registering fails with 603. The same
    // call succeeds once GetVercode has run.
    EXPECT_EQ(Pilot::Await(Api::Register("555", "pw", Code, 0, "pc")).retCode, 603);
    Pilot::Await(Api::GetVercode("555", EnumVercodeType::Null));
    const std::string userId = Pilot::Await(Api::Register("555", "pw", Code, 0, "pc")).userId;
    EXPECT_EQ(LogIn("555", "no").RetDesc(), "The password is wrong.");

    const auto login = LogIn("555", "pw");
    EXPECT_EQ(login.userId, userId);
    EXPECT_EQ(login.phone, "555");
    const auto list = ListServers(login);
    // The first listing reports a new user and the second no longer does, so no other listing may
    // come before this one.
    EXPECT_EQ(list.newUser, 1);
    EXPECT_EQ(list.serverlist[0]->serverIpPort, Format("127.0.0.1:{0}", servers->game->Port()));
    EXPECT_EQ(ListServers(login).newUser, 0);

    Pilot::Await(Api::UploadUserInfo(userId, login.token, 1, "kept"));
    EXPECT_EQ(Pilot::Await(Api::GetUserInfo(userId, login.token, 1)).dataContent, "kept");
    // The token belongs to the account just registered, so asking for another user's data with it
    // is refused.
    EXPECT_EQ(Pilot::Await(Api::GetUserInfo("demo", login.token, 1)).retCode, 106);
    EXPECT_THAT(Api::ParsePlatformText(Pilot::Await(Api::GetNotice(3)).noticeDetail[0].noticeCont),
                StartsWith("Welcome"));
}

TEST_F(PlatformApiTest, AWorkOrderIsSubmittedContinuedReadAndDeleted) {
    const std::string token = LogIn().token;
    Pilot::Await(Api::CustomServiceSubmitQuestion("demo", token, "Liu", "1", "Gold", "Where?", ""));
    const auto order = Pilot::Await(Api::CustomServiceGetWoinfos("demo", token, "1")).woInfos[0];
    EXPECT_EQ(order.quTitle, "Gold");

    Pilot::Await(Api::CustomServiceContinueQuestion("demo", token, "When?", order.woId));
    const auto detail = Pilot::Await(Api::CustomServiceGetWoDetail("demo", token, order.woId));
    using Detail = PlatformApi::CustomServiceGetWoDetail::Detail;
    // The details are a JSON text inside the answer and need parsing of their own. Index 1 is the
    // entry added by continuing the question.
    EXPECT_EQ(FromJson<List<Detail>>(Json::Parse(detail.details))[1].qu, "When?");
    EXPECT_EQ(Pilot::Await(Api::CustomServiceDelWoinfo("demo", token, order.woId)).retCode, 0);

    EXPECT_FALSE(Pilot::Await(Api::CustomServiceRedPoint("demo", token, "1")).flag);
    // The deletion's log line shows that exchanges are logged, which gives the missing line for
    // the red point its meaning.
    EXPECT_TRUE(Logged("[del_woinfo] Received:"));
    EXPECT_FALSE(Logged("get_redpointflag"));
}

TEST_F(PlatformApiTest, ThePlatformRefusesAWrongSignatureAndTheGameServerAForeignToken) {
    const auto connect = [&](const std::string& token) {
        GameSvrConnectProcessor& connector = ServerConnector::GameSvrConnector();
        connector.SetConnectInfo("127.0.0.1", servers->game->Port(),
                                 Share(wire::CS_Login{.userId = "demo", .token = token}), nullptr);
        return Pilot::Await(connector.StartConnect()).IsSuccess();
    };
    TestLog::AllowErrors();
    EXPECT_FALSE(connect("made up"));
    // Only the token differs from the attempt before, so the refusal above was due to it.
    EXPECT_TRUE(connect(LogIn().token));

    // This comes last because the login above needs the right secret. From here on requests are
    // signed with another one, and the platform answers 101.
    setting.ClientSecret = "another";
    EXPECT_EQ(LogIn().retCode, 101);
}

TEST_F(PlatformApiTest, EveryFailedExchangeGivesMinusOneAndSaysWhy) {
    // Each fault is paired with a part of its failure text, leaving out what varies, such as the
    // port. Both JSON faults share a prefix, but the wrong shape also names the member, retCode.
    const std::pair<PlatformFault, const char*> faults[] = {
        {PlatformFault::HangUp, "WebAPI Request Failed Exception: "},
        {PlatformFault::Unavailable, "WebAPI Request Failed status: 503 from http://127.0.0.1:"},
        {PlatformFault::MalformedJson, "Json Parse Exception: "},
        {PlatformFault::WrongShape, "Json Parse Exception: retCode: "},
    };
    for (const auto& [fault, description] : faults) {
        platform.SetFault("*", fault);
        const auto login = LogIn();
        EXPECT_TRUE(Api::HasNetworkIssue(login)) << ToString(fault);
        EXPECT_THAT(login.RetDesc(), HasSubstr(description));
    }
    // The fault would otherwise go on, and the listings below need the token of a login that
    // worked.
    platform.SetFault("*", PlatformFault::None);
    const auto login = LogIn();
    EXPECT_TRUE(Api::IsSuccess(login));

    // Bodies that are no object, hold an element of the wrong type or a number too large for an
    // integer count as network issues, just like a failed request.
    for (const char* body : {"", "null", "[]", R"({"serverlist":[7]})", R"({"newUser":1e40})"}) {
        platform.SetAnswer("serverlist", body);
        EXPECT_TRUE(Api::HasNetworkIssue(ListServers(login))) << body;
    }
    // Some deviations are tolerated: the null entry is dropped, so index 0 is the second one, the
    // number 4 is read as the text "4", and the unknown member is ignored.
    platform.SetAnswer("serverlist", R"({"serverlist":[null,{"serverIndex":4}],"more":1})");
    EXPECT_EQ(ListServers(login).serverlist[0]->serverIndex, "4");

    setting.AccountServerInfo->Url = platform.UntrustedUrl();
    EXPECT_THAT(LogIn().RetDesc(), HasSubstr("certificate"));
    setting.AccountServerInfo->Url = "not an address";
    EXPECT_TRUE(Api::HasNetworkIssue(LogIn()));
}

TEST_F(PlatformApiTest, SecretsReachNeitherTheLogNorAFailureText) {
    const auto guest = Pilot::Await(Api::TouristsRegister(0, "pc"));
    const auto login = LogIn(guest.passportId, guest.password);
    ListServers(login);
    // The outputs are not checked, since these calls are made for what they leave in the log. Each
    // secret is a distinctive value that can be searched for.
    Pilot::Await(Api::Register("555", "hush", 98765432, 0, "pc"));
    Pilot::Await(Api::RetrievePassword("555", "555", "", "hush", "98765432"));
    Pilot::Await(Api::AntiBindIdCard(login.userId, "hush", "Liu Bei"));
    Pilot::Await(Api::GetVercode("13912345678", EnumVercodeType::BindTelephone));
    Pilot::Await(Api::BindPhone("13912345678", "123456", guest.passportId));
    platform.SetAnswer("login", R"({"retCode":0,"userId":"7","phone":"13987654321"})");
    EXPECT_EQ(LogIn().phone, "13987654321");
    // Each body breaks in a different place, including JSON nested in `data`, and a parser's
    // message could quote the text around the break.
    for (const char* body : {R"({"token":"hush")", R"({"token":["hush"]})", R"("hush")", "hush",
                             R"({"retCode":[],"data":"{\"token\":\"hush"})"}) {
        platform.SetAnswer("login", body);
        EXPECT_THAT(LogIn().RetDesc(), testing::Not(HasSubstr("hush"))) << body;
    }

    // The passport id must be found, or the searches below would also pass on a log that recorded
    // nothing.
    EXPECT_TRUE(Logged(guest.passportId));
    for (const std::string& secret : List<std::string>{guest.password, login.token, "hush",
                                                       "98765432", "13912345678", "13987654321"}) {
        EXPECT_FALSE(Logged(secret)) << secret;
    }
}

TEST_F(PlatformApiTest, SpinModeRepeatsUntilAnAnswerComesAndTheHookFramesItAll) {
    List<bool> hook;
    Api::OnApiRequesting() = {servers, [&](const auto&, bool on) { hook.Add(on); }};
    setting.SpinRequestMode = true;
    // An answer of -1 counts as a network issue, so it keeps the request repeating.
    platform.SetAnswer("login", R"({"retCode":-1})");

    // Not awaited yet, because the task cannot end while the answers stay at -1.
    const auto login = Api::Login("demo", "wrong");
    Pilot::Wait(2.5F);
    // Three requests in 2.5 seconds fit one at the start and one after each full second.
    EXPECT_EQ(platform.Received("login").Count(), 3);
    EXPECT_EQ(hook, List<bool>({true}));

    // Setting no fault also lifts the scripted answer. The real one, 202 for a wrong password, is
    // a refusal but still an answer, so the repeating ends.
    platform.SetFault("login", PlatformFault::None);
    EXPECT_EQ(Pilot::Await(login).retCode, 202);
    // The hook hears one start and one end for the whole call, not a pair for each repeat.
    EXPECT_EQ(hook, List<bool>({true, false}));
}

TEST_F(PlatformApiTest, IncompleteSettingsFailBeforeAnythingIsSent) {
    setting.ClientSecret = "";
    EXPECT_THAT([] { LogIn(); },
                Fails("ClientSecret is null, set 'PlatformAPISetting.ClientSecret' first"));
    // The secret is still empty, yet the message names the server entry, so that is checked first.
    setting.LoginServerInfo = nullptr;
    EXPECT_THAT([] { LogIn(); }, Fails("LoginServerInfo is null"));
    EXPECT_TRUE(platform.Received().IsEmpty());
}

TEST(PlatformTextTest, GivesThePlayersLanguageOrTheTextAsItStands) {
    const std::string eight = R"(["a","b","c","d","e","f","g","h"])";
    EXPECT_EQ(Api::ParsePlatformText(eight), "a");
    Api::GetLanguageType() = [] { return 2; };
    EXPECT_EQ(Api::ParsePlatformText(eight), "c");
    EXPECT_EQ(Api::ParsePlatformText("plain"), "plain");
    // The language is an index into eight texts, 0 to 7, so 8 finds none and the input comes back
    // whole.
    Api::GetLanguageType() = [] { return 8; };
    EXPECT_EQ(Api::ParsePlatformText(eight), eight);

    TestLog::ExpectError("长度不为8");
    // An array of any other length is different: it logs an error and gives an empty text.
    EXPECT_EQ(Api::ParsePlatformText(R"(["a","b","c","d","e","f","g"])"), "");
}

TEST_F(PlatformApiTest, AResultCodeReadsInTheSessionsLanguageAndAnUnknownOneAsNothing) {
    EXPECT_EQ(DefaultAccountServerTranslator::Translate(101), "Wrong signature");
    // The placeholder comes back unfilled.
    EXPECT_EQ(DefaultLoginServerTranslator::Translate(202),
              "Sorry, wrong password. {0} attempts left");
    EXPECT_EQ(DefaultLoginServerTranslator::Translate(1), "");
    LanguageManager::SetLanguageSource(Unowned([] { return LanguageType::Ch; }));
    EXPECT_EQ(DefaultAccountServerTranslator::Translate(101), "签名错误");
    // Each server has its own table: 101 is a wrong signature for one and an unauthorised client
    // for the other.
    EXPECT_EQ(DefaultLoginServerTranslator::Translate(101), "客户端未授权");
    EXPECT_EQ(DefaultAccountServerTranslator::Translate(100), "服务器异常");
    EXPECT_EQ(DefaultLoginServerTranslator::Translate(1), "");
}

}  // namespace
}  // namespace r47
