// The operations of the account, login and report servers. Each ends with its result, also when it
// failed: test it with IsSuccess, and show RetDesc(). Only incomplete settings make one throw.
#pragma once

#include "platform/account/platform_api_setting.h"
#include "platform/account/platform_output.h"

namespace r47 {

// The results that hold more than a code.
namespace PlatformApi {

// Adds the interface's name to the base result. The outputs that derive straight from
// BasePlatformOutput have no such name, so code meant for every result must take the base type.
struct InterfaceOutput : BasePlatformOutput {
    std::string interfaceName;
};

// The outer struct only gives its Output a scope. PlatformInterface has a function of the same
// name, so the two namespaces must not both be opened with using directives.
struct Register {
    struct Output : InterfaceOutput {
        std::string userId;
    };
};

// A guest gives no name or password when registering, so both come back here, in the form that
// Login takes.
struct TouristsRegister {
    struct Output : InterfaceOutput {
        std::string userId;
        std::string passportId;
        std::string password;
    };
};

struct Login {
    // To be compared with the retCode of a Login result only: both translator tables have a 201,
    // each with a text of its own.
    static constexpr int NoSuchAccountRetCode = 201;

    struct Output : InterfaceOutput {
        std::string userId;
        std::string token;
        std::string phone;
        std::string realName;
        std::string idCard;
        bool certification = false;
    };
};

struct GetAntiInfo {
    struct AntiTouristsInfo {
        int touristsEnable = 0;
        int isTourists = 0;
    };

    struct AntiUnderageInfo {
        int underageEnable = 0;
        int isBindIdCard = 0;
        std::string userId;
    };

    struct AntiPayInfo {
        // The card holder's age bracket.
        int payAgeFlag = 0;
    };

    // Any block may be missing.
    struct AntiInfo {
        // Null stands for a missing block, which is not the same as a block whose fields are all
        // 0. Test each one before reading through it.
        Ref<AntiTouristsInfo> antiTouristsInfo;
        Ref<AntiUnderageInfo> antiUnderageInfo;
        Ref<AntiPayInfo> antiPayInfo;
    };

    struct Output : BasePlatformOutput {
        AntiInfo antiInfo;
    };
};

struct ServerList {
    // Every field is text, the numbers too: compare serverState with "3", not 3, and convert
    // before sorting, since "10" comes before "9" as text.
    struct ServerInfo {
        std::string gameId;
        std::string platform;
        // Text here, as ReportUserServer takes it, but an int in GetOneServer::Output, which has
        // to be converted before it is reported.
        std::string serverIndex;
        std::string zoneName;
        std::string serverName;
        // "host:port"
        std::string serverIpPort;
        // 0 under repair, 1 busy, 2 crowded, 3 good, 4 automatic, 6 not open.
        std::string serverState;
        // Flags: 1 new, 2 recommended.
        std::string recommend;
        // Why it is not open: "[a,b,...]", a text for each language.
        std::string retDes;
    };

    struct Output : BasePlatformOutput {
        // None of them is null.
        List<Ref<ServerInfo>> serverlist;
        int newUser = 0;
        std::string userId;
        std::string userToken;
    };
};

struct GetOneServer {
    struct Output : BasePlatformOutput {
        std::string gameId;
        std::string zoneName;
        int serverIndex = 0;
        std::string serverIpPort;
        std::string serverVersion;
        std::string userId;
    };
};

struct GetNotice {
    struct NoticeInfo {
        // To be read with ParsePlatformText.
        std::string noticeCont;
        int noticeId = 0;
        std::string noticeTitle;
    };

    struct Output : BasePlatformOutput {
        // Held by value, so no entry can be null, unlike the references in ServerList's
        // serverlist.
        List<NoticeInfo> noticeDetail;
    };
};

struct GetUserInfo {
    struct Output : BasePlatformOutput {
        // The text of the one slot that was asked for by dataIndex.
        std::string dataContent;
        std::string userId;
    };
};

}  // namespace PlatformApi

// The values are numbered by position, 0 to 2, so a new one put anywhere but at the end renumbers
// those after it.
enum class EnumVercodeType { Null, BindTelephone, UnbindTelephone };

namespace TouristsRegisterExtension {

// Goes by the name alone and minds the case: "GUEST_12" passes, while "guest_12", "GUEST" and an
// empty name do not.
inline bool IsTouristRegisterAccount(std::string_view name) { return name.starts_with("GUEST_"); }

}  // namespace TouristsRegisterExtension

namespace PlatformInterface {

// Sent as null when absent, which the servers tell from an empty text.
using OptionalText = std::optional<std::string>;

// Texts are taken by value here and in the functions below, so the caller's own strings need not
// outlive the task.
Task<PlatformApi::Register::Output> Register(std::string passportId, std::string password,
                                             int verifyCode, int source, OptionalText deviceName);
Task<PlatformApi::TouristsRegister::Output> TouristsRegister(int source, OptionalText deviceName);
// The last three are for an outside sign-in. They are plain strings, so leaving them out passes
// empty texts and not null.
Task<PlatformApi::Login::Output> Login(std::string passportId, std::string password,
                                       std::string channelID = "", std::string thirdUserId = "",
                                       std::string thirdToken = "");

// These two make a full account of a guest's: with a password, or with an outside sign-in.
Task<PlatformApi::InterfaceOutput> UpdateUserAccount(std::string passportId, std::string password,
                                                     std::string userId);
Task<BasePlatformOutput> TouristsBindAccount(std::string touristsUserId, std::string bindChannel,
                                             std::string bindPlatform, int source,
                                             std::string userId, std::string userToken);

// The code is a number here but text in RetrievePassword and BindPhone. A leading zero is lost on
// the way to an int: "0123" becomes 123.
Task<PlatformApi::InterfaceOutput> Password(std::string passportId, std::string password,
                                            std::string newPassword, int verifyCode);
// Only verifyCode can be absent. Of phone and mail, one that is not used can only be passed as an
// empty text.
Task<PlatformApi::InterfaceOutput> RetrievePassword(std::string passportId, std::string phone,
                                                    std::string mail, std::string newPassword,
                                                    OptionalText verifyCode);
// The tpType has to fit the call that the code is meant for, BindPhone or UnBindPhone, which take
// it as verCode.
Task<PlatformApi::InterfaceOutput> GetVercode(std::string phone, EnumVercodeType tpType);
Task<PlatformApi::InterfaceOutput> BindPhone(std::string phone, std::string verCode,
                                             std::string passportId);
Task<PlatformApi::InterfaceOutput> UnBindPhone(std::string phone, std::string verCode,
                                               std::string passportId);
// Name first, then card number, then passportId. AntiBindIdCard takes the card number before the
// name and goes by userId; as all are strings, the compiler does not notice a swap.
Task<PlatformApi::InterfaceOutput> BindingIdcard(std::string realName, std::string idcard,
                                                 std::string passportId);

Task<PlatformApi::GetAntiInfo::Output> GetAntiInfo(std::string userId);
Task<BasePlatformOutput> AntiBindIdCard(std::string userId, std::string idCard,
                                        std::string realName);

Task<PlatformApi::ServerList::Output> Serverlist(std::string gameId, std::string zoneName,
                                                 std::string userId, std::string userToken,
                                                 std::string deviceName, int source,
                                                 std::string endPoint, std::string clientVersion);
Task<PlatformApi::GetOneServer::Output> GetOneServer(std::string zoneName, std::string userId,
                                                     std::string userToken, std::string aCode);
Task<PlatformApi::GetNotice::Output> GetNotice(int noticeNum);

// The platform keeps a text for each user in each numbered slot.
Task<PlatformApi::GetUserInfo::Output> GetUserInfo(std::string userId, std::string userToken,
                                                   int dataIndex);
// Uses the same dataIndex as GetUserInfo, so both sides must agree on which slot holds what.
Task<BasePlatformOutput> UploadUserInfo(std::string userId, std::string userToken, int dataIndex,
                                        std::string dataContent);

Task<BasePlatformOutput> ReportUserServer(std::string userId, std::string serverIndex);
// AppsFlyerController returns an empty string when it has no id. Passed on as it is, that counts
// as present; to send null, turn it into std::nullopt first.
Task<BasePlatformOutput> ReportRegister(OptionalText userId, OptionalText appsflyerId,
                                        OptionalText idfa, OptionalText advertisingId,
                                        OptionalText registrationMethod);
Task<BasePlatformOutput> ReportLogin(OptionalText userId);
Task<BasePlatformOutput> ReportUpdate(OptionalText userId, OptionalText appsflyerId,
                                      OptionalText idfa, OptionalText advertisingId);
// Only the userId can be absent here. The level and score are two plain ints side by side, so mind
// their order.
Task<BasePlatformOutput> ReportLevel(OptionalText userId, int level, int score);
Task<BasePlatformOutput> ReportTutorial(OptionalText userId, bool success, OptionalText tutorialId,
                                        OptionalText content);

}  // namespace PlatformInterface
}  // namespace r47
