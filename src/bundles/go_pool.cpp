/*
 * Hands out copies of a hidden item and takes them back, moving each between an idle set and an
 * in-use set. Take prefers an idle copy and instantiates one only when none is left, while
 * TakeAnew first recycles everything.
 */
#include "bundles/go_pool.h"

namespace r47 {
namespace {

std::string NamesOf(const HashSet<Handle<Component>>& items) {
    std::string names;
    for (const Handle<Component>& item : items) {
        names += (item ? item->node()->name : "null") + ",";
    }
    return names;
}

}  // namespace

R47_COMPONENT(GoPoolEmptyMod, Component);

GoPoolBase::GoPoolBase(Handle<Component> mod) : mod_(std::move(mod)) { mod_->SetActive(false); }

Handle<Component> GoPoolBase::Take(bool putNewItemToLast) {
    Handle<Component> item;
    // An idle copy may have been destroyed behind the pool's back.
    while (!item && !idle_.IsEmpty()) {
        // Leaves idle_ before it is tested, so destroyed copies are dropped and the loop ends even
        // if all are.
        item = *idle_.begin();
        idle_.Remove(item);
    }
    if (!item) {
        item = Instantiate(mod_, mod_->node()->Parent());
    }
    item->SetActive(true);
    if (putNewItemToLast) {
        // TakeAnew needs this, as reused copies would otherwise stand in their old order.
        item->node()->SetAsLastSibling();
    }
    inUsing_.Add(item);
    return item;
}

List<Handle<Component>> GoPoolBase::TakeAnew(int count) {
    RecycleAll();
    List<Handle<Component>> items;
    while (items.Count() < count) {
        items.Add(Take(true));
    }
    return items;
}

void GoPoolBase::Recycle(const Handle<Component>& item) {
    if (item) {
        item->SetActive(false);
        idle_.Add(item);
    }
    // Done for a destroyed item too, so that it does not stay listed as in use.
    inUsing_.Remove(item);
}

void GoPoolBase::RecycleAll() {
    // Runs over a copy, because Recycle removes from inUsing_.
    for (const Handle<Component>& item : inUsing_.ToList()) {
        Recycle(item);
    }
}

void GoPoolBase::DesdroyAll() {
    for (HashSet<Handle<Component>>* items : {&idle_, &inUsing_}) {
        for (const Handle<Component>& item : *items) {
            Destroy(item ? item->node() : nullptr);
        }
        items->Clear();
    }
}

std::string GoPoolBase::Log(bool logName) const {
    return Format("   _inPool[{0}]:({1},)  _inUsing[{2}]:({3},) ", idle_.Count(),
                  logName ? NamesOf(idle_) : "", inUsing_.Count(),
                  logName ? NamesOf(inUsing_) : "");
}

}  // namespace r47
