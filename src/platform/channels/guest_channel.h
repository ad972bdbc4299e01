// A channel that also offers a guest account of the account platform, which the device registers
// once and then remembers.
#pragma once

#include "platform/channels/base_channel.h"
#include "platform/channels/login_handlers.h"

namespace r47 {

class GuestChannel : public BaseChannel {
public:
    // Empty when the device has no guest.
    std::string OrvGuestAccount() const;
    std::string OrvGuestPass() const;
    // The next guest login then registers a new guest.
    void ClearOrvGuestInfo() { Remember("", ""); }

protected:
    // The name begins the keys under which the guest is stored.
    explicit GuestChannel(const std::string& name);

    Task<Ref<AccountInfo>> DoOrvGuestLogin(Handle<IGuestLoginHandler> handler);

private:
    void Remember(const std::string& account, const std::string& password);

    std::string accountKey_;
    std::string passwordKey_;
};

}  // namespace r47
