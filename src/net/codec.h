// Encodes and decodes records in the protocol-buffers format, by proto3 rules. Bytes are kept in
// std::string. Any thread may use it on records of its own.
#pragma once

#include "base/error.h"
#include "net/record.h"

namespace r47 {

// The bytes are malformed. The record that was being read is left partly filled.
class DecodeError : public FormatError {
public:
    using FormatError::FormatError;
};

int CalculateSize(MessageView record);

// Throws a RangeError unless the record fills the buffer exactly.
void WriteTo(MessageView record, std::span<char> buffer);

std::string Encode(MessageView record);

// Resets the record, then reads it. Its old sub-records go to the pool, unless others hold them.
// The decoder keeps what it works out about each type for the run, so a type must live as long.
void MergeFrom(const RecordType& type, void* record, std::string_view bytes);

template <Record T>
void MergeFrom(T& record, std::string_view bytes) {
    MergeFrom(T::Type, &record, bytes);
}

AnyMessage Decode(const RecordType& type, std::string_view bytes);

template <Record T>
Ref<T> Decode(std::string_view bytes) {
    return Decode(T::Type, bytes).template As<T>();
}

// The rows of a table file, in its order: a message whose field 1 lists them.
List<Ref<Object>> DecodeRows(const RecordType& rowType, std::string_view bytes);

// Copying a struct shares its sub-records; these two copy them as well.
template <Record T>
void MergeFromOtherMsg(T& message, const T& other) {
    MergeFrom(message, Encode(other));
}

template <Record T>
Ref<T> DeepCopy(const Ref<T>& record) {
    return record ? Decode<T>(Encode(record)) : nullptr;
}

}  // namespace r47
