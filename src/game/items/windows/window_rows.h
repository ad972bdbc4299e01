// The rows of a small window, made from a template beside them and used again at each refill.
#pragma once

#include "ui/lists/game_pool.h"

namespace r47 {

template <class T>
class WindowRows {
public:
    // Gives every row back; the template becomes the pool's at the first refill. The pool hands
    // back the row given last first, so they go back from the bottom up: each refill then takes
    // them in their order on screen, and a row keeps its place and its kind.
    void Begin(const Handle<T>& model) {
        if (!made_) {
            pool_.Init(model->node(), model->node()->Parent(), 0);
            made_ = true;
        }
        for (int n = rows_.Count() - 1; n >= 0; --n) {
            pool_.RecycleItem(rows_[n]);
        }
        rows_.Clear();
    }

    Handle<T> Take() { return rows_.Add(pool_.GetItem()); }

    // Hides the rows that this refill did not take.
    void End() { pool_.ClearTmpRecycledItem(); }

    const List<Handle<T>>& Rows() const { return rows_; }

private:
    GamePool<T> pool_;
    List<Handle<T>> rows_;
    bool made_ = false;
};

}  // namespace r47
