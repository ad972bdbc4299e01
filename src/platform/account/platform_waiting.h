// Covers the screen while a request to the account platform is under way.
#pragma once

namespace r47::PlatformInterface {

// From now on, and for all servers but the customer service's.
void ShowWaitingViewDuringRequests();

}  // namespace r47::PlatformInterface
