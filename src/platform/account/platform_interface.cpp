/*
 * Offers the account platform's operations as plain functions: accounts and identity, the server
 * list and notices, stored user data, and reports. Each one picks a server, a URL key and the JSON
 * member names, and leaves signing, sending, retries and decoding to Call. The records at the top
 * tell the decoder which fields an Output adds to the common result. Failures on the way arrive as
 * retCode -1 in the result, so callers test that before they use the fields.
 */
#include "platform/account/platform_interface.h"

#include "platform/account/platform_api.h"

namespace r47::PlatformApi {

R47_RECORD(InterfaceOutput, Fields(interfaceName));
// An Output that has interfaceName lists it again, because SetOutput copies over the
// BasePlatformOutput part and nothing of InterfaceOutput.
R47_RECORD(Register::Output, Fields(userId, interfaceName));
R47_RECORD(TouristsRegister::Output, Fields(userId, interfaceName, passportId, password));
R47_RECORD(Login::Output,
           Fields(userId, token, interfaceName, phone, realName, idCard, certification));
R47_RECORD(GetAntiInfo::AntiTouristsInfo, Fields(touristsEnable, isTourists));
R47_RECORD(GetAntiInfo::AntiUnderageInfo, Fields(underageEnable, isBindIdCard, userId));
R47_RECORD(GetAntiInfo::AntiPayInfo, Fields(payAgeFlag));
R47_RECORD(GetAntiInfo::AntiInfo, Fields(antiTouristsInfo, antiUnderageInfo, antiPayInfo));
R47_RECORD(GetAntiInfo::Output, Fields(antiInfo));
// This retDes belongs to one server entry and is separate from the retDes of the whole answer.
R47_RECORD(ServerList::ServerInfo, Fields(gameId, platform, serverIndex, zoneName, serverName,
                                          serverIpPort, serverState, recommend, retDes));
R47_RECORD(ServerList::Output, Fields(serverlist, newUser, userId, userToken));
R47_RECORD(GetOneServer::Output,
           Fields(gameId, zoneName, serverIndex, serverIpPort, serverVersion, userId));
R47_RECORD(GetNotice::NoticeInfo, Fields(noticeCont, noticeId, noticeTitle));
R47_RECORD(GetNotice::Output, Fields(noticeDetail));
R47_RECORD(GetUserInfo::Output, Fields(dataContent, userId));

}  // namespace r47::PlatformApi

namespace r47::PlatformInterface {
namespace {

// Pointers to members, resolved against the current settings when a request is sent. They can
// therefore be constants although the servers change with the deployment.
constexpr auto AccountServer = &PlatformAPISetting::AccountServerInfo;
constexpr auto LoginServer = &PlatformAPISetting::LoginServerInfo;
constexpr auto ReportServer = &PlatformAPISetting::ReportInfo;

// Keeps "not given" apart from an empty text: no value becomes a JSON null, while "" stays a
// string.
Json OrNull(const OptionalText& text) { return text ? Json(*text) : Json(); }

}  // namespace

// verifyCode travels as a JSON number here; the requests that name it verCode send a text.
Task<PlatformApi::Register::Output> Register(std::string passportId, std::string password,
                                             int verifyCode, int source, OptionalText deviceName) {
    return Call<PlatformApi::Register::Output>(AccountServer, "register",
                                               {{"passportId", passportId},
                                                {"password", password},
                                                {"verifyCode", verifyCode},
                                                {"source", source},
                                                {"deviceName", OrNull(deviceName)}});
}

// Sends no credentials. The answer brings a passportId and a password along with the userId, and
// the caller has to keep them if the account is to be used again.
Task<PlatformApi::TouristsRegister::Output> TouristsRegister(int source, OptionalText deviceName) {
    return Call<PlatformApi::TouristsRegister::Output>(
        AccountServer, "touristsRegister",
        {{"source", source}, {"deviceName", OrNull(deviceName)}});
}

// The password pair and the third-party pair go out together, whichever of them the login uses.
// The envelope adds PlatformAPISetting::Channel, which is separate from channelID, so the channel
// must be set before this call.
Task<PlatformApi::Login::Output> Login(std::string passportId, std::string password,
                                       std::string channelID, std::string thirdUserId,
                                       std::string thirdToken) {
    return Call<PlatformApi::Login::Output>(AccountServer, "login",
                                            {{"passportId", passportId},
                                             {"password", password},
                                             {"channelID", channelID},
                                             {"thirdUserId", thirdUserId},
                                             {"thirdToken", thirdToken}});
}

// Names the account by userId and sends a passportId and password for it. There is no token among
// the members.
Task<PlatformApi::InterfaceOutput> UpdateUserAccount(std::string passportId, std::string password,
                                                     std::string userId) {
    return Call<PlatformApi::InterfaceOutput>(
        AccountServer, "updateUserAccount",
        {{"passportId", passportId}, {"password", password}, {"userId", userId}});
}

// Two accounts are named: touristsUserId, and userId with its userToken. All of these but `source`
// are texts, so swapped arguments compile unnoticed.
Task<BasePlatformOutput> TouristsBindAccount(std::string touristsUserId, std::string bindChannel,
                                             std::string bindPlatform, int source,
                                             std::string userId, std::string userToken) {
    return Call(AccountServer, "touristsBindAccount",
                {{"touristsUserId", touristsUserId},
                 {"bindChannel", bindChannel},
                 {"bindPlatform", bindPlatform},
                 {"source", source},
                 {"userId", userId},
                 {"userToken", userToken}});
}

// The three nulls are members of the inner data. The real clientId, version and sign stand one
// level up, where Envelope puts them, so filling these in would not change the signing fields.
Task<PlatformApi::InterfaceOutput> Password(std::string passportId, std::string password,
                                            std::string newPassword, int verifyCode) {
    return Call<PlatformApi::InterfaceOutput>(AccountServer, "password",
                                              {{"passportId", passportId},
                                               {"password", password},
                                               {"newPassword", newPassword},
                                               {"verifyCode", verifyCode},
                                               {"clientId", nullptr},
                                               {"version", nullptr},
                                               {"sign", nullptr}});
}

// Two arguments change their names on the way: mail is sent as "email" and verifyCode as
// "verCode". Phone and mail are both sent, and a missing code becomes null.
Task<PlatformApi::InterfaceOutput> RetrievePassword(std::string passportId, std::string phone,
                                                    std::string mail, std::string newPassword,
                                                    OptionalText verifyCode) {
    return Call<PlatformApi::InterfaceOutput>(AccountServer, "retrieve_pwd",
                                              {{"passportId", passportId},
                                               {"email", mail},
                                               {"phone", phone},
                                               {"newPassword", newPassword},
                                               {"verCode", OrNull(verifyCode)}});
}

// The enum goes out as its number, so the values of EnumVercodeType are part of the protocol and
// must not shift when an entry is added.
Task<PlatformApi::InterfaceOutput> GetVercode(std::string phone, EnumVercodeType tpType) {
    return Call<PlatformApi::InterfaceOutput>(
        AccountServer, "getvercode", {{"phone", phone}, {"tmplType", static_cast<int>(tpType)}});
}

// verCode is a text, so a code such as "042" keeps its leading zero.
Task<PlatformApi::InterfaceOutput> BindPhone(std::string phone, std::string verCode,
                                             std::string passportId) {
    return Call<PlatformApi::InterfaceOutput>(
        AccountServer, "bindphone",
        {{"phone", phone}, {"verCode", verCode}, {"passportId", passportId}});
}

// Takes the same three members as BindPhone; the URL key alone tells the two apart.
Task<PlatformApi::InterfaceOutput> UnBindPhone(std::string phone, std::string verCode,
                                               std::string passportId) {
    return Call<PlatformApi::InterfaceOutput>(
        AccountServer, "unbindphone",
        {{"phone", phone}, {"verCode", verCode}, {"passportId", passportId}});
}

// passportId is sent under the name "userId", and idcard as "cardValue", which is one of the names
// masked in the log. The card type is fixed.
Task<PlatformApi::InterfaceOutput> BindingIdcard(std::string realName, std::string idcard,
                                                 std::string passportId) {
    return Call<PlatformApi::InterfaceOutput>(AccountServer, "certification",
                                              {{"realName", realName},
                                               {"cardValue", idcard},
                                               {"cardType", "ID_card"},
                                               {"userId", passportId}});
}

// The key holds a slash and is appended to the server's Url as it is, giving Url +
// "/anti/getAntiInfo". The answer nests three groups of flags under antiInfo.
Task<PlatformApi::GetAntiInfo::Output> GetAntiInfo(std::string userId) {
    return Call<PlatformApi::GetAntiInfo::Output>(AccountServer, "anti/getAntiInfo",
                                                  {{"userId", userId}});
}

// Another operation than BindingIdcard, with its own key and member names. It returns the common
// result alone, so the isBindIdCard flag has to be read again with GetAntiInfo.
Task<BasePlatformOutput> AntiBindIdCard(std::string userId, std::string idCard,
                                        std::string realName) {
    return Call(AccountServer, "anti/bindIdCard",
                {{"userId", userId}, {"idCard", idCard}, {"realName", realName}});
}

// A coroutine of its own, unlike its neighbours that pass on Call's task, because it changes the
// result before returning it.
Task<PlatformApi::ServerList::Output> Serverlist(std::string gameId, std::string zoneName,
                                                 std::string userId, std::string userToken,
                                                 std::string deviceName, int source,
                                                 std::string endPoint, std::string clientVersion) {
    auto output =
        co_await Call<PlatformApi::ServerList::Output>(LoginServer, "serverlist",
                                                       {{"gameId", gameId},
                                                        {"zoneName", zoneName},
                                                        {"userId", userId},
                                                        {"userToken", userToken},
                                                        {"deviceName", deviceName},
                                                        {"source", source},
                                                        {"endPoint", endPoint},
                                                        {"clientVersion", clientVersion}});
    // Entries may be null. They are dropped here so that callers can use each one without a test:
    // A, null, B leaves A and B. After a failed request the list is simply empty.
    output.serverlist.RemoveAll([](const auto& server) { return !server; });
    co_return output;
}

// Fetches a single server's record by zone and user, where Serverlist brings a list. The address
// comes as one text in serverIpPort.
Task<PlatformApi::GetOneServer::Output> GetOneServer(std::string zoneName, std::string userId,
                                                     std::string userToken, std::string aCode) {
    return Call<PlatformApi::GetOneServer::Output>(
        LoginServer, "getoneserver",
        {{"zoneName", zoneName}, {"userId", userId}, {"userToken", userToken}, {"aCode", aCode}});
}

// Needs no user or token. noticeNum goes out as a JSON number.
Task<PlatformApi::GetNotice::Output> GetNotice(int noticeNum) {
    return Call<PlatformApi::GetNotice::Output>(LoginServer, "get_notice",
                                                {{"noticeNum", noticeNum}});
}

// Reads back what UploadUserInfo stored; both sides must use the same dataIndex to mean the same
// content.
Task<PlatformApi::GetUserInfo::Output> GetUserInfo(std::string userId, std::string userToken,
                                                   int dataIndex) {
    return Call<PlatformApi::GetUserInfo::Output>(
        LoginServer, "get_user_info",
        {{"userId", userId}, {"userToken", userToken}, {"dataIndex", dataIndex}});
}

// dataContent is sent as a text even if it holds JSON, so it is escaped inside the data and not
// merged into it. GetUserInfo declares it as dataContent too.
Task<BasePlatformOutput> UploadUserInfo(std::string userId, std::string userToken, int dataIndex,
                                        std::string dataContent) {
    return Call(LoginServer, "upload_user_info",
                {{"userId", userId},
                 {"userToken", userToken},
                 {"dataIndex", dataIndex},
                 {"dataContent", dataContent}});
}

// Despite its name it goes to the login server, not to the report server like the functions below.
Task<BasePlatformOutput> ReportUserServer(std::string userId, std::string serverIndex) {
    return Call(LoginServer, "reportUserServer",
                {{"userId", userId}, {"serverIndex", serverIndex}});
}

// The reports take optional texts, and a missing one is still sent, as null. They run through the
// same Call as the other requests, so in spin mode a caller that awaits a report waits until the
// report server answers.
Task<BasePlatformOutput> ReportRegister(OptionalText userId, OptionalText appsflyerId,
                                        OptionalText idfa, OptionalText advertisingId,
                                        OptionalText registrationMethod) {
    return Call(ReportServer, "report/register",
                {{"userId", OrNull(userId)},
                 {"appsflyerId", OrNull(appsflyerId)},
                 {"idfa", OrNull(idfa)},
                 {"advertisingId", OrNull(advertisingId)},
                 {"registrationMethod", OrNull(registrationMethod)}});
}

// Names the user alone; the device and advertising ids go with ReportRegister and ReportUpdate.
Task<BasePlatformOutput> ReportLogin(OptionalText userId) {
    return Call(ReportServer, "report/login", {{"userId", OrNull(userId)}});
}

// Has the members of ReportRegister without registrationMethod. An id left out here is sent as
// null and is not skipped.
Task<BasePlatformOutput> ReportUpdate(OptionalText userId, OptionalText appsflyerId,
                                      OptionalText idfa, OptionalText advertisingId) {
    return Call(ReportServer, "report/infoAddOrUpdate",
                {{"userId", OrNull(userId)},
                 {"appsflyerId", OrNull(appsflyerId)},
                 {"idfa", OrNull(idfa)},
                 {"advertisingId", OrNull(advertisingId)}});
}

// level and score are plain numbers, so there is no way to leave them out: 0 is reported as 0.
Task<BasePlatformOutput> ReportLevel(OptionalText userId, int level, int score) {
    return Call(ReportServer, "report/level",
                {{"userId", OrNull(userId)}, {"level", level}, {"score", score}});
}

// success is a JSON boolean and is sent for failure too, so one call reports either outcome of a
// tutorial step.
Task<BasePlatformOutput> ReportTutorial(OptionalText userId, bool success, OptionalText tutorialId,
                                        OptionalText content) {
    return Call(ReportServer, "report/tutorial",
                {{"userId", OrNull(userId)},
                 {"success", success},
                 {"tutorialId", OrNull(tutorialId)},
                 {"content", OrNull(content)}});
}

}  // namespace r47::PlatformInterface
