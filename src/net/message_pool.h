// Keeps idle records for the decoder to use again, in one queue for each type. Safe on any thread.
#pragma once

#include "net/record.h"

namespace r47::MessagePool {

// The oldest idle record of the type, with the values it had; null when there is none.
Ref<Object> TakeIdle(const RecordType& type);

// Whether any type has an idle record; it may change at once when other threads use the pool.
bool HasIdle();

// An idle record, or else a new one.
Ref<Object> Fetch(const RecordType& type);

// Takes the record only if this was the last Ref to it: managers keep sub-records of messages.
void Recycle(const RecordType& type, Ref<Object> box);

template <Record T>
Ref<T> Fetch() {
    return Ref<T>::FromObject(Fetch(T::Type).Get());
}

template <Record T>
void Recycle(Ref<T> record) {
    Recycle(T::Type, std::move(record));
}

}  // namespace r47::MessagePool
