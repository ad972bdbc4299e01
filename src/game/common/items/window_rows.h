// The rows of a small window, made from a template beside them and used again at each refill.
#pragma once

#include "ui/lists/game_pool.h"

namespace r47 {

template <class T>
class WindowRows {
public:
    // Gives every row back; the template becomes the pool's at the first refill. Each refill
    // takes them again in their order on screen, so that a row keeps its place and its kind.
    void Begin(const Handle<T>& model) {
        if (!made_) {
            pool_.Init(model->node(), model->node()->Parent(), 0);
            made_ = true;
        }
        pool_.RecycleItems(rows_);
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
