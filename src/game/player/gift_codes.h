// Redeeming a gift code: the server checks it and sends the gifts; the client shows its verdict.
#pragma once

#include "base/base.h"

namespace r47::GiftCodes {

// Sends the code as typed, without trimming, and shows the verdict as a tip; true when the code
// was accepted. An empty code is refused with a tip and sends nothing. No reply in time, or none
// after `resolver` has gone, shows nothing.
Task<bool> Redeem(std::string code, Handle<Object> resolver);

}  // namespace r47::GiftCodes
