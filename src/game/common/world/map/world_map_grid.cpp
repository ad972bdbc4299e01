/*
 * Keeps a pool of cell views bound to the cells around a moving centre. SetPosition rebuilds the
 * whole window, while RefreshMap shifts it one cell at a time and exchanges only the views that
 * leave or enter. Both go through Realize and Virtualize, which keep the shown list, the index by
 * cell and the pool in step. Views queue themselves in spriteChanges_ when their sprites change,
 * and the drawing collects them with TakeSpriteChanges. InitMapData has to come first, since
 * without cells nothing counts as inside.
 */
#include "game/common/world/map/world_map_grid.h"

#include <utility>

#include "game/common/world/map/world_map_cells.h"
#include "game/common/world/map/world_map_item.h"

namespace r47 {
namespace {

int Trunc2(int value) { return value / 2; }

// Beyond this many steps a move redraws the whole window, which ends the same.
constexpr int MostSteps = 8;

}  // namespace

// The views go with their lists, after the list of those whose sprites changed: none of them
// looks for itself there.
WorldMapGrid::~WorldMapGrid() {
    for (WorldMapItem* item : spriteChanges_) {
        item->spritesChanged_ = false;
    }
    spriteChanges_.clear();
}

void WorldMapGrid::InitMapData(Ref<WorldMapCells> cells, Binding binding) {
    cells_ = std::move(cells);
    binding_ = std::move(binding);
}

void WorldMapGrid::SetPosition(WorldMapIndex index) {
    centrePoint = index;
    RefreshBaseMapData();
}

bool WorldMapGrid::Inside(int x, int y) const { return cells_ && cells_->HasCell(x, y); }

bool WorldMapGrid::InWindow(int x, int y, WorldMapIndex centre) const {
    const int r = (x - y) - (centre.x - centre.y);
    const int c = (x + y) - (centre.x + centre.y);
    if (r < -distanceBottom || r > distanceTop - 1) {
        return false;
    }
    // An odd row sits half a cell aside: column -1 above the centre row, +1 below it. This mirrors
    // the truncating division in ForEachInWindow, where d = 3 gives a = 1 and b = 2, thus column
    // -1. The two must agree, or RefreshMap would recycle views that it draws again at once, or
    // leave strays.
    const int shift = r % 2 == 0 ? 0 : (r < 0 ? 1 : -1);
    if ((c - shift) % 2 != 0) {
        return false;
    }
    const int k = (c - shift) / 2;
    const int lastE = -distanceLeft + 2 * ((distanceRight + distanceLeft) / 2);
    return k >= Trunc2(-distanceLeft) && k <= Trunc2(lastE);
}

// Walks the rows from the bottom up and each row from left to right. With left and right at 15, e
// is odd and both -1 and 1 halve to 0, so that cell is visited twice; visitors must tolerate
// repeats, as Realize does.
template <class Visit>
void WorldMapGrid::ForEachInWindow(WorldMapIndex centre, Visit visit) const {
    for (int i = 1 - distanceBottom; i <= distanceTop; ++i) {
        const int d = i - 1;
        const int a = d / 2;
        const int b = a + d % 2;
        const WorldMapIndex start(centre.x + a, centre.y - b);
        for (int e = -distanceLeft; e <= distanceRight; e += 2) {
            const WorldMapIndex cell = GetItemPoint(start, 1, e);
            visit(cell.x, cell.y);
        }
    }
}

void WorldMapGrid::RefreshBaseMapData() {
    // Walks a copy, because Virtualize removes from shown_.
    for (const Ref<WorldMapItem>& item : List(shown_)) {
        Virtualize(item);
    }
    shown_.Clear();
    ++arrangement_;
    // Slots depend on the map's side. After InitMapData brought a map of another side, Virtualize
    // computes other keys than those stored, so the index is emptied as a whole.
    byCell_.Clear();
    ForEachInWindow(centrePoint, [this](int x, int y) { Realize(x, y); });
    point = GetBorderPoint(DisposeType::Top, distanceTop - 1);
    ++version_;
}

void WorldMapGrid::RefreshMap(int x, int y) {
    int dx = x - centrePoint.x;
    int dy = y - centrePoint.y;
    if (dx == 0 && dy == 0) {
        return;
    }
    if (std::abs(dx) + std::abs(dy) > MostSteps) {
        SetPosition({x, y});
        return;
    }
    while (dx != 0 || dy != 0) {
        // The axes take turns: dx = 3, dy = -1 steps x, y, x, x.
        for (int axis = 0; axis < 2; ++axis) {
            int& left = axis == 0 ? dx : dy;
            if (left == 0) {
                continue;
            }
            const int step = left > 0 ? 1 : -1;
            left -= step;
            WorldMapIndex next = centrePoint;
            (axis == 0 ? next.x : next.y) += step;
            // Leaving views are recycled before the new cells are drawn, so the same step can
            // reuse them.
            for (const Ref<WorldMapItem>& item : List(shown_)) {
                const WorldMapIndex grid = item->GridIndex();
                if (!InWindow(grid.x, grid.y, next)) {
                    Virtualize(item);
                }
            }
            centrePoint = next;
            ForEachInWindow(centrePoint, [this](int cx, int cy) { Realize(cx, cy); });
            // A row rises with x and falls with y, so x + 1 and y - 1 both move the window up.
            const bool up = (axis == 0) == (step > 0);
            point = up ? GetBorderPoint(DisposeType::Top, distanceTop - 1)
                       : GetBorderPoint(DisposeType::Bottom, distanceBottom);
        }
    }
    ++version_;
}

WorldMapIndex WorldMapGrid::GetBorderPoint(DisposeType type, int distance) const {
    const int a = distance / 2;
    const int b = a + distance % 2;
    const int cx = centrePoint.x;
    const int cy = centrePoint.y;
    switch (type) {
    case DisposeType::Left:
        return {cx - b, cy - a};
    case DisposeType::Bottom:
        return {cx - b, cy + a};
    case DisposeType::Right:
        return {cx + a, cy + b};
    case DisposeType::Top:
        return {cx + a, cy - b};
    }
    return {};
}

WorldMapIndex WorldMapGrid::GetItemPoint(WorldMapIndex point, int direction, int distance) {
    const int e = distance / 2;
    switch (direction) {
    case 1:
        return {point.x + e, point.y + e};
    case 0:
        return {point.x + e, point.y - e};
    default:
        return {};
    }
}

// Unique only for cells inside the map; callers check Inside first.
int WorldMapGrid::Slot(int x, int y) const { return x * (cells_ ? cells_->Side() : 0) + y; }

Handle<WorldMapItem> WorldMapGrid::ItemAt(int x, int y) const {
    if (!Inside(x, y)) {
        return nullptr;
    }
    const Ref<WorldMapItem>* item = byCell_.Find(Slot(x, y));
    return item ? Handle<WorldMapItem>(*item) : nullptr;
}

void WorldMapGrid::Realize(int x, int y) {
    if (!Inside(x, y) || byCell_.ContainsKey(Slot(x, y))) {
        return;
    }
    const Ref<WorldMapItem> item = pool_.IsEmpty() ? New<WorldMapItem>() : pool_.RemoveLast();
    item->Realize(Handle<WorldMapGrid>(this), {x, y}, openDebugMode);
    // The binding runs before the view is indexed, so ItemAt still gives null for this cell during
    // the call.
    if (binding_) {
        binding_(*item, {x, y});
    }
    byCell_.Add(Slot(x, y), item);
    shown_.Add(item);
    ++arrangement_;
}

bool WorldMapGrid::TakeSpriteChanges(const void* reader, std::vector<SpriteChange>& into) {
    into.clear();
    // The list may hold views already back in the pool, since ClearData reports changes too.
    for (WorldMapItem* item : spriteChanges_) {
        into.push_back({item, item->frameAlone_});
        item->spritesChanged_ = false;
        item->frameAlone_ = false;
    }
    spriteChanges_.clear();
    // Each take empties the list for everyone: after reader A and then reader B, B gets false, and
    // so does A the next time.
    return std::exchange(spriteReader_, reader) == reader;
}

void WorldMapGrid::SetLabels(Handle<Object> owner, WorldMapLabelLayer& labels) {
    labelsOwner_ = std::move(owner);
    labels_ = &labels;
}

// The reference must not point into shown_, whose removal here would leave it on another element
// before the view reaches the pool.
void WorldMapGrid::Virtualize(const Ref<WorldMapItem>& item) {
    const WorldMapIndex grid = item->GridIndex();
    item->RecycleItemUI();
    item->ClearData();
    byCell_.Remove(Slot(grid.x, grid.y));
    shown_.Remove(item);
    ++arrangement_;
    pool_.Add(item);
}

}  // namespace r47
