// A doubly linked chain of units with unique ids, which logs its removals.
#pragma once

#include "base/base.h"

namespace r47 {

class UnitLinkedList;

class Unit : public Object {
public:
    Unit();

    bool isSame(const Handle<Unit>& unit) const { return unit && unit->id == id; }

    const std::int64_t id;
    // The chain that it was last added to.
    Handle<UnitLinkedList> ThisGroup;
    Handle<Unit> left;
    Handle<Unit> right;
};

class UnitLinkedList : public Object {
public:
    void AddUnit(const Ref<Unit>& unit);
    // The last unit moves into the gap. Throws a KeyError for a unit that is not in the chain.
    void reMoveUnit(const Handle<Unit>& unit);

    // Gives up, with a logged error, on a chain that loops back on itself.
    void forEachList(FunctionRef<void(const Handle<Unit>&)> callback) const;

    // These log the two ends, and all links; a missing unit shows as -1.
    void mesShow() const;
    void listVisioable() const;

    Handle<Unit> start;
    Handle<Unit> end;

private:
    void Link(const Handle<Unit>& first, const Handle<Unit>& second);

    Dict<std::int64_t, Ref<Unit>> members_;
};

}  // namespace r47
