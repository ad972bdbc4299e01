#include "platform/channels/password_login.h"

#include "app/language_manager.h"
#include "engine/host/credentials.h"
#include "engine/host/files.h"
#include "engine/host/settings.h"
#include "texts/platform.h"
#include "ui/utils/messages.h"

namespace r47 {
namespace {

struct PasswordNotKept {
    bool logged = false;
    bool untold = false;
};

}  // namespace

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
        const std::string password =
            CredentialStore::Read(key).value_or(StoredSettings::GetString(key));
        // One that cannot be moved stays where it is, and is read from there.
        if (!Write(key, password)) {
            return password;
        }
    }
    return CredentialStore::Read(key).value_or("");
}

bool StoredPassword::Write(std::string_view key, std::string_view password) {
    try {
        CredentialStore::Write(key, password);
    } catch (const FileError& error) {
        // The sign-in goes on; the player types the password again next time. A disk that refuses
        // one write refuses the next, so it is said once a run.
        if (PasswordNotKept& state = AppState<PasswordNotKept>(); !state.logged) {
            state.logged = true;
            state.untold = true;
            Log::Error("The password of {0} cannot be kept: {1}", key, error.what());
        }
        return false;
    }
    StoredSettings::DeleteKey(key);
    return true;
}

void StoredPassword::TellIfNotKept() {
    if (std::exchange(AppState<PasswordNotKept>().untold, false)) {
        UIUtils::MsgWindowConfirm(Localized(Texts::PasswordNotKept));
    }
}

}  // namespace r47
