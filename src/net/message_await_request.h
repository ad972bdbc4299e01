// How a request ended, as it is handed to the caller that awaited the reply.
#pragma once

#include "base/base.h"
#include "net/record.h"

namespace r47 {

// A reply that is being waited for.
struct MessagePromise {
    bool CanResole() const { return !resolver.IsSet() || resolver; }

    MsgId SendMsgId = NoMsgId;
    MsgId ExpectedMsgId = NoMsgId;
    // When it is set, the reply is taken only while this lives.
    Handle<Object> resolver;
    TaskSource<AnyMessage> source;
};

// T is the reply's type, or void where that is known only by its id.
template <class T = void>
struct MessageAwaitRequest {
    bool IsSuccess() const { return !Exception; }

    // The key of the exception overrides, such as "5003:1009".
    std::string OverrideId() const { return Format("{0}:{1}", SendMsgId, ExpectedMsgId); }

    std::string ToString() const {
        return Exception ? Describe(Exception) : Result ? AnyMessage(Result).ToString() : "";
    }

    std::conditional_t<std::is_void_v<T>, AnyMessage, Ref<T>> Result;
    std::exception_ptr Exception;
    MsgId SendMsgId = NoMsgId;
    MsgId ExpectedMsgId = NoMsgId;
};

}  // namespace r47
