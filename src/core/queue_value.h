// A first-in, first-out queue that announces every change.
#pragma once

#include "base/base.h"

namespace r47 {

template <class T>
class QueueValue {
public:
    bool IsEmpty() const { return items_.IsEmpty(); }
    // This and Dequeue give an empty T for an empty queue.
    T Peek() const { return items_.GetOr(0); }

    void Enqueue(T item) {
        items_.Add(std::move(item));
        OnChanged.Invoke();
    }

    T Dequeue() {
        if (IsEmpty()) {
            return T();
        }
        T item = items_.RemoveFirst();
        OnChanged.Invoke();
        return item;
    }

    bool Remove(const T& item) {
        if (!items_.Remove(item)) {
            return false;
        }
        OnChanged.Invoke();
        return true;
    }

    Event<> OnChanged;

private:
    List<T> items_;
};

}  // namespace r47
