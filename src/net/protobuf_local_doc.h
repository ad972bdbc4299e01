// Keeps one message of each type on the device, in a folder for each account.
#pragma once

#include "base/base.h"
#include "net/record.h"

namespace r47::ProtobufLocalDoc {

// The account's folder; "default" until a login sets it.
const std::string& DocID();
void SetDocID(std::string id);

// A failure is logged, and the old document stays.
void Save(MessageView message);

// Leaves the record empty when there is no document. Of a damaged one it reads what it can, and
// logs.
void Load(const RecordType& type, void* record);

template <Record T>
Ref<T> Load() {
    Ref<T> message = New<T>();
    Load(T::Type, message.Get());
    return message;
}

}  // namespace r47::ProtobufLocalDoc
