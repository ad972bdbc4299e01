// A list whose items expire after a time that its owner counts down.
#pragma once

#include "base/base.h"

namespace r47 {

template <class T>
class AutoRemovableList : public List<T> {
public:
    // `callback` runs at expiry, unless the item has been taken out by hand.
    void AddItem(T item, float time, Action<> callback = nullptr) {
        this->Add(item);
        records_.Add({std::move(item), time, std::move(callback)});
    }

    void Tick(float deltaTime) {
        for (AutoRemovableItem& record : records_) {
            record.Time -= deltaTime;
        }
        const List<AutoRemovableItem> expired = records_.Where(HasExpired);
        records_.RemoveAll(HasExpired);
        for (const AutoRemovableItem& record : expired) {
            if (this->Remove(record.Item)) {
                record.callback();
            }
        }
    }

    void ClearItem() {
        this->Clear();
        records_.Clear();
    }

private:
    struct AutoRemovableItem {
        T Item;
        float Time;
        Action<> callback;
    };

    static bool HasExpired(const AutoRemovableItem& record) { return record.Time <= 0; }

    List<AutoRemovableItem> records_;
};

}  // namespace r47
