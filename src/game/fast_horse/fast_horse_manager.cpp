/*
 * Keeps the server's latest cheer list and city events for the fast horse race, and sends the
 * player's race actions. An event push is turned into a fixed row of slots, listeners are told,
 * and the icons over the city are redrawn from that row. The same redraw runs when the city is
 * shown and when an icon starts, because push, window and icons may come in any order. Race pages
 * and cheers are awaited by their caller, while the other actions are sent without waiting for a
 * reply.
 */
#include "game/fast_horse/fast_horse_manager.h"

#include "app/manager_registry.h"
#include "engine/scene/scenes.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/fast_horse/windows/fast_horse_event_bind.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "ui/framework/hub_entry.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(FastHorseManager);

namespace {

constexpr std::string_view CitySceneName = "MyCity";

// Both are needed: the scene may be active before its window exists, and the icons hang below that
// window.
bool CityIsShown() {
    const Handle<Scene> scene = Scenes::Active();
    return scene && scene->name == CitySceneName && MyCityUIInterface::Instance();
}

}  // namespace

// The icons follow the city's window each time it comes up.
void FastHorseManager::OnGameDocInit() {
    Hubs().cityShown.Add(this, &FastHorseManager::OnShowEventView);
}

void FastHorseManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_FastHorseThumbInfo.Add(this, &FastHorseManager::OnSC_FastHorseThumbInfo);
    dispatcher.onSC_FastHorseEvent.Add(this, &FastHorseManager::OnSC_FastHorseEvent);
}

void FastHorseManager::OnSC_FastHorseThumbInfo(const Ref<wire::SC_FastHorseThumbInfo>& message) {
    // Stored before the event is raised, so that listeners reading thumbInfo find the new list.
    thumbInfo = message;
    onSC_FastHorseThumbInfoChange.Invoke();
}

void FastHorseManager::OnSC_FastHorseEvent(const Ref<wire::SC_FastHorseEvent>& message) {
    // Built at full length with -1 in each place, so a push without events still gives seven
    // slots. An empty list is thereby kept for one meaning, that no push has come yet.
    List<std::int64_t> slots;
    for (int i = 0; i < SlotCount; ++i) {
        slots.Add(-1);
    }
    // A slot that the city does not have is left out; a later entry for a slot wins.
    for (const Ref<wire::KeyVue>& entry : message->eventIds) {
        // The vue is the slot and the key the event: key 12 with vue 3 puts 12 into slot 3, while
        // vue 7 is out of range and skipped.
        if (entry->vue >= 0 && entry->vue < SlotCount) {
            slots[entry->vue] = entry->key;
        }
    }
    inshowEvents = std::move(slots);
    fastHorseEvent = message;
    OnSC_FastHorseEventAction.Invoke();
    OnShowEventView();
}

List<Handle<FastHorseEventBind>> FastHorseManager::EventIcons() {
    const Handle<MyCityUIInterface> layer = MyCityUIInterface::Instance();
    return layer ? layer->node()->GetComponentsInChildren<FastHorseEventBind>(Search::All)
                 : List<Handle<FastHorseEventBind>>();
}

void FastHorseManager::OnShowEventView() {
    if (!CityIsShown()) {
        return;
    }
    const List<Handle<FastHorseEventBind>> icons = EventIcons();
    // All icons are cleared first, so those beyond the last slot, or with no push yet, do not keep
    // an old event.
    for (const Handle<FastHorseEventBind>& icon : icons) {
        if (icon) {
            icon->Park();
        }
    }
    if (inshowEvents.IsEmpty()) {
        return;
    }
    // Icon and slot are matched by position alone, so the order of the icons below the city's
    // window decides which spot each one serves. An event of 0 or -1 gives the icon its slot but
    // keeps it hidden.
    for (int i = 0; i < icons.Count() && i < inshowEvents.Count(); ++i) {
        if (icons[i]) {
            icons[i]->Show(i, inshowEvents[i] > 0);
        }
    }
}

void FastHorseManager::TryAskData() {
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTime();
    // A last request at second 1000 holds back calls up to 1059, and 1060 goes through. The
    // starting value of 0 lets the first call pass.
    if (now - lastAskTime < AskInterval) {
        return;
    }
    // Noted before sending and without waiting for an answer, since several icons call this in the
    // same frame and only one request should go out.
    lastAskTime = now;
    ServerConnector::SendToGameSvr(wire::CS_FastHorseEventRef{});
}

Task<Ref<wire::SC_FastHorsePanel>> FastHorseManager::AskPanel(Handle<Object> asker) {
    return Request<wire::SC_FastHorsePanel>(wire::CS_FastHorsePanel{}, OnFailure::GiveNull, asker);
}

Task<bool> FastHorseManager::Cheer(std::int64_t playerId, Handle<Object> asker) {
    const Ref<wire::SC_OperState> answer = co_await Request<wire::SC_OperState>(
        wire::CS_FastHorseThumb{.playerId = playerId}, OnFailure::GiveNull, asker);
    // No answer and an answer with any other state both count as a refusal.
    co_return answer && answer->state == UIUtils::OperSuccess;
}

void FastHorseManager::StartRace() { ServerConnector::SendToGameSvr(wire::CS_FastHorseStart{}); }

void FastHorseManager::TakeReward() { ServerConnector::SendToGameSvr(wire::CS_FastHorseAward{}); }

void FastHorseManager::RenewReward() {
    ServerConnector::SendToGameSvr(wire::CS_FastHorseRefAward{});
}

void FastHorseManager::PlayEvent(int eventId, int type) {
    ServerConnector::SendToGameSvr(wire::CS_FastHorseEventExe{.eventId = eventId, .type = type});
}

}  // namespace r47
