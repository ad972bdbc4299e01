// One connection of the chat-report client: every message sent gets its opcode and a serial of
// its own, answers find their request by it, and a heartbeat keeps the link alive or has it made
// again. All of it runs on the chat-report thread.
#pragma once

#include "net/im/chat_report.h"
#include "net/im/im_tcp.h"
#include "net/record.h"

namespace r47::im {

// Both ways between the opcodes and the types of the messages that carry one.
template <class K, class V>
class DoubleMap {
public:
    // Adds nothing when the key or the value is taken already.
    void Add(const K& key, const V& value) {
        if (!kv_.ContainsKey(key) && !vk_.ContainsKey(value)) {
            kv_.Add(key, value);
            vk_.Add(value, key);
        }
    }
    V GetValueByKey(const K& key) const { return kv_.GetOr(key); }
    K GetKeyByValue(const V& value) const { return vk_.GetOr(value); }
    bool ContainsKey(const K& key) const { return kv_.ContainsKey(key); }
    bool ContainsValue(const V& value) const { return vk_.ContainsKey(value); }
    void RemoveByKey(const K& key) {
        if (const V* value = kv_.Find(key)) {
            vk_.Remove(*value);
            kv_.Remove(key);
        }
    }
    void Clear() {
        kv_.Clear();
        vk_.Clear();
    }
    int Count() const { return kv_.Count(); }

private:
    Dict<K, V> kv_;
    Dict<V, K> vk_;
};

// The opcodes of the messages that travel by themselves, as the server numbers them.
namespace OpcodeTypeComponent {

// 0 for a type that travels only inside another message.
int GetOpcode(const RecordType& type);
// Null for an opcode that no message has.
const RecordType* GetType(int opcode);

}  // namespace OpcodeTypeComponent

// The server's name of a message type, as an Any's type URL ends in it.
std::string FullName(const RecordType& type);

// What a session needs of the client that makes it.
class IMSessionOwner {
public:
    // The client's clock, in seconds since it connected.
    virtual float SDKRealtime() const = 0;
    // The serial before the next one, shared by every session.
    virtual int NextSerial() = 0;
    // Stops the heartbeat, marks the channel as not connected, and tells the game.
    virtual void CloseConnection() = 0;
    virtual void SendReconnectionLoginRequest() = 0;
    // The first connect of a session succeeded, or a connect failed.
    virtual void OnConnectResult(const std::string& socketError) = 0;
    // A message that came in, with the type of the request it answers, if any.
    virtual void Dispatch(int opcode, const RecordType* requestType, const AnyMessage& message) = 0;

protected:
    ~IMSessionOwner() = default;
};

class IMSession;

class IMHeartbeat {
public:
    explicit IMHeartbeat(IMSession& imSession) : imSession_(imSession) {}

    void Begin(bool isOffLine);
    void Close() { isBegin = false; }
    void Update();
    void SendHeart();
    // After every send: from the first one that nothing has answered yet, the server has
    // `timeout` seconds to send anything at all.
    void ResetHearTime();
    void RecvHeart() { isBeginOvertime = false; }

    float duration = 30;
    float timeout = 120;
    bool isOvertime = false;
    bool isBegin = false;
    bool isBeginOvertime = false;
    float lastHeartTime = 0;
    float heartOvertime = 0;
    float reconnection = 3;
    float lastReconnection = 0;

private:
    float Now() const;

    IMSession& imSession_;
};

class IMSession {
public:
    // Seconds that a request waits for its answer.
    static constexpr float AnswerTime = 30;

    // Connects at once. Throws a FormatError for an address that gives none.
    IMSession(IMReactor& reactor, std::string_view address, IMSessionOwner& owner);
    ~IMSession();
    IMSession(const IMSession&) = delete;
    IMSession& operator=(const IMSession&) = delete;

    void Send(const AnyMessage& message);
    void Update();
    void OnRead(std::string_view frame);
    void OnConnectCallBack(bool isConnect, const std::string& connectError);
    void Reconnection();
    // Nothing is sent or tried again from then on.
    void CloseConnection();
    bool IsConnected() const { return channel_ && channel_->isConnected; }
    void Dispose();

    IMHeartbeat& Heartbeat() { return imHeartbeat_; }
    IMSessionOwner& Owner() { return owner_; }
    // How many requests wait for their answer.
    int Waiting() const { return requestCallback_.Count(); }

private:
    IMSessionOwner& owner_;
    IMHeartbeat imHeartbeat_{*this};
    std::unique_ptr<IMTcp> channel_;
    Dict<int, const RecordType*> requestCallback_;
    Dict<int, float> requestCallbackTime_;
    bool isReconnection_ = false;
    bool closed_ = false;
};

}  // namespace r47::im
