// Relic exploration: the targets of the relics and their stars as the server last told of them,
// and the four requests that look, draw new stars, send an army and call it back.
#pragma once

#include "app/base_manager.h"

namespace r47 {

class MapItemData;

namespace wire {
struct CS_StartYiJi;
struct SC_YiJiInfo;
}  // namespace wire

class RelicManager : public BaseManager {
public:
    // Refresh kinds: the ordinary one and the dear one.
    static constexpr int NormalRefresh = 1;
    static constexpr int HighRefresh = 2;

    // Asks for the state and opens the relic window with it; a tip when no answer came.
    Task<> EnterRelicAsync();
    // The state, kept in `data` when it came.
    Task<bool> Send_RequestRelicData();
    // New stars for the targets, with a tip when they came.
    Task<> RefreshRelic(int type, int targetId);
    Task<bool> Send_RefreshRelic(int type, int targetId);
    // Sends the army to the relic at the cell; the state is asked again at the next look.
    Task<bool> StartExplore(std::int64_t relicId, int targetId, int armyId, int x, int y);
    Task<bool> Send_StartExplore(wire::CS_StartYiJi request);
    // Calls the exploring army back; the state learns the time of its return.
    Task<bool> StopExplore();
    Task<bool> Send_StopExplore();

    // A copy of the selected cell with its object, or null.
    static Ref<MapItemData> SelectedRelic();

    // The last state told, shared with the open window; null before the first.
    Ref<wire::SC_YiJiInfo> data;
};

}  // namespace r47
