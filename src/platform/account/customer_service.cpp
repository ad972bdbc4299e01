/*
 * Describes the customer-service answers for decoding and turns each operation into one signed
 * post to the service center. Every function packs its arguments as named JSON members and hands
 * them to Call, which sends them and decodes the answer into the Output type given. A request that
 * fails on the way comes back as a result with retCode -1, so callers check retCode before they
 * use the other fields.
 */
#include "platform/account/customer_service.h"

#include "platform/account/platform_api.h"

namespace r47::PlatformApi {

// The common result fields are not listed in these records: PlatformAPI::SetOutput copies them
// over from the part that it gets decoded already. interfaceName comes from InterfaceOutput,
// outside that common part, so it is listed here.
R47_RECORD(CustomServiceSubmitQuestion::Output, Fields(interfaceName, userId));
R47_RECORD(SubmitQuestion::Output, Fields(userId));
R47_RECORD(CustomServiceGetWoinfos::WoInfo,
           Fields(qu_time, woId, looked, ans_time, quTitle, status));
R47_RECORD(CustomServiceGetWoinfos::Output, Fields(woInfos));
// Answer and Detail are not reached by decoding the Output below, whose `details` is a text. They
// serve whoever parses that text in a second step.
R47_RECORD(CustomServiceGetWoDetail::Answer, Fields(ans, ans_admin, ans_time));
R47_RECORD(CustomServiceGetWoDetail::Detail, Fields(qu_time, qu, answer));
R47_RECORD(CustomServiceGetWoDetail::Output, Fields(details, followUp, qutitle));
R47_RECORD(CustomServiceRedPoint::Output, Fields(flag));

}  // namespace r47::PlatformApi

namespace r47::PlatformInterface {
namespace {

// A pointer to the member, not the server itself. It is resolved against the current settings
// whenever a request needs the server, so a request follows a change of deployment.
constexpr auto ServiceCenter = &PlatformAPISetting::ServiceCenterServerIp;

}  // namespace

// Posts to the same "submit_question" as SubmitQuestion, but serverIndex goes out as a JSON
// string, "7" and not 7, and the answer's userId is read as a number.
Task<PlatformApi::CustomServiceSubmitQuestion::Output> CustomServiceSubmitQuestion(
    std::string userId, std::string userToken, std::string userName, std::string serverIndex,
    std::string quTitle, std::string question, std::string phoneType) {
    return Call<PlatformApi::CustomServiceSubmitQuestion::Output>(ServiceCenter, "submit_question",
                                                                  {{"userId", userId},
                                                                   {"userToken", userToken},
                                                                   {"userName", userName},
                                                                   {"serverIndex", serverIndex},
                                                                   {"quTitle", quTitle},
                                                                   {"question", question},
                                                                   {"phoneType", phoneType}});
}

// serverIndex goes out as a JSON number here, 7 and not "7", and the answer's userId is read as a
// text. The other members are the same as in the text form, so a new one belongs in both.
Task<PlatformApi::SubmitQuestion::Output> SubmitQuestion(std::string userId, std::string userToken,
                                                         std::string userName, std::string quTitle,
                                                         std::string question,
                                                         std::string phoneType, int serverIndex) {
    return Call<PlatformApi::SubmitQuestion::Output>(ServiceCenter, "submit_question",
                                                     {{"userId", userId},
                                                      {"userToken", userToken},
                                                      {"userName", userName},
                                                      {"serverIndex", serverIndex},
                                                      {"quTitle", quTitle},
                                                      {"question", question},
                                                      {"phoneType", phoneType}});
}

// The woId of a listed order is what the detail, follow-up and delete requests below take.
Task<PlatformApi::CustomServiceGetWoinfos::Output> CustomServiceGetWoinfos(
    std::string userId, std::string userToken, std::string serverIndex) {
    return Call<PlatformApi::CustomServiceGetWoinfos::Output>(
        ServiceCenter, "get_woinfos",
        {{"userId", userId}, {"userToken", userToken}, {"serverIndex", serverIndex}});
}

// The `details` of the result still has to be parsed as JSON before single questions and answers
// can be read.
Task<PlatformApi::CustomServiceGetWoDetail::Output> CustomServiceGetWoDetail(std::string userId,
                                                                             std::string userToken,
                                                                             std::string woId) {
    return Call<PlatformApi::CustomServiceGetWoDetail::Output>(
        ServiceCenter, "get_wo_detail",
        {{"userId", userId}, {"userToken", userToken}, {"woId", woId}});
}

// Call without a type argument decodes the common result alone, so the changed order has to be
// fetched again to show the new question.
Task<BasePlatformOutput> CustomServiceContinueQuestion(std::string userId, std::string userToken,
                                                       std::string question, std::string woId) {
    return Call(
        ServiceCenter, "continue_question",
        {{"userId", userId}, {"userToken", userToken}, {"question", question}, {"woId", woId}});
}

// The result carries no list; one fetched earlier still holds the deleted order.
Task<BasePlatformOutput> CustomServiceDelWoinfo(std::string userId, std::string userToken,
                                                std::string woId) {
    return Call(ServiceCenter, "del_woinfo",
                {{"userId", userId}, {"userToken", userToken}, {"woId", woId}});
}

// This URL key is the one that BasePlatformAPI::Log leaves out. If it is renamed here,
// UnloggedUrlKey must change with it, or each poll fills the log.
Task<PlatformApi::CustomServiceRedPoint::Output> CustomServiceRedPoint(std::string userId,
                                                                       std::string userToken,
                                                                       std::string serverIndex) {
    return Call<PlatformApi::CustomServiceRedPoint::Output>(
        ServiceCenter, "get_redpointflag",
        {{"userId", userId}, {"userToken", userToken}, {"serverIndex", serverIndex}});
}

}  // namespace r47::PlatformInterface
