// The world map's pushes: the view and its objects, the marches, the gathering at a spot, the
// mini map's markers, and another lord's card. What the map shows is changed only while the map
// is loaded; a push that comes while it is not is dropped, and entering the map asks for the view
// again.
#pragma once

#include "app/base_manager.h"

namespace r47 {

namespace wire {
struct SC_CheckGatherInfo;
struct SC_CheckPlayerInfo;
struct SC_PushArmy;
struct SC_PushArmyDel;
struct SC_PushArmyOne;
struct SC_SmallMapAtt;
struct SC_SmallMapInfo;
struct SC_ViewMove;
struct SC_ViewMoveDel;
struct SC_ViewMoveOne;
}  // namespace wire

class WorldMapManager;

class WorldMapPushManager : public BaseManager {
public:
    // For the map's heads-up window: the mini map's cities, and the marker of an attacker.
    Event<Ref<wire::SC_SmallMapInfo>> OnSmallMapInfo;
    Event<Ref<wire::SC_SmallMapAtt>> OnSmallMapAtt;

private:
    void AddListener(MessageDispatcher& dispatcher) override;

    // The map component while the map is loaded, else null.
    static Handle<WorldMapManager> LoadedMap();

    void PushViewMove(const Ref<wire::SC_ViewMove>& data);
    void PushViewMoveOne(const Ref<wire::SC_ViewMoveOne>& data);
    void PushViewMoveDel(const Ref<wire::SC_ViewMoveDel>& data);
    void PushArmy(const Ref<wire::SC_PushArmy>& data);
    void PushArmyOne(const Ref<wire::SC_PushArmyOne>& data);
    void PushArmyDel(const Ref<wire::SC_PushArmyDel>& data);
    void PushGatherInfo(const Ref<wire::SC_CheckGatherInfo>& data);
    void PushSmallMapInfo(const Ref<wire::SC_SmallMapInfo>& data);
    void PushSmallMapAtt(const Ref<wire::SC_SmallMapAtt>& data);
    // Another lord's card, asked for on the map, in the chat or from the queue of marches.
    void OnCheckPlayerInfo(const Ref<wire::SC_CheckPlayerInfo>& message);
};

}  // namespace r47
