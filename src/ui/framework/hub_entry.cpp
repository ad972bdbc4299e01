#include "ui/framework/hub_entry.h"

#include "core/ordered_table.h"

namespace r47 {
namespace {

// Filled before main, so it is no application state that a reset would empty.
Dict<std::string, HubPopUp>& PopUps() {
    static Dict<std::string, HubPopUp> popUps;
    return popUps;
}

}  // namespace

R47_COMPONENT(HubEntry, Component, Fields(inCityOnly));

List<Handle<HubEntry>> HubEntry::Under(const Handle<Node>& hub) {
    return hub->GetComponentsInChildren<HubEntry>(Search::All);
}

bool HubPopUps::Add(std::string_view name, HubPopUp popUp) {
    PopUps().Add(std::string(name), popUp);
    return true;
}

List<HubPopUp> HubPopUps::InOrder(std::span<const std::string_view> table) {
    return InTableOrder(table, PopUps(), "pop-ups");
}

}  // namespace r47
