// Maps message types to their ids and back. The table is constant, so it needs no setting up and
// serves any thread. What is not registered gives a warning and an empty result.
#pragma once

#include "base/callback.h"
#include "net/record.h"

namespace r47::MessageHub {

// For the messages that only hot-update scripts know. Each is called on the thread that asks, so
// they are set before a connection is made.
struct HotFixHooks {
    Callback<std::string(MsgId)> HotFixMsgIdToString;
    Callback<AnyMessage(MsgId)> HotFixCreateMessage;
    Callback<std::string(MessageView)> HotFixMsgToString;
};

HotFixHooks& Hooks();

// Also true for the ids of messages without a body.
bool IsNativeMsgId(MsgId id);
bool IsNativeMsg(const RecordType& type);

MsgId MsgTypeToId(const RecordType& type);
MsgId MsgTypeToId(MessageView message);

// These two give nothing, and no warning, for a message without a body.
std::string MsgIdToString(MsgId id);
AnyMessage CreateMessage(MsgId id);

// The dump for the network log.
std::string NetworkMsgToString(MessageView message);

}  // namespace r47::MessageHub
