// The operations of the customer-service server, which keeps the players' work orders: a question,
// the staff's answers and follow-up questions.
#pragma once

#include "platform/account/platform_interface.h"

namespace r47 {
namespace PlatformApi {

// The answer to the form that sends the server's number as a text. Its userId is a number, while
// SubmitQuestion::Output reads a text, so the two types cannot stand in for each other.
struct CustomServiceSubmitQuestion {
    struct Output : InterfaceOutput {
        int userId = 0;
    };
};

// Derives from the common output directly and so has no interfaceName, unlike the answer above.
struct SubmitQuestion {
    struct Output : BasePlatformOutput {
        std::string userId;
    };
};

// The list view: one short record for each work order, without the question's text or the answers,
// which CustomServiceGetWoDetail brings.
struct CustomServiceGetWoinfos {
    struct WoInfo {
        std::int64_t qu_time = 0;
        // Names the order in the requests for its detail, a follow-up question or its deletion.
        std::string woId;
        bool looked = false;
        std::int64_t ans_time = 0;
        std::string quTitle;
        std::string status;
    };

    struct Output : BasePlatformOutput {
        List<WoInfo> woInfos;
    };
};

// Decoding takes two steps. The Output is read from the answer, with `details` left as a text;
// that text is then parsed by itself into Detail records, each with its Answer list.
struct CustomServiceGetWoDetail {
    struct Answer {
        std::string ans;
        std::string ans_admin;
        std::int64_t ans_time = 0;
    };

    // One question with its answers.
    struct Detail {
        std::int64_t qu_time = 0;
        std::string qu;
        // A list, since one question may have several answers or none yet.
        List<Answer> answer;
    };

    struct Output : BasePlatformOutput {
        // A JSON array of Detail.
        std::string details;
        bool followUp = false;
        std::string qutitle;
    };
};

// After a failed request `flag` is false as well, with retCode -1. A badge that should keep its
// state through a network fault has to look at retCode first.
struct CustomServiceRedPoint {
    struct Output : BasePlatformOutput {
        bool flag = false;
    };
};

}  // namespace PlatformApi

namespace PlatformInterface {

// The same request in two forms: the server's number as a text, or as a number.
Task<PlatformApi::CustomServiceSubmitQuestion::Output> CustomServiceSubmitQuestion(
    std::string userId, std::string userToken, std::string userName, std::string serverIndex,
    std::string quTitle, std::string question, std::string phoneType);
// Differs from the form above in the type of serverIndex and in the type of userId in its result.
Task<PlatformApi::SubmitQuestion::Output> SubmitQuestion(std::string userId, std::string userToken,
                                                         std::string userName, std::string quTitle,
                                                         std::string question,
                                                         std::string phoneType, int serverIndex);

// The starting point for the requests below, which need a woId from its result.
Task<PlatformApi::CustomServiceGetWoinfos::Output> CustomServiceGetWoinfos(std::string userId,
                                                                           std::string userToken,
                                                                           std::string serverIndex);
Task<PlatformApi::CustomServiceGetWoDetail::Output> CustomServiceGetWoDetail(std::string userId,
                                                                             std::string userToken,
                                                                             std::string woId);
// Adds a question to the order `woId`. The result tells success or failure and not the order's new
// content.
Task<BasePlatformOutput> CustomServiceContinueQuestion(std::string userId, std::string userToken,
                                                       std::string question, std::string woId);
Task<BasePlatformOutput> CustomServiceDelWoinfo(std::string userId, std::string userToken,
                                                std::string woId);
// Whether there is news for the badge.
Task<PlatformApi::CustomServiceRedPoint::Output> CustomServiceRedPoint(std::string userId,
                                                                       std::string userToken,
                                                                       std::string serverIndex);

}  // namespace PlatformInterface
}  // namespace r47
