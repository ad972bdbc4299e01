#include "platform/channels/password_login.h"

#include "engine/host/credentials.h"
#include "engine/host/settings.h"

namespace r47 {

Ref<AccountInfo> AccountFromLogin(const std::string& account, const std::string& password,
                                  const PlatformApi::Login::Output& answer) {
    if (!PlatformInterface::IsSuccess(answer)) {
        return nullptr;
    }
    return Share(AccountInfo{.Account = account,
                             .PassWord = password,
                             .Token = answer.token,
                             .UserId = answer.userId,
                             .Telephone = answer.phone,
                             .BindIDNumber = answer.idCard,
                             .RealName = answer.realName,
                             .Certification = answer.certification});
}

std::string StoredPassword::Read(std::string_view key) {
    if (StoredSettings::HasKey(key)) {
        Write(key, CredentialStore::Read(key).value_or(StoredSettings::GetString(key)));
    }
    return CredentialStore::Read(key).value_or("");
}

void StoredPassword::Write(std::string_view key, std::string_view password) {
    CredentialStore::Write(key, password);
    StoredSettings::DeleteKey(key);
}

}  // namespace r47
