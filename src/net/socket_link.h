// One TCP socket, from its connect to its end, served by the network thread.
#pragma once

#include "base/base.h"

namespace r47 {

// The main thread calls its methods. Every attempt to connect gets a link of its own, so whatever a
// socket reports late cannot be taken for news of its successor.
class SocketLink : public Object {
public:
    // These run on the main thread, and not at all after Close.
    struct Reports {
        Action<> connected;
        Action<std::string> connectFailed;
        Action<std::string> closed;
    };

    // `onFrame` runs on the network thread, so its handlers must be unowned and safe there. Throws
    // a FormatError for an address that is no IPv4 or IPv6 literal, and for a port out of range.
    static Ref<SocketLink> Open(const std::string& tag, const std::string& address, int port,
                                Event<std::string_view> onFrame, Reports reports);

    // Frames leave whole and in order; a failure closes the link.
    virtual void Send(std::string frame) = 0;
    virtual void Close() = 0;
};

// A server in this process that stands in for one on a port of 127.0.0.1, as in tests: a link to it
// carries the same frames as a socket, but the server steps it between frames, without the network
// thread. Its reports still come at the start of a frame.
class LinkPeer {
public:
    virtual Ref<SocketLink> Accept(const std::string& tag, Event<std::string_view> onFrame,
                                   SocketLink::Reports reports) = 0;

protected:
    ~LinkPeer() = default;
};

namespace InProcessLinks {

// Links opened to the port that it gives, the lowest from 47 on that no living peer has, reach the
// peer until it is destroyed. Peers belong to the process, not to the application's state, since a
// stand-in server outlasts the client that is stopped and started again beside it.
int Listen(const Handle<LinkPeer>& peer);

}  // namespace InProcessLinks

namespace NetworkThread {

// Returns once the thread has dealt with all that is ready for it. Whoever runs frames on a manual
// clock calls it between them.
void Settle();

}  // namespace NetworkThread
}  // namespace r47
