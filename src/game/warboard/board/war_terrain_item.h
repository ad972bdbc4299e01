// The board's cells, which hand their selection to the board's selection.
#pragma once

#include "game/common/warboard/war_terrain_base.h"

namespace r47 {

struct WarTerrain;

// A cell of the current board map.
class WarTerrainItem : public WarTerrainBase {
public:
    // The cell's frame.
    Handle<Image> box;
    Ref<WarTerrain> warTerrain;

    void SetTerrain(const Ref<WarTerrain>& terrain);
    void SetLocalPostion();
    void Selected();
    void UnSelected();
    void SetItemColor(Color color);

    void OnSelect() override;
    void UnSelect() override;
    void OnPressDown() override;
    void OnPressUp() override;
};

// Makes the cells of the current map and finds them by cell id.
class WarTerrainManager : public Component {
public:
    Dict<int, Handle<WarTerrainItem>> terrainDic;

    void CreateTerrains(const List<Ref<WarTerrain>>& warTerrains,
                        const Handle<WarTerrainToggleGroup>& group);
    // None for an id that is not a cell of the board.
    Handle<WarTerrainItem> GetWarTerrainItem(int posId) const;
    // The record's cell must be on the board.
    Handle<WarTerrainItem> GetWarTerrainItem(const Ref<WarTerrain>& warTerrain) const;
};

}  // namespace r47
