// Pings while the connection is verified, resets it when a ping goes unanswered, and keeps the
// estimate of the server's clock.
#pragma once

#include "net/connect_processor.h"
#include "net/server_time.h"

namespace r47 {

class PingProcessor : public Object {
public:
    static constexpr int OfflineValue = -1;

    PingProcessor(Ref<TCPSocketSolution> solution, Ref<MessageProcessor> messageProcessor,
                  const Ref<GameSvrConnectProcessor>& connectProcessor);

    // The last round trip in milliseconds.
    int PingValue() const { return solution_->IsConnected() ? pingValue_ : OfflineValue; }

    ServerTime serverTime;

private:
    void OnOnServerStateChanged(ServerState state);
    Task<> KeepPinging(Handle<Object> verification);
    Task<> Send(Handle<Object> verification);
    void OnTimeout();

    Ref<TCPSocketSolution> solution_;
    Ref<MessageProcessor> messageProcessor_;
    Ref<GameSvrConnectProcessor> connectProcessor_;
    int pingValue_ = OfflineValue;
    // Lives from one verification to the next change of state, and the pinging with it.
    Ref<Object> verification_;
};

}  // namespace r47
