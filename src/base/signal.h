// A signal: that something has happened, raised where it happens and heard by whoever follows it
// from a higher layer, without the raiser knowing who. It is declared once, where the raiser sees
// it, under a name that no other signal of the client bears:
//
//     inline constexpr Signal<"buildingUpgraded", int> buildingUpgraded;  // the building's type
//
// raised by the feature where the thing happens:
//
//     signals::buildingUpgraded.Raise(building->type);
//
// and heard by a listener that its owner adds, a manager from its OnGameDocInit:
//
//     signals::buildingUpgraded.Listen({this, &QuestsManager::OnBuildingUpgraded});
//
// A listener ends with its owner. An error in one is logged and the others are still called, so
// that a listener cannot break the raiser, which knows nothing of it.
#pragma once

#include "base/app_state.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/log.h"

namespace r47 {
namespace detail {

template <std::size_t Size>
struct SignalName {
    // Not explicit, so that a literal names the signal.
    constexpr SignalName(const char (&text)[Size]) {
        for (std::size_t index = 0; index < Size; ++index) {
            name[index] = text[index];
        }
    }

    char name[Size] = {};
};

}  // namespace detail

template <detail::SignalName Name, class... Args>
class Signal {
public:
    using Listener = Callback<void(Args...)>;

    // Called in the order of listening; one added twice is called twice.
    void Listen(Listener listener) const {
        List<Listener>& listeners = Slot().listeners;
        listeners.RemoveAll([](const Listener& each) { return !each; });
        if (listener) {
            listeners.Add(std::move(listener));
        }
    }

    // Calls the listeners that listened before the raise began and whose owners are still there.
    void Raise(detail::Parameter<Args>... args) const {
        const List<Listener> listeners = Slot().listeners;
        for (const Listener& listener : listeners) {
            if (listener) {
                Guard(Name.name, [&] { listener(args...); });
            }
        }
    }

    // Those whose owners are alive.
    int Count() const {
        return Slot().listeners.Count([](const Listener& each) { return bool(each); });
    }

private:
    struct State {
        List<Listener> listeners;
    };

    static State& Slot() { return AppState<State>(); }
};

}  // namespace r47
