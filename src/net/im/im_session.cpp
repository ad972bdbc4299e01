/*
 * Frames outgoing messages with an opcode and a serial, and turns incoming frames back into
 * messages for the owner. Send records the request's type under its serial, and OnRead takes it
 * out again, so that the owner learns what an answer belongs to. Update drives the channel and the
 * heartbeat, and the heartbeat asks the session to reconnect after a long silence or a lost link.
 * Each successful connect starts the heartbeat afresh and has the owner log in again.
 */
#include "net/im/im_session.h"

#include "net/codec.h"

namespace r47::im {
namespace {

constexpr int HeartbeatOpcode = static_cast<int>(Command::HeartBeatReq);
constexpr int HeartbeatAnswerOpcode = static_cast<int>(Command::HeartBeatResp);

const DoubleMap<int, const RecordType*>& OpcodeTypes() {
    static const DoubleMap<int, const RecordType*> types = [] {
        DoubleMap<int, const RecordType*> map;
        map.Add(static_cast<int>(Command::LoginReq), &LoginRequest::Type);
        map.Add(HeartbeatOpcode, &HeartRequest::Type);
        map.Add(HeartbeatAnswerOpcode, &HeartResponse::Type);
        map.Add(static_cast<int>(Command::JoinChannelReq), &JoinChannelRequest::Type);
        map.Add(static_cast<int>(Command::ExitChannelReq), &ExitChannelRequest::Type);
        map.Add(static_cast<int>(Command::SendMsgReq), &SendMsgRequest::Type);
        map.Add(static_cast<int>(Command::MarkReadReq), &MarkReadRequest::Type);
        map.Add(static_cast<int>(Command::GetMsgListReq), &GetMsgHistoryRequest::Type);
        map.Add(static_cast<int>(Command::CommonResp_), &CommonResp::Type);
        map.Add(static_cast<int>(Command::PushMsg), &PushMsgNotice::Type);
        map.Add(static_cast<int>(Command::Disconnect), &CloseConnectNotice::Type);
        return map;
    }();
    return types;
}

}  // namespace

int OpcodeTypeComponent::GetOpcode(const RecordType& type) {
    return OpcodeTypes().GetKeyByValue(&type);
}

const RecordType* OpcodeTypeComponent::GetType(int opcode) {
    return OpcodeTypes().GetValueByKey(opcode);
}

std::string FullName(const RecordType& type) { return std::string("IMModel.") + type.name; }

float IMHeartbeat::Now() const { return imSession_.Owner().SDKRealtime(); }

// With isOffLine set, the heartbeat starts out overdue, so Update skips pinging and goes straight
// to reconnecting. Clearing isBeginOvertime drops a deadline left from the previous connection.
void IMHeartbeat::Begin(bool isOffLine) {
    isBegin = true;
    isBeginOvertime = false;
    isOvertime = isOffLine;
    lastHeartTime = Now();
}

// Only the first unanswered send sets the deadline. With sends at 10 s and 40 s and nothing
// received, it stays at 130 s. lastHeartTime moves with each send, so other traffic puts off the
// next ping.
void IMHeartbeat::ResetHearTime() {
    lastHeartTime = Now();
    if (!isBeginOvertime) {
        isBeginOvertime = true;
        heartOvertime = Now() + timeout;
    }
}

void IMHeartbeat::SendHeart() { imSession_.Send(HeartRequest{.data = "ping"}); }

void IMHeartbeat::Update() {
    if (!isBegin) {
        return;
    }
    const float now = Now();
    // While overdue there are no pings, just a reconnect attempt once more than 3 s have passed
    // since the last. Begin(false), after a successful connect, ends this state.
    if (isOvertime) {
        if (now - lastReconnection > reconnection) {
            lastReconnection = now;
            imSession_.Reconnection();
        }
        return;
    }
    // The ping goes through IMSession::Send, which moves lastHeartTime; otherwise one would be
    // sent on every tick after the first 30 s.
    if (now - lastHeartTime > duration) {
        SendHeart();
    }
    if (isBeginOvertime && now > heartOvertime) {
        isOvertime = true;
        lastReconnection = now;
    }
}

IMSession::IMSession(IMReactor& reactor, std::string_view address, IMSessionOwner& owner)
    : owner_(owner),
      channel_(std::make_unique<IMTcp>(reactor, NetworkHelper::ToIPEndPoint(address))) {
    // The callbacks are set before Start, since Start can report a failed connect before it
    // returns.
    channel_->ReadCallback = [this](std::string_view frame) { OnRead(frame); };
    channel_->ConnectCallback = [this](bool isConnect, const std::string& connectError) {
        OnConnectCallBack(isConnect, connectError);
    };
    channel_->Start();
}

IMSession::~IMSession() { Dispose(); }

void IMSession::Send(const AnyMessage& message) {
    if (!message || !channel_ || closed_) {
        return;
    }
    const int serial = owner_.NextSerial();
    const int opcode = OpcodeTypeComponent::GetOpcode(message.Type());
    IMLog::Log(Format("Send opcode: {0} serial: {1}", opcode, serial));
    // Heartbeats are not recorded as waiting, because OnRead returns on their answer before it
    // looks up the serial.
    if (opcode != HeartbeatOpcode) {
        // The dump leaves the account's token out.
        IMLog::Log(Format("Send {0}: {1}", FullName(message.Type()), Dump(message)));
        requestCallback_.Set(serial, &message.Type());
        requestCallbackTime_.Set(serial, owner_.SDKRealtime() + AnswerTime);
    }
    std::string& stream = channel_->SendStream();
    stream.assign(Packet::MessageIndex, '\0');
    WriteBigEndian(stream, Packet::OpcodeIndex, 2, static_cast<std::uint32_t>(opcode));
    WriteBigEndian(stream, Packet::SerialIndex, 4, static_cast<std::uint32_t>(serial));
    stream += Encode(message);
    channel_->Send(stream);
    imHeartbeat_.ResetHearTime();
}

void IMSession::OnRead(std::string_view frame) {
    const int opcode = static_cast<int>(ReadBigEndian(frame, Packet::OpcodeIndex, 2));
    const int serial =
        frame.size() < Packet::MessageIndex
            ? 0
            : static_cast<std::int32_t>(ReadBigEndian(frame, Packet::SerialIndex, 4));
    IMLog::Log(Format("Recv opcode: {0} serial: {1} Length: {2} Position: {3}", opcode, serial,
                      frame.size(), Packet::MessageIndex));
    imHeartbeat_.RecvHeart();
    if (opcode == HeartbeatAnswerOpcode) {
        return;
    }
    try {
        if (frame.size() < Packet::MessageIndex) {
            throw FrameError("the frame ends before its serial");
        }
        const RecordType* requestType = nullptr;
        if (const RecordType* const* waiting = requestCallback_.Find(serial)) {
            // The type is copied out first, because waiting points into the dictionary entry that
            // is removed next.
            requestType = *waiting;
            requestCallback_.Remove(serial);
            requestCallbackTime_.Remove(serial);
        }
        // Serial 0 is taken as answering no request. Another unknown serial, such as that of an
        // answer arriving after its 30 s, is logged but still dispatched, with a null request
        // type.
        if (serial != 0 && !requestType) {
            IMLog::LogError(Format("Recv opcode: {0} serial: {1} respType: ", opcode, serial));
        }
        const RecordType* type = OpcodeTypeComponent::GetType(opcode);
        if (!type) {
            throw FrameError("no message has this opcode");
        }
        // Each body is read into a message of its own, so that no field of an earlier answer
        // stands in for one that a later answer leaves out.
        const AnyMessage message = Decode(*type, frame.substr(Packet::MessageIndex));
        owner_.Dispatch(opcode, requestType, message);
    } catch (const std::exception& failure) {
        // A frame that is too short, an unknown opcode and an exception out of the owner's
        // Dispatch all end here and close the connection.
        IMLog::LogError(Format("opcode: {0} {1}", opcode, failure.what()));
        owner_.CloseConnection();
    }
}

void IMSession::Update() {
    if (!channel_) {
        return;
    }
    channel_->Update();
    imHeartbeat_.Update();
    const float now = owner_.SDKRealtime();
    for (const auto& [serial, deadline] : requestCallbackTime_) {
        if (deadline < now) {
            requestCallback_.Remove(serial);
            requestCallbackTime_.Remove(serial);
        }
    }
}

void IMSession::OnConnectCallBack(bool isConnect, const std::string& connectError) {
    if (closed_) {
        return;
    }
    // The loss of a working connection arrives as false with an empty error, so it is not reported
    // as a failed connect.
    if (!connectError.empty()) {
        owner_.OnConnectResult(connectError);
    }
    if (isConnect) {
        IMLog::Log("connect success !!!");
        // Begin must come before the login is sent: it clears isBeginOvertime, and would otherwise
        // wipe the deadline that the login's own send sets.
        imHeartbeat_.Begin(false);
        if (isReconnection_) {
            isReconnection_ = false;
        } else {
            owner_.OnConnectResult("");
        }
        owner_.SendReconnectionLoginRequest();
        return;
    }
    // During a reconnection the heartbeat is already overdue and keeps trying; otherwise it is put
    // in that state here, which starts the retries.
    if (!isReconnection_) {
        IMLog::Log("connect Fail !!!");
        imHeartbeat_.Begin(true);
    }
}

void IMSession::Reconnection() {
    if (channel_ && !closed_) {
        isReconnection_ = true;
        channel_->Reconnection();
        IMLog::Log("Reconnection !!!");
    }
}

void IMSession::CloseConnection() {
    // Nothing sets closed_ back, so sending again takes a new session. The socket stays open until
    // Dispose.
    closed_ = true;
    imHeartbeat_.isBegin = false;
    if (channel_) {
        channel_->isConnected = false;
    }
}

void IMSession::Dispose() {
    requestCallback_.Clear();
    requestCallbackTime_.Clear();
    if (channel_) {
        channel_->Dispose();
        channel_.reset();
    }
}

}  // namespace r47::im
