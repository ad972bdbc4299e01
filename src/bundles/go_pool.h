// Recycles the copies of one item within a list or grid. They stay beside the item they were copied
// from, which is hidden and never handed out.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

// The item class for a GoPool whose items have no component of their own.
class GoPoolEmptyMod : public Component {};

class GoPoolBase {
public:
    // Hides the copy until it is handed out again.
    void Recycle(const Handle<Component>& item);
    void RecycleAll();
    // Destroys the copies, idle or in use.
    void DesdroyAll();

    std::string Log(bool logName) const;

protected:
    GoPoolBase() = default;
    explicit GoPoolBase(Handle<Component> mod);

    Handle<Component> Take(bool putNewItemToLast);
    List<Handle<Component>> TakeAnew(int count);

    HashSet<Handle<Component>> inUsing_;

private:
    Handle<Component> mod_;
    HashSet<Handle<Component>> idle_;
};

template <class T>
class GoPool : public GoPoolBase {
public:
    // To be assigned once the item is known.
    GoPool() = default;
    explicit GoPool(const Handle<T>& mod) : GoPoolBase(mod) {}

    // An active copy. A reused one keeps its place among its siblings unless it is put last.
    Handle<T> Get(bool putNewItemToLast = false) { return Narrow(Take(putNewItemToLast)); }

    // Recycles all, and gives `count` copies that stand last among their siblings, in this order.
    List<Handle<T>> ContentList(int count) { return TakeAnew(count).Select(&Narrow); }

    List<Handle<T>> GetInUseList() const { return inUsing_.ToList().Select(&Narrow); }
    const HashSet<Handle<Component>>& InUsingSet() const { return inUsing_; }

private:
    static Handle<T> Narrow(const Handle<Component>& item) { return item.As<T>(); }
};

}  // namespace r47
