/*
 * Copies the user id and token from a successful server list answer into the account; a failed
 * answer or an empty field leaves the old value standing.
 */
#include "platform/channels/account_info.h"

namespace r47 {

void AccountInfo::RefreshByAPIOutput(const PlatformApi::ServerList::Output& output) {
    if (!PlatformInterface::IsSuccess(output)) {
        return;
    }
    if (!output.userId.empty()) {
        UserId = output.userId;
        Log::Info("User id change to " + UserId);
    }
    if (!output.userToken.empty()) {
        Token = output.userToken;
        Log::Info("Token change to ");
    }
}

}  // namespace r47
