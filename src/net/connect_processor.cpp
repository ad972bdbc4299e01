/*
 * Connects to the game server, proves the player's identity with a login message and connects
 * again when the link closes. An attempt moves the state from Connecting to InVerification, then
 * to Verified or back to Idle; between the tries of a reconnect it is WaitForReconnect. That state
 * is also the lock: a new attempt or a close waits until no attempt is under way. SetConnectInfo
 * has to come first, since the attempts use its address and login message, and a failed reconnect
 * calls its callback.
 */
#include "net/connect_processor.h"

#include "core/property_str.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "net/game_network_setting.h"
#include "net/network_logger.h"
#include "net/wire/login.h"

namespace r47 {
namespace {

using Retcode = wire::LoginRetcodeEnum;

struct RetcodeWording {
    Callback<std::string(int)> toLanguage;
};

// Text ids, by return code.
constexpr int RetcodeTexts[] = {10489, 13276, 13275, 10489, 14449, 10613, 13274};
constexpr int UnknownRetcodeText = 14448;

}  // namespace

R47_ENUM(ServerState, Idle, Connecting, InVerification, Verified, WaitForReconnect);

Callback<std::string(int)>& LoginRetcodeEnumToStr::ToLanguage() {
    return AppState<RetcodeWording>().toLanguage;
}

std::string LoginRetcodeEnumToStr::ToDesc(Retcode code) {
    // The return code is the index into the table: code 2 gives text 13275, while code 7, past the
    // seven entries, gives 14448.
    return ToLanguage()(List<int>(RetcodeTexts).GetOr(static_cast<int>(code), UnknownRetcodeText));
}

GameSvrConnectProcessor::GameSvrConnectProcessor(const Ref<TCPSocketSolution>& solution,
                                                 const Ref<MessageProcessor>& messageProcessor)
    : solution_(solution), messageProcessor_(messageProcessor) {
    solution->OnConnectionClosed.Add(this, &GameSvrConnectProcessor::OnConnectionClosed);
    solution->OnConnectError.Add(this, &GameSvrConnectProcessor::OnSvrError);
}

// Call this between attempts: the address is read before connecting but the login message only
// afterwards, so a call in the middle would pair the old address with the new login.
void GameSvrConnectProcessor::SetConnectInfo(std::string serverAddress, int port,
                                             Ref<wire::CS_Login> verifyMsg,
                                             Action<> onReconnectFail) {
    serverAddress_ = std::move(serverAddress);
    port_ = port;
    verifyMsg_ = std::move(verifyMsg);
    onReconnectFail_ = std::move(onReconnectFail);
}

Task<ConnectResult> GameSvrConnectProcessor::StartConnect() {
    co_await WaitForState();
    ConnectResult result;
    // Errors of the connect itself end up here and become a failed result. The state must still
    // leave Connecting below, or everyone in WaitForState would wait on.
    try {
        result = co_await ConnectAndVerify();
    } catch (const std::exception& error) {
        result.Info = error.what();
    }
    // This runs within the delivery of SC_Login, so the pushes behind it find the link verified.
    SetState(result.IsSuccess() ? ServerState::Verified : ServerState::Idle);
    co_return result;
}

Task<ConnectResult> GameSvrConnectProcessor::ConnectAndVerify() {
    SetState(ServerState::Connecting);
    co_await solution_->Connect(serverAddress_, port_);
    SetState(ServerState::InVerification);
    try {
        messageProcessor_->Send(verifyMsg_, false);
        const AnyMessage reply =
            co_await messageProcessor_->WithPromise(wire::SC_Login::Type.msgId);
        co_return CheckRespond(reply.As<wire::SC_Login>());
    } catch (const Error&) {
        co_return {.Info = Describe(std::current_exception())};
    }
}

ConnectResult GameSvrConnectProcessor::CheckRespond(const Ref<wire::SC_Login>& respond) {
    // A login without a role still counts as a verified link. The server's time is kept only from
    // an accepted reply.
    if (respond->retCode != Retcode::ScreSuccess && respond->retCode != Retcode::ScreNoRole) {
        return {.Info = LoginRetcodeEnumToStr::ToDesc(respond->retCode)};
    }
    connectServerTime_ = respond->time;
    return {.Result = respond};
}

Task<ConnectResult> GameSvrConnectProcessor::Reconnect() {
    // The limit is checked before queueing behind a running reconnect, so a refused call returns
    // at once.
    if (!AddAndEstimateShouldReconnect()) {
        if (IsValid() && !solution_->IsConnected()) {
            SetState(ServerState::Idle);
        }
        co_return {.Info = "Estimate Failed"};
    }
    co_await Wait::Until({this, [this] { return !isReconnecting_; }});
    NetworkLogger::Log(solution_->Tag, "Reconnect()");
    isReconnecting_ = true;
    // Clears the flag on every way out, exceptions included; left set, it would block all later
    // reconnects.
    const ScopeExit done([this] { isReconnecting_ = false; });

    for (int tried = 0;; ++tried) {
        const ConnectResult result = co_await StartConnect();
        if (result.IsSuccess()) {
            co_return result;
        }
        // With a try count of 3, lastTry is 2 and the tries are 0, 1 and 2. A count of 0 still
        // allows one try, because the test comes after the attempt.
        const int lastTry = GameNetworkSetting::Value()->GetContinueTryCount() - 1;
        if (tried >= lastTry) {
            NetworkLogger::Log(solution_->Tag, "Reconnect failed !");
            co_return result;
        }
        const float interval = GameNetworkSetting::Value()->GetContinueTryInterval();
        NetworkLogger::Log(solution_->Tag, Format("Reconnect failed, {0} / {1}, wait {2} seconds.",
                                                  tried, lastTry, interval));
        SetState(ServerState::WaitForReconnect);
        co_await Wait::Seconds(interval);
    }
}

Task<> GameSvrConnectProcessor::WaitForState() {
    return Wait::Until({this, [this] {
                            return serverState_ != ServerState::Connecting &&
                                   serverState_ != ServerState::InVerification;
                        }});
}

Task<> GameSvrConnectProcessor::Close() {
    co_await WaitForState();
    NetworkLogger::Log(solution_->Tag, "Close()");
    if (solution_->IsConnected()) {
        solution_->DisConnect();
    }
    SetState(ServerState::Idle);
}

// This goes through Reconnect, so a reset counts towards the same limit as reconnects after a lost
// link.
Task<> GameSvrConnectProcessor::Reset() {
    NetworkLogger::Log(solution_->Tag, "Reset()");
    co_await Close();
    co_await ReconnectOrGiveUp();
}

// The login message without what would let another sign in as the player: its token, the client's
// secret and the push token are shown masked.
std::string GameSvrConnectProcessor::ToString() const {
    Ref<wire::CS_Login> shown;
    if (verifyMsg_) {
        // The masks go onto a copy, because the original is sent again at the next attempt. Empty
        // fields stay empty, so the output shows that they were not set.
        shown = New<wire::CS_Login>(*verifyMsg_);
        for (std::string* secret : {&shown->token, &shown->clientSecret, &shown->fcmtoken}) {
            if (!secret->empty()) {
                *secret = "***";
            }
        }
    }
    return PropertyStr("IP", serverAddress_)
        .And("Port", port_)
        .And("IsValid", IsValid())
        .And("VerifyMsg", AnyMessage(shown))
        .And("State", serverState_);
}

// The state is stored before listeners are called, so they can read the new value. Setting the
// same state again calls them again.
void GameSvrConnectProcessor::SetState(ServerState state) {
    serverState_ = state;
    Guard("connection state", [&] { OnServerStateChanged.Invoke(state); });
}

bool GameSvrConnectProcessor::AddAndEstimateShouldReconnect() {
    const IGameNetworkSetting& setting = *GameNetworkSetting::Value();
    const std::int64_t now = Time::UnixMilliseconds() / 1000;
    // At least 1, because with 0 the index below would equal the count and lie past the end of the
    // records.
    const int allowed = std::max(setting.GetMaxStartReconnectCount(), 1);
    const int oldest = reconnectRecord_.Count() - allowed;
    // Compares now with the start that lies the allowed number of starts back. With 3 allowed in
    // 60 seconds and starts at 100, 110 and 120, a call at 130 is refused, as 130 - 100 is below
    // 60; at 170 it passes. A refusal clears the records, so the next call begins with the full
    // allowance.
    if (oldest >= 0 && now - reconnectRecord_[oldest] < setting.GetEstimateDurationInSec()) {
        reconnectRecord_.Clear();
        return false;
    }
    reconnectRecord_.Add(now);
    return true;
}

Task<> GameSvrConnectProcessor::ReconnectOrGiveUp() {
    if (!(co_await Reconnect()).IsSuccess()) {
        onReconnectFail_();
    }
}

void GameSvrConnectProcessor::OnConnectionClosed(const std::string& info) {
    NetworkLogger::Log(solution_->Tag, Format("On connection closed {0} {1}", serverState_, info));
    if (IsValid()) {
        // Not awaited: the handler returns while the reconnect goes on by itself.
        ReconnectOrGiveUp();
    }
}

void GameSvrConnectProcessor::OnSvrError(const std::string& info) {
    NetworkLogger::Log(solution_->Tag, "OnSvrError:" + info);
}

}  // namespace r47
