// Reuse of objects: a pool, and a list that grows and shrinks through a pool of its own.
#pragma once

#include "base/base.h"

namespace r47 {

// T is what its users hold: a Ref, a Handle or a value.
template <class T>
class StackPool {
public:
    explicit StackPool(Callback<T()> createFunc = nullptr, Action<T> onPush = nullptr)
        : createFunc_(std::move(createFunc)), onPush_(std::move(onPush)) {}

    // The one released last, or else a new one.
    T Get() {
        if (!stack_.IsEmpty()) {
            return stack_.RemoveLast();
        }
        if constexpr (requires {
                          requires IsRef<T>;
                          typename T::Element();
                      }) {
            if (!createFunc_) {
                return New<typename T::Element>();
            }
        }
        return createFunc_();
    }

    void Release(T item) {
        onPush_(item);
        stack_.Add(std::move(item));
    }

    void Release(const List<T>& itemList) {
        for (const T& item : itemList) {
            Release(item);
        }
    }

    void Drain() { stack_.Clear(); }

private:
    List<T> stack_;
    Callback<T()> createFunc_;
    Action<T> onPush_;
};

template <class T>
class ResizableList : public List<T> {
public:
    explicit ResizableList(Callback<T()> createFunc = nullptr, Action<T> onPush = nullptr)
        : stackPool_(std::move(createFunc), std::move(onPush)) {}

    // Items come and go one by one at the end, so Count() tells a new item its index.
    void Resize(int newCount) {
        while (this->Count() > newCount) {
            stackPool_.Release(this->Last());
            this->RemoveLast();
        }
        while (this->Count() < newCount) {
            this->Add(stackPool_.Get());
        }
    }

private:
    StackPool<T> stackPool_;
};

}  // namespace r47
