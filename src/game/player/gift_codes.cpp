/*
 * Sends a gift code to the server, tells the player the outcome in a tip, and returns true only
 * when the code was accepted.
 */
#include "game/player/gift_codes.h"

#include "app/language_manager.h"
#include "net/server_connector.h"
#include "net/wire/player.h"
#include "texts/player.h"
#include "ui/utils/tips.h"

namespace r47 {

Task<bool> GiftCodes::Redeem(std::string code, Handle<Object> resolver) {
    if (code.empty()) {
        UIUtils::SimpleTips(Localized(Texts::GiftCodeEmpty));
        co_return false;
    }
    const Ref<wire::SC_LibaoNumber> answer = co_await Request<wire::SC_LibaoNumber>(
        wire::CS_LibaoNumber{.number = code}, OnFailure::GiveNull, resolver);
    // No answer ends in false without a tip from here.
    if (!answer) {
        co_return false;
    }
    static constexpr int Tips[] = {Texts::GiftCodeAccepted, Texts::GiftCodeInvalid,
                                   Texts::GiftCodeExpired,  Texts::GiftCodeUsed,
                                   Texts::GiftCodeLimit,    Texts::GiftCodeClosed};
    // The result is the index into Tips, so their order must match the server's codes: 0 is
    // accepted, 3 already used. A result outside 0 to 5 shows no tip and returns false.
    if (answer->result >= 0 && answer->result < static_cast<int>(std::size(Tips))) {
        UIUtils::SimpleTips(Localized(Tips[answer->result]));
    }
    co_return answer->result == 0;
}

}  // namespace r47
