/*
 * Sends a request, awaits its SC_OperState and reduces that to a bool; a null reply counts as
 * false.
 */
#include "ui/utils/requests.h"

#include "net/server_connector.h"
#include "net/wire/common.h"

namespace r47 {

Task<bool> UIUtils::NormalRequest(AnyMessage data) {
    const auto reply = co_await Request<wire::SC_OperState>(data, OnFailure::GiveNull);
    co_return reply && reply->state == OperSuccess;
}

}  // namespace r47
