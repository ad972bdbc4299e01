/*
 * Carries a request to the account platform from its JSON input to a decoded result. APISend tells
 * the listeners, then sends once or, in spin mode, until an answer comes; each round builds a
 * fresh signed envelope, posts it and stores the outcome through the virtual SetOutput. Transport
 * faults and unreadable answers take the same path with the code -1, so callers look at one
 * result. Bodies are masked before they are logged.
 */
#include "platform/account/platform_api.h"

#include "app/sdk_settings.h"
#include "core/string_utils.h"
#include "engine/host/crypto.h"
#include "engine/host/http.h"
#include "engine/scene/wait.h"

namespace r47 {
namespace {

// It is polled, and would flood the log.
constexpr std::string_view UnloggedUrlKey = "get_redpointflag";

// With the rest of a request in sight, its signature would let passwords be tried out. A phone
// number is the player's own, and stays out of the log like his identity card.
constexpr std::string_view SecretMembers[] = {
    "password",  "newPassword", "token",      "userToken", "thirdToken", "idCard",
    "cardValue", "verCode",     "verifyCode", "sign",      "phone",
};

// Held by AppState, so all requests share one set of listeners.
struct Hooks {
    Action<Ref<BasePlatformAPI>, bool> onApiRequesting;
};

// Declared ahead because the two functions call each other: a text may hold an object, whose
// members may again be texts.
Json WithoutSecrets(const Json& value);

// A text that holds JSON, as the envelope's data does, may have secrets inside.
Json TextWithoutSecrets(const std::string& text) {
    if (!Contains(text, "{")) {
        return text;
    }
    // A text with a brace that does not parse may still contain a secret, so it is hidden whole.
    const std::optional<Json> inner = Json::TryParse(text);
    return inner ? WithoutSecrets(*inner).ToString() : "***";
}

Json WithoutSecrets(const Json& value) {
    if (value.IsString()) {
        return TextWithoutSecrets(value.AsString());
    }
    if (value.IsArray()) {
        return value.Items().Select(WithoutSecrets);
    }
    if (!value.IsObject()) {
        return value;
    }
    Json copy = Json::Object();
    // Names are compared exactly, at any depth. A secret that is sent under a new name or spelling
    // has to be added to SecretMembers to be masked.
    for (const auto& [name, member] : value.Members()) {
        copy.Set(name, std::ranges::count(SecretMembers, name) ? "***" : WithoutSecrets(member));
    }
    return copy;
}

// Nothing tells where the secrets are in a body that is no JSON object, so none of it is shown.
std::string ShownBody(const std::string& body) {
    const std::optional<Json> json = Json::TryParse(body);
    return json && json->IsObject() ? WithoutSecrets(*json).ToString()
                                    : Format("({0} bytes)", body.size());
}

// Status 0 stands for a request that got no HTTP answer; the error text then tells why.
std::string GetDesc(const HttpResponse& response) {
    return response.status != 0 ? Format("status: {0}", response.status)
                                : Format("Exception: {0}", response.error);
}

// The settings are read anew before each retry, so turning SpinRequestMode off ends the loop.
// There is no limit on the rounds: the awaiting caller waits as long as the network issue lasts.
Task<> SendUntilAnswered(Ref<BasePlatformAPI> api) {
    const PlatformAPISetting& setting = PlatformAPISetting::Value();
    co_await api->Send();
    while (setting.SpinRequestMode && PlatformInterface::HasNetworkIssue(api->PlatformOutput())) {
        co_await Wait::Seconds(setting.SpinRetryInterval);
        co_await api->Send();
    }
}

}  // namespace

BasePlatformAPI::BasePlatformAPI(Server server, std::string urlKey, Json input)
    : server_(server), urlKey_(std::move(urlKey)), input_(std::move(input)) {
    PlatformAPISetting::Value().CheckComplete();
}

// The input stays in the object and the request is built anew, so a retry uses the server, salt
// and channel that are current then.
Task<> BasePlatformAPI::Send() {
    const HttpRequest request = {
        .url = PlatformServer()->Url + "/" + urlKey_,
        .body = Envelope().ToString(),
        .headers = {{"Content-Type", "application/json;charset=utf-8"}},
        .timeoutSeconds = PlatformAPISetting::Value().RequestTimeOutInSec,
    };
    Log(Format("Post:{0} to {1}", ShownBody(*request.body), request.url));
    const HttpResponse response = co_await Http::Send(request);
    if (response.IsOk()) {
        OnReceiveData(response.body, request.url);
    } else {
        OnWebAPIFailed(
            Format("WebAPI Request Failed {0} from {1}", GetDesc(response), request.url));
    }
}

Json BasePlatformAPI::Envelope() const {
    const PlatformAPISetting& setting = PlatformAPISetting::Value();
    // Serialized once, because the signature covers this exact text; the same string must be
    // signed and sent.
    const std::string data = input_.ToString();
    const std::string version = PlatformServer()->Version;
    const std::string salt = SdkSettings::Value().Salt;
    // The signature is the MD5 of id, data, version, salt and secret joined in this order without
    // separators: "a", "{}", "1.0.1", "s" and "k" give the hash of "a{}1.0.1sk". The secret itself
    // is not a member of the envelope.
    return Json::Object({
        {"data", data},
        {"sign", Md5Hex(setting.ClientId + data + version + salt + setting.ClientSecret)},
        {"clientId", setting.ClientId},
        {"version", version},
        {"salt", salt},
        {"channel", ToString(setting.Channel)},
        {"platform", PlatformAPISetting::Platform},
    });
}

void BasePlatformAPI::OnReceiveData(const std::string& data, const std::string& from) {
    // Masked before the try block because the failure text below uses it too, and that text ends
    // up in retDes as well as in the log.
    const std::string shown = ShownBody(data);
    Log(Format("Received:{0} from {1}", shown, from));
    try {
        const Json answer = Json::Parse(data);
        if (!answer.IsObject()) {
            throw FormatError("the answer is no object");
        }
        // The answer is decoded twice, for the common part and for the full Output. An Error from
        // either turns the whole answer into a failure.
        SetOutput(FromJson<BasePlatformOutput>(answer), answer);
    } catch (const Error& error) {
        OnWebAPIFailed(Format("Json Parse Exception: {0} \n data:{1}", error.what(), shown));
    }
}

// The empty object replaces the fields of an earlier round, so no old data stands beside the -1. A
// 404 gives a retDes that starts "WebAPI Request Failed status: 404".
void BasePlatformAPI::OnWebAPIFailed(const std::string& info) {
    Log(info);
    SetOutput({.retCode = PlatformAPISetting::NetworkIssueRetCode, .retDes = info}, Json::Object());
}

void BasePlatformAPI::Log(const std::string& info) const {
    if (urlKey_ != UnloggedUrlKey) {
        // Before "::" the name Log finds the type, not this method.
        Log::Info(StringUtils::Colored(Format("[{0}] {1}", urlKey_, info), "#AD4B61"));
    }
}

Action<Ref<BasePlatformAPI>, bool>& PlatformInterface::OnApiRequesting() {
    return AppState<Hooks>().onApiRequesting;
}

// The listeners hear one start and one end however many rounds are sent. The end is told on the
// throwing path too, so a count of running requests returns to zero.
Task<> PlatformInterface::APISend(Ref<BasePlatformAPI> api) {
    OnApiRequesting()(api, true);
    try {
        co_await SendUntilAnswered(api);
    } catch (...) {
        OnApiRequesting()(api, false);
        throw;
    }
    OnApiRequesting()(api, false);
}

}  // namespace r47
