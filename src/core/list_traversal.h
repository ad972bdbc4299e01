// A cursor that goes round and round a shared list.
#pragma once

#include "base/base.h"

namespace r47 {

template <class T>
class ListTraversal {
public:
    explicit ListTraversal(Ref<List<T>> list) : list_(std::move(list)) {}

    // An empty T for an absent or empty list. Throws when the list has shrunk below the cursor.
    T Next() {
        if (!list_ || list_->IsEmpty()) {
            return T();
        }
        T item = (*list_)[index_];
        index_ = (index_ + 1) % list_->Count();
        return item;
    }

private:
    Ref<List<T>> list_;
    int index_ = 0;
};

}  // namespace r47
