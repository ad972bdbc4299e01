/*
 * Runs a ping loop for each verification of the connection. A state change drops the token object,
 * which the loop holds only by handle, so the old loop ends at its next check, and a change to
 * Verified makes a new token with a new loop. A reply gives the round trip, and a timeout resets
 * the connection.
 */
#include "net/ping_processor.h"

#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "net/game_network_setting.h"
#include "net/network_logger.h"
#include "net/wire/login.h"

namespace r47 {

PingProcessor::PingProcessor(Ref<TCPSocketSolution> solution,
                             Ref<MessageProcessor> messageProcessor,
                             const Ref<GameSvrConnectProcessor>& connectProcessor)
    : solution_(std::move(solution)),
      messageProcessor_(std::move(messageProcessor)),
      connectProcessor_(connectProcessor) {
    connectProcessor->OnServerStateChanged.Add(this, &PingProcessor::OnOnServerStateChanged);
}

void PingProcessor::OnOnServerStateChanged(ServerState state) {
    verification_ = nullptr;
    if (state == ServerState::Verified) {
        serverTime.SetTime(connectProcessor_->ConnectServerTime());
        verification_ = New<Object>();
        KeepPinging(verification_);
    }
}

Task<> PingProcessor::KeepPinging(Handle<Object> verification) {
    while (verification) {
        if (solution_->IsConnected()) {
            // Not awaited, so a slow reply does not hold back the next ping.
            Send(verification);
        }
        co_await Wait::Seconds(GameNetworkSetting::Value()->GetPingInternal());
    }
}

Task<> PingProcessor::Send(Handle<Object> verification) {
    const double sendLocalTime = Time::RealtimeSinceStartup();
    const std::int64_t sendServerTime = serverTime.ClientTimeMillisecond();
    // The cost sent is that of the previous ping, -1 before the first reply.
    messageProcessor_->Send(wire::CS_Ping{.sendTime = sendServerTime, .pingCostTime = PingValue()},
                            true);
    try {
        co_await messageProcessor_->WithPromise(wire::SC_Ping::Type.msgId);
        // A reply after 0.25 s gives 250.
        pingValue_ = ToInt((Time::RealtimeSinceStartup() - sendLocalTime) * 1000);
        serverTime.SetTime(sendServerTime + pingValue_);
    } catch (const Timeout&) {
        // A timeout from an earlier verification must not reset the connection that followed it.
        if (verification) {
            OnTimeout();
        }
    } catch (const Error&) {
        // Superseded or not sent: the next ping, or the connect processor, takes it from here.
        co_return;
    }
}

void PingProcessor::OnTimeout() {
    pingValue_ = OfflineValue;
    NetworkLogger::Log(solution_->Tag, "Ping timeout!");
    connectProcessor_->Reset();
}

}  // namespace r47
