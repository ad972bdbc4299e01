/*
 * Keeps units in a two-way chain of handles, while the members' dictionary holds the references.
 * Adding appends at the end; removing moves the last unit into the gap, so the order is not kept.
 */
#include "core/unit_linked_list.h"

namespace r47 {
namespace {

constexpr int MaxVisits = 10'000;

struct UnitIds {
    std::int64_t newUnitID = 0;
};

std::int64_t IdOf(const Handle<Unit>& unit) { return unit ? unit->id : -1; }

}  // namespace

Unit::Unit() : id(++AppState<UnitIds>().newUnitID) {}

void UnitLinkedList::AddUnit(const Ref<Unit>& unit) {
    members_.Set(unit->id, unit);
    unit->ThisGroup = this;
    // Saved first, because the next line makes `unit` the end.
    const Handle<Unit> last = end;
    Link(unit, nullptr);
    Link(last, unit);
}

void UnitLinkedList::reMoveUnit(const Handle<Unit>& unit) {
    // This reference keeps the unit's links readable after it leaves the dictionary.
    const Ref<Unit> removed = members_[unit->id];
    members_.Remove(removed->id);

    const Handle<Unit> last = end;
    // In A B C D without B, C becomes the end, then D goes between A and C. Cutting the last unit
    // off first matters when C is removed: its right link is then empty, not D.
    Link(last->left, nullptr);
    if (!removed->isSame(last)) {
        Link(last, removed->right);
        Link(removed->left, last);
    }
    Log::Info("remove:{0}", removed->id);
    mesShow();
}

void UnitLinkedList::forEachList(FunctionRef<void(const Handle<Unit>&)> callback) const {
    int visits = 0;
    // The lock keeps the unit alive through the callback, so its right link can be read
    // afterwards.
    for (Handle<Unit> unit = start; const Ref<Unit> held = unit.Lock(); unit = held->right) {
        callback(unit);
        // Ends a chain that loops; one of 10,000 units or more also stops here.
        if (++visits == MaxVisits) {
            Log::Error("存在循环引用！");
            return;
        }
    }
}

void UnitLinkedList::mesShow() const { Log::Info("start:{0} end:{1}", IdOf(start), IdOf(end)); }

void UnitLinkedList::listVisioable() const {
    std::string links;
    forEachList([&](const Handle<Unit>& unit) {
        Log::Info(ToString(unit->id));
        links += Format("<-[{0}]{{{1}}}[{2}]->", IdOf(unit->left), unit->id, IdOf(unit->right));
    });
    Log::Info(links);
}

// An absent one stands for the chain's own end on that side.
void UnitLinkedList::Link(const Handle<Unit>& first, const Handle<Unit>& second) {
    (first ? first->right : start) = second;
    (second ? second->left : end) = first;
}

}  // namespace r47
