// The fast horse race: the server runs every lord's horse and keeps the race. This manager keeps
// what it pushes beside the race page: the small events that wait at seven spots of the lord's own
// city, and the lords who last cheered his horse on. It asks for the events again at most once a
// minute while the city shows them.
#pragma once

#include "app/base_manager.h"
#include "net/wire/seasonal.h"

namespace r47 {

class FastHorseEventBind;

class FastHorseManager : public BaseManager {
public:
    static constexpr int SlotCount = 7;
    // Server-clock seconds between two requests for the events.
    static constexpr int AskInterval = 60;

    void OnGameDocInit() override;
    void OnGameDocRemove() override {}
    bool InitCompleted() override { return true; }

    // After each cheer list.
    Event<> onSC_FastHorseThumbInfoChange;
    // None until the first push.
    Ref<wire::SC_FastHorseThumbInfo> thumbInfo;
    Ref<wire::SC_FastHorseEvent> fastHorseEvent;
    // After each event push, once the slots hold it.
    Event<> OnSC_FastHorseEventAction;
    // The event of each slot, -1 for none; empty until the first push.
    List<std::int64_t> inshowEvents;
    // The server-clock second of the last request for the events.
    std::int64_t lastAskTime = 0;

    void OnSC_FastHorseThumbInfo(const Ref<wire::SC_FastHorseThumbInfo>& message);
    void OnSC_FastHorseEvent(const Ref<wire::SC_FastHorseEvent>& message);
    // Redraws the event icons over the city, while the city is the scene.
    void OnShowEventView();
    // The event icons on the city's roads, one for each slot in slot order; none off the city.
    static List<Handle<FastHorseEventBind>> EventIcons();
    // Asks for the events when the last request is a minute old.
    void TryAskData();

    // The race page, taken while `asker` lives.
    Task<Ref<wire::SC_FastHorsePanel>> AskPanel(Handle<Object> asker);
    // Cheers another lord's horse on; true on the server's yes.
    Task<bool> Cheer(std::int64_t playerId, Handle<Object> asker);
    // The server answers these with a new race page.
    void StartRace();
    void TakeReward();
    void RenewReward();
    // Plays the event of a slot in one of its ways; the server answers with the next events.
    void PlayEvent(int eventId, int type);

private:
    void AddListener(MessageDispatcher& dispatcher) override;
};

}  // namespace r47
