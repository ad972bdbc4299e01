/*
 * Looks an id up in the registry first and turns to the hot-fix hooks only for one that it does
 * not hold; a type carries its id itself. A warning follows when no answer is found. An id without
 * a body ends in the registry branch, so its empty result reaches neither the hooks nor the log.
 */
#include "net/message_hub.h"

#include "base/app_state.h"
#include "base/log.h"
#include "core/main_thread_synchronizer.h"
#include "net/registered_ids.h"

namespace r47::MessageHub {
namespace {

// The callback keeps its own copy of the text, because it may run after the caller's string is
// gone.
void Warn(const std::string& text) {
    MainThreadSynchronizer::Dispatch(Unowned([text] { Log::Warning(text); }));
}

}  // namespace

HotFixHooks& Hooks() { return AppState<HotFixHooks>(); }

bool IsNativeMsgId(MsgId id) { return FindRegisteredId(id) != nullptr; }

bool IsNativeMsg(const RecordType& type) { return type.msgId != NoMsgId; }

MsgId MsgTypeToId(const RecordType& type) {
    // An unregistered type still yields NoMsgId, which MessageProcessor::Send treats as a send
    // that failed.
    if (!IsNativeMsg(type)) {
        Warn(Format("MsgTypeToId unknown message type:{0}", type.name));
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
        Warn(Format("MsgIdToString unknown msgId:{0}", id));
    }
    return name;
}

AnyMessage CreateMessage(MsgId id) {
    if (const RegisteredId* entry = FindRegisteredId(id)) {
        return entry->type ? AnyMessage(*entry->type, entry->type->Create()) : nullptr;
    }
    AnyMessage message = Hooks().HotFixCreateMessage(id);
    if (!message) {
        Warn(Format("CreateMessage unknown msgId:{0}", id));
    }
    return message;
}

std::string NetworkMsgToString(MessageView message) {
    if (IsNativeMsg(message.Type())) {
        return Dump(message);
    }
    std::string text = Hooks().HotFixMsgToString(message);
    if (text.empty()) {
        Warn(Format("NetworkMsgToString unknown msg:{0}", Dump(message)));
    }
    return text;
}

}  // namespace r47::MessageHub
