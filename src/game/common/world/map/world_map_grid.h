// The window of drawn cells around the camera. Only the cells of the window have a cell view
// (`WorldMapItem`), taken from a pool and bound to the cell's record; the rest of the map is the
// compact data of `WorldMapCells`. The window moves one row or column step at a time.
//
// For a cell (x, y) and a centre (cx, cy), its row is r = (x - y) - (cx - cy) and its column
// c = (x + y) - (cx + cy). The window has the rows -bottom .. top - 1, and in each row the cells
// from -left to right, two columns apart.
#pragma once

#include <vector>

#include "game/common/world/map/world_map_index.h"

namespace r47 {

class WorldMapCells;
class WorldMapItem;
class WorldMapLabelLayer;

class WorldMapGrid : public Object {
public:
    enum class DisposeType { Left = 0, Bottom = 1, Right = 2, Top = 3 };

    // Binds a newly drawn view to its cell.
    using Binding = Callback<void(WorldMapItem&, WorldMapIndex)>;

    ~WorldMapGrid() override;

    // A new map: nothing is drawn until SetPosition.
    void InitMapData(Ref<WorldMapCells> cells, Binding binding = nullptr);
    const Ref<WorldMapCells>& Cells() const { return cells_; }

    // Redraws the whole window around a grid index.
    void SetPosition(WorldMapIndex index);
    void RefreshBaseMapData();
    // Moves the window step by step, x first, until its centre is the grid index.
    void RefreshMap(int x, int y);

    WorldMapIndex GetBorderPoint(DisposeType type, int distance) const;
    static WorldMapIndex GetItemPoint(WorldMapIndex point, int direction, int distance);

    // Whether a cell belongs to the window around a centre.
    bool InWindow(int x, int y, WorldMapIndex centre) const;
    // Whether the cell lies inside the map's array and has a record.
    bool Inside(int x, int y) const;

    // The drawn cell of a grid index, or null.
    Handle<WorldMapItem> ItemAt(int x, int y) const;
    const List<Ref<WorldMapItem>>& ShownItems() const { return shown_; }
    // The labels over the drawn objects, which the map's windows lend while they live.
    void SetLabels(Handle<Object> owner, WorldMapLabelLayer& labels);
    WorldMapLabelLayer* Labels() const { return labelsOwner_ ? labels_ : nullptr; }
    // A drawn cell was tapped, for the map's selection.
    Event<WorldMapItem&> OnItemTapped;
    int ShownCount() const { return shown_.Count(); }
    // Raised when the set of drawn cells or what they show changes, for the drawing.
    int Version() const { return version_; }
    void Touch() { ++version_; }
    // Raised whenever a drawn cell comes or goes, which also moves those after it in
    // `ShownItems`.
    int Arrangement() const { return arrangement_; }
    // A view whose sprites changed, and whether only its animation's frame did.
    struct SpriteChange {
        WorldMapItem* item = nullptr;
        bool frameAlone = false;
    };
    // Gives the views whose sprites changed since the reader last took them, each once, and
    // forgets them. For a reader other than the one that took them last, the news are not all
    // there: false, and from then on they are kept for this one.
    bool TakeSpriteChanges(const void* reader, std::vector<SpriteChange>& into);

    WorldMapIndex centrePoint;
    // The start cell of the window's line walked last.
    WorldMapIndex point;
    // The zoom sets all four to 15; whoever changes them redraws.
    int distanceLeft = 12;
    int distanceRight = 12;
    int distanceTop = 15;
    int distanceBottom = 9;
    bool openDebugMode = false;

private:
    friend class WorldMapItem;

    void Realize(int x, int y);
    void Virtualize(const Ref<WorldMapItem>& item);
    template <class Visit>
    void ForEachInWindow(WorldMapIndex centre, Visit visit) const;
    int Slot(int x, int y) const;

    Ref<WorldMapCells> cells_;
    Binding binding_;
    List<Ref<WorldMapItem>> shown_;
    List<Ref<WorldMapItem>> pool_;
    // The drawn view of each cell of the window, by its slot in a square around the centre.
    Dict<int, Ref<WorldMapItem>> byCell_;
    int version_ = 0;
    int arrangement_ = 0;
    // The views that said that their sprites changed, and who took the news last.
    std::vector<WorldMapItem*> spriteChanges_;
    const void* spriteReader_ = nullptr;
    Handle<Object> labelsOwner_;
    WorldMapLabelLayer* labels_ = nullptr;
};

}  // namespace r47
