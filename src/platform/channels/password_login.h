// Signing in at the account platform with a name and a password, which several channels do.
#pragma once

#include "platform/channels/account_info.h"
#include "platform/channels/login_handlers.h"

namespace r47 {

// Null when the platform refused.
Ref<AccountInfo> AccountFromLogin(const std::string& account, const std::string& password,
                                  const PlatformApi::Login::Output& answer);

// Passwords are kept in the credential store. One that an earlier version left in the plain
// settings is moved there when it is read.
namespace StoredPassword {

// Empty when there is none.
std::string Read(std::string_view key);
// False when the store cannot be written: that is logged once a run, and nothing is thrown, so
// that the sign-in goes on.
bool Write(std::string_view key, std::string_view password);
// Tells the player, once, in a notice that he confirms, that his password was not kept. The
// sign-in calls it as it shows the servers.
void TellIfNotKept();

}  // namespace StoredPassword
}  // namespace r47
