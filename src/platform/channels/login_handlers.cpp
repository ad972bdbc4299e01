/*
 * Lists both enums' values for R47_ENUM, in the header's order.
 */
#include "platform/channels/login_handlers.h"

namespace r47 {

R47_ENUM(FirebaseLoginApproach, Google, AppleID, Facebook, OrvGuest);
R47_ENUM(KoreanLoginApproach, Google, AppleID, Facebook, Wechat, OrvGuest);

}  // namespace r47
