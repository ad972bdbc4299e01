// One request to the account platform: it is signed, posted and decoded here, and every failure on
// the way becomes a result with the code -1.
#pragma once

#include "engine/host/json_records.h"
#include "platform/account/platform_api_setting.h"
#include "platform/account/platform_output.h"

namespace r47 {

class BasePlatformAPI : public Object {
public:
    using Server = Ref<PlatformServerInfo> PlatformAPISetting::*;

    // Throws when the settings are incomplete.
    BasePlatformAPI(Server server, std::string urlKey, Json input);

    const std::string& URLKey() const { return urlKey_; }
    Ref<PlatformServerInfo> PlatformServer() const { return PlatformAPISetting::Value().*server_; }

    // Makes one exchange, whose result replaces the last.
    Task<> Send();
    virtual const BasePlatformOutput& PlatformOutput() const = 0;

protected:
    // Throws for an answer of the wrong shape.
    virtual void SetOutput(const BasePlatformOutput& common, const Json& answer) = 0;

private:
    Json Envelope() const;
    void OnReceiveData(const std::string& data, const std::string& from);
    void OnWebAPIFailed(const std::string& info);
    void Log(const std::string& info) const;

    Server server_;
    std::string urlKey_;
    Json input_;
};

// Output derives from BasePlatformOutput, and is registered with the fields that it adds.
template <class Output>
class PlatformAPI : public BasePlatformAPI {
public:
    using BasePlatformAPI::BasePlatformAPI;

    const BasePlatformOutput& PlatformOutput() const override { return RequestOutput; }

    Output RequestOutput;

private:
    void SetOutput(const BasePlatformOutput& common, const Json& answer) override {
        RequestOutput = FromJson<Output>(answer);
        static_cast<BasePlatformOutput&>(RequestOutput) = common;
    }
};

namespace PlatformInterface {

// Told when a request starts (true) and ends (false).
Action<Ref<BasePlatformAPI>, bool>& OnApiRequesting();

// Runs a request to its final result.
Task<> APISend(Ref<BasePlatformAPI> api);

template <class Output = BasePlatformOutput>
Task<Output> Call(BasePlatformAPI::Server server, std::string urlKey, Json::MemberDict input) {
    const auto api = New<PlatformAPI<Output>>(server, urlKey, Json::Object(input));
    co_await APISend(api);
    co_return api->RequestOutput;
}

}  // namespace PlatformInterface
}  // namespace r47
