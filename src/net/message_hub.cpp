#include "net/message_hub.h"

#include "base/app_state.h"
#include "base/log.h"
#include "net/registered_ids.h"

namespace r47::MessageHub {

HotFixHooks& Hooks() { return AppState<HotFixHooks>(); }

bool IsNativeMsgId(MsgId id) { return FindRegisteredId(id) != nullptr; }

bool IsNativeMsg(const RecordType& type) { return type.msgId != NoMsgId; }

MsgId MsgTypeToId(const RecordType& type) {
    if (!IsNativeMsg(type)) {
        Log::Warning("MsgTypeToId unknown message type:{0}", type.name);
    }
    return type.msgId;
}

MsgId MsgTypeToId(MessageView message) { return MsgTypeToId(message.Type()); }

std::string MsgIdToString(MsgId id) {
    if (const RegisteredId* entry = FindRegisteredId(id)) {
        return entry->type ? entry->type->name : "";
    }
    std::string name = Hooks().HotFixMsgIdToString(id);
    if (name.empty()) {
        Log::Warning("MsgIdToString unknown msgId:{0}", id);
    }
    return name;
}

AnyMessage CreateMessage(MsgId id) {
    if (const RegisteredId* entry = FindRegisteredId(id)) {
        return entry->type ? AnyMessage(*entry->type, entry->type->Create()) : nullptr;
    }
    AnyMessage message = Hooks().HotFixCreateMessage(id);
    if (!message) {
        Log::Warning("CreateMessage unknown msgId:{0}", id);
    }
    return message;
}

std::string NetworkMsgToString(MessageView message) {
    if (IsNativeMsg(message.Type())) {
        return Dump(message);
    }
    std::string text = Hooks().HotFixMsgToString(message);
    if (text.empty()) {
        Log::Warning("NetworkMsgToString unknown msg:{0}", Dump(message));
    }
    return text;
}

}  // namespace r47::MessageHub
