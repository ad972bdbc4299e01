// The fog over the board: a tile on every cell, hidden where an own unit has seen. A cell once
// seen stays seen for the rest of the chapter.
#pragma once

#include "catalog/ac_ui.h"
#include "game/warboard/gods_war_util.h"

namespace r47 {

class WarFogManager : public Component {
public:
    Handle<Node> fogParent;
    Dict<int, Handle<Node>> fogDic;
    HashSet<int> lightPosIds;
    // The lit set has grown since the tiles were last drawn.
    bool isDirty = true;

    // Gives back any earlier tiles and covers the board anew, one tile a cell.
    Task<> CreateFog();
    // Lights what the own units see and draws the tiles.
    void SetCharactorLightFog();
    // Lights what the own units see, and draws the tiles only when that lit something new.
    void UpdateFog();
    bool IsLight(int posId) const { return lightPosIds.Contains(posId); }
    // Lights the view range of whatever stands on a cell, with the time of day's share.
    void AddLightRange(const Location& location);
    void SetCharactorPosIds();
    void AddToLightposIdList(const List<Location>& locations);
    void SetLightFog(const HashSet<int>& lit);
    void SetDirty(bool dirty) { isDirty = dirty; }
    // Forgets what an earlier chapter saw.
    void ClearLight();

    Task<Handle<Node>> CreateObj(AC_UI::Items res, Vector2 pos);
    void ReleaseAllFog();
    void ReleaseObj(const Handle<Node>& tile);
    void ReleaseObj(int posId);

protected:
    void OnDestroy() override;
};

}  // namespace r47
