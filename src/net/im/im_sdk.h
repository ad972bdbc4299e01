// The chat-report client: it signs the player in to the chat-report server, joins the chat's
// channel, and sends a copy of every chat line, over a connection of its own served by a thread of
// its own that ticks every 33 ms.
//
// The callback slots run on that thread, never on the main one: a handler that touches the game
// hands its work over with MainThreadSynchronizer::Dispatch.
#pragma once

#include <atomic>
#include <optional>
#include <thread>

#include "net/codec.h"
#include "net/im/im_session.h"

namespace r47::im {

enum class ChatMode { Normal = 0, Report = 1 };

// One handler a slot; setting a slot replaces what was there.
struct IMMsgHandler {
    // Empty for the first connect of a session; the error of any connect that failed.
    std::function<void(const std::string& socketError)> ConnectCallBack;
    std::function<void(CodeEnum, const std::string&,
                       const std::optional<Dict<std::string, std::int64_t>>&)>
        LoginResponse;
    std::function<void(CodeEnum, const std::string&, const std::optional<List<Ref<ChannelInfo>>>&)>
        JoinChannelResponse;
    std::function<void(CodeEnum, const std::string&, const std::optional<List<Ref<ChannelInfo>>>&)>
        ExitChannelResponse;
    std::function<void(CodeEnum, const std::string&)> SendMsgResponse;
    std::function<void(CodeEnum, const std::string&)> MarkReadResponse;
    std::function<void(CodeEnum, const std::string&, const std::optional<List<Ref<ChatContent>>>&)>
        GetMsgListResponse;
    std::function<void(const Ref<ChatContent>&)> PushMsgNotice;
    std::function<void()> Disconnection;
};

// The payload of an answer, or null when it has none. Throws a FrameError for a payload of
// another type.
template <Record T>
Ref<T> Unpack(const Ref<Any>& data);

class IMSDK : public Object, public IMSessionOwner {
public:
    static constexpr double TickSeconds = 0.033;

    static IMSDK& Instance();

    ~IMSDK() override;

    // Stores the login, and with an address connects anew on a new thread, which sends it once
    // connected; without one sends it at once on the present connection, if there is one.
    void SendLoginRequest(const std::string& clientId, const std::string& uid,
                          const std::string& token, const std::string& channel,
                          const std::string& platform, const std::string& roleId,
                          const std::string& serverIndex, const List<std::string>& mergeIndexes,
                          const List<Ref<ChannelInfo>>& channels, const std::string& address);
    void SendJoinChannelRequest(const List<Ref<ChannelInfo>>& channels);
    void SendExitChannelRequest(const List<Ref<ChannelInfo>>& channels);
    void SendSendMsgRequest(const std::string& to, const std::string& content,
                            const std::string& extInfo, MsgType msgType);
    void SendGetMsgListRequest(const std::string& channelId, int size, std::int64_t assignId,
                               MsgType msgType);
    void SendMarkReadRequest(const std::string& channelId);
    void SendMsg(AnyMessage message);

    bool IsConnected() const { return connected_.load(); }
    // Closes the present connection, for good, and tells the Disconnection slot.
    void CloseConnection() override;
    void SendReconnectionLoginRequest() override;
    void Dispose();
    void ShutDown() { Dispose(); }

    // Sets a slot; callable from any thread.
    void SetHandler(const std::function<void(IMMsgHandler&)>& change);

    std::atomic<ChatMode> chatMode = ChatMode::Normal;

    // Without the thread: connecting and every tick then run on the caller's thread, when it
    // calls Step, as tests do.
    void SetStepped(bool stepped) { stepped_ = stepped; }
    // One tick; `wait` seconds at most for the network first.
    void Step(double wait = 0);
    // The chat-report thread's own: what the tests of a stepped client look at.
    IMSession* Session() { return imSession_.get(); }
    float Realtime() const { return realtime_; }

private:
    void Connect(std::string address);
    void SDKUpdate();
    void Tick();
    void OnThread(std::function<void()> work);
    void StopThread();
    void Raise(const std::function<void(const IMMsgHandler&)>& raise) const;

    float SDKRealtime() const override { return realtime_; }
    int NextSerial() override { return ++serialId_; }
    void OnConnectResult(const std::string& socketError) override;
    void Dispatch(int opcode, const RecordType* requestType, const AnyMessage& message) override;

    void RecvLoginResponse(const Ref<CommonResp>& response);
    void RecvGetMsgListResponse(const Ref<CommonResp>& response);
    void RecvJoinChannelResponse(const Ref<CommonResp>& response);
    void RecvExitChannelResponse(const Ref<CommonResp>& response);
    void RecvSendMsgResponse(const Ref<CommonResp>& response);
    void RecvMarkReadResponse(const Ref<CommonResp>& response);

    mutable std::mutex handlersMutex_;
    IMMsgHandler handlers_;

    // What follows belongs to the chat-report thread while one runs.
    IMReactor reactor_;
    OneThreadSynchronizationContext queue_;
    std::unique_ptr<IMSession> imSession_;
    Ref<LoginRequest> loginRequestData_;
    float realtime_ = 0;
    int serialId_ = 100;

    std::thread sdkLoop_;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> connected_ = false;
    bool stepped_ = false;
};

template <Record T>
Ref<T> Unpack(const Ref<Any>& data) {
    if (!data) {
        return nullptr;
    }
    const std::string& url = data->type_url;
    const std::string name = url.substr(url.rfind('/') + 1);
    if (name != FullName(T::Type)) {
        throw FrameError(
            Format("the answer holds {0} where {1} was awaited", name, FullName(T::Type)));
    }
    return Decode<T>(data->value);
}

}  // namespace r47::im
