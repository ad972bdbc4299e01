/*
 * Runs the chat-report client: it queues the game's requests, drives the session and passes
 * answers to the game's handlers. The public Send methods post work through OnThread, and Tick,
 * run by the client's own thread or by Step, updates that queue and then the session. Answers
 * reach Dispatch, which picks a Recv method by the type of the request, and Raise calls the
 * handler. The session and the stored login request belong to the ticking side; other code may
 * touch them only after StopThread. SendLoginRequest with an address starts a connection, and
 * Dispose ends it.
 */
#include "net/im/im_sdk.h"

#include <chrono>

#include "base/app_state.h"

namespace r47::im {
namespace {

Ref<ChannelInfo> CopyOf(const Ref<ChannelInfo>& channel) {
    return New<ChannelInfo>(ChannelInfo{.channelId = channel->channelId,
                                        .msgType = channel->msgType,
                                        .description = channel->description});
}

// Copies keep the caller's later changes away from requests that another thread may be reading.
// Nulls are dropped first because CopyOf reads through each reference, and so the stored channel
// list holds none either.
List<Ref<ChannelInfo>> CopiesOf(const List<Ref<ChannelInfo>>& channels) {
    return channels.Where([](const Ref<ChannelInfo>& channel) { return channel != nullptr; })
        .Select(&CopyOf);
}

}  // namespace

IMSDK& IMSDK::Instance() { return AppState<IMSDK>(); }

// A std::thread that is destroyed while still joinable ends the program, so the loop has to be
// joined first.
IMSDK::~IMSDK() { Dispose(); }

void IMSDK::SendLoginRequest(const std::string& clientId, const std::string& uid,
                             const std::string& token, const std::string& channel,
                             const std::string& platform, const std::string& roleId,
                             const std::string& serverIndex, const List<std::string>& mergeIndexes,
                             const List<Ref<ChannelInfo>>& channels, const std::string& address) {
    const Ref<LoginRequest> request = New<LoginRequest>(LoginRequest{
        .clientId = clientId,
        .uid = uid,
        .token = token,
        .channel = channel,
        .platform = platform,
        .roleId = roleId,
        .serverIndex = serverIndex,
        .mergeServerIndexes = mergeIndexes,
        .channelIds = CopiesOf(channels),
    });
    // No address means a login on the present session. The request is stored even when there is no
    // session to send it.
    if (address.empty()) {
        OnThread([this, request] {
            loginRequestData_ = request;
            if (imSession_) {
                imSession_->Send(request);
            }
        });
        return;
    }
    // The old loop must have ended before the next line, which writes loginRequestData_ without
    // going through the queue.
    StopThread();
    // Only stored here, not sent; SendReconnectionLoginRequest sends it once there is a session to
    // carry it.
    loginRequestData_ = request;
    if (stepped_) {
        Connect(address);
        return;
    }
    // StopThread leaves this set, and SDKUpdate would return at once if it were not cleared before
    // the thread starts.
    stopping_ = false;
    // The address is captured by value, since the caller's string may be gone before the thread
    // reads it.
    sdkLoop_ = std::thread([this, address] {
        Connect(address);
        SDKUpdate();
    });
}

void IMSDK::SendJoinChannelRequest(const List<Ref<ChannelInfo>>& channels) {
    const List<Ref<ChannelInfo>> copies = CopiesOf(channels);
    OnThread([this, copies] {
        if (loginRequestData_) {
            // A login again rejoins each channel once, however often it was joined.
            for (const Ref<ChannelInfo>& channel : copies) {
                // Only the id counts: a channel joined again with another description keeps its
                // first entry. If the login holds B and the call brings A twice, the login ends
                // with B and A, while the join request still carries both.
                const bool known =
                    loginRequestData_->channelIds.Exists([&](const Ref<ChannelInfo>& joined) {
                        return joined->channelId == channel->channelId;
                    });
                if (!known) {
                    // A second copy, so that the login request and the join request share no
                    // channel object.
                    loginRequestData_->channelIds.Add(CopyOf(channel));
                }
            }
        }
        if (imSession_) {
            imSession_->Send(JoinChannelRequest{.channelIds = copies});
        }
    });
}

void IMSDK::SendExitChannelRequest(const List<Ref<ChannelInfo>>& channels) {
    const List<Ref<ChannelInfo>> copies = CopiesOf(channels);
    OnThread([this, copies] {
        if (loginRequestData_) {
            for (const Ref<ChannelInfo>& channel : copies) {
                // Taken out of the stored login too, or the next login would join the channel
                // again.
                loginRequestData_->channelIds.RemoveAll([&](const Ref<ChannelInfo>& joined) {
                    return joined->channelId == channel->channelId;
                });
            }
        }
        if (imSession_) {
            imSession_->Send(ExitChannelRequest{.channelIds = copies});
        }
    });
}

// The chat mode is read now, on the caller's thread, so a later change of mode does not affect a
// message already queued.
void IMSDK::SendSendMsgRequest(const std::string& to, const std::string& content,
                               const std::string& extInfo, MsgType msgType) {
    SendMsg(SendMsgRequest{.to = to,
                           .content = content,
                           .extInfo = extInfo,
                           .msgType = msgType,
                           .justReported = chatMode.load() == ChatMode::Report});
}

void IMSDK::SendGetMsgListRequest(const std::string& channelId, int size, std::int64_t assignId,
                                  MsgType msgType) {
    SendMsg(GetMsgHistoryRequest{
        .channelId = channelId, .size = size, .assignId = assignId, .msgType = msgType});
}

void IMSDK::SendMarkReadRequest(const std::string& channelId) {
    SendMsg(MarkReadRequest{.channelId = channelId});
}

// The session is looked up when the work runs, not when it is posted. Without one the message is
// dropped and the caller is not told.
void IMSDK::SendMsg(AnyMessage message) {
    OnThread([this, message] {
        if (imSession_) {
            imSession_->Send(message);
        }
    });
}

// Uses the session and the stored login without OnThread, so it belongs on the thread that ticks.
void IMSDK::SendReconnectionLoginRequest() {
    if (loginRequestData_ && imSession_) {
        imSession_->Send(loginRequestData_);
    }
}

// Closes the connection but keeps the session object; Connect and Dispose are what destroy it.
// Without a session no handler is called.
void IMSDK::CloseConnection() {
    if (imSession_) {
        imSession_->CloseConnection();
        connected_ = false;
        Raise([](const IMMsgHandler& handlers) {
            if (handlers.Disconnection) {
                handlers.Disconnection();
            }
        });
    }
}

void IMSDK::Dispose() {
    // The thread goes first, as it uses everything that is released below.
    StopThread();
    realtime_ = 0;
    imSession_.reset();
    queue_.Dispose();
    connected_ = false;
}

// The change runs under the lock, so Raise sees several handlers replaced together or not at all.
void IMSDK::SetHandler(const std::function<void(IMMsgHandler&)>& change) {
    const std::scoped_lock lock(handlersMutex_);
    change(handlers_);
}

// For a caller that drives the client itself instead of a thread. Every step advances realtime_ by
// TickSeconds, however long the wait was.
void IMSDK::Step(double wait) {
    reactor_.Poll(wait);
    Tick();
}

void IMSDK::Connect(std::string address) {
    queue_.TakeOver();
    realtime_ = 0;
    // The old session goes before the new one is made. If the constructor throws, the pointer
    // stays null and later sends are dropped by their null checks.
    imSession_.reset();
    try {
        imSession_ = std::make_unique<IMSession>(reactor_, address, *this);
    } catch (const std::exception& failure) {
        // A host that gives no address leaves the client unconnected, and the game goes on.
        IMLog::LogError(Format("chat report server {0}: {1}", address, failure.what()));
    }
}

void IMSDK::SDKUpdate() {
    while (!stopping_.load()) {
        // The tick's sleep, in which the sockets' completions run as they come.
        reactor_.RunFor(TickSeconds);
        Tick();
    }
}

// An exception ends the rest of this tick only. It must not leave the method, because on the
// client's thread it would end the program.
void IMSDK::Tick() {
    try {
        realtime_ += static_cast<float>(TickSeconds);
        queue_.Update();
        reactor_.Poll();
        if (imSession_) {
            imSession_->Update();
        }
    } catch (const std::exception& failure) {
        IMLog::LogError(Format("chat report tick: {0}", failure.what()));
    }
    // Set after the catch, so the flag is brought up to date even when the tick failed.
    connected_ = imSession_ && imSession_->IsConnected();
}

void IMSDK::OnThread(std::function<void()> work) { queue_.Post(std::move(work)); }

// Waits for the current pass of the loop to finish. It must not run on sdkLoop_ itself, since a
// thread cannot join itself; handlers called from that thread therefore must not lead here.
void IMSDK::StopThread() {
    if (sdkLoop_.joinable()) {
        stopping_ = true;
        sdkLoop_.join();
    }
}

// Handlers are copied under the lock and called outside it, so a handler may call SetHandler
// without blocking itself. Such a change counts from the next Raise.
void IMSDK::Raise(const std::function<void(const IMMsgHandler&)>& raise) const {
    IMMsgHandler handlers;
    {
        const std::scoped_lock lock(handlersMutex_);
        handlers = handlers_;
    }
    raise(handlers);
}

void IMSDK::OnConnectResult(const std::string& socketError) {
    Raise([&](const IMMsgHandler& handlers) {
        if (handlers.ConnectCallBack) {
            handlers.ConnectCallBack(socketError);
        }
    });
}

void IMSDK::Dispatch(int opcode, const RecordType* requestType, const AnyMessage& message) {
    switch (static_cast<Command>(opcode)) {
    case Command::CommonResp_: {
        const Ref<CommonResp> response = message.As<CommonResp>();
        // Six kinds of request share this one answer opcode, so the request's type decides who
        // reads it. Types are compared by the address of their Type object. An answer that matches
        // none is ignored.
        if (requestType == &LoginRequest::Type) {
            RecvLoginResponse(response);
        } else if (requestType == &GetMsgHistoryRequest::Type) {
            RecvGetMsgListResponse(response);
        } else if (requestType == &JoinChannelRequest::Type) {
            RecvJoinChannelResponse(response);
        } else if (requestType == &ExitChannelRequest::Type) {
            RecvExitChannelResponse(response);
        } else if (requestType == &SendMsgRequest::Type) {
            RecvSendMsgResponse(response);
        } else if (requestType == &MarkReadRequest::Type) {
            RecvMarkReadResponse(response);
        }
        return;
    }
    case Command::PushMsg: {
        const Ref<ChatContent> content = message.As<PushMsgNotice>()->content;
        Raise([&](const IMMsgHandler& handlers) {
            if (handlers.PushMsgNotice) {
                handlers.PushMsgNotice(content);
            }
        });
        return;
    }
    case Command::Disconnect:
        // Other reasons for a disconnect are ignored here, and the connection is left as it is.
        if (message.As<CloseConnectNotice>()->type == DisconnectType::OtherLogin) {
            CloseConnection();
        }
        return;
    default:
        return;
    }
}

void IMSDK::RecvLoginResponse(const Ref<CommonResp>& response) {
    // Stays without a value when the data does not unpack, so the handler can tell that from a
    // login with no new messages, which gives an empty table.
    std::optional<Dict<std::string, std::int64_t>> counts;
    if (const Ref<LoginResponse> login = Unpack<LoginResponse>(response->data)) {
        counts.emplace();
        for (const Ref<NewCountEntry>& entry : login->newCount) {
            counts->Set(entry->key, entry->value);
        }
        IMLog::Log("Recv LoginResponse: " + Dump(login));
    } else {
        IMLog::Log("Recv LoginResponse: " + Dump(response));
    }
    Raise([&](const IMMsgHandler& handlers) {
        if (handlers.LoginResponse) {
            handlers.LoginResponse(response->code, response->msg, counts);
        }
    });
}

void IMSDK::RecvGetMsgListResponse(const Ref<CommonResp>& response) {
    std::optional<List<Ref<ChatContent>>> contents;
    if (const Ref<GetMsgHistoryResponse> history = Unpack<GetMsgHistoryResponse>(response->data)) {
        // Each entry is copied, so the handler gets objects of its own, apart from the unpacked
        // history.
        contents =
            history->chatContent.Where([](const auto& entry) { return entry != nullptr; })
                .Select([](const Ref<ChatContent>& entry) { return New<ChatContent>(*entry); });
        IMLog::Log("Recv GetMsgHistoryResponse: " + Dump(history));
    } else {
        IMLog::Log("Recv GetMsgHistoryResponse: " + Dump(response));
    }
    Raise([&](const IMMsgHandler& handlers) {
        if (handlers.GetMsgListResponse) {
            handlers.GetMsgListResponse(response->code, response->msg, contents);
        }
    });
}

void IMSDK::RecvJoinChannelResponse(const Ref<CommonResp>& response) {
    // No value means that the answer held no channel list; an empty list means that it held one
    // without channels.
    std::optional<List<Ref<ChannelInfo>>> channels;
    if (const Ref<JoinChannelResponse> joined = Unpack<JoinChannelResponse>(response->data)) {
        channels = CopiesOf(joined->channelIds);
        IMLog::Log("Recv JoinChannelResponse: " + Dump(joined));
    } else {
        IMLog::Log("Recv JoinChannelResponse: " + Dump(response));
    }
    Raise([&](const IMMsgHandler& handlers) {
        if (handlers.JoinChannelResponse) {
            handlers.JoinChannelResponse(response->code, response->msg, channels);
        }
    });
}

void IMSDK::RecvExitChannelResponse(const Ref<CommonResp>& response) {
    std::optional<List<Ref<ChannelInfo>>> channels;
    if (const Ref<ExitChannelResponse> left = Unpack<ExitChannelResponse>(response->data)) {
        channels = CopiesOf(left->channelIds);
        IMLog::Log("Recv ExitChannelResponse: " + Dump(left));
    } else {
        IMLog::Log("Recv ExitChannelResponse: " + Dump(response));
    }
    Raise([&](const IMMsgHandler& handlers) {
        if (handlers.ExitChannelResponse) {
            handlers.ExitChannelResponse(response->code, response->msg, channels);
        }
    });
}

void IMSDK::RecvSendMsgResponse(const Ref<CommonResp>& response) {
    // Cleared before the dump, which leaves out fields at their default, so the log line has no
    // payload. The handler gets just the code and the text.
    response->data = nullptr;
    IMLog::Log("Recv SendMsgResponse: " + Dump(response));
    Raise([&](const IMMsgHandler& handlers) {
        if (handlers.SendMsgResponse) {
            handlers.SendMsgResponse(response->code, response->msg);
        }
    });
}

void IMSDK::RecvMarkReadResponse(const Ref<CommonResp>& response) {
    response->data = nullptr;
    IMLog::Log("Recv MarkReadResponse: " + Dump(response));
    Raise([&](const IMMsgHandler& handlers) {
        if (handlers.MarkReadResponse) {
            handlers.MarkReadResponse(response->code, response->msg);
        }
    });
}

}  // namespace r47::im
