// The channels of the Android stores and of the Tavi publisher. Each shows the common login window,
// asks its kit, and makes an account of the kit's answer.
#pragma once

#include "platform/channels/base_channel.h"

namespace r47 {

class Json;

class StoreChannel : public BaseChannel {
public:
    Task<Ref<AccountInfo>> Login() override;

protected:
    // Null when the kit refuses.
    virtual Task<Ref<AccountInfo>> SignIn() = 0;
};

// A store whose kit answers with a JSON record of the user, which then serves until the logout.
class UserInfoChannel : public StoreChannel {
public:
    Task<bool> Logout() override;

protected:
    virtual void NativeLogin() = 0;
    virtual void NativeLogout() {}
    virtual AccountInfo AccountOf(const Json& userInfo) const = 0;

    // Throws for a text that is no such record.
    void SetUserInfo(const std::string& text);

private:
    Task<Ref<AccountInfo>> SignIn() override;

    std::optional<AccountInfo> userInfo_;
};

class MiChannel : public StoreChannel {
public:
    ChannelType Channel() const override { return ChannelType::Xiaomi; }
    Task<ChannelResult> Init() override;
    void DoQuite() override;

private:
    Task<Ref<AccountInfo>> SignIn() override;
};

class AligamesChannel : public StoreChannel {
public:
    ChannelType Channel() const override { return ChannelType::Ali; }
    Task<ChannelResult> Init() override;
    Task<bool> Logout() override;
    void DoQuite() override;
    void SubmitSDKData(const CommonSDKSubmitData& data) override;

private:
    Task<Ref<AccountInfo>> SignIn() override;
};

class M4399Channel : public UserInfoChannel {
public:
    ChannelType Channel() const override { return ChannelType::M4399; }
    Task<ChannelResult> Init() override;
    void DoQuite() override;

private:
    void NativeLogin() override;
    void NativeLogout() override;
    AccountInfo AccountOf(const Json& userInfo) const override;
};

class OppoChannel : public UserInfoChannel {
public:
    ChannelType Channel() const override { return ChannelType::Oppo; }
    Task<ChannelResult> Init() override;
    void DoQuite() override;

private:
    void NativeLogin() override;
    AccountInfo AccountOf(const Json& userInfo) const override;
};

class VivoChannel : public UserInfoChannel {
public:
    ChannelType Channel() const override { return ChannelType::Vivo; }
    Task<ChannelResult> Init() override;
    void DoQuite() override;

private:
    void NativeLogin() override;
    AccountInfo AccountOf(const Json& userInfo) const override;
};

class HuaWeiChannel : public UserInfoChannel {
public:
    ChannelType Channel() const override { return ChannelType::Huawei; }
    Task<ChannelResult> Init() override;
    void DoQuite() override;

private:
    void NativeLogin() override;
    void NativeLogout() override;
    AccountInfo AccountOf(const Json& userInfo) const override;
};

class TaviChannel : public UserInfoChannel {
public:
    ChannelType Channel() const override { return ChannelType::Rerazozi; }
    Task<ChannelResult> Init() override;
    void SubmitSDKData(const CommonSDKSubmitData& data) override;
    void TutorialComplete() override;

private:
    void NativeLogin() override;
    void NativeLogout() override;
    AccountInfo AccountOf(const Json& userInfo) const override;
};

}  // namespace r47
