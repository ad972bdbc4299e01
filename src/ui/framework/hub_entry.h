// A feature's button in a hub window such as the city's. The button's template lies in the
// feature's folder with a component of the feature's own, derived from this one, that opens its
// screen and decides whether the button shows and what its badge says; the hub lays out whatever
// its table of buttons names, and tells the entries, the hidden ones too, as it comes up.
#pragma once

#include <span>

#include "engine/scene/node.h"

namespace r47 {

class HubEntry : public Component {
public:
    // Shown only over the city's own scene, not over the maps.
    bool inCityOnly = false;

    // The hub has come up: what the entry listens to now ends with `whileShown`.
    virtual void OnHubEnable(const Handle<Object>& whileShown) { static_cast<void>(whileShown); }
    // After that, once the hub's buttons have followed their locks.
    virtual void OnHubReady() {}
    // As the hub comes up or back to the top, and asks anew for its badges.
    virtual void OnHubBadges() {}

    // Those at or below `hub`, hidden or not, in the order of the tree.
    static List<Handle<HubEntry>> Under(const Handle<Node>& hub);
};

// What the hubs tell those that are none of their buttons, such as the pictures that a feature lays
// over the city.
struct HubNotices {
    // The city's window has come up, before its buttons hear of it.
    Event<> cityShown;
};

inline HubNotices& Hubs() { return AppState<HubNotices>(); }

// A window that a hub offers once as it comes up, after the one before has closed, such as the
// first recharge's offer over the city. Each registers itself from its feature's folder:
//
//     R47_HUB_POPUP(DayDream, .show = [](Action<> done) { DreamActivityWindow::FirstOpen(done); });
//
// and the hub's own table gives their order.
struct HubPopUp {
    // Asked as the hub comes up; without it the window is always offered.
    bool (*offered)() = nullptr;
    // Opens it, and calls `done` once it has closed or had nothing to show.
    void (*show)(Action<> done) = nullptr;
};

namespace HubPopUps {

bool Add(std::string_view name, HubPopUp popUp);

// Those of `table`, which lists every registered one once.
List<HubPopUp> InOrder(std::span<const std::string_view> table);

}  // namespace HubPopUps
}  // namespace r47

#define R47_HUB_POPUP(Name, ...)                         \
    [[maybe_unused]] static const bool Name##IsOffered = \
        ::r47::HubPopUps::Add(#Name, ::r47::HubPopUp{__VA_ARGS__})
