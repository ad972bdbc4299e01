/*
 * Asks the server for one view of the map and gathers the answers through a dispatcher that is
 * joined to the connector's only for that long.
 */
#include "tests/support/game/world_views.h"

#include "devtools/drive/pilot.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"

namespace r47 {

List<Ref<wire::SC_ViewMove>> ViewAround(int x, int y) {
    List<Ref<wire::SC_ViewMove>> views;
    const Ref<Object> owner = New<Object>();
    MessageDispatcher seen;
    seen.onSC_ViewMove.Add(Handle<Object>(owner),
                           [&](const Ref<wire::SC_ViewMove>& view) { views.Add(view); });
    ServerConnector::MsgDispatcher() += seen;
    ServerConnector::SendToGameSvr(
        wire::CS_ViewMove{.oper = wire::ViewMoveOper::OperMove, .posx = x, .posy = y});
    Pilot::Step(2);
    // The handler writes to the local list by reference, so it must be off before the return.
    ServerConnector::MsgDispatcher() -= seen;
    return views;
}

}  // namespace r47
