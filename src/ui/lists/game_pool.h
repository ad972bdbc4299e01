// Items made from one template under one parent, and used again. An item given back stays in
// sight until ClearTmpRecycledItem, so a list can be rebuilt from the items that it shows.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

template <class T>
class GamePool {
public:
    GamePool() = default;
    GamePool(Handle<Node> templateObj, Handle<Node> parent, int createCount) {
        Init(std::move(templateObj), std::move(parent), createCount);
    }

    // Hides the template, and makes `createCount` hidden items in advance.
    void Init(Handle<Node> templateObj, Handle<Node> parent, int createCount) {
        mTemplateObj = std::move(templateObj);
        mItemParent = std::move(parent);
        mInitCreateCount = createCount;
        mTemplateObj->SetActive(false);
        for (int i = 0; i < createCount; ++i) {
            const Handle<T> item = CreateItem();
            item->SetActive(false);
            mPoolList.Add(item);
        }
    }

    // The item given back last, else the one hidden last, else a new one; shown.
    Handle<T> GetItem() {
        List<Handle<T>>& from = mTmpPoolList.IsEmpty() ? mPoolList : mTmpPoolList;
        const Handle<T> item = from.IsEmpty() ? CreateItem() : from.RemoveLast();
        item->SetActive(true);
        return item;
    }

    void RecycleItem(const Handle<T>& item) { mTmpPoolList.Add(item); }

    // Files the items of a list, last first, so that the takes that follow get them back in the
    // list's order: each item shows again what it showed, and nothing is made for a change of
    // places.
    void RecycleItems(const List<Handle<T>>& items) {
        for (int n = items.Count() - 1; n >= 0; --n) {
            RecycleItem(items[n]);
        }
    }

    // Hides the items given back.
    void ClearTmpRecycledItem() {
        for (const Handle<T>& item : mTmpPoolList) {
            item->SetActive(false);
            mPoolList.Add(item);
        }
        mTmpPoolList.Clear();
    }

    // Destroys every item that is not in use.
    void DestroyAllItem() {
        ClearTmpRecycledItem();
        for (const Handle<T>& item : mPoolList) {
            if (item) {
                Destroy(item->node());
            }
        }
        mPoolList.Clear();
    }

    Handle<T> CreateItem() {
        const Handle<Node> copy = Instantiate(mTemplateObj, mItemParent);
        copy->SetLocalPosition({});
        copy->SetLocalRotation({});
        copy->SetLocalScale(1);
        copy->SetAnchoredPosition({});
        copy->SetActive(true);
        return copy->GetComponent<T>();
    }

    int mInitCreateCount = 1;

private:
    Handle<Node> mTemplateObj;
    List<Handle<T>> mTmpPoolList;
    List<Handle<T>> mPoolList;
    Handle<Node> mItemParent;
};

}  // namespace r47
