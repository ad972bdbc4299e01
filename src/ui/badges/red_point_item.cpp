/*
 * Keeps one badge in step with the states that RedPointManager works out. While enabled, an item
 * listens to the manager's OnPointChange and to an app-wide client event; a type of its own on
 * either leads to UpdateOrCreate, which asks the manager for the points and switches redObj. A
 * click goes to the manager, whose event then reaches the items that show the type.
 */
#include "ui/badges/red_point_item.h"

#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/script/script_slots.h"
#include "ui/badges/red_point_manager.h"
#include "ui/badges/red_point_type_utils.h"

namespace r47 {
namespace {

constexpr float PollInterval = 1.0F;

struct ClientChanges {
    Event<int> changed;
};

// Kept in the app state and not in the manager, so it can be raised and followed while no
// RedPointManager exists.
Event<int>& ClientChangeEvent() { return AppState<ClientChanges>().changed; }

// Shown: on, and not hidden by a click.
bool IsShown(const Ref<RedPointData>& point, bool hidesOnClick) {
    return point && point->state == 1 && !(hidesOnClick && point->clicked);
}

}  // namespace

R47_COMPONENT(RedPointItem, Component, Fields(redType, redTypes, clickDisapear, UpdateEverySecond),
              Optional(redObj), Methods(Click, Toggle, GetServerDataOnEnable));

void RedPointItem::ClientChanged(int type) { ClientChangeEvent().Invoke(type); }

Task<> RedPointItem::UpdateOrCreate() {
    // An item without types leaves redObj as it stands.
    if (redType == 0 && redTypes.IsEmpty()) {
        co_return;
    }
    const Handle<RedPointManager> manager = FindManager<RedPointManager>();
    if (!manager) {
        redObj->SetActive(false);
        co_return;
    }
    const Ref<RedPointData> point = co_await manager->GetOrCreatePointData(redType);
    if (point) {
        // The flag travels with the shared point, so that an item which lists this type among its
        // redTypes follows the same click rule in GetEnableByPointData.
        point->clickDisapear = clickDisapear;
    }
    redPointEnable = IsShown(point, clickDisapear);
    bool further = false;
    // Walks a copy, because redTypes may change while the loop waits for the manager.
    for (const int type : List<int>(redTypes)) {
        if (co_await GetEnableByPointData(type)) {
            further = true;
            break;
        }
    }
    redObj->SetActive(redPointEnable || further);
}

void RedPointItem::SetRedPointType(int type, bool hidesOnClick) {
    redType = type;
    clickDisapear = hidesOnClick;
    UpdateOrCreate();
}

// Leaves redType and redTypes alone, so the next event for one of the item's own types brings the
// badge back to them.
Task<> RedPointItem::UpdateRedPointByType(int type) {
    const Ref<RedPointData> point = co_await Manager<RedPointManager>().GetOrCreatePointData(type);
    if (!point) {
        redObj->SetActive(false);
        co_return;
    }
    redPointEnable = IsShown(point, clickDisapear);
    redObj->SetActive(redPointEnable);
}

Task<bool> RedPointItem::GetEnableByPointData(int type) {
    const Ref<RedPointData> point = co_await Manager<RedPointManager>().GetOrCreatePointData(type);
    co_return IsShown(point, point && point->clickDisapear);
}

void RedPointItem::Click() {
    // Only the main type is marked. A further type that is on can keep the badge lit after the
    // click.
    if (redType > 0) {
        Manager<RedPointManager>().SetPointClick(redType, true, clickDisapear);
    }
}

void RedPointItem::Toggle(bool b) {
    if (b) {
        Click();
    }
}

void RedPointItem::OnServerChange(int type) {
    if (IsMine(type)) {
        UpdateOrCreate();
    }
}

void RedPointItem::OnClientChange(int type) { OnServerChange(type); }

void RedPointItem::GetServerDataOnEnable() {
    List<int> types;
    // This group is asked for as four single types instead of by its own number; for other types
    // the script slot may name a list.
    if (redType == RedPointTypeUtils::TimeLimitActivity) {
        types = {RedPointTypeUtils::LEIJI_CHONGZHI, RedPointTypeUtils::XIAOFEI_YOULI,
                 RedPointTypeUtils::FUND, RedPointTypeUtils::WELLBEING};
    } else {
        GetServerDataOnEnable_HotFix(redType, types);
    }
    Manager<RedPointManager>().AskFor(types);
}

void RedPointItem::AddDelegate_HotFix() {
    ScriptSlots::Run("RedPointItem.AddDelegate_HotFix", Handle<RedPointItem>(this));
}

void RedPointItem::RemoveDelegate_HotFix() {
    ScriptSlots::Run("RedPointItem.RemoveDelegate_HotFix", Handle<RedPointItem>(this));
}

void RedPointItem::GetServerDataOnEnable_HotFix(int type, List<int>& list) {
    if (const auto types = ScriptSlots::Ask<List<int>>("RedPointItem.GetServerDataOnEnable_HotFix",
                                                       Handle<RedPointItem>(this), type)) {
        list.AddRange(*types);
    } else {
        list.Add(type);
    }
}

void RedPointItem::Awake() {
    if (!redObj) {
        redObj = node()->FindDescendant("redObj");
    }
    // Later steps use redObj without testing it, so an item that lacks one fails here, with its
    // node's name in the error.
    if (!redObj) {
        throw Error(Format("{0} has no badge to show", node()->name));
    }
}

void RedPointItem::OnEnable() {
    UpdateOrCreate();
    if (const Handle<RedPointManager> manager = FindManager<RedPointManager>()) {
        manager->OnPointChange.Add(this, &RedPointItem::OnServerChange);
    }
    ClientChangeEvent().Add(this, &RedPointItem::OnClientChange);
    AddDelegate_HotFix();
}

void RedPointItem::OnDisable() {
    if (const Handle<RedPointManager> manager = FindManager<RedPointManager>()) {
        manager->OnPointChange.RemoveAll(this);
    }
    ClientChangeEvent().RemoveAll(this);
    RemoveDelegate_HotFix();
}

void RedPointItem::Update() {
    // Tests the main type's result alone, so a badge lit just by a further type is still polled.
    // With a last look at 10.0, a frame at 10.4 does nothing and one at 11.0 looks again.
    if (!UpdateEverySecond || redPointEnable) {
        return;
    }
    const auto now = static_cast<float>(Time::Now());
    if (now - currentTime >= PollInterval) {
        currentTime = now;
        UpdateOrCreate();
    }
}

}  // namespace r47
